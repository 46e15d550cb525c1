#include "ui/ListSelection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vsm {
namespace {

using Nav = TNavigationKey;

std::vector<TListSelection::Key> Keys(int count) {
  std::vector<TListSelection::Key> keys;
  for (int i = 0; i < count; ++i) keys.push_back(static_cast<TListSelection::Key>(100 + i));
  return keys;
}

std::string Shown(const TListSelection& s) {
  std::string out = "f" + std::to_string(s.Focus()) + ":";
  for (int row : s.SelectedRows()) out += std::to_string(row) + ",";
  return out;
}

struct TKeyPress {
  Nav key;
  bool shift, ctrl;
};

TEST(ListSelection, KeysMoveTheFocusAndSelect) {
  const struct {
    bool multi;
    std::vector<TKeyPress> keys;
    std::string after;
  } cases[] = {
      {false, {{Nav::Down, false, false}}, "f0:0,"},  // the first key puts the focus on the top row
      {false, {{Nav::End, false, false}}, "f9:9,"},
      {false, {{Nav::Down, false, false}, {Nav::Down, false, false}, {Nav::Down, false, false}}, "f2:2,"},
      {false, {{Nav::Home, false, false}, {Nav::Up, false, false}}, "f0:0,"},  // stays at the top
      {false, {{Nav::End, false, false}, {Nav::Down, false, false}}, "f9:9,"},
      {false, {{Nav::Home, false, false}, {Nav::PageDown, false, false}}, "f3:3,"},  // page of 4: 3 rows on
      {false, {{Nav::End, false, false}, {Nav::PageUp, false, false}, {Nav::PageUp, false, false}}, "f3:3,"},
      {false,
       {{Nav::Home, false, false},
        {Nav::PageDown, false, false},
        {Nav::PageDown, false, false},
        {Nav::PageDown, false, false},
        {Nav::PageDown, false, false}},
       "f9:9,"},
      // Shift in a single-select list only moves the one selection.
      {false, {{Nav::Home, false, false}, {Nav::Down, true, false}}, "f1:1,"},
      {true, {{Nav::Home, false, false}, {Nav::Down, true, false}, {Nav::Down, true, false}}, "f2:0,1,2,"},
      {true, {{Nav::Home, false, false}, {Nav::End, true, false}}, "f9:0,1,2,3,4,5,6,7,8,9,"},
      // Ctrl moves the focus alone; Shift then ranges from the last anchor.
      {true,
       {{Nav::Down, false, false},
        {Nav::Down, false, false},
        {Nav::Down, false, true},
        {Nav::Down, false, true}},
       "f3:1,"},
      {true,
       {{Nav::Down, false, false},
        {Nav::Down, false, false},
        {Nav::Down, false, true},
        {Nav::Down, true, false}},
       "f3:1,2,3,"},
      {true, {{Nav::End, false, false}, {Nav::Up, true, false}, {Nav::Home, false, false}}, "f0:0,"},
  };
  for (const auto& c : cases) {
    TListSelection selection(c.multi);
    selection.SetRows(Keys(10));
    for (const auto& k : c.keys) selection.Navigate(k.key, k.shift, k.ctrl, 4);
    EXPECT_EQ(Shown(selection), c.after) << "case ending " << c.after;
  }
}

TEST(ListSelection, ClicksSelectAloneRangeOrToggle) {
  TListSelection multi(true);
  multi.SetRows(Keys(6));
  multi.Click(1, false, false);
  multi.Click(3, true, false);
  EXPECT_EQ(Shown(multi), "f3:1,2,3,");
  multi.Click(5, false, true);
  multi.Click(2, false, true);
  EXPECT_EQ(Shown(multi), "f2:1,3,5,");
  multi.Click(4, true, false);  // the anchor is the last toggled row
  EXPECT_EQ(Shown(multi), "f4:2,3,4,");
  EXPECT_TRUE(multi.ToggleFocus());
  EXPECT_EQ(Shown(multi), "f4:2,3,");
  EXPECT_FALSE(multi.Click(9, false, false));  // past the end: nothing
  TListSelection single(false);
  single.SetRows(Keys(6));
  single.Click(1, false, false);
  single.Click(3, true, true);
  EXPECT_EQ(Shown(single), "f3:3,");
  EXPECT_FALSE(single.ToggleFocus());
}

TEST(ListSelection, FollowsItsRowsThroughARefresh) {
  TListSelection selection(true);
  selection.SetRows({10, 20, 30, 40});
  selection.Click(1, false, false);
  selection.Click(2, true, false);
  // Re-sorted: the same processes stay selected at their new places.
  selection.SetRows({40, 30, 20, 10});
  EXPECT_EQ(Shown(selection), "f1:1,2,");
  // The focused row goes: the focus stays at its place, on the row now there.
  selection.SetRows({40, 20, 10});
  EXPECT_EQ(Shown(selection), "f1:1,");
  selection.Navigate(Nav::Down, true, false, 4);  // the anchor (20) is still shown
  EXPECT_EQ(Shown(selection), "f2:1,2,");
  selection.SetRows({});
  EXPECT_EQ(Shown(selection), "f-1:");
  EXPECT_FALSE(selection.Navigate(Nav::Down, false, false, 4));
  selection.SetRows({7, 8});
  selection.Navigate(Nav::Down, false, false, 4);
  EXPECT_EQ(Shown(selection), "f0:0,");
}

TEST(ListSelection, ScrollShowsTheWholeRow) {
  const struct {
    int scroll, row, expected;
  } cases[] = {
      {0, 0, 0}, {0, 3, 0}, {0, 4, 10}, {50, 2, 40}, {50, 3, 50}, {50, 6, 50}, {50, 7, 70}, {0, 20, 330},
  };
  for (const auto& c : cases)  // rows of 20 in a view of 90
    EXPECT_EQ(ScrollToShow(c.scroll, c.row, 20, 90), c.expected) << c.scroll << " row " << c.row;
}

}  // namespace
}  // namespace vsm
