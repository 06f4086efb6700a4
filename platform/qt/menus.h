// The menus of frames: a frame's menu bar built from a menu resource, with its submenus and
// items; the menu window (WC_MENU, FID_MENU of the frame) that answers MM_SETITEMATTR and
// MM_QUERYITEMATTR on it. Choosing an item sends WM_COMMAND to the frame; highlighting one (by
// pointer or keyboard, also the first item of a menu the keyboard opens), or opening a submenu
// of the bar, sends WM_MENUSELECT, and the bar's end sends WM_MENUEND. F10 and a lone Alt give
// the bar the keyboard with its first title highlighted, and take it back.
#pragma once

#include "platform/qt/window_table.h"

class QAction;
class QWidget;

namespace pmqt {

// Gives the frame its menu bar and its menu window.
void BuildMenuBar(Window &frame, const MenuTemplate &menu);
// The item (or submenu) with that id in the menu window's bar, nullptr when there is none.
QAction *FindMenuAction(const Window &menu, USHORT id);
// The id of an item, 0 for a separator.
USHORT MenuItemId(const QAction *action);
// F10: the menu bar of the focus widget's frame takes the keyboard, or gives it back. False when
// that frame has no menu bar, or a menu or a modal window is open.
bool ToggleMenuBarKeyboard(QWidget *focus);

} // namespace pmqt
