#include "ui/KeystrokeRouting_win.h"

#include <utility>
#include <vector>

namespace vsm {

namespace {

struct TRoute {
  HWND area;
  TKeystrokeHandler handler;
};

// The user-interface thread's routes; few, so a list.
std::vector<TRoute>& Routes() {
  static thread_local std::vector<TRoute> routes;
  return routes;
}

}  // namespace

TKeystrokeRoute::TKeystrokeRoute(HWND area, TKeystrokeHandler handler) : FArea(area) {
  Routes().push_back({area, std::move(handler)});
}

TKeystrokeRoute::~TKeystrokeRoute() {
  std::vector<TRoute>& routes = Routes();
  for (auto route = routes.begin(); route != routes.end(); ++route) {
    if (route->area == FArea) {
      routes.erase(route);
      return;
    }
  }
}

bool RouteKeystroke(MSG& message) {
  if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || message.hwnd == nullptr) return false;
  // A copy: a handler may end its own route (a window closed by a key).
  const std::vector<TRoute> routes = Routes();
  for (const TRoute& route : routes) {
    if (message.hwnd == route.area || IsChild(route.area, message.hwnd)) return route.handler(message);
  }
  return false;
}

}  // namespace vsm
