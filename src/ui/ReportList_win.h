#pragma once
// An owner-drawn list in report style: a header of columns with sort marks, rows of one height
// whose cell texts the owner supplies and whose other marks it draws, a vertical scroll bar, and a small
// button in one column of the row under the mouse (TRowList keeps its hot and pressed state). Painting is
// double-buffered, so a refresh once a second does not flicker. Rows are selected with the mouse and
// the keyboard (arrows, Page Up and Down, Home and End; Shift and Ctrl in a multi-select list); the
// menu key and Shift+F10 run the focused row's button; a cell text cut short shows whole in a hint.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Gdi_win.h"
#include "ui/Hint_win.h"
#include "ui/ListSelection.h"
#include "ui/RowList.h"
#include "ui/SortMark.h"
#include "ui/WheelScroll.h"
#include "ui/Window_win.h"

namespace vsm {

struct TReportColumn {
  std::wstring caption;
  int width = 70;  // 96-dpi units
  bool sortable = true;
  TSortMark mark = TSortMark::None;
};

class TReportList final : public TWindow {
 public:
  TReportList(HWND parent, int rowHeight, int buttonColumn, int buttonSize, bool multiSelect = false);

  std::vector<TReportColumn>& Columns() { return FColumns; }
  void SetFont(HFONT font, HFONT bold) {
    FFont = font;
    FBold = bold;
  }
  void SetRowCount(int count);
  int RowCount() const { return FRowCount; }
  // Re-lays the columns and the scroll range and repaints.
  void Refresh();
  // After the owner's rows changed: re-lays the scroll range and repaints only the cells whose
  // content differs from the last refresh or update (all of them when the list scrolled).
  void Update();
  // The cell of a row in client pixels, scrolled.
  RECT CellRect(int row, int column) const;
  int HotRow() const { return FRows.HotRow(); }
  TRowButtonState ButtonState(int row) const;
  RECT ButtonRect(int row) const;
  const TListSelection& Selection() const { return FSelection; }

  // A cell's text, drawn by the list in the column's font and indent; empty for a cell the owner
  // draws itself.
  std::function<std::wstring(int row, int column)> OnCellText;
  // For a cell the owner draws: what it shows, as a text to compare, so that an update repaints
  // the cell when it changes.
  std::function<std::wstring(int row, int column)> OnDrawnCellKey;
  // Draws what a row shows besides its cell texts; the list has painted its background.
  std::function<void(HDC dc, int row)> OnDrawRow;
  // A header click on a sortable column, with the column's mark before the click; the list has
  // turned the marks already.
  std::function<void(int column, TSortMark previous)> OnHeadClick;
  // The row's button was pressed and released on the same row; `screen` is the cursor.
  std::function<void(int row, POINT screen)> OnRowButton;
  // What a row shows, so the selection stays with it when the rows are re-sorted; by default the
  // row's index.
  std::function<std::uintptr_t(int row)> OnRowKey;
  // The whole text of what the owner drew under a client point of a row when it is cut short, else
  // empty. The list finds its own cut cell texts.
  std::function<std::wstring(int row, POINT point)> OnCutText;

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Rescale() override { Refresh(); }
  void Paint(HDC dc);
  void PaintCellTexts(HDC dc, int row, const RECT& clip);
  void Layout();
  // The rows in view, [first, last).
  std::pair<int, int> RowsInView() const;
  // What each cell in view shows, row by row, and the view it was taken of.
  struct TShownCells {
    int scroll = -1;
    int rowCount = 0;
    int firstRow = 0;
    std::vector<std::wstring> cells;
    std::vector<char> marks;  // per row: 1 selected, 2 the focus
  };
  TShownCells ShownCells() const;
  int HeaderHeight() const { return Scale()(24); }
  void Scroll(int position);
  int ColumnAt(int x) const;
  void SyncSelection();
  bool KeyDown(WPARAM key);
  void ShowRow(int row);
  void OpenFocusedRowMenu();
  void UpdateHint(POINT point);

  int FRowHeight;
  int FButtonColumn;
  int FButtonSize;
  int FRowCount = 0;
  int FScroll = 0;  // pixels
  POINT FCursor{-1, -1};
  std::vector<TReportColumn> FColumns;
  TRowList FRows;
  TShownCells FShown;
  HFONT FFont = nullptr;
  HFONT FBold = nullptr;
  TListSelection FSelection;
  TWheelAccumulator FWheel;
  std::unique_ptr<THint> FHint;
};

}  // namespace vsm
