#pragma once
// Wheel input of the scrolling controls. High-resolution wheels and touchpads report deltas
// below one notch (120); they add up until they make whole rows, and what is left waits for the
// next message. A turn the other way starts afresh, so rows never scroll against the hand.
namespace vsm {

inline constexpr int kWheelNotch = 120;

class TWheelAccumulator {
 public:
  // Adds a delta (positive away from the user) and returns the whole rows it completes at
  // `rowsPerNotch` rows a notch, positive for scrolling up.
  int Add(int delta, int rowsPerNotch);
  void Reset() { pending_ = 0; }

 private:
  long long pending_ = 0;  // delta x rows per notch, not yet turned into rows
};

// Before Windows 10 the wheel goes to the window with the focus; from 10 on, to the one under the
// pointer. A control that receives it passes it on when the pointer is over another control of
// the same top-level window, so the control under the pointer scrolls on every version.
bool PassWheelToPointer(bool pointerOverReceiver, bool pointerOverOwnWindow);

}  // namespace vsm
