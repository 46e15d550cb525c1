#include "ui/WheelScroll.h"

#include <gtest/gtest.h>

#include <vector>

namespace vsm {
namespace {

TEST(WheelScroll, SmallDeltasAddUpToRows) {
  const struct {
    std::vector<int> deltas;
    std::vector<int> rows;  // rows after each delta, at 3 rows a notch
  } cases[] = {
      {{120, -120}, {3, -3}},            // whole notches
      {{30, 30, 30, 30}, {0, 1, 1, 1}},  // 40 per row: a touchpad's quarter notches
      {{10, 10, 10, 10, 10, 10}, {0, 0, 0, 1, 0, 0}},
      {{-50, -50, -20}, {-1, -1, -1}},  // downwards, the rest carried
      {{30, -30, -30}, {0, 0, -1}},     // a turn back drops what the other way left
      {{200}, {5}},                     // more than a notch at once
      {{1, 1}, {0, 0}},
  };
  for (const auto& c : cases) {
    TWheelAccumulator wheel;
    for (size_t i = 0; i < c.deltas.size(); ++i)
      EXPECT_EQ(wheel.Add(c.deltas[i], 3), c.rows[i]) << "delta " << i << " of " << c.deltas.size();
  }
}

TEST(WheelScroll, RowsPerNotchThatDoNotDivideANotchLoseNothing) {
  TWheelAccumulator wheel;
  int rows = 0;
  for (int i = 0; i < 12; ++i) rows += wheel.Add(10, 7);  // one notch in twelve parts
  EXPECT_EQ(rows, 7);
  wheel.Reset();
  EXPECT_EQ(wheel.Add(60, 1), 0);
  EXPECT_EQ(wheel.Add(60, 1), 1);
}

TEST(WheelScroll, PassedToTheControlUnderThePointer) {
  const struct {
    bool overReceiver, overOwnWindow, passes;
  } cases[] = {{true, true, false}, {false, true, true}, {false, false, false}, {true, false, false}};
  for (const auto& c : cases)
    EXPECT_EQ(PassWheelToPointer(c.overReceiver, c.overOwnWindow), c.passes)
        << c.overReceiver << c.overOwnWindow;
}

}  // namespace
}  // namespace vsm
