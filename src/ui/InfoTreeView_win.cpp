#include "ui/InfoTreeView_win.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "base/wide_win.h"
#include "ui/BufferedPaint_win.h"
#include "ui/Gdi_win.h"
#include "ui/ListKeys_win.h"
#include "ui/ScrollBar_win.h"
#include "ui/Theme_win.h"

namespace vsm {

namespace {

const TWindowClassTraits kTraits{L"TVeskInfoTree", CS_DBLCLKS, IDC_ARROW, 0};
constexpr int kIndent = 19;
constexpr int kBox = 9;
constexpr int kWheelRows = 3;  // rows a wheel notch scrolls
constexpr int kValueGap = 8;   // between a caption cut short and the value column
constexpr UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS;

void AddVisible(std::vector<std::pair<TInfoRow*, int>>& out, const TInfoRows& rows, int depth) {
  for (const auto& row : rows) {
    out.push_back({row.get(), depth});
    if (row->Expanded) AddVisible(out, row->Children(), depth + 1);
  }
}

}  // namespace

TInfoTreeView::TInfoTreeView(HWND parent) {
  RECT r{};
  GetClientRect(parent, &r);
  CreateWindowFrom(kTraits, 0, WS_CHILD | WS_VSCROLL | WS_CLIPSIBLINGS | WS_TABSTOP, r, parent);
  FHint = std::make_unique<THint>(Handle());
}

void TInfoTreeView::Flatten() {
  std::vector<std::pair<TInfoRow*, int>> rows;
  AddVisible(rows, FTree.Rows(), 0);
  FVisible.clear();
  std::vector<TListSelection::Key> keys;
  for (const auto& [row, depth] : rows) {
    FVisible.push_back({row, depth, false, {}});
    keys.push_back(reinterpret_cast<TListSelection::Key>(row));
  }
  FSelection.SetRows(std::move(keys));
  RECT client{};
  GetClientRect(Handle(), &client);
  const int content = static_cast<int>(FVisible.size()) * RowHeight();
  FScroll = SetVerticalScroll(Handle(), content, static_cast<int>(client.bottom), FScroll);
}

void TInfoTreeView::Rebuild() {
  FScroll = 0;
  // New rows: a selection kept by the old rows' addresses could land on any of them.
  FSelection = TListSelection(false);
  Flatten();
  Repaint();
}

void TInfoTreeView::Repaint() {
  for (TVisibleRow& visible : FVisible) visible.valueRead = false;
  InvalidateRect(Handle(), nullptr, FALSE);
}

std::string TInfoTreeView::ReadValue(TInfoRow& row) {
  std::optional<std::string> value = OnAfterRowDraw ? OnAfterRowDraw(row) : std::nullopt;
  if (!value) value = FTree.DrawValue(row);
  return value ? *value : std::string();
}

std::pair<size_t, size_t> TInfoTreeView::RowsInView() const {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int height = std::max(1, RowHeight());
  const size_t first = static_cast<size_t>(FScroll / height);
  const size_t last = static_cast<size_t>((FScroll + static_cast<int>(client.bottom)) / height + 1);
  return {std::min(first, FVisible.size()), std::min(last, FVisible.size())};
}

void TInfoTreeView::RefreshValues() {
  const auto [first, last] = RowsInView();
  for (size_t i = 0; i < FVisible.size(); ++i) {
    TVisibleRow& visible = FVisible[i];
    if (i < first || i >= last) {
      // Read again when it scrolls into view.
      visible.valueRead = false;
      continue;
    }
    std::string value = ReadValue(*visible.row);
    if (visible.valueRead && value == visible.value) continue;
    // A caption takes the whole width while its row has no value, so a value that comes or goes
    // repaints the row.
    const bool wholeRow = !visible.valueRead || value.empty() != visible.value.empty();
    visible.value = std::move(value);
    visible.valueRead = true;
    const TRowTexts texts = TextsOf(i, static_cast<int>(i) * RowHeight() - FScroll);
    RECT rect = texts.value;
    if (wholeRow) rect.left = 0;
    InvalidateRect(Handle(), &rect, FALSE);
  }
}

void TInfoTreeView::Scroll(int position) {
  FScroll = position;
  Flatten();
  Repaint();
}

void TInfoTreeView::Paint(HDC dc) {
  RECT client{};
  GetClientRect(Handle(), &client);
  FillColour(dc, client, 0xFFFFFFFF);
  SetBkMode(dc, TRANSPARENT);
  TSelectObject font(dc, FFont);
  const int height = RowHeight();
  RECT area{};
  GetClipBox(dc, &area);
  const auto [first, last] = RowsInView();
  for (size_t i = first; i < last; ++i) {
    const int top = static_cast<int>(i) * height - FScroll;
    if (top >= area.bottom || top + height <= area.top) continue;
    TVisibleRow& visible = FVisible[i];
    TInfoRow& row = *visible.row;
    const int left = Scale()(4 + kIndent * FVisible[i].depth);
    if (!row.Children().empty()) {
      const int box = Scale()(kBox);
      RECT frame{left, top + (height - box) / 2, left + box, top + (height - box) / 2 + box};
      FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
      const int cy = (frame.top + frame.bottom) / 2;
      const int cx = (frame.left + frame.right) / 2;
      RECT minus{frame.left + 2, cy, frame.right - 2, cy + 1};
      FillColour(dc, minus, 0xFF383838);
      if (!row.Expanded) {
        RECT plus{cx, frame.top + 2, cx + 1, frame.bottom - 2};
        FillColour(dc, plus, 0xFF383838);
      }
    }
    if (!visible.valueRead) {
      visible.value = ReadValue(row);
      visible.valueRead = true;
    }
    const TRowTexts texts = TextsOf(i, top);
    if (static_cast<int>(i) == FSelection.Focus()) {
      RECT mark{texts.caption.left - Scale()(2), top, client.right, top + height};
      FillColour(dc, mark, 0xFFCCE4F7);
      if (GetFocus() == Handle()) {
        SetTextColor(dc, RGB(0x38, 0x38, 0x38));
        DrawFocusRect(dc, &mark);
      }
    }
    SetTextColor(dc, RGB(0x38, 0x38, 0x38));
    RECT captionRect = texts.caption;
    DrawTextW(dc, texts.captionText.c_str(), static_cast<int>(texts.captionText.size()), &captionRect,
              kCaptionFormat);
    if (!texts.valueText.empty()) {
      RECT valueRect = texts.value;
      SetTextColor(dc, RGB(0x55, 0x55, 0x55));
      DrawTextW(dc, texts.valueText.c_str(), static_cast<int>(texts.valueText.size()), &valueRect,
                kCaptionFormat);
    }
  }
}

TInfoTreeView::TRowTexts TInfoTreeView::TextsOf(size_t index, int top) const {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int height = RowHeight();
  const int itemLeft = Scale()(4 + kIndent * FVisible[index].depth) + Scale()(kBox + 6);
  TRowTexts texts;
  texts.captionText = Widen(FVisible[index].row->Caption);
  texts.valueText = Widen(FVisible[index].value);
  const int valueLeft = itemLeft + Scale()(FTree.ValueStyle().ValueColumn);
  // A caption ends where its value begins; a row without a value has the whole width.
  const int captionRight =
      texts.valueText.empty() ? static_cast<int>(client.right) : valueLeft - Scale()(kValueGap);
  texts.caption = {itemLeft, top, std::max(itemLeft, captionRight), top + height};
  texts.value = {valueLeft, top, client.right, top + height};
  return texts;
}

void TInfoTreeView::ShowRow(int row) {
  RECT client{};
  GetClientRect(Handle(), &client);
  const int target = ScrollToShow(FScroll, row, RowHeight(), static_cast<int>(client.bottom));
  if (target != FScroll) Scroll(target);
}

bool TInfoTreeView::KeyDown(WPARAM key) {
  const int focus = FSelection.Focus();
  if ((key == VK_LEFT || key == VK_RIGHT) && focus >= 0) {
    TVisibleRow& shown = FVisible[static_cast<size_t>(focus)];
    const bool unfold = key == VK_RIGHT;
    if (!shown.row->Children().empty() && shown.row->Expanded != unfold) {
      shown.row->Expanded = unfold;
      Flatten();
    } else if (!unfold) {
      // Left on an unfolded or plain row goes to its parent.
      for (int i = focus - 1; i >= 0; --i) {
        if (FVisible[static_cast<size_t>(i)].depth < shown.depth) {
          FSelection.Click(i, false, false);
          break;
        }
      }
    }
    if (FSelection.Focus() >= 0) ShowRow(FSelection.Focus());
    Repaint();
    return true;
  }
  const std::optional<TNavigationKey> navigation = NavigationKeyOf(key);
  if (!navigation) return false;
  RECT client{};
  GetClientRect(Handle(), &client);
  FSelection.Navigate(*navigation, false, false, static_cast<int>(client.bottom) / std::max(1, RowHeight()));
  if (FSelection.Focus() >= 0) ShowRow(FSelection.Focus());
  Repaint();
  return true;
}

void TInfoTreeView::KeyboardMenu() {
  if (!OnRightClick) return;
  const int focus = FSelection.Focus();
  POINT point{Scale()(20), 0};
  if (focus >= 0) {
    ShowRow(focus);
    point.y = (focus + 1) * RowHeight() - FScroll;
  }
  ClientToScreen(Handle(), &point);
  OnRightClick(point);
}

void TInfoTreeView::UpdateHint(POINT point) {
  const size_t index = static_cast<size_t>((point.y + FScroll) / std::max(1, RowHeight()));
  std::wstring text;
  RECT area{};
  if (point.y >= 0 && index < FVisible.size()) {
    const TRowTexts texts = TextsOf(index, static_cast<int>(index) * RowHeight() - FScroll);
    TWindowDC screen(Handle());
    for (const auto& [rect, shown] :
         {std::pair{texts.caption, texts.captionText}, std::pair{texts.value, texts.valueText}}) {
      if (PtInRect(&rect, point) && TextIsCut(screen.Get(), FFont, shown, rect.right - rect.left)) {
        text = shown;
        area = rect;
      }
    }
  }
  FHint->Follow(text, area);
}

LRESULT TInfoTreeView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_PAINT: PaintBuffered(Handle(), [this](HDC dc) { Paint(dc); }); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: Flatten(); return 0;
    case WM_VSCROLL: Scroll(VerticalScrollTarget(Handle(), wParam, RowHeight())); return 0;
    case WM_MOUSEWHEEL: {
      const int rows = FWheel.Add(GET_WHEEL_DELTA_WPARAM(wParam), kWheelRows);
      if (rows != 0) Scroll(FScroll - rows * RowHeight());
      return 0;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: Repaint(); break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CONTEXTMENU: {
      const TMenuKeyAction action = MenuKeyAction(message, wParam, lParam);
      if (action == TMenuKeyAction::Open) KeyboardMenu();
      if (action != TMenuKeyAction::None) return 0;
      if (message == WM_KEYDOWN && KeyDown(wParam)) return 0;
      break;
    }
    case WM_MOUSEMOVE: {
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, Handle(), 0};
      TrackMouseEvent(&track);
      UpdateHint(point);
      return 0;
    }
    case WM_MOUSELEAVE: FHint->Follow({}, {}); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(Handle());
      const size_t index = static_cast<size_t>((point.y + FScroll) / std::max(1, RowHeight()));
      if (point.y >= 0 && FSelection.Click(static_cast<int>(index), false, false)) Repaint();
      if (index < FVisible.size() && !FVisible[index].row->Children().empty()) {
        const int left = Scale()(4 + kIndent * FVisible[index].depth);
        if (message == WM_LBUTTONDBLCLK || (point.x >= left && point.x < left + Scale()(kBox + 4))) {
          FVisible[index].row->Expanded = !FVisible[index].row->Expanded;
          Flatten();
          Repaint();
        }
      }
      return 0;
    }
    case WM_RBUTTONUP:
      if (OnRightClick) {
        POINT screen = point;
        ClientToScreen(Handle(), &screen);
        OnRightClick(screen);
      }
      return 0;
    default: break;
  }
  return TWindow::OnMessage(message, wParam, lParam);
}

}  // namespace vsm
