#include "monitor/StripPress.h"

#include "monitor/MonitorFloatRules.h"

namespace vsm {

void TStripPress::Press(Point at) {
  pressed_ = at;
  held_ = true;
  dragging_ = false;
  polledDown_ = false;
}

TPressEvent TStripPress::Move(Point now, TDpiScale scale) {
  if (!held_) return TPressEvent::None;
  if (dragging_) return TPressEvent::Follow;
  if (!StartsDrag(pressed_, now, scale)) return TPressEvent::None;
  dragging_ = true;
  return TPressEvent::DragStarted;
}

TPressEvent TStripPress::Poll(bool buttonDown) {
  if (!held_ || !dragging_) return TPressEvent::None;
  if (buttonDown) {
    polledDown_ = true;
    return TPressEvent::Follow;
  }
  if (!polledDown_) return TPressEvent::Follow;
  return Release();
}

TPressEvent TStripPress::Release() {
  if (!held_) return TPressEvent::None;
  held_ = false;
  dragging_ = false;
  polledDown_ = false;
  return TPressEvent::Ended;
}

}  // namespace vsm
