#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/IconCache_win.h"
#include "ui/InfoTreeView_win.h"
#include "ui/ReportList_win.h"
#include "ui/Window_win.h"

namespace vsm {
namespace {

class TParentWindow final : public TWindow {
 public:
  TParentWindow() {
    CreateWindowFrom({L"VsmPartialPaintParent"}, 0, WS_POPUP, RECT{0, 0, 400, 300}, nullptr);
    ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  }
};

// The update region of a window as its rectangles; empty when nothing waits to be painted.
std::vector<RECT> Invalidated(HWND window) {
  TRegionHandle region(CreateRectRgn(0, 0, 0, 0));
  if (GetUpdateRgn(window, region.Get(), FALSE) == NULLREGION) return {};
  std::vector<char> buffer(GetRegionData(region.Get(), 0, nullptr));
  auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
  GetRegionData(region.Get(), static_cast<DWORD>(buffer.size()), data);
  const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
  return {rects, rects + data->rdh.nCount};
}

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

struct TListFixture {
  TParentWindow parent;
  TReportList list{parent.Handle(), 20, 2, 16};
  std::vector<std::vector<std::wstring>> cells{{L"a", L"1", L""}, {L"b", L"2", L""}, {L"c", L"3", L""}};
  std::vector<std::wstring> drawn{L"icon a", L"icon b", L"icon c"};

  TListFixture() {
    list.Columns().resize(3);
    list.OnCellText = [this](int row, int column) {
      return cells[static_cast<size_t>(row)][static_cast<size_t>(column)];
    };
    list.OnDrawnCellKey = [this](int row, int column) {
      return column == 2 ? drawn[static_cast<size_t>(row)] : std::wstring();
    };
    list.SetRowCount(3);
    list.Refresh();
    UpdateWindow(list.Handle());
  }
  void Update() {
    list.SetRowCount(static_cast<int>(cells.size()));
    list.Update();
  }
};

TEST(PartialPaint, AReportListUpdateRepaintsOnlyTheCellsThatChanged) {
  TListFixture f;
  ASSERT_TRUE(Invalidated(f.list.Handle()).empty());

  f.Update();
  RECT any{};
  EXPECT_FALSE(GetUpdateRect(f.list.Handle(), &any, FALSE)) << "nothing changed, nothing to paint";

  f.cells[1][1] = L"22";
  f.Update();
  auto rects = Invalidated(f.list.Handle());
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(Same(rects[0], f.list.CellRect(1, 1)));
  UpdateWindow(f.list.Handle());

  // An owner-drawn cell counts by the key its owner gives.
  f.drawn[2] = L"icon c, blocked";
  f.Update();
  rects = Invalidated(f.list.Handle());
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_TRUE(Same(rects[0], f.list.CellRect(2, 2)));
  UpdateWindow(f.list.Handle());

  // A row that goes takes its whole line with it; the rows above stay.
  f.cells.pop_back();
  f.Update();
  rects = Invalidated(f.list.Handle());
  ASSERT_EQ(rects.size(), 1u);
  const RECT first = f.list.CellRect(2, 0);
  const RECT last = f.list.CellRect(2, 2);
  EXPECT_EQ(rects[0].top, first.top);
  EXPECT_EQ(rects[0].bottom, first.bottom);
  EXPECT_LE(rects[0].left, first.left);
  EXPECT_GE(rects[0].right, last.right);
}

TEST(PartialPaint, ATreeRefreshRepaintsOnlyTheValuesThatChanged) {
  TParentWindow parent;
  TInfoTreeView tree(parent.Handle());
  SetWindowPos(tree.Handle(), nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  std::string fan = "1200 RPM";
  std::string temperature = "40 \xC2\xB0" "C";
  tree.Tree().Add("Fan").Live = [&fan] { return fan; };
  tree.Tree().Add("CPU").Live = [&temperature] { return temperature; };
  tree.Tree().Add("Board", "fixed");
  tree.Rebuild();
  UpdateWindow(tree.Handle());
  ASSERT_TRUE(Invalidated(tree.Handle()).empty());

  tree.RefreshValues();
  EXPECT_TRUE(Invalidated(tree.Handle()).empty()) << "the same readings, nothing to paint";

  temperature = "41 \xC2\xB0" "C";
  tree.RefreshValues();
  const auto rects = Invalidated(tree.Handle());
  ASSERT_EQ(rects.size(), 1u);
  const int rowHeight = tree.Tree().RowHeight() * tree.Scale().dpi / 96;
  EXPECT_EQ(rects[0].top, rowHeight);  // the second row
  EXPECT_EQ(rects[0].bottom, 2 * rowHeight);
  EXPECT_GT(rects[0].left, 0);  // the value column, not the caption
  UpdateWindow(tree.Handle());
  EXPECT_EQ(tree.Tree().Rows()[1]->Text, temperature);  // the value a saved report holds
}

// A real icon's image: a DIB section selected into a memory DC.
std::unique_ptr<TImage> ApplicationIcon() { return TImage::FromIcon(LoadIconW(nullptr, IDI_APPLICATION), 16); }

TEST(PartialPaint, PruningTheIconCacheDestroysOnlyTheImagesOfProgramsGone) {
  int loads = 0;
  TIconCache cache([&loads](const std::string& path) {
    ++loads;
    return path == "no icon.exe" ? nullptr : ApplicationIcon();
  });
  const DWORD objectsBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  TImage* kept = cache.Find("C:\\kept.exe");
  TImage* gone = cache.Find("C:\\gone.exe");
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(gone, nullptr);
  EXPECT_EQ(cache.Find("no icon.exe"), nullptr);
  EXPECT_EQ(cache.Find("no icon.exe"), nullptr);
  EXPECT_EQ(loads, 3) << "a file without an icon is read once";
  const HDC keptDc = kept->DC();
  const HDC goneDc = gone->DC();
  const DWORD objectsFilled = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);

  cache.Prune({"C:\\kept.exe", "C:\\other.exe"});
  EXPECT_EQ(cache.Size(), 1u);
  EXPECT_EQ(GetObjectType(keptDc), static_cast<DWORD>(OBJ_MEMDC)) << "an icon still in use stays";
  EXPECT_EQ(GetObjectType(goneDc), 0u) << "the gone program's image is destroyed";
  EXPECT_EQ(cache.Find("C:\\kept.exe"), kept);
  EXPECT_EQ(loads, 3);
  // Windows counts each image's DC and bitmap; Wine answers zero throughout.
  const DWORD objectsPruned = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (objectsFilled > objectsBefore) {
    EXPECT_EQ(objectsFilled - objectsPruned, (objectsFilled - objectsBefore) / 2);
  }

  cache.Prune({});
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(GetObjectType(keptDc), 0u);
}

}  // namespace
}  // namespace vsm
