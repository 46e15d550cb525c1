#include <gtest/gtest.h>

#include "monitor/MonitorFloatRules.h"

namespace vsm {
namespace {

constexpr TDpiScale k96{96};
const TMoniItemSet kStripItems{miRecv, miSend, miMemory, miCpu, miTempCpu};

// A font in which every character is 6 pixels wide.
int SixPerChar(std::string_view text) {
  int characters = 0;
  for (unsigned char c : text) characters += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
  return 6 * characters;
}

TEST(MonitorFloat, CellsAndWidth) {
  const TStripLayout layout = LayoutStrip(kStripItems, SixPerChar, k96);
  // Templates: "000.00KB/s" 10 chars + arrow 14, "RAM 00%" 7, "CPU" 3 + chart 29, "CPU 000°C" 9.
  EXPECT_EQ(layout.widths[miRecv], 74);
  EXPECT_EQ(layout.widths[miSend], 74);
  EXPECT_EQ(layout.widths[miMemory], 42);
  EXPECT_EQ(layout.widths[miCpu], 47);
  EXPECT_EQ(layout.widths[miTempCpu], 54);
  EXPECT_EQ(layout.width, 5 + 74 + 74 + 42 + 47 + 54 + 40);
  struct Cell {
    TMoniItem item;
    int left, right;
  } cells[] = {
      {miRecv, 2, 76}, {miSend, 86, 160}, {miMemory, 170, 212}, {miCpu, 222, 269}, {miTempCpu, 279, 333}};
  for (const auto& c : cells) {
    EXPECT_EQ(layout.cells[c.item].left, c.left) << int(c.item);
    EXPECT_EQ(layout.cells[c.item].right, c.right) << int(c.item);
    EXPECT_EQ(layout.cells[c.item].top, 5);
    EXPECT_EQ(layout.cells[c.item].bottom, 30);
  }
  // The last cell ends 3 pixels before the right edge.
  EXPECT_EQ(layout.cells[miTempCpu].right, layout.width - 3);
}

TEST(MonitorFloat, CellsScaleWithTheDpi) {
  const TStripLayout layout = LayoutStrip(kStripItems, SixPerChar, TDpiScale{144});
  EXPECT_EQ(layout.cells[miRecv].left, 3);
  EXPECT_EQ(layout.cells[miRecv].top, 8);
  EXPECT_EQ(layout.widths[miRecv], 60 + 21);  // the text is measured in the scaled font already
  EXPECT_EQ(layout.cells[miSend].left, 3 + 81 + 15);
}

TEST(MonitorFloat, HitTestWidensCellsByFive) {
  const TStripLayout layout = LayoutStrip(kStripItems, SixPerChar, k96);
  struct Case {
    Point point;
    TMoniItem item;
  } cases[] = {
      {{-3, 10}, miRecv},    {{-4, 10}, miNone},   // recv cell starts at 2: from -3
      {{80, 10}, miRecv},    {{81, 10}, miSend},   // recv ends at 76 (exclusive 81); send starts at 81
      {{165, 10}, miMemory}, {{164, 10}, miSend},  // send's right + 5 = 165 exclusive; memory from 165
      {{100, 4}, miNone},    {{100, 5}, miSend},   // top margin
      {{100, 29}, miSend},   {{100, 30}, miNone}, {{337, 10}, miTempCpu}, {{338, 10}, miNone},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HitTestStrip(layout, kStripItems, c.point, k96), c.item) << c.point.x << "," << c.point.y;
  }
}

TEST(MonitorFloat, HitTestIgnoresItemsNotShown) {
  const TStripLayout layout = LayoutStrip(kStripItems, SixPerChar, k96);
  EXPECT_EQ(HitTestStrip(layout, TMoniItemSet{miRecv}, {100, 10}, k96), miNone);
}

TEST(MonitorFloat, DragNeedsMoreThanTwoPixels) {
  struct Case {
    Point now;
    bool drags;
  } cases[] = {{{10, 10}, false}, {{12, 10}, false}, {{8, 12}, false}, {{13, 10}, true},
               {{10, 7}, true},   {{7, 10}, true},   {{12, 12}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(StartsDrag({10, 10}, c.now, k96), c.drags) << c.now.x << "," << c.now.y;
  EXPECT_FALSE(StartsDrag({10, 10}, {13, 10}, TDpiScale{144}));  // 3 at 144 dpi is within 2 * 1.5
}

TEST(MonitorFloat, TemperatureItemChoice) {
  struct Case {
    TSensorPresence presence;
    TMoniItem item;
  } cases[] = {
      {{true, true, true, true}, miTempCpu},
      {{false, true, true, false}, miTempDisk},
      {{false, false, true, false}, miTempGpu},
      {{false, false, false, true}, miTempCpu},
      {{false, false, false, false}, miTempCpu},
      // A thermal zone comes last: after the graphics card, and only when nothing else has one.
      {{false, false, true, false, true}, miTempGpu},
      {{false, true, false, false, true}, miTempDisk},
      {{false, false, false, true, true}, miTempZone},
      {{true, false, false, false, true}, miTempCpu},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseTemperatureItem(c.presence), c.item);
}

TEST(MonitorFloat, CellTexts) {
  TStripValues values;
  values.recvPerS = 1536;
  values.sendPerS = 0;
  values.memoryRate = 42;
  values.temperature = 44.5;  // rounds half to even: 44
  EXPECT_EQ(StripCellText(miRecv, values, "C", ","), "1,50 KB/s");
  EXPECT_EQ(StripCellText(miSend, values, "C", "."), "0.00 KB/s");
  EXPECT_EQ(StripCellText(miMemory, values, "C", "."), "RAM 42%");
  EXPECT_EQ(StripCellText(miCpu, values, "C", "."), "CPU");
  EXPECT_EQ(StripCellText(miTempCpu, values, "C", "."),
            "CPU 44\xC2\xB0"
            "C");
  EXPECT_EQ(StripCellText(miTempDisk, values, "f", "."),
            "DISK 111\xC2\xB0"
            "F");
  EXPECT_EQ(StripCellText(miTempZone, values, "C", "."),
            "ZONE 44\xC2\xB0"
            "C");
  values.temperature = 0;
  EXPECT_EQ(StripCellText(miTempDisk, values, "C", "."), "DISK -");
  EXPECT_EQ(StripCellText(miTempGpu, TStripValues{}, "C", "."), "");  // no sensor: empty cell
  EXPECT_EQ(StripCellText(miRecv, TStripValues{}, "C", "."), "");     // no engine
}

// One 1024 x 768 monitor with the taskbar at the bottom.
const std::vector<TMonitorArea> kSingle{{{0, 0, 1024, 768}, {0, 0, 1024, 738}, true}};

TEST(MonitorFloat, Placement) {
  struct Case {
    int x, y;
    Point place;
  } cases[] = {
      {-1, -1, {1024 - 300 - 10, 738 - 25}},  // the default corner
      {100, 200, {100, 200}},
      {100, -40, {100, 0}},      // raised to the work-area top (a strip slid up)
      {1014, 300, {724, 300}},   // a strip collapsed at the right comes back flush
      {-100, 300, {-100, 300}},  // left of the work area stays while visible
      {100, 750, {100, 750}},    // below the work area but on the monitor stays
      {-1, 300, {-1, 300}},      // only both -1 mean the default
      {-5000, 300, {714, 713}},  // on no monitor: back at the default corner
      {100, 5000, {714, 713}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceStrip(c.x, c.y, 300, 25, kSingle, k96), c.place) << c.x << "," << c.y;
  }
  EXPECT_EQ(PlaceStrip(-1, -1, 450, 38, kSingle, TDpiScale{144}), (Point{1024 - 450 - 15, 738 - 38}));
  EXPECT_EQ(PlaceStrip(-1, -1, 300, 25, {}, k96), (Point{0, 0}));  // no monitor reported
}

// Layouts of several monitors: each case stores a 300 x 25 strip somewhere and expects it on the
// monitor that holds it, clamped to that monitor's work area.
TEST(MonitorFloat, PlacementOnSeveralMonitors) {
  const std::vector<TMonitorArea> sideBySide{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                             {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}};
  const std::vector<TMonitorArea> leftOfPrimary{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                                {{-1280, 200, 0, 1224}, {-1280, 200, 0, 1184}, false}};
  const std::vector<TMonitorArea> above{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                        {{0, -900, 1600, 0}, {0, -900, 1600, 0}, false}};
  const std::vector<TMonitorArea> taskbarTopSecond{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                                   {{1920, 0, 3840, 1080}, {1920, 40, 3840, 1080}, false}};
  const std::vector<TMonitorArea> primarySecond{{{-1920, 0, 0, 1080}, {-1920, 0, 0, 1080}, false},
                                                {{0, 0, 1366, 768}, {60, 0, 1366, 768}, true}};
  struct Case {
    const char* name;
    const std::vector<TMonitorArea>* monitors;
    int x, y;
    Point place;
  } cases[] = {
      {"kept on the second monitor", &sideBySide, 2500, 500, {2500, 500}},
      {"past the second's right edge", &sideBySide, 3000, 500, {2900, 500}},
      {"raised to the second monitor's top", &sideBySide, 2500, -10, {2500, 0}},
      {"mostly on the primary stays on it", &sideBySide, 1700, 500, {1620, 500}},
      {"mostly on the second across the seam", &sideBySide, 1800, 500, {1800, 500}},
      {"left of the primary", &leftOfPrimary, -900, 600, {-900, 600}},
      {"left monitor's top is lower", &leftOfPrimary, -900, 190, {-900, 200}},
      {"left monitor's right is the primary's left", &leftOfPrimary, -250, 600, {-300, 600}},
      {"monitor above the primary", &above, 400, -500, {400, -500}},
      {"top of the monitor above", &above, 400, -910, {400, -900}},
      {"taskbar at the top of the second", &taskbarTopSecond, 2500, 10, {2500, 40}},
      {"default corner on the flagged primary", &primarySecond, -1, -1, {1366 - 310, 768 - 25}},
      {"a monitor on the right now gone: onto the primary's right", &sideBySide, 5000, 500, {1620, 500}},
      {"a monitor on the left now gone", &sideBySide, -2000, 500, {1920 - 310, 1040 - 25}},
      {"left monitor gone, primary elsewhere", &primarySecond, -2500, 500, {1366 - 310, 768 - 25}},
      {"above every monitor: down onto the one beneath", &sideBySide, 400, -500, {400, 0}},
      {"above the right monitor only", &sideBySide, 2500, -500, {2500, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PlaceStrip(c.x, c.y, 300, 25, *c.monitors, k96), c.place) << c.name;
  }
}

TEST(MonitorFloat, MonitorHoldingTakesTheLargestOverlap) {
  const std::vector<TMonitorArea> sideBySide{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                             {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}};
  EXPECT_EQ(MonitorHolding(sideBySide, {1800, 10, 2100, 35}), 1);  // 180 px over the seam
  EXPECT_EQ(MonitorHolding(sideBySide, {1700, 10, 2000, 35}), 0);
  EXPECT_EQ(MonitorHolding(sideBySide, {1920, 1000, 2220, 1025}), 1);
  EXPECT_EQ(MonitorHolding(sideBySide, {1920, 1030, 2220, 1055}), -1);  // below the lower second
  EXPECT_EQ(MonitorHolding(sideBySide, {3200, 10, 3500, 35}), -1);      // just past the right edge
  EXPECT_EQ(MonitorHolding({}, {0, 0, 10, 10}), -1);
}

// Which edges of the holding monitor a strip may slide out at.
TEST(MonitorFloat, SlideAreaOnSeveralMonitors) {
  const std::vector<TMonitorArea> sideBySide{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                             {{1920, 0, 3200, 1024}, {1920, 0, 3200, 1024}, false}};
  const std::vector<TMonitorArea> stacked{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                          {{320, -1024, 1600, 0}, {320, -1024, 1600, 0}, false}};
  const std::vector<TMonitorArea> taskbarTop{{{0, 0, 1366, 768}, {0, 40, 1366, 768}, true}};
  const std::vector<TMonitorArea> rightIsLower{{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, true},
                                               {{1920, 600, 3200, 1624}, {1920, 600, 3200, 1624}, false}};
  struct Case {
    const char* name;
    const std::vector<TMonitorArea>* monitors;
    Rect strip;
    bool found;
    Rect work;
    bool topOpen, rightOpen;
  } cases[] = {
      {"primary's right continues",
       &sideBySide,
       {1620, 300, 1920, 325},
       true,
       {0, 0, 1920, 1040},
       true,
       false},
      {"second's right is open",
       &sideBySide,
       {2900, 300, 3200, 325},
       true,
       {1920, 0, 3200, 1024},
       true,
       true},
      {"above the stacked monitor",
       &stacked,
       {400, -1024, 700, -999},
       true,
       {320, -1024, 1600, 0},
       true,
       true},
      {"below the stacked monitor", &stacked, {400, 0, 700, 25}, true, {0, 0, 1920, 1040}, false, true},
      {"beside the stacked monitor", &stacked, {1650, 0, 1950, 25}, true, {0, 0, 1920, 1040}, true, true},
      {"half under the stacked monitor",
       &stacked,
       {1450, 0, 1750, 25},
       true,
       {0, 0, 1920, 1040},
       false,
       true},
      {"taskbar at the top", &taskbarTop, {100, 40, 400, 65}, true, {0, 40, 1366, 768}, true, true},
      {"right monitor lower, strip above it",
       &rightIsLower,
       {1620, 300, 1920, 325},
       true,
       {0, 0, 1920, 1040},
       true,
       true},
      {"right monitor lower, strip beside it",
       &rightIsLower,
       {1620, 700, 1920, 725},
       true,
       {0, 0, 1920, 1040},
       true,
       false},
      {"on no monitor", &sideBySide, {4000, 300, 4300, 325}, false, {}, false, false},
  };
  for (const auto& c : cases) {
    const std::optional<TSlideArea> area = SlideAreaOf(*c.monitors, c.strip);
    ASSERT_EQ(area.has_value(), c.found) << c.name;
    if (!area) continue;
    EXPECT_EQ(area->work, c.work) << c.name;
    EXPECT_EQ(area->topOpen, c.topOpen) << c.name;
    EXPECT_EQ(area->rightOpen, c.rightOpen) << c.name;
  }
}

TEST(MonitorFloat, SlideDecision) {
  const TSlideArea open{{0, 0, 1024, 738}, true, true};
  const TSlideArea taskbarTop{{0, 40, 1024, 768}, true, true};
  const TSlideArea aboveIsMonitor{{0, 0, 1024, 738}, false, true};
  const TSlideArea rightIsMonitor{{0, 0, 1024, 738}, true, false};
  const TSlideArea monitorAbove{{0, -900, 1600, 0}, true, true};
  struct Case {
    Rect strip;
    Point cursor;
    bool button, sliding;
    const TSlideArea* area;
    bool decided, start;
    TSlideDirection direction;
    int left;  // -1: unchanged
  } cases[] = {
      {{100, 5, 400, 30}, {300, 400}, false, false, &open, true, true, TSlideDirection::Up, -1},
      {{100, 6, 400, 31}, {300, 400}, false, false, &open, true, false, TSlideDirection::None, -1},
      {{100, -5, 400, 20}, {109, 400}, false, false, &open, false, false, TSlideDirection::None, -1},  // left
                                                                                                       // edge
      {{100, -5, 400, 20}, {91, 400}, false, false, &open, false, false, TSlideDirection::None, -1},
      {{100, -5, 400, 20}, {110, 400}, false, false, &open, true, true, TSlideDirection::Up, -1},
      {{100, 0, 400, 25}, {300, 400}, true, false, &open, false, false, TSlideDirection::None, -1},  // button
      {{100, 0, 400, 25},
       {300, 400},
       false,
       true,
       &open,
       false,
       false,
       TSlideDirection::None,
       -1},                                                                                         // sliding
      {{722, 0, 1022, 25}, {900, 400}, false, false, &open, true, true, TSlideDirection::Up, 724},  // corner
      {{721, 300, 1021, 325}, {900, 400}, false, false, &open, true, true, TSlideDirection::Right, -1},
      {{720, 300, 1020, 325}, {900, 400}, false, false, &open, true, false, TSlideDirection::None, -1},
      // The pointer still on the strip (its top margin, or the strip was clicked): it stays.
      {{100, 5, 400, 30}, {300, 6}, false, false, &open, false, false, TSlideDirection::None, -1},
      {{721, 300, 1021, 325}, {1020, 324}, false, false, &open, false, false, TSlideDirection::None, -1},
      {{100, 5, 400, 30}, {300, 30}, false, false, &open, true, true, TSlideDirection::Up, -1},  // just below
      // The top rule is taken from the work area's top.
      {{100, 45, 400, 70}, {300, 400}, false, false, &taskbarTop, true, true, TSlideDirection::Up, -1},
      {{100, 46, 400, 71}, {300, 400}, false, false, &taskbarTop, true, false, TSlideDirection::None, -1},
      {{100, -900, 400, -875}, {300, 400}, false, false, &monitorAbove, true, true, TSlideDirection::Up, -1},
      {{100, 5, 400, 30}, {300, -400}, false, false, &monitorAbove, true, false, TSlideDirection::None, -1},
      // Edges another monitor continues are no edges.
      {{100, 0, 400, 25}, {300, 400}, false, false, &aboveIsMonitor, true, false, TSlideDirection::None, -1},
      {{722, 0, 1022, 25}, {900, 400}, false, false, &aboveIsMonitor, true, true, TSlideDirection::Right, -1},
      {{721, 300, 1021, 325},
       {900, 400},
       false,
       false,
       &rightIsMonitor,
       true,
       false,
       TSlideDirection::None,
       -1},
      {{722, 0, 1022, 25}, {900, 400}, false, false, &rightIsMonitor, true, true, TSlideDirection::Up, -1},
  };
  for (const auto& c : cases) {
    const TSlideStart slide = DecideSlide(c.strip, c.cursor, c.button, c.sliding, *c.area, k96);
    EXPECT_EQ(slide.decided, c.decided) << c.strip.left << "," << c.strip.top;
    EXPECT_EQ(slide.start, c.start) << c.strip.left << "," << c.strip.top;
    EXPECT_EQ(slide.direction, c.direction) << c.strip.left << "," << c.strip.top;
    EXPECT_EQ(slide.left.value_or(-1), c.left) << c.strip.left << "," << c.strip.top;
  }
}

TEST(MonitorFloat, SlideUpLeavesAFivePixelSliver) {
  struct Case {
    Rect work;
    Rect strip;
    std::vector<int> tops;
    int back;
  } cases[] = {
      // -25 is not below -25; -35 is: the sliver
      {{0, 0, 1024, 738}, {100, 5, 400, 30}, {-5, -15, -25, -20}, -5},
      {{0, 40, 1366, 768}, {100, 45, 400, 70}, {35, 25, 15, 20}, 35},                // taskbar at the top
      {{0, -900, 1600, 0}, {100, -895, 400, -870}, {-905, -915, -925, -920}, -905},  // monitor above
  };
  for (const auto& c : cases) {
    Rect strip = c.strip;
    std::vector<int> tops;
    for (int i = 0; i < 10; ++i) {
      const TSlideStep step = StepSlide(strip, TSlideDirection::Up, c.work, k96);
      strip = step.strip;
      tops.push_back(strip.top);
      if (step.done) break;
    }
    EXPECT_EQ(tops, c.tops);
    EXPECT_EQ(strip.bottom, c.work.top + 5);
    const Rect back = ReturnFromSlide(strip, TSlideDirection::Up, 300, c.work, k96);
    EXPECT_EQ(back.top, c.back);
    EXPECT_EQ(back.bottom, c.back + 25);
  }
}

TEST(MonitorFloat, SlideRightShrinksInFortyPixelSteps) {
  for (const Rect& work : {Rect{0, 0, 1024, 738}, Rect{1920, 0, 2944, 738}}) {
    Rect strip{work.right - 300, 300, work.right, 325};
    std::vector<int> widths;
    for (int i = 0; i < 20; ++i) {
      const TSlideStep step = StepSlide(strip, TSlideDirection::Right, work, k96);
      strip = step.strip;
      widths.push_back(strip.right - strip.left);
      EXPECT_EQ(strip.right, work.right);
      if (step.done) break;
    }
    EXPECT_EQ(widths, (std::vector<int>{260, 220, 180, 140, 100, 60, 10}));
    const Rect back = ReturnFromSlide(strip, TSlideDirection::Right, 300, work, k96);
    EXPECT_EQ(back.left, work.right - 297);
    EXPECT_EQ(back.right, work.right + 3);
  }
}

}  // namespace
}  // namespace vsm
