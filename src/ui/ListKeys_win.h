#pragma once
// The keys the lists and trees share: the navigation keys and the keyboard's ways to open the
// focused row's menu.
#include <windows.h>

#include <optional>

#include "ui/ListSelection.h"

namespace vsm {

std::optional<TNavigationKey> NavigationKeyOf(WPARAM key);

enum class TMenuKeyAction { None, Open, Swallow };
// The menu key and Shift+F10 open the menu when pressed; their release is swallowed, since its
// default handling would send a second, keyboard-made context menu, which WM_CONTEXTMENU with no
// point stands for when something else sends one.
TMenuKeyAction MenuKeyAction(UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace vsm
