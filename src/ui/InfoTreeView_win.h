#pragma once
// A tree view over the rows of an information page: expand boxes, captions, and a value column
// drawn after each row (the after-row-draw hook), with a vertical scroll bar. A row's value comes
// from the hook when it gives one, else from the tree's own value step (a live row fetches its
// reading there). Painting is double-buffered, so a once-a-second repaint does not flicker. A row is
// selected with the mouse or the keyboard (arrows, Page Up and Down, Home and End; Left and Right
// fold and unfold); captions and values cut short show whole in a hint.
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/Hint_win.h"
#include "ui/InfoTree.h"
#include "ui/ListSelection.h"
#include "ui/WheelScroll.h"
#include "ui/Window_win.h"

namespace vsm {

class TInfoTreeView final : public TWindow {
 public:
  explicit TInfoTreeView(HWND parent);

  TInfoTree& Tree() { return FTree; }
  void SetFont(HFONT font) { FFont = font; }
  // Re-reads the tree's rows (after a fill) and repaints.
  void Rebuild();
  // Repaints every row, reading the values again.
  void Repaint();
  // Reads the values of the rows in view again and repaints only those whose text changed.
  void RefreshValues();

  // After a row is drawn: the value text to draw for it, or nothing to leave the value to the
  // tree. Set by the hardware page for its sensor rows.
  std::function<std::optional<std::string>(TInfoRow& row)> OnAfterRowDraw;
  // A right-button release on the tree, at the screen point; also the menu key and Shift+F10, at
  // the selected row.
  std::function<void(POINT screen)> OnRightClick;

 private:
  struct TVisibleRow {
    TInfoRow* row;
    int depth;
    bool valueRead = false;  // the value below is what the row shows
    std::string value;
  };
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Rescale() override {
    Flatten();
    Repaint();
  }
  void Flatten();
  void Paint(HDC dc);
  std::string ReadValue(TInfoRow& row);
  // The visible rows in view, [first, last).
  std::pair<size_t, size_t> RowsInView() const;
  void Scroll(int position);
  int RowHeight() const { return Scale()(FTree.RowHeight()); }
  bool KeyDown(WPARAM key);
  void ShowRow(int row);
  void KeyboardMenu();
  void UpdateHint(POINT point);
  // The caption's and the value's rectangles of a visible row and the value text drawn there.
  struct TRowTexts {
    RECT caption, value;
    std::wstring captionText, valueText;
  };
  TRowTexts TextsOf(size_t index, int top) const;

  TInfoTree FTree;
  std::vector<TVisibleRow> FVisible;
  int FScroll = 0;
  HFONT FFont = nullptr;
  TListSelection FSelection{false};
  TWheelAccumulator FWheel;
  std::unique_ptr<THint> FHint;
};

}  // namespace vsm
