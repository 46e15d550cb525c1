#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "ui/ReportList_win.h"
#include "ui/Window_win.h"

namespace vsm {
namespace {

// A shown top-level window of the base class that records the F1 presses it is sent.
class THostWindow final : public TWindow {
 public:
  THostWindow() {
    CreateWindowFrom({L"VsmListHost"}, WS_EX_TOOLWINDOW, WS_POPUP, RECT{40, 40, 440, 300}, nullptr);
  }
  int helpKeys = 0;

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN && wParam == VK_F1) ++helpKeys;
    return TWindow::OnMessage(message, wParam, lParam);
  }
};

// A list of 20 rows of 45 pixels in a 400 x 260 host: about five rows a page.
struct TListFixture {
  THostWindow host;
  TReportList list{host.Handle(), 45, 1, 16, true};
  std::vector<int> buttons;
  TListFixture() {
    list.Columns().resize(2);
    list.Columns()[0].width = 300;
    list.Columns()[1].width = 40;
    list.OnRowButton = [this](int row, POINT) { buttons.push_back(row); };
    list.SetRowCount(20);
    list.Refresh();
  }
  int ScrollPosition() const { return GetScrollPos(list.Handle(), SB_VERT); }
  void Wheel(HWND to, int delta) {
    RECT r{};
    GetWindowRect(list.Handle(), &r);
    const LPARAM at = MAKELPARAM(r.left + 100, r.top + 100);
    SendMessageW(to, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(static_cast<short>(delta))), at);
  }
};

TEST(ListInput, KeysMoveTheSelectionAndTheMenuKeyOpensTheFocusedRowsMenu) {
  TListFixture f;
  for (int i = 0; i < 3; ++i) SendMessageW(f.list.Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(f.list.Selection().Focus(), 2);
  EXPECT_EQ(f.list.Selection().SelectedRows(), std::vector<int>{2});
  SendMessageW(f.list.Handle(), WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(f.list.Selection().Focus(), 19);
  EXPECT_GT(f.ScrollPosition(), 0);  // the last row was scrolled into view
  SendMessageW(f.list.Handle(), WM_KEYDOWN, VK_APPS, 0);
  SendMessageW(f.list.Handle(), WM_KEYUP, VK_APPS, 0);
  EXPECT_EQ(f.buttons, std::vector<int>{19});  // once: the key's release adds no second menu
  SendMessageW(f.list.Handle(), WM_KEYDOWN, VK_HOME, 0);
  EXPECT_EQ(f.ScrollPosition(), 0);
}

TEST(ListInput, F1InAChildReachesTheTopLevelWindow) {
  TListFixture f;
  SendMessageW(f.list.Handle(), WM_KEYDOWN, VK_F1, 0);
  EXPECT_EQ(f.host.helpKeys, 1);
}

TEST(ListInput, SmallWheelDeltasAddUpAndThePointersControlScrolls) {
  TListFixture f;
  ShowWindow(f.host.Handle(), SW_SHOWNOACTIVATE);
  UpdateWindow(f.host.Handle());
  f.Wheel(f.list.Handle(), -20);  // a sixth of a notch: half a row at three rows a notch
  EXPECT_EQ(f.ScrollPosition(), 0);
  f.Wheel(f.list.Handle(), -20);
  EXPECT_EQ(f.ScrollPosition(), 45);
  // Sent to the focused top-level window, as before Windows 10: the list under the point scrolls.
  f.Wheel(f.host.Handle(), -40);
  EXPECT_EQ(f.ScrollPosition(), 90);
  ShowWindow(f.host.Handle(), SW_HIDE);
}

}  // namespace
}  // namespace vsm
