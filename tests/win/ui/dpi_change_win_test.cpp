#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/MessageBox_win.h"
#include "ui/Window_win.h"

namespace vsm {
namespace {

constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED

// Logs "name@dpi" whenever it rescales.
class TScaledWindow final : public TWindow {
 public:
  TScaledWindow(HWND parent, std::vector<std::string>& log, std::string name)
      : log_(log), name_(std::move(name)) {
    CreateWindowFrom({L"VsmDpiTestWindow"}, 0, parent != nullptr ? WS_CHILD : WS_POPUP, RECT{0, 0, 200, 100},
                     parent);
  }

 private:
  void Rescale() override { log_.push_back(name_ + "@" + std::to_string(Scale().dpi)); }
  std::vector<std::string>& log_;
  std::string name_;
};

TEST(DpiChange, EveryProgramWindowInsideRescalesAndTheTopTakesTheSuggestedPlace) {
  std::vector<std::string> log;
  TScaledWindow top(nullptr, log, "top");
  ASSERT_NE(top.Handle(), nullptr);
  HWND panel = CreatePanel(top.Handle(), RECT{0, 0, 200, 100});  // no program window in between
  TScaledWindow page(panel, log, "page");
  TScaledWindow list(page.Handle(), log, "list");
  const int before = top.Scale().dpi;

  RECT suggested{10, 20, 310, 170};
  SendMessageW(top.Handle(), kDpiChanged, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(log, (std::vector<std::string>{"page@144", "list@144", "top@144"}));
  EXPECT_EQ(list.Scale().dpi, 144);
  RECT bounds{};
  GetWindowRect(top.Handle(), &bounds);
  EXPECT_TRUE(EqualRect(&bounds, &suggested));

  // A window made inside later takes the scale of the window it is in, not the system's.
  TScaledWindow later(page.Handle(), log, "later");
  EXPECT_EQ(later.Scale().dpi, 144);

  // A message without its rectangle changes nothing.
  log.clear();
  SendMessageW(top.Handle(), kDpiChanged, MAKEWPARAM(192, 192), 0);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(top.Scale().dpi, 144);

  suggested = {10, 20, 210, 120};
  SendMessageW(top.Handle(), kDpiChanged, MAKEWPARAM(before, before), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(later.Scale().dpi, before);
}

// The box's size before and after a change to 144 dpi, taken while it is up.
SIZE boxBefore{}, boxAfter{};

void CALLBACK ChangeTheBoxesDpi(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = FindWindowW(L"TVeskMessageBox", nullptr);
  if (box == nullptr) return;
  KillTimer(nullptr, timer);
  RECT bounds{};
  GetWindowRect(box, &bounds);
  boxBefore = {bounds.right - bounds.left, bounds.bottom - bounds.top};
  RECT suggested{bounds.left, bounds.top, bounds.left + boxBefore.cx * 3 / 2,
                 bounds.top + boxBefore.cy * 3 / 2};
  SendMessageW(box, kDpiChanged, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  GetWindowRect(box, &bounds);
  boxAfter = {bounds.right - bounds.left, bounds.bottom - bounds.top};
  PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 0);
}

// The message box measures its text again in the larger font and lays its buttons out anew.
TEST(DpiChange, TheMessageBoxArrangesItselfAgain) {
  SetTimer(nullptr, 0, 100, &ChangeTheBoxesDpi);
  const TMessageResult result = TVeskMessageBox{}.Show(
      nullptr, L"Information", L"End of the process error possible cause is insufficient permissions",
      TMessageIcon::Information, TMessageButtons::Ok);
  EXPECT_EQ(result, IDCANCEL);
  ASSERT_GT(boxBefore.cx, 0);
  EXPECT_NEAR(boxAfter.cx, boxBefore.cx * 3 / 2, boxBefore.cx / 10);
  EXPECT_NEAR(boxAfter.cy, boxBefore.cy * 3 / 2, boxBefore.cy / 10);
}

}  // namespace
}  // namespace vsm
