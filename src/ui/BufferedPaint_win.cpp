#include "ui/BufferedPaint_win.h"

#include "ui/Gdi_win.h"

namespace vsm {

void PaintBuffered(HWND window, const std::function<void(HDC dc)>& paint) {
  PAINTSTRUCT ps{};
  HDC target = BeginPaint(window, &ps);
  const RECT& area = ps.rcPaint;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (target != nullptr && width > 0 && height > 0) {
    HDC memory = CreateCompatibleDC(target);
    {
      TBitmapHandle bitmap(CreateCompatibleBitmap(target, width, height));
      TSelectObject selected(memory, bitmap.Get());
      // The buffer's origin is the area's corner, so the painter keeps client coordinates.
      SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
      paint(memory);
      SetViewportOrgEx(memory, 0, 0, nullptr);
      BitBlt(target, area.left, area.top, width, height, memory, 0, 0, SRCCOPY);
    }
    DeleteDC(memory);
  }
  EndPaint(window, &ps);
}

}  // namespace vsm
