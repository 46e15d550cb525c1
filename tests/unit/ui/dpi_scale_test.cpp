#include <gtest/gtest.h>

#include "ui/DpiScale.h"

namespace vsm {
namespace {

TEST(DpiScale, FitsTheDesignSizeIntoTheSpace) {
  struct Case {
    int dpi, spaceWidth, spaceHeight;
    int fitted;
  } cases[] = {
      {96, 1366, 728, 96},     // fits as designed
      {144, 1920, 1040, 144},  // fits at the monitor's DPI
      {144, 1366, 728, 116},   // 600 high: 725 pixels at 116 dpi, 731 at 117
      {144, 1000, 2000, 109},  // the width decides: 880 wide is 999 pixels at 109 dpi
      {120, 1100, 750, 120},   // exactly the space
      {192, 800, 600, 96},     // not even the design size fits: never below 96
      {72, 800, 600, 72},      // a DPI below 96 is left as it is
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitDpi(880, 600, c.dpi, c.spaceWidth, c.spaceHeight), c.fitted)
        << c.dpi << " in " << c.spaceWidth << "x" << c.spaceHeight;
  }
}

}  // namespace
}  // namespace vsm
