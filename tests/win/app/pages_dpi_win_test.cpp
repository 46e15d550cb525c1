#include <windows.h>

#include <gtest/gtest.h>

#include "hardware/page/frmHardMonitor_win.h"
#include "services/Translation_win.h"
#include "software/page/frmSoftMonitor_win.h"
#include "ui/Window_win.h"

namespace vsm {
namespace {

constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED

// A top-level window standing in for the main window's page panel.
class TPageHost final : public TWindow {
 public:
  TPageHost() {
    CreateWindowFrom({L"VsmDpiPageHost"}, 0, WS_POPUP | WS_CLIPCHILDREN, RECT{0, 0, 862, 506}, nullptr);
  }
};

// The first child window of a page, in the page's client coordinates.
RECT FirstChildRect(HWND page) {
  HWND child = GetWindow(page, GW_CHILD);
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The pages lay their lists out again when the window they are in changes its DPI; the host's
// resize afterwards reaches them as it does from the main window.
TEST(PagesDpi, ThePagesListsFollowTheNewScale) {
  TAppConfig config;
  TWindowServices services;
  services.langText = GetLangText;
  services.settings = &config;
  TPageHost host;
  TfrmSoftMonitor soft(host.Handle(), services);
  TfrmHardMonitor hard(host.Handle(), services);
  for (HWND page : {soft.Handle(), hard.Handle()}) {
    SetWindowPos(page, nullptr, 0, 0, 862, 506, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ASSERT_EQ(host.Scale().dpi, 96) << "the test expects the prefix at 96 dpi";
  const RECT list96 = FirstChildRect(soft.Handle());
  const RECT tree96 = FirstChildRect(hard.Handle());
  EXPECT_EQ(list96.top, 36);
  EXPECT_EQ(tree96.left, TfrmHardMonitor::kMenuWidth + 8);

  RECT suggested{0, 0, 1293, 759};
  SendMessageW(host.Handle(), kDpiChanged, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(soft.Scale().dpi, 144);
  EXPECT_EQ(hard.Scale().dpi, 144);
  const TDpiScale scale{144};
  EXPECT_EQ(FirstChildRect(soft.Handle()).top, scale(36));
  EXPECT_EQ(FirstChildRect(hard.Handle()).left, scale(TfrmHardMonitor::kMenuWidth) + scale(8));
  EXPECT_EQ(FirstChildRect(hard.Handle()).top, scale(TfrmHardMonitor::kCaptionHeight) + scale(4));
}

}  // namespace
}  // namespace vsm
