#pragma once
// The selection of a list or tree worked by keyboard and mouse: a focused row, an anchor for
// ranges and the selected rows. Rows are named by keys the owner gives (a process item, a tree
// row), so the selection stays on its rows when a refresh re-sorts them or removes some.
#include <cstdint>
#include <set>
#include <vector>

namespace vsm {

enum class TNavigationKey { Up, Down, PageUp, PageDown, Home, End };

class TListSelection {
 public:
  using Key = std::uintptr_t;
  explicit TListSelection(bool multiSelect) : multi_(multiSelect) {}

  // The rows in their shown order. Keys no longer shown leave the selection; a focus whose row
  // went moves to the row now at its place.
  void SetRows(std::vector<Key> keys);
  int Count() const { return static_cast<int>(keys_.size()); }
  // The focused row's index, or -1.
  int Focus() const;
  bool Selected(int row) const;
  std::vector<int> SelectedRows() const;

  // Moves the focus; `page` is how many rows one page shows. Without modifiers the focused row
  // alone is selected; in a multi-select list Shift selects the range from the anchor and Ctrl
  // moves the focus alone. Returns whether anything changed.
  bool Navigate(TNavigationKey key, bool shift, bool ctrl, int page);
  // A click on a row: alone, Shift for the range from the anchor, Ctrl to toggle (multi-select).
  bool Click(int row, bool shift, bool ctrl);
  // Ctrl+Space in a multi-select list: toggles the focused row.
  bool ToggleFocus();

 private:
  int IndexOf(Key key) const;
  void SelectRange(int from, int to);

  bool multi_;
  std::vector<Key> keys_;
  std::set<Key> selected_;
  Key focus_ = 0;
  Key anchor_ = 0;
  bool hasFocus_ = false;
  int focusIndex_ = -1;  // where the focus was, for when its row goes
};

// The scroll position (pixels) that shows the whole of `row`, changing `scroll` as little as
// possible.
int ScrollToShow(int scroll, int row, int rowHeight, int viewHeight);

}  // namespace vsm
