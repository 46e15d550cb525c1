#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "monitor/MonitorPopupRules.h"
#include "monitor/frmMonitorFloat_win.h"
#include "monitor/frmMonitorPopup_win.h"
#include "services/Translation_win.h"
#include "software/Software_win.h"
#include "ui/Image_win.h"
#include "ui/PngEncoder_win.h"

namespace vsm {
namespace {

constexpr UINT kDpiChanged = 0x02E0;  // WM_DPICHANGED

RECT BoundsOf(HWND window) {
  RECT bounds{};
  GetWindowRect(window, &bounds);
  return bounds;
}

void SendDpiChange(HWND window, int dpi, RECT suggested) {
  SendMessageW(window, kDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// What the screen shows of a window, kept as a PNG beside the test for looking at.
std::unique_ptr<TImage> CaptureWindow(HWND window, const char* file) {
  UpdateWindow(window);
  const RECT bounds = BoundsOf(window);
  auto image = TImage::Create(bounds.right - bounds.left, bounds.bottom - bounds.top);
  if (!image) return image;
  HDC screen = GetDC(nullptr);
  BitBlt(image->DC(), 0, 0, image->Width(), image->Height(), screen, bounds.left, bounds.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  GdiFlush();
  const std::vector<uint8_t> png = EncodePng(image->Pixels(), {0, 0, image->Width(), image->Height()});
  if (FILE* out = std::fopen(file, "wb")) {
    std::fwrite(png.data(), 1, png.size(), out);
    std::fclose(out);
  }
  return image;
}

struct TMonitorServices {
  TMonitorServices() {
    config.FloatX = -1;
    config.FloatY = -1;
    config.TempUnit = "C";
    services.langText = GetLangText;
    services.settings = &config;
    services.saveSettings = [] {};
  }
  TAppConfig config;
  TWindowServices services;
};

TEST(MonitorDpi, TheStripLaysItselfOutAgainAtTheNewScale) {
  TMonitorServices shell;
  TfrmMonitorFloat strip(nullptr, shell.services);
  const RECT before = BoundsOf(strip.Handle());
  const int width = before.right - before.left;
  ASSERT_EQ(before.bottom - before.top, strip.Scale()(kStripHeight));
  ASSERT_EQ(strip.Scale().dpi, 96) << "the test expects the prefix at 96 dpi";

  SendDpiChange(strip.Handle(), 144, {before.left, before.top, before.left + width, before.top + 25});
  const RECT scaled = BoundsOf(strip.Handle());
  EXPECT_EQ(scaled.bottom - scaled.top, 38);
  // Cells are measured again in the larger font: about half as wide again, never just stretched.
  EXPECT_NEAR(scaled.right - scaled.left, width * 3 / 2, width / 10);

  SendDpiChange(strip.Handle(), 96, scaled);
  const RECT back = BoundsOf(strip.Handle());
  EXPECT_EQ(back.right - back.left, width);
  EXPECT_EQ(back.bottom - back.top, 25);
}

// After the change the popup is filled again at the new scale: its height is made of the scaled
// row and panel heights, whatever height the system suggested. (The rows look their icons up when
// painted, so none is drawn from the cache the change empties.)
TEST(MonitorDpi, ThePopupFillsItselfAgainAtTheNewScale) {
  std::unique_ptr<TSoftware> engine = CreateSoftware();
  ASSERT_TRUE(engine);
  for (int i = 0; i < 2; ++i) {
    engine->UpdateSystem();
    engine->UpdateProcesses();
  }
  TMonitorServices shell;
  shell.services.software = engine.get();
  SetCursorPos(0, 0);  // no row is hot
  TfrmMonitorPopup popup(shell.services);
  popup.ShowPopup(RECT{100, 100, 400, 125}, miCpu);
  ASSERT_TRUE(popup.Visible());
  CaptureWindow(popup.Handle(), "popup_cpu_96dpi.png");
  const RECT before = BoundsOf(popup.Handle());
  const int rows = (before.bottom - before.top - kPopupFrameExtra - 90) / kPopupRowHeight - 1;
  ASSERT_GT(rows, 0);

  SendDpiChange(popup.Handle(), 144,
                {before.left, before.top, before.left + (before.right - before.left) * 3 / 2, before.bottom});
  const TDpiScale scale{144};
  const RECT scaled = BoundsOf(popup.Handle());
  EXPECT_EQ(scaled.right - scaled.left, (before.right - before.left) * 3 / 2);
  EXPECT_EQ(scaled.bottom - scaled.top, ProcessContentHeight(rows, miCpu, scale) + scale(kPopupFrameExtra));
  EXPECT_TRUE(CaptureWindow(popup.Handle(), "popup_cpu_144dpi.png"));
  ShowWindow(popup.Handle(), SW_HIDE);
}

}  // namespace
}  // namespace vsm
