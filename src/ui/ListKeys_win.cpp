#include "ui/ListKeys_win.h"

namespace vsm {

std::optional<TNavigationKey> NavigationKeyOf(WPARAM key) {
  switch (key) {
    case VK_UP: return TNavigationKey::Up;
    case VK_DOWN: return TNavigationKey::Down;
    case VK_PRIOR: return TNavigationKey::PageUp;
    case VK_NEXT: return TNavigationKey::PageDown;
    case VK_HOME: return TNavigationKey::Home;
    case VK_END: return TNavigationKey::End;
    default: return std::nullopt;
  }
}

TMenuKeyAction MenuKeyAction(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool shiftF10 = wParam == VK_F10 && GetKeyState(VK_SHIFT) < 0;
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return wParam == VK_APPS || shiftF10 ? TMenuKeyAction::Open : TMenuKeyAction::None;
    case WM_KEYUP:
    case WM_SYSKEYUP: return wParam == VK_APPS || shiftF10 ? TMenuKeyAction::Swallow : TMenuKeyAction::None;
    case WM_CONTEXTMENU: return lParam == -1 ? TMenuKeyAction::Open : TMenuKeyAction::Swallow;
    default: return TMenuKeyAction::None;
  }
}

}  // namespace vsm
