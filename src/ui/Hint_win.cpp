#include "ui/Hint_win.h"

#include <commctrl.h>

#include "ui/CommonControls_win.h"
#include "ui/Gdi_win.h"

namespace vsm {

namespace {

constexpr UINT_PTR kFollowTool = static_cast<UINT_PTR>(-2);

TTTOOLINFOW ToolOf(HWND owner, UINT_PTR id, const RECT& area, const std::wstring& text) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_SUBCLASS;
  tool.hwnd = owner;
  tool.uId = id;
  tool.rect = area;
  tool.lpszText = const_cast<wchar_t*>(text.c_str());
  return tool;
}

}  // namespace

THint::THint(HWND owner) : owner_(owner) {
  InitCommonControlClasses(ICC_WIN95_CLASSES);
  window_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
  // A long name is shown on several lines rather than past the screen's edge.
  if (window_ != nullptr) SendMessageW(window_, TTM_SETMAXTIPWIDTH, 0, 600);
}

THint::~THint() {
  if (window_ != nullptr) DestroyWindow(window_);
}

void THint::SetTool(UINT_PTR id, const RECT& area, const std::wstring& text) {
  if (window_ == nullptr) return;
  TTTOOLINFOW tool = ToolOf(owner_, id, area, text);
  SendMessageW(window_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void THint::Follow(const std::wstring& text, const RECT& area) {
  if (window_ == nullptr || (text == followText_ && EqualRect(&area, &followArea_))) return;
  SendMessageW(window_, TTM_POP, 0, 0);
  followText_ = text;
  followArea_ = area;
  TTTOOLINFOW tool = ToolOf(owner_, kFollowTool, area, followText_);
  SendMessageW(window_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  if (followText_.empty()) return;
  SendMessageW(window_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  // The tooltip saw the move that brought the pointer here before the tool existed: it is told
  // again, so the hint does not wait for the next move.
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(owner_, &cursor);
  MSG move{};
  move.hwnd = owner_;
  move.message = WM_MOUSEMOVE;
  move.lParam = MAKELPARAM(cursor.x, cursor.y);
  SendMessageW(window_, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&move));
}

bool TextIsCut(HDC dc, HFONT font, const std::wstring& text, int room) {
  if (text.empty()) return false;
  TSelectObject selected(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx > room;
}

}  // namespace vsm
