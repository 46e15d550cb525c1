#include "monitor/StripPress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vsm {
namespace {

constexpr TDpiScale k96{96};

// One input to the press: a move message with the button held, a poll, or the release.
struct TStep {
  char kind;  // 'm' move to (x, 10), 'd' poll down, 'u' poll up, 'r' release
  int x = 0;
  TPressEvent expected;
};

std::string Trace(const std::vector<TStep>& steps) {
  std::string out;
  for (const auto& s : steps) out += s.kind;
  return out;
}

TEST(StripPress, FollowsFromTheFirstMovePastTheThreshold) {
  const struct {
    std::vector<TStep> steps;
    bool draggingAfter;
  } cases[] = {
      // A quick drag: the moves come before any poll has seen the button down; a poll that lags
      // and reads up must not end it.
      {{{'m', 20, TPressEvent::DragStarted},
        {'u', 0, TPressEvent::Follow},
        {'m', 30, TPressEvent::Follow},
        {'u', 0, TPressEvent::Follow},
        {'m', 40, TPressEvent::Follow}},
       true},
      // Once a poll saw the button down, a poll that reads up ends the drag (released off the strip).
      {{{'m', 20, TPressEvent::DragStarted},
        {'d', 0, TPressEvent::Follow},
        {'u', 0, TPressEvent::Ended},
        {'m', 30, TPressEvent::None}},
       false},
      // Two pixels stay a click; the third starts the drag.
      {{{'m', 12, TPressEvent::None}, {'m', 8, TPressEvent::None}, {'m', 13, TPressEvent::DragStarted}},
       true},
      // Polls before the drag starts change nothing.
      {{{'u', 0, TPressEvent::None}, {'d', 0, TPressEvent::None}, {'m', 11, TPressEvent::None}}, false},
      // The release ends it, and a later move does nothing.
      {{{'m', 20, TPressEvent::DragStarted},
        {'r', 0, TPressEvent::Ended},
        {'m', 40, TPressEvent::None},
        {'r', 0, TPressEvent::None}},
       false},
  };
  for (const auto& c : cases) {
    TStripPress press;
    press.Press({10, 10});
    for (size_t i = 0; i < c.steps.size(); ++i) {
      const TStep& s = c.steps[i];
      TPressEvent got = TPressEvent::None;
      switch (s.kind) {
        case 'm': got = press.Move({s.x, 10}, k96); break;
        case 'd': got = press.Poll(true); break;
        case 'u': got = press.Poll(false); break;
        default: got = press.Release(); break;
      }
      EXPECT_EQ(got, s.expected) << Trace(c.steps) << " step " << i;
    }
    EXPECT_EQ(press.Dragging(), c.draggingAfter) << Trace(c.steps);
  }
}

TEST(StripPress, ANewPressForgetsThePollsOfTheLastOne) {
  TStripPress press;
  press.Press({10, 10});
  press.Move({20, 10}, k96);
  press.Poll(true);
  press.Release();
  press.Press({50, 10});
  EXPECT_EQ(press.PressedAt().x, 50);
  EXPECT_EQ(press.Move({60, 10}, k96), TPressEvent::DragStarted);
  EXPECT_EQ(press.Poll(false), TPressEvent::Follow);  // this press has not been polled down yet
}

}  // namespace
}  // namespace vsm
