#include "monitor/MonitorFloatRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/ByteSize.h"
#include "base/Temperature.h"
#include "base/text.h"

namespace vsm {

namespace {

long long OverlapArea(const Rect& a, const Rect& b) {
  const long long width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const long long height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

// Whether another monitor than `own` takes up the line just outside an edge, along [from, to).
bool ContinuedAbove(const std::vector<TMonitorArea>& monitors, size_t own, int edge, int from, int to) {
  for (size_t i = 0; i < monitors.size(); ++i) {
    const Rect& other = monitors[i].bounds;
    if (i != own && other.top <= edge - 1 && edge - 1 < other.bottom && other.left < to &&
        from < other.right) {
      return true;
    }
  }
  return false;
}

bool ContinuedRight(const std::vector<TMonitorArea>& monitors, size_t own, int edge, int from, int to) {
  for (size_t i = 0; i < monitors.size(); ++i) {
    const Rect& other = monitors[i].bounds;
    if (i != own && other.left <= edge && edge < other.right && other.top < to && from < other.bottom) {
      return true;
    }
  }
  return false;
}

std::string_view TemperatureLabel(TMoniItem item) {
  switch (item) {
    case miTempCpu: return "CPU ";
    case miTempGpu: return "GPU ";
    case miTempDisk: return "DISK ";
    case miBoard: return "BOARD ";
    case miTempZone: return "ZONE ";
    default: return "";
  }
}

}  // namespace

std::string_view CellTemplate(TMoniItem item) {
  switch (item) {
    case miRecv:
    case miSend: return "000.00KB/s";
    case miMemory: return "RAM 00%";
    case miCpu: return "CPU";
    case miTempCpu:
      return "CPU 000\xC2\xB0"
             "C";
    case miTempGpu:
      return "GPU 000\xC2\xB0"
             "C";
    case miTempDisk:
      return "DISK 000\xC2\xB0"
             "C";
    case miBoard:
      return "BOARD 000\xC2\xB0"
             "C";
    case miTempZone:
      return "ZONE 000\xC2\xB0"
             "C";
    default: return "";
  }
}

int CellExtraWidth(TMoniItem item) {
  if (item == miRecv || item == miSend) return 14;  // the arrow
  if (item == miCpu) return 29;                     // the bar chart
  return 0;
}

TStripLayout LayoutStrip(TMoniItemSet items, const std::function<int(std::string_view)>& textWidth,
                         TDpiScale scale) {
  TStripLayout layout;
  int x = scale(2);
  int sum = 0;
  for (int i = miRecv; i < kMoniItemCount; ++i) {
    const auto item = static_cast<TMoniItem>(i);
    if (!items.Contains(item)) continue;
    const int width = textWidth(CellTemplate(item)) + scale(CellExtraWidth(item));
    layout.widths[item] = width;
    layout.cells[item] = {x, scale(5), x + width, scale(30)};
    x += width + scale(10);
    sum += width + scale(10);
  }
  layout.width = scale(5) + sum - scale(10);
  return layout;
}

TMoniItem HitTestStrip(const TStripLayout& layout, TMoniItemSet items, Point point, TDpiScale scale) {
  for (int i = miRecv; i < kMoniItemCount; ++i) {
    const auto item = static_cast<TMoniItem>(i);
    if (!items.Contains(item)) continue;
    const Rect& cell = layout.cells[item];
    if (point.x >= cell.left - scale(5) && point.x < cell.right + scale(5) && point.y >= cell.top &&
        point.y < cell.bottom) {
      return item;
    }
  }
  return miNone;
}

bool StartsDrag(Point pressed, Point now, TDpiScale scale) {
  return std::abs(now.x - pressed.x) > scale(2) || std::abs(now.y - pressed.y) > scale(2);
}

TMoniItem ChooseTemperatureItem(const TSensorPresence& presence) {
  if (presence.cpu) return miTempCpu;
  if (presence.disks) return miTempDisk;
  if (presence.graphics) return miTempGpu;
  if (presence.zones) return miTempZone;
  return miTempCpu;
}

std::string StripCellText(TMoniItem item, const TStripValues& values, std::string_view tempUnit,
                          std::string_view decimalSeparator) {
  switch (item) {
    case miRecv: return values.recvPerS ? FormatByteSize(*values.recvPerS, decimalSeparator) + "/s" : "";
    case miSend: return values.sendPerS ? FormatByteSize(*values.sendPerS, decimalSeparator) + "/s" : "";
    case miMemory: return values.memoryRate ? Format("RAM %d%%", *values.memoryRate) : "";
    case miCpu: return "CPU";
    case miNone: return "";
    default:
      if (!values.temperature) return "";
      // nearbyint rounds halves to even in the default rounding mode.
      return std::string(TemperatureLabel(item)) +
             FormatTemperature(std::nearbyint(*values.temperature), TempScaleOf(std::string(tempUnit)));
  }
}

int MonitorHolding(const std::vector<TMonitorArea>& monitors, const Rect& rect) {
  int holding = -1;
  long long most = 0;
  for (size_t i = 0; i < monitors.size(); ++i) {
    const long long area = OverlapArea(rect, monitors[i].bounds);
    if (area > most) {
      most = area;
      holding = static_cast<int>(i);
    }
  }
  return holding;
}

Point PlaceStrip(int floatX, int floatY, int width, int height, const std::vector<TMonitorArea>& monitors,
                 TDpiScale scale) {
  if (monitors.empty()) return floatX == -1 && floatY == -1 ? Point{} : Point{floatX, floatY};
  const auto found = std::find_if(monitors.begin(), monitors.end(),
                                  [](const TMonitorArea& monitor) { return monitor.primary; });
  const TMonitorArea& primary = found != monitors.end() ? *found : monitors.front();
  const Rect& primaryWork = primary.work;
  const Point corner{primaryWork.right - width - scale(10), primaryWork.bottom - height};
  if (floatX == -1 && floatY == -1) return corner;
  auto clampTo = [&](const Rect& work) {
    Point place{floatX, std::max(floatY, work.top)};
    if (place.x + width > work.right) place.x = work.right - width;
    return place;
  };
  const int holding = MonitorHolding(monitors, {floatX, floatY, floatX + width, floatY + height});
  if (holding >= 0) return clampTo(monitors[static_cast<size_t>(holding)].work);
  // On no monitor: the clamps may still bring it onto one. A strip above the monitors (slid up)
  // comes down onto the one beneath it; else the primary takes it (its monitor on the right is gone).
  auto visibleOn = [&](const TMonitorArea& monitor, Point place) {
    return OverlapArea({place.x, place.y, place.x + width, place.y + height}, monitor.bounds) > 0;
  };
  for (const TMonitorArea& monitor : monitors) {
    if (const Point place = clampTo(monitor.work); place.x == floatX && visibleOn(monitor, place))
      return place;
  }
  if (const Point place = clampTo(primaryWork); visibleOn(primary, place)) return place;
  for (const TMonitorArea& monitor : monitors) {
    if (const Point place = clampTo(monitor.work); visibleOn(monitor, place)) return place;
  }
  return corner;
}

std::optional<TSlideArea> SlideAreaOf(const std::vector<TMonitorArea>& monitors, const Rect& strip) {
  const int holding = MonitorHolding(monitors, strip);
  if (holding < 0) return std::nullopt;
  const auto own = static_cast<size_t>(holding);
  const Rect& bounds = monitors[own].bounds;
  return TSlideArea{monitors[own].work, !ContinuedAbove(monitors, own, bounds.top, strip.left, strip.right),
                    !ContinuedRight(monitors, own, bounds.right, strip.top, strip.bottom)};
}

TSlideStart DecideSlide(const Rect& strip, Point cursor, bool leftButtonDown, bool sliding,
                        const TSlideArea& area, TDpiScale scale) {
  TSlideStart result;
  const bool onStrip =
      cursor.x >= strip.left && cursor.x < strip.right && cursor.y >= strip.top && cursor.y < strip.bottom;
  if (onStrip || std::abs(cursor.x - strip.left) < scale(10) || leftButtonDown || sliding) return result;
  result.decided = true;
  const int width = strip.right - strip.left;
  const bool atRight = area.rightOpen && strip.right >= area.work.right - scale(3);
  if (area.topOpen && strip.top <= area.work.top + scale(5)) {
    result.direction = TSlideDirection::Up;
    result.start = true;
    if (atRight) result.left = area.work.right - width;
  } else if (atRight) {
    result.direction = TSlideDirection::Right;
    result.start = true;
  }
  return result;
}

TSlideStep StepSlide(const Rect& strip, TSlideDirection direction, const Rect& workArea, TDpiScale scale) {
  TSlideStep step{strip, false};
  const int height = strip.bottom - strip.top;
  if (direction == TSlideDirection::Up) {
    int top = strip.top - scale(10);
    if (top < workArea.top - height) {
      top = workArea.top + scale(5) - height;
      step.done = true;
    }
    step.strip = {strip.left, top, strip.right, top + height};
  } else if (direction == TSlideDirection::Right) {
    int width = strip.right - strip.left - scale(40);
    if (width < scale(40)) {
      width = scale(10);
      step.done = true;
    }
    step.strip = {workArea.right - width, strip.top, workArea.right, strip.bottom};
  } else {
    step.done = true;
  }
  return step;
}

Rect ReturnFromSlide(const Rect& strip, TSlideDirection direction, int fullWidth, const Rect& workArea,
                     TDpiScale scale) {
  const int height = strip.bottom - strip.top;
  if (direction == TSlideDirection::Up) {
    const int top = workArea.top - scale(5);
    return {strip.left, top, strip.right, top + height};
  }
  if (direction == TSlideDirection::Right) {
    const int left = workArea.right - fullWidth + scale(3);
    return {left, strip.top, left + fullWidth, strip.bottom};
  }
  return strip;
}

}  // namespace vsm
