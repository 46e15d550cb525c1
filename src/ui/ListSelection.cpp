#include "ui/ListSelection.h"

#include <algorithm>
#include <utility>

namespace vsm {

void TListSelection::SetRows(std::vector<Key> keys) {
  keys_ = std::move(keys);
  std::set<Key> shown(keys_.begin(), keys_.end());
  for (auto it = selected_.begin(); it != selected_.end();)
    it = shown.count(*it) ? std::next(it) : selected_.erase(it);
  if (hasFocus_ && !shown.count(focus_)) {
    if (keys_.empty()) {
      hasFocus_ = false;
    } else {
      focus_ = keys_[static_cast<size_t>(std::clamp(focusIndex_, 0, Count() - 1))];
    }
  }
  if (!shown.count(anchor_)) anchor_ = hasFocus_ ? focus_ : 0;
  focusIndex_ = Focus();
}

int TListSelection::IndexOf(Key key) const {
  const auto it = std::find(keys_.begin(), keys_.end(), key);
  return it == keys_.end() ? -1 : static_cast<int>(it - keys_.begin());
}

int TListSelection::Focus() const { return hasFocus_ ? IndexOf(focus_) : -1; }

bool TListSelection::Selected(int row) const {
  return row >= 0 && row < Count() && selected_.count(keys_[static_cast<size_t>(row)]) != 0;
}

std::vector<int> TListSelection::SelectedRows() const {
  std::vector<int> rows;
  for (int i = 0; i < Count(); ++i)
    if (Selected(i)) rows.push_back(i);
  return rows;
}

void TListSelection::SelectRange(int from, int to) {
  selected_.clear();
  for (int i = std::min(from, to); i <= std::max(from, to); ++i)
    selected_.insert(keys_[static_cast<size_t>(i)]);
}

bool TListSelection::Navigate(TNavigationKey key, bool shift, bool ctrl, int page) {
  if (keys_.empty()) return false;
  const int last = Count() - 1;
  const int from = Focus();
  const int step = std::max(1, page - 1);
  int to = 0;
  if (from < 0) {
    // The first key only puts the focus on a row: the top one, or the end for End.
    to = key == TNavigationKey::End ? last : 0;
  } else {
    switch (key) {
      case TNavigationKey::Up: to = from - 1; break;
      case TNavigationKey::Down: to = from + 1; break;
      case TNavigationKey::PageUp: to = from - step; break;
      case TNavigationKey::PageDown: to = from + step; break;
      case TNavigationKey::Home: to = 0; break;
      case TNavigationKey::End: to = last; break;
    }
    to = std::clamp(to, 0, last);
  }
  const std::set<Key> before = selected_;
  const bool moved = to != from;
  focus_ = keys_[static_cast<size_t>(to)];
  hasFocus_ = true;
  focusIndex_ = to;
  if (multi_ && ctrl && !shift) return moved;
  if (multi_ && shift) {
    const int anchor = IndexOf(anchor_);
    SelectRange(anchor >= 0 ? anchor : to, to);
    if (anchor < 0) anchor_ = focus_;
  } else {
    selected_ = {focus_};
    anchor_ = focus_;
  }
  return moved || selected_ != before;
}

bool TListSelection::Click(int row, bool shift, bool ctrl) {
  if (row < 0 || row >= Count()) return false;
  const std::set<Key> before = selected_;
  const bool moved = row != Focus();
  focus_ = keys_[static_cast<size_t>(row)];
  hasFocus_ = true;
  focusIndex_ = row;
  if (multi_ && shift) {
    const int anchor = IndexOf(anchor_);
    SelectRange(anchor >= 0 ? anchor : row, row);
    if (anchor < 0) anchor_ = focus_;
  } else if (multi_ && ctrl) {
    if (!selected_.erase(focus_)) selected_.insert(focus_);
    anchor_ = focus_;
  } else {
    selected_ = {focus_};
    anchor_ = focus_;
  }
  return moved || selected_ != before;
}

bool TListSelection::ToggleFocus() {
  const int row = Focus();
  if (!multi_ || row < 0) return false;
  if (!selected_.erase(focus_)) selected_.insert(focus_);
  anchor_ = focus_;
  return true;
}

int ScrollToShow(int scroll, int row, int rowHeight, int viewHeight) {
  const int top = row * rowHeight;
  if (top < scroll) return top;
  if (top + rowHeight > scroll + viewHeight) return std::max(0, top + rowHeight - viewHeight);
  return scroll;
}

}  // namespace vsm
