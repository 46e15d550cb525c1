#pragma once
// A left-button press on the strip: a click until the pointer moves past the drag threshold, a
// drag from then on until the button is released. The strip follows the pointer from two
// sources: its mouse messages, which carry the button state of their own moment, and a short
// timer that polls the pointer while it may be off the strip. A poll may lag the messages (a
// press already delivered can still read as up), so a poll ends the press only once a poll has
// seen the button down during it.
#include "base/ArgbBitmap.h"
#include "ui/DpiScale.h"

namespace vsm {

enum class TPressEvent { None, DragStarted, Follow, Ended };

class TStripPress {
 public:
  void Press(Point at);
  bool Held() const { return held_; }
  bool Dragging() const { return dragging_; }
  Point PressedAt() const { return pressed_; }

  // A mouse message with the button held, at a client point: DragStarted at the first move past
  // the threshold, Follow for every move of the drag, None while it is still a click.
  TPressEvent Move(Point now, TDpiScale scale);
  // A poll of the button while dragging: Follow while it is down or not seen down yet, Ended once
  // it reads up after reading down.
  TPressEvent Poll(bool buttonDown);
  // The release, or a move message without the button; Ended when a
  // press was held (the caller tells a click from a drag by Dragging() before).
  TPressEvent Release();

 private:
  Point pressed_{};
  bool held_ = false;
  bool dragging_ = false;
  bool polledDown_ = false;
};

}  // namespace vsm
