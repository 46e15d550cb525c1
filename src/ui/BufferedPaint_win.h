#pragma once
// WM_PAINT through a memory bitmap of the part to repaint, so a window that repaints every second
// does not flicker.
#include <windows.h>

#include <functional>

namespace vsm {

// Answers WM_PAINT: `paint` draws in client coordinates into a buffer that covers only the
// invalid rectangle (its clip box), which is then copied. Drawing outside it costs nothing, and
// a painter may skip what lies outside GetClipBox.
void PaintBuffered(HWND window, const std::function<void(HDC dc)>& paint);

}  // namespace vsm
