// What the program's message loops hand to an embedded control's own key handling (the browser
// control's IOleInPlaceActiveObject::TranslateAccelerator, which Wine cannot show without its
// engine): every keyboard message for the control's area or a window inside it, before it is
// translated and dispatched; nothing else, and nothing once the area's route has ended.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ui/KeystrokeRouting_win.h"
#include "ui/ModalLoop_win.h"

namespace vsm {
namespace {

constexpr UINT kEndOfTest = WM_APP + 77;

// A window that records the messages dispatched to it, but for the characters that translating
// keys adds.
class RecordingWindow {
 public:
  explicit RecordingWindow(HWND parent) {
    static const ATOM atom = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = &Proc;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"KeystrokeRoutingTestWindow";
      return RegisterClassW(&wc);
    }();
    (void)atom;
    window_ = CreateWindowExW(0, L"KeystrokeRoutingTestWindow", L"", parent ? WS_CHILD : WS_POPUP, 0, 0, 10,
                              10, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~RecordingWindow() { DestroyWindow(window_); }
  HWND Handle() const { return window_; }
  std::vector<UINT> dispatched;
  bool ended = false;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const bool character = message == WM_CHAR || message == WM_SYSCHAR;
    const bool key = message >= WM_KEYFIRST && message <= WM_KEYLAST && !character;
    if (self != nullptr && (key || message == WM_MOUSEMOVE || message == kEndOfTest)) {
      self->dispatched.push_back(message);
      if (message == kEndOfTest) self->ended = true;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
  HWND window_;
};

struct Handed {
  HWND window;
  UINT message;
  WPARAM key;
};

TEST(KeystrokeRoutingWin, TheLoopHandsTheAreasKeystrokesToItsHandlerFirst) {
  RecordingWindow area(nullptr);
  RecordingWindow inside(area.Handle());  // the browser's own window within the area
  RecordingWindow elsewhere(nullptr);
  std::vector<Handed> handed;
  auto route = std::make_unique<TKeystrokeRoute>(area.Handle(), [&](MSG& message) {
    handed.push_back({message.hwnd, message.message, message.wParam});
    // The control uses Tab and Ctrl+C; Delete goes on to the window.
    return message.wParam == VK_TAB || message.wParam == 'C';
  });
  PostMessageW(inside.Handle(), WM_KEYDOWN, VK_TAB, 0);
  PostMessageW(inside.Handle(), WM_KEYDOWN, VK_DELETE, 0);
  PostMessageW(area.Handle(), WM_KEYDOWN, 'C', 0);
  PostMessageW(inside.Handle(), WM_SYSKEYDOWN, VK_MENU, 0);
  PostMessageW(inside.Handle(), WM_MOUSEMOVE, 0, 0);
  PostMessageW(elsewhere.Handle(), WM_KEYDOWN, 'V', 0);
  PostMessageW(inside.Handle(), kEndOfTest, 0, 0);
  ASSERT_TRUE(RunModalLoop([&] { return inside.ended; }));

  ASSERT_EQ(handed.size(), 4u);
  EXPECT_EQ(handed[0].window, inside.Handle());
  EXPECT_EQ(handed[0].message, static_cast<UINT>(WM_KEYDOWN));
  EXPECT_EQ(handed[0].key, static_cast<WPARAM>(VK_TAB));
  EXPECT_EQ(handed[1].key, static_cast<WPARAM>(VK_DELETE));
  EXPECT_EQ(handed[2].window, area.Handle());
  EXPECT_EQ(handed[3].message, static_cast<UINT>(WM_SYSKEYDOWN));
  // Taken keys are neither translated nor dispatched; the rest reach their windows as before.
  EXPECT_EQ(inside.dispatched, (std::vector<UINT>{WM_KEYDOWN, WM_SYSKEYDOWN, WM_MOUSEMOVE, kEndOfTest}));
  EXPECT_TRUE(area.dispatched.empty());
  EXPECT_EQ(elsewhere.dispatched, std::vector<UINT>{WM_KEYDOWN});

  // Once the area's route has ended its keys go straight to the windows.
  route.reset();
  handed.clear();
  inside.ended = false;
  inside.dispatched.clear();
  PostMessageW(inside.Handle(), WM_KEYDOWN, VK_TAB, 0);
  PostMessageW(inside.Handle(), kEndOfTest, 0, 0);
  ASSERT_TRUE(RunModalLoop([&] { return inside.ended; }));
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(inside.dispatched, (std::vector<UINT>{WM_KEYDOWN, kEndOfTest}));
}

}  // namespace
}  // namespace vsm
