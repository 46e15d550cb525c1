#pragma once
// Keystrokes for an embedded control that handles its own keys before they are translated (the
// browser control: Tab between a form's fields, Delete, Ctrl+C and Ctrl+V). The control's window
// area registers a handler; every message loop of the program offers each keyboard message to the
// handler of the area that holds the message's window before it translates and dispatches it.
#include <windows.h>

#include <functional>

namespace vsm {

// Takes a keyboard message meant for the area; true when it was handled (the loop then neither
// translates nor dispatches it).
using TKeystrokeHandler = std::function<bool(MSG& message)>;

// The handler of one area for as long as it lives. User-interface thread.
class TKeystrokeRoute {
 public:
  TKeystrokeRoute(HWND area, TKeystrokeHandler handler);
  ~TKeystrokeRoute();
  TKeystrokeRoute(const TKeystrokeRoute&) = delete;
  TKeystrokeRoute& operator=(const TKeystrokeRoute&) = delete;

 private:
  HWND FArea;
};

// Offers `message` to the handler of the area holding its window when it is a keyboard message
// (WM_KEYFIRST to WM_KEYLAST); true when a handler took it.
bool RouteKeystroke(MSG& message);

}  // namespace vsm
