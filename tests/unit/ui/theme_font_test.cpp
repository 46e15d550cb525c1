#include <gtest/gtest.h>

#include "ui/Theme.h"

namespace vsm {
namespace {

TEST(LanguageSizedFont, ScalesTheRoleFromTheSkinsEightPoints) {
  struct Case {
    int roleHeight;
    int points;
    int height;
  } const cases[] = {
      {-11, 8, -11},   // the English and German files: the skin as drawn
      {-11, 9, -12},   // the Chinese file: 12.375 pixels
      {-14, 9, -16},   // 15.75: rounded to the nearest pixel
      {-11, 12, -17},  // 16.5: half away from zero
      {-11, 6, -8},    // 8.25
      {-11, 40, -17},  // above 12 points: 12
      {-11, 1, -8},    // below 6 points: 6
      {-11, 0, -8},
      {-11, -9, -8},
  };
  for (const Case& c : cases) {
    const TFontRole sized = LanguageSized({"Tahoma", c.roleHeight, true}, c.points);
    EXPECT_EQ(sized.height, c.height) << c.roleHeight << " at " << c.points << " points";
    EXPECT_TRUE(sized.bold);
    EXPECT_STREQ(sized.face, "Tahoma");
  }
}

}  // namespace
}  // namespace vsm
