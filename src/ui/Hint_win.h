#pragma once
// The hint of the control set: one tooltip window per owner window, with fixed tools (a button's
// hint over its rectangle) and one moving tool that a list or tree points at the text under the
// mouse when that text is cut short, so hovering shows it whole.
#include <windows.h>

#include <string>

namespace vsm {

class THint {
 public:
  explicit THint(HWND owner);
  ~THint();
  THint(const THint&) = delete;
  THint& operator=(const THint&) = delete;

  // A fixed tool: `text` over `area` (client pixels); set again after a language change or layout.
  void SetTool(UINT_PTR id, const RECT& area, const std::wstring& text);
  // The moving tool: the whole `text` over `area`, or no hint when `text` is empty. A change hides
  // the hint that shows, so the next one waits its delay over the new place.
  void Follow(const std::wstring& text, const RECT& area);

 private:
  HWND owner_;
  HWND window_ = nullptr;
  std::wstring followText_;
  RECT followArea_{};
};

// Whether `text` drawn in `font` needs more than `room` pixels: it is cut with an ellipsis.
bool TextIsCut(HDC dc, HFONT font, const std::wstring& text, int room);

}  // namespace vsm
