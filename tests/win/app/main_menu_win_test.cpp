// The main menu's "Run on Startup" item against a scheduler of the test's own: the first run turns
// autostart on once per process, and the check mark always shows what the scheduler holds.
#include <windows.h>

#include <gtest/gtest.h>

#include "app/MainFormMenu_win.h"
#include "app/MainMenu.h"
#include "services/AppConfig_win.h"

namespace vsm {
namespace {

TMenuItemInfo& AutostartItem(TVeskPopupMenu& menu) {
  for (auto& item : menu.Items()) {
    if (item.tag == kMenuAutostart) return item;
  }
  ADD_FAILURE() << "no Run on Startup item";
  return menu.Items().front();
}

// The first-run enabling happens once per process, so everything about it is in this one test.
TEST(MainMenuAutostartWin, FirstRunEnablesOnceAndTheMarkShowsTheScheduler) {
  const TAutostartCalls saved = AutostartCalls();
  const bool savedFirstRun = AppConfig.bFirstRun;
  bool task = false;
  int enables = 0;
  bool schedulerTakesChanges = true;
  AutostartCalls() = {[&] { return task; },
                      [&](bool on) {
                        enables += on ? 1 : 0;
                        if (schedulerTakesChanges) task = on;
                        return TAutostartChange::acDone;
                      }};
  AppConfig.bFirstRun = true;
  TVeskPopupMenu menu{22, 150};
  FreeMainFormMenu();
  InitMainMenu(menu);
  EXPECT_EQ(enables, 1);
  EXPECT_TRUE(AutostartItem(menu).checked);

  MainFormMenu()->OnClick(AutostartItem(menu), nullptr, nullptr);
  EXPECT_FALSE(task);
  EXPECT_FALSE(AutostartItem(menu).checked);

  // A language change fills the menu again; closing and showing the main window makes it anew.
  InitMainMenu(menu);
  FreeMainFormMenu();
  InitMainMenu(menu);
  EXPECT_EQ(enables, 1) << "the first run's enabling came back";
  EXPECT_FALSE(task);
  EXPECT_FALSE(AutostartItem(menu).checked);

  // A change reported done that the scheduler did not keep leaves the mark as the task is.
  schedulerTakesChanges = false;
  MainFormMenu()->OnClick(AutostartItem(menu), nullptr, nullptr);
  EXPECT_FALSE(AutostartItem(menu).checked);

  // A task registered meanwhile from elsewhere shows at the next fill.
  task = true;
  InitMainMenu(menu);
  EXPECT_TRUE(AutostartItem(menu).checked);

  FreeMainFormMenu();
  AutostartCalls() = saved;
  AppConfig.bFirstRun = savedFirstRun;
}

}  // namespace
}  // namespace vsm
