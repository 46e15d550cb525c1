#include "ui/Window_win.h"

#include <set>
#include <string>
#include <vector>

#include "ui/Dpi_win.h"
#include "ui/WheelScroll.h"

namespace vsm {

namespace {

constexpr wchar_t kReflectProperty[] = L"VsmReflectTarget";
// Marks the windows that are TWindow objects; other windows (system controls, a browser's own)
// may use their user data for anything.
constexpr wchar_t kWindowProperty[] = L"VsmWindow";
constexpr UINT kDpiChangedMessage = 0x02E0;  // WM_DPICHANGED, Windows 8.1 and later

// The child window a parent-bound message is about, or null.
HWND ReflectedChild(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      return draw->CtlType == ODT_MENU ? nullptr : draw->hwndItem;
    }
    case WM_MEASUREITEM: {
      const auto* measure = reinterpret_cast<const MEASUREITEMSTRUCT*>(lParam);
      return measure->CtlType == ODT_MENU ? nullptr : GetDlgItem(parent, static_cast<int>(wParam));
    }
    case WM_NOTIFY: return reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
    case WM_COMMAND:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: return reinterpret_cast<HWND>(lParam);
    default: return nullptr;
  }
}

// Before Windows 10 the wheel comes to the focused window: the one under the pointer gets it, if
// it is one of the same top-level window. A panel in between hands it back to its parent, which
// must then keep it, hence the guard.
bool PassWheelOn(HWND receiver, WPARAM wParam, LPARAM lParam) {
  static bool passing = false;
  if (passing) return false;
  const POINT screen{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  HWND under = WindowFromPoint(screen);
  const bool ownWindow = under != nullptr && GetAncestor(under, GA_ROOT) == GetAncestor(receiver, GA_ROOT);
  if (!PassWheelToPointer(under == receiver, ownWindow)) return false;
  passing = true;
  SendMessageW(under, WM_MOUSEWHEEL, wParam, lParam);
  passing = false;
  return true;
}

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    RECT area;
    GetClientRect(window, &area);
    FillRect(reinterpret_cast<HDC>(wParam), &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    return 1;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

TWindow* ProgramWindow(HWND window) { return static_cast<TWindow*>(GetPropW(window, kWindowProperty)); }

BOOL CALLBACK CollectProgramWindow(HWND window, LPARAM list) {
  if (TWindow* found = ProgramWindow(window))
    reinterpret_cast<std::vector<TWindow*>*>(list)->push_back(found);
  return TRUE;
}

}  // namespace

HWND CreatePanel(HWND parent, const RECT& bounds) {
  static constexpr wchar_t kPanelClass[] = L"TVeskPanel";
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = PanelProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kPanelClass;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
  return CreateWindowExW(0, kPanelClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, bounds.left,
                         bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

void CentreOnWorkArea(HWND window) {
  RECT work{}, own{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(window, &own);
  SetWindowPos(window, nullptr, work.left + (work.right - work.left - (own.right - own.left)) / 2,
               work.top + (work.bottom - work.top - (own.bottom - own.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetReflectTarget(HWND child, TReflectTarget* target) {
  if (target != nullptr) {
    SetPropW(child, kReflectProperty, target);
  } else {
    RemovePropW(child, kReflectProperty);
  }
}

TWindow::~TWindow() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    RemovePropW(window_, kWindowProperty);
    DestroyWindow(window_);
  }
}

bool TWindow::CreateWindowFrom(const TWindowClassTraits& traits, DWORD exStyle, DWORD style,
                               const RECT& bounds, HWND parent) {
  static std::set<std::wstring> registered;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (registered.insert(traits.name).second) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = traits.style;
    wc.lpfnWndProc = &InstanceWindowProc<TWindow>;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, traits.cursor);
    if (traits.iconResource != 0) wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(traits.iconResource));
    wc.lpszClassName = traits.name;
    RegisterClassExW(&wc);
  }
  CreateWindowExW(exStyle, traits.name, L"", style, bounds.left, bounds.top, bounds.right - bounds.left,
                  bounds.bottom - bounds.top, parent, nullptr, instance, this);
  return window_ != nullptr;
}

void TWindow::AttachWindow(HWND window) {
  window_ = window;
  SetPropW(window, kWindowProperty, this);
  // A child takes the scale of the window it is in, which may have been fitted to its monitor.
  HWND root = GetAncestor(window, GA_ROOT);
  const TWindow* outer = root != nullptr && root != window ? ProgramWindow(root) : nullptr;
  scale_ = outer != nullptr ? outer->scale_ : TDpiScale{DpiForWindow(window)};
}

void TWindow::DetachWindow() {
  RemovePropW(window_, kWindowProperty);
  window_ = nullptr;
}

LRESULT TWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (HWND child = ReflectedChild(window_, message, wParam, lParam)) {
    if (auto* target = static_cast<TReflectTarget*>(GetPropW(child, kReflectProperty))) {
      LRESULT result = 0;
      if (target->OnReflectedMessage(message, wParam, lParam, result)) return result;
    }
  }
  if (message == WM_MOUSEWHEEL && PassWheelOn(window_, wParam, lParam)) return 0;
  // Help is the main window's wherever the focus is inside it.
  if (message == WM_KEYDOWN && wParam == VK_F1 && (GetWindowLongW(window_, GWL_STYLE) & WS_CHILD) != 0) {
    SendMessageW(GetAncestor(window_, GA_ROOT), message, wParam, lParam);
    return 0;
  }
  if (message == kDpiChangedMessage && lParam != 0) {
    OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
    return 0;
  }
  return OnMessage(message, wParam, lParam);
}

LRESULT TWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(window_, message, wParam, lParam);
}

void TWindow::OnDpiChanged(int dpi, const RECT& suggested) {
  ApplyScale({dpi > 0 ? dpi : kDesignDpi});
  SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TWindow::ApplyScale(TDpiScale scale) {
  std::vector<TWindow*> inner;
  EnumChildWindows(window_, &CollectProgramWindow, reinterpret_cast<LPARAM>(&inner));
  scale_ = scale;
  for (TWindow* window : inner) window->scale_ = scale;
  for (TWindow* window : inner) window->Rescale();
  Rescale();
}

void TWindow::Rescale() { InvalidateRect(window_, nullptr, TRUE); }

}  // namespace vsm
