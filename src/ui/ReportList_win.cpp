#include "ui/ReportList_win.h"

#include <windowsx.h>

#include <algorithm>

#include "ui/BufferedPaint_win.h"
#include "ui/ListKeys_win.h"
#include "ui/ScrollBar_win.h"
#include "ui/Theme_win.h"

namespace vsm {

namespace {

const TWindowClassTraits kTraits{L"TVeskReportList", CS_DBLCLKS, IDC_ARROW, 0};
constexpr uint32_t kHeaderFill = 0xFFF5F5F5;
constexpr uint32_t kHotRowFill = 0xFFEAF4FB;
constexpr uint32_t kSelectedRowFill = 0xFFCCE4F7;
constexpr uint32_t kRowLine = 0xFFEFEFEF;
constexpr COLORREF kText = RGB(0x38, 0x38, 0x38);
// Where a column's text starts, in 96-dpi units from its left edge: headers and cells alike.
constexpr int kTextIndent = 4;
constexpr int kWheelRows = 3;  // rows a wheel notch scrolls
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS;

void DrawSortMark(HDC dc, const RECT& cell, TSortMark mark) {
  if (mark == TSortMark::None) return;
  const int cx = cell.right - 10;
  const int cy = (cell.top + cell.bottom) / 2;
  POINT points[3];
  if (mark == TSortMark::Up) {
    points[0] = {cx - 4, cy + 2};
    points[1] = {cx + 4, cy + 2};
    points[2] = {cx, cy - 2};
  } else {
    points[0] = {cx - 4, cy - 2};
    points[1] = {cx + 4, cy - 2};
    points[2] = {cx, cy + 2};
  }
  TSelectColourBrush brush(dc, Theme().colours.sortMark);
  TSelectObject pen(dc, GetStockObject(NULL_PEN));
  Polygon(dc, points, 3);
}

}  // namespace

TReportList::TReportList(HWND parent, int rowHeight, int buttonColumn, int buttonSize, bool multiSelect)
    : FRowHeight(rowHeight), FButtonColumn(buttonColumn), FButtonSize(buttonSize), FSelection(multiSelect) {
  RECT r{};
  GetClientRect(parent, &r);
  CreateWindowFrom(kTraits, 0, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPSIBLINGS | WS_TABSTOP, r, parent);
  FHint = std::make_unique<THint>(Handle());
}

void TReportList::SetRowCount(int count) {
  // The same count keeps the rows where they are, and with them the hot and pressed row.
  if (count == FRowCount) return;
  const int hot = FRows.HotRow();
  FRowCount = count;
  FRows.SetRowCount(count);
  if (hot >= 0) {
    const Rect r = FRows.RowRect(hot);
    const RECT row{r.left, r.top, r.right, r.bottom};
    InvalidateRect(Handle(), &row, FALSE);
  }
  SyncSelection();
}

void TReportList::SyncSelection() {
  std::vector<TListSelection::Key> keys;
  keys.reserve(static_cast<size_t>(FRowCount));
  for (int row = 0; row < FRowCount; ++row)
    keys.push_back(OnRowKey ? OnRowKey(row) : static_cast<TListSelection::Key>(row));
  FSelection.SetRows(std::move(keys));
}

void TReportList::Layout() {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int rowHeight = Scale()(FRowHeight);
  const int content = FRowCount * rowHeight;
  FScroll = SetVerticalScroll(Handle(), content, static_cast<int>(client.bottom) - HeaderHeight(), FScroll);
  std::vector<int> widths;
  for (const auto& column : FColumns) widths.push_back(Scale()(column.width));
  const int top = HeaderHeight() - FScroll;
  FRows.SetLayout({0, top, client.right, top + content}, rowHeight, widths, FButtonColumn,
                  Scale()(FButtonSize));
}

void TReportList::Refresh() {
  SyncSelection();
  Layout();
  FShown = ShownCells();
  InvalidateRect(Handle(), nullptr, FALSE);
}

std::pair<int, int> TReportList::RowsInView() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int rowHeight = std::max(1, Scale()(FRowHeight));
  const int first = std::max(0, FScroll / rowHeight);
  const int last = std::min(FRowCount, (FScroll + static_cast<int>(client.bottom)) / rowHeight + 1);
  return {first, std::max(first, last)};
}

TReportList::TShownCells TReportList::ShownCells() const {
  TShownCells shown;
  shown.scroll = FScroll;
  shown.rowCount = FRowCount;
  const auto [first, last] = RowsInView();
  shown.firstRow = first;
  for (int row = first; row < last; ++row) {
    shown.marks.push_back(static_cast<char>((FSelection.Selected(row) ? 1 : 0) | (row == FSelection.Focus() ? 2 : 0)));
    for (size_t column = 0; column < FColumns.size(); ++column) {
      std::wstring content = OnCellText ? OnCellText(row, static_cast<int>(column)) : std::wstring();
      if (content.empty() && OnDrawnCellKey) content = OnDrawnCellKey(row, static_cast<int>(column));
      shown.cells.push_back(std::move(content));
    }
  }
  return shown;
}

void TReportList::Update() {
  // Rows may have moved under their keys: the selection follows them before the comparison.
  SyncSelection();
  Layout();
  TShownCells now = ShownCells();
  const TShownCells before = std::exchange(FShown, std::move(now));
  if (before.scroll != FShown.scroll || before.firstRow != FShown.firstRow) {
    InvalidateRect(Handle(), nullptr, FALSE);
    return;
  }
  RECT client{};
  GetClientRect(Handle(), &client);
  const RECT rowsArea{0, HeaderHeight(), client.right, client.bottom};
  const auto invalidate = [this, &rowsArea](RECT rect) {
    RECT visible{};
    if (IntersectRect(&visible, &rect, &rowsArea)) InvalidateRect(Handle(), &visible, FALSE);
  };
  const size_t columns = FColumns.size();
  const int rowsBefore = columns == 0 ? 0 : static_cast<int>(before.cells.size() / columns);
  const int rowsNow = columns == 0 ? 0 : static_cast<int>(FShown.cells.size() / columns);
  for (int i = 0; i < std::max(rowsBefore, rowsNow); ++i) {
    const int row = FShown.firstRow + i;
    if (i >= rowsBefore || i >= rowsNow) {
      // A row that came or went: its line too.
      const Rect r = FRows.RowRect(row);
      invalidate({r.left, r.top, r.right, r.bottom});
      continue;
    }
    if (before.marks[static_cast<size_t>(i)] != FShown.marks[static_cast<size_t>(i)]) {
      const Rect r = FRows.RowRect(row);
      invalidate({r.left, r.top, r.right, r.bottom});
      continue;
    }
    for (size_t column = 0; column < columns; ++column) {
      const size_t index = static_cast<size_t>(i) * columns + column;
      if (before.cells[index] != FShown.cells[index]) invalidate(CellRect(row, static_cast<int>(column)));
    }
  }
}

RECT TReportList::CellRect(int row, int column) const {
  const Rect cell = FRows.CellRect(row, column);
  return {cell.left, cell.top, cell.right, cell.bottom};
}

RECT TReportList::ButtonRect(int row) const {
  const Rect button = FRows.ButtonRect(row);
  return {button.left, button.top, button.right, button.bottom};
}

TRowButtonState TReportList::ButtonState(int row) const {
  return FRows.ButtonState(row, {FCursor.x, FCursor.y});
}

int TReportList::ColumnAt(int x) const {
  int left = 0;
  for (size_t i = 0; i < FColumns.size(); ++i) {
    const int right = left + Scale()(FColumns[i].width);
    if (x >= left && x < right) return static_cast<int>(i);
    left = right;
  }
  return -1;
}

void TReportList::Scroll(int position) {
  FScroll = position;
  Layout();
  InvalidateRect(Handle(), nullptr, FALSE);
}

void TReportList::Paint(HDC dc) {
  RECT client{};
  GetClientRect(Handle(), &client);
  FillColour(dc, client, 0xFFFFFFFF);
  SetBkMode(dc, TRANSPARENT);
  const int header = HeaderHeight();
  // Only what the paint covers is drawn: an update repaints single cells.
  RECT area{};
  GetClipBox(dc, &area);
  const auto [first, last] = RowsInView();
  {
    // Rows are clipped below the header.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, 0, header, client.right, client.bottom);
    for (int row = first; row < last; ++row) {
      const Rect r = FRows.RowRect(row);
      RECT rect{r.left, r.top, r.right, r.bottom};
      RECT painted{};
      if (!IntersectRect(&painted, &rect, &area)) continue;
      if (FSelection.Selected(row)) {
        FillColour(dc, rect, kSelectedRowFill);
      } else if (row == FRows.HotRow()) {
        FillColour(dc, rect, kHotRowFill);
      }
      RECT line{rect.left, rect.bottom - 1, rect.right, rect.bottom};
      FillColour(dc, line, kRowLine);
      if (OnDrawRow) OnDrawRow(dc, row);
      PaintCellTexts(dc, row, area);
      if (row == FSelection.Focus() && GetFocus() == Handle()) {
        RECT focus{rect.left, rect.top, rect.right, rect.bottom - 1};
        SetTextColor(dc, kText);
        DrawFocusRect(dc, &focus);
      }
    }
    RestoreDC(dc, saved);
  }
  if (area.top >= header) return;
  RECT headerRect{0, 0, client.right, header};
  FillColour(dc, headerRect, kHeaderFill);
  RECT headerLine{0, header - 1, client.right, header};
  FillColour(dc, headerLine, Theme().colours.border);
  TSelectObject font(dc, FFont);
  SetTextColor(dc, kText);
  int left = 0;
  for (const auto& column : FColumns) {
    RECT cell{left, 0, left + Scale()(column.width), header};
    // The caption gives way to the sort mark only in the column that shows one.
    const int markRoom = column.mark == TSortMark::None ? 1 : 16;
    RECT text{cell.left + Scale()(kTextIndent), 0, cell.right - Scale()(markRoom), header};
    DrawTextW(dc, column.caption.c_str(), static_cast<int>(column.caption.size()), &text, kTextFormat);
    DrawSortMark(dc, cell, column.mark);
    left = cell.right;
  }
}

void TReportList::PaintCellTexts(HDC dc, int row, const RECT& clip) {
  if (!OnCellText) return;
  TSelectObject font(dc, FFont);
  SetTextColor(dc, kText);
  for (size_t column = 0; column < FColumns.size(); ++column) {
    RECT cell = CellRect(row, static_cast<int>(column));
    RECT painted{};
    if (!IntersectRect(&painted, &cell, &clip)) continue;
    const std::wstring text = OnCellText(row, static_cast<int>(column));
    if (text.empty()) continue;
    cell.left += Scale()(kTextIndent);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &cell, kTextFormat);
  }
}

void TReportList::ShowRow(int row) {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int target =
      ScrollToShow(FScroll, row, Scale()(FRowHeight), static_cast<int>(client.bottom) - HeaderHeight());
  if (target != FScroll) Scroll(target);
}

bool TReportList::KeyDown(WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if (key == VK_SPACE) {
    if (ctrl && FSelection.ToggleFocus()) InvalidateRect(Handle(), nullptr, FALSE);
    return true;
  }
  const std::optional<TNavigationKey> navigation = NavigationKeyOf(key);
  if (!navigation) return false;
  RECT client{};
  GetClientRect(Handle(), &client);
  const int page = (static_cast<int>(client.bottom) - HeaderHeight()) / std::max(1, Scale()(FRowHeight));
  FSelection.Navigate(*navigation, shift, ctrl, page);
  if (FSelection.Focus() >= 0) ShowRow(FSelection.Focus());
  InvalidateRect(Handle(), nullptr, FALSE);
  return true;
}

void TReportList::OpenFocusedRowMenu() {
  const int row = FSelection.Focus();
  if (row < 0 || !OnRowButton) return;
  ShowRow(row);
  // The menu opens where a click on the row's button would have opened it.
  const RECT button = ButtonRect(row);
  POINT screen{button.left, button.bottom};
  ClientToScreen(Handle(), &screen);
  OnRowButton(row, screen);
}

void TReportList::UpdateHint(POINT point) {
  const int row = point.y >= HeaderHeight() ? FRows.RowAt({point.x, point.y}) : -1;
  const int column = ColumnAt(point.x);
  std::wstring text;
  RECT area{};
  if (row >= 0 && column >= 0) {
    area = CellRect(row, column);
    if (OnCutText) text = OnCutText(row, point);
    if (text.empty() && OnCellText) {
      const std::wstring cell = OnCellText(row, column);
      TWindowDC screen(Handle());
      if (TextIsCut(screen.Get(), FFont, cell, area.right - area.left - Scale()(kTextIndent))) text = cell;
    }
  }
  FHint->Follow(text, area);
}

LRESULT TReportList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT: PaintBuffered(Handle(), [this](HDC dc) { Paint(dc); }); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: Refresh(); return 0;
    case WM_VSCROLL: Scroll(VerticalScrollTarget(Handle(), wParam, Scale()(FRowHeight))); return 0;
    case WM_MOUSEWHEEL: {
      const int rows = FWheel.Add(GET_WHEEL_DELTA_WPARAM(wParam), kWheelRows);
      if (rows != 0) Scroll(FScroll - rows * Scale()(FRowHeight));
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(Handle(), nullptr, FALSE); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CONTEXTMENU: {
      const TMenuKeyAction action = MenuKeyAction(message, wParam, lParam);
      if (action == TMenuKeyAction::Open) OpenFocusedRowMenu();
      if (action != TMenuKeyAction::None) return 0;
      if (message == WM_KEYDOWN && KeyDown(wParam)) return 0;
      break;
    }
    case WM_MOUSEMOVE: {
      FCursor = point;
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
      TrackMouseEvent(&track);
      if (point.y >= HeaderHeight() && FRows.MouseMove({point.x, point.y}))
        InvalidateRect(Handle(), nullptr, FALSE);
      UpdateHint(point);
      return 0;
    }
    case WM_MOUSELEAVE:
      FCursor = {-1, -1};
      FHint->Follow({}, {});
      if (FRows.MouseLeave()) InvalidateRect(Handle(), nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(Handle());
      if (point.y < HeaderHeight()) {
        const int column = ColumnAt(point.x);
        if (column >= 0 && FColumns[static_cast<size_t>(column)].sortable) {
          const TSortMark previous = FColumns[static_cast<size_t>(column)].mark;
          for (auto& other : FColumns) other.mark = TSortMark::None;
          FColumns[static_cast<size_t>(column)].mark = NextSortMark(previous);
          if (OnHeadClick) OnHeadClick(column, previous);
          InvalidateRect(Handle(), nullptr, FALSE);
        }
        return 0;
      }
      FRows.MouseMove({point.x, point.y});
      if (!FRows.InButton(FRows.RowAt({point.x, point.y}), {point.x, point.y}) &&
          FSelection.Click(FRows.RowAt({point.x, point.y}), (wParam & MK_SHIFT) != 0,
                           (wParam & MK_CONTROL) != 0))
        InvalidateRect(Handle(), nullptr, FALSE);
      if (FRows.MouseDown({point.x, point.y})) {
        SetCapture(Handle());
        InvalidateRect(Handle(), nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() == Handle()) ReleaseCapture();
      const int pressed = FRows.PressedRow();
      const int row = FRows.MouseUp({point.x, point.y});
      InvalidateRect(Handle(), nullptr, FALSE);
      if (row >= 0 && row == pressed && FRows.InButton(row, {point.x, point.y}) && OnRowButton) {
        POINT screen = point;
        ClientToScreen(Handle(), &screen);
        OnRowButton(row, screen);
      }
      return 0;
    }
    default: break;
  }
  return TWindow::OnMessage(message, wParam, lParam);
}

}  // namespace vsm
