#include "ui/WheelScroll.h"

namespace vsm {

int TWheelAccumulator::Add(int delta, int rowsPerNotch) {
  const long long step = static_cast<long long>(delta) * rowsPerNotch;
  if ((step > 0 && pending_ < 0) || (step < 0 && pending_ > 0)) pending_ = 0;
  pending_ += step;
  const long long rows = pending_ / kWheelNotch;  // toward zero: the rest keeps its sign
  pending_ -= rows * kWheelNotch;
  return static_cast<int>(rows);
}

bool PassWheelToPointer(bool pointerOverReceiver, bool pointerOverOwnWindow) {
  return !pointerOverReceiver && pointerOverOwnWindow;
}

}  // namespace vsm
