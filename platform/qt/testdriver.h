// What a person does at the Qt desktop, for tests that drive the program through its widgets:
// choosing and highlighting menu items, pressing keys, holding a button down. No Qt types.
#pragma once

#include <string>

#include "platform/pmtypes.h"

namespace pmqt::testing {

// Chooses an item of the frame's menu as a click would. False when the item is missing or
// disabled (nothing happens then).
bool ChooseMenuItem(HWND frame, USHORT id);
// Highlights an item of an open menu as the pointer would, or a title of the menu bar as the
// keyboard does (the bar has the keyboard then, until LeaveMenuBar).
bool HighlightMenuItem(HWND frame, USHORT id);
// Opens the submenu with that id and closes it again, as when the user leaves the menu.
bool OpenAndCloseMenu(HWND frame, USHORT submenuId);
// The pointer passes over a title of the menu bar while no menu is open.
bool PassOverMenuBar(HWND frame, USHORT submenuId);
// The menu bar gives the keyboard back (Escape with a title highlighted and no menu open).
bool LeaveMenuBar(HWND frame);

// Opens the submenu, highlights the item in it, presses the key there and closes the menu.
bool PressKeyInMenu(HWND frame, USHORT submenuId, USHORT itemId, USHORT key, bool virtualKey);

enum : unsigned { KEY_CTRL = 1, KEY_ALT = 2, KEY_SHIFT = 4 };
// Presses and releases a key on the widget of target (which need not have the focus): the
// ShortcutOverride, KeyPress and KeyRelease events pass the application's event filters as
// real keys do. key: a letter or digit, or a VK_* code when virtualKey.
void PressKey(HWND target, USHORT key, bool virtualKey, unsigned modifiers);
// Types text into the widget of target (key presses of its characters, ASCII).
void TypeText(HWND target, const char *text);

// Lets the window system deliver what it has queued (activation, focus changes).
void Settle();

// Mouse button 1 goes down on, or is released over, the middle of a window.
void MouseDown(HWND hwnd);
void MouseUp(HWND hwnd);

// The pointer over a window, at a point of it in platform coordinates (origin lower left): moved
// there, with button 1 held down or not; button 1 pressed or released there; the wheel turned
// there by turn (120 a notch, positive away from the user) with modifiers (KEY_*). Delivered
// at once, as the window system delivers real ones; what they make the window paint waits for
// Settle.
void MovePointer(HWND hwnd, POINTL at, bool button1Held);
void PressButton1(HWND hwnd, POINTL at);
void ReleaseButton1(HWND hwnd, POINTL at);
void TurnWheel(HWND hwnd, POINTL at, int turn, unsigned modifiers);

// A key typed while the program reads no messages: it waits in Qt's queue until events are
// processed. Delivered to the widget of target, else to the focus widget of the moment.
void QueueKey(HWND target, USHORT key);

// The id of the submenu of the frame's menu bar (or of one of its menus) that is open now, 0
// when none is; CloseMenus closes every open menu.
USHORT OpenSubmenu(HWND frame);
void CloseMenus();

// Clicks a button of the title bar the platform draws on the frame; false when there is no such
// button (a window manager decorates the frame, or its flags ask for none).
enum class TitleButtonKind { Minimize, Maximize, Close };
bool ClickTitleButton(HWND frame, TitleButtonKind button);
// The icon of a frame minimised without a window manager: its title ("" while the frame has
// none) and the lower left corner of its place, in screen coordinates of the platform.
std::string IconTitle(HWND frame);
bool IconPosition(HWND frame, LONG &x, LONG &y);
// Restores the frame as a double click on its icon, or Enter on it, does.
bool DoubleClickIcon(HWND frame);
bool PressEnterOnIcon(HWND frame);
// Whether the widget of a window is on the screen now (a minimised frame's is not).
bool IsOnScreen(HWND hwnd);

// What the widget of a window shows: its text (UTF-8), and its font as
// "<family> <pixel size>[ italic][ bold]".
std::string DisplayedText(HWND hwnd);
std::string DisplayedFont(HWND hwnd);

// The message box the desktop shows for a platform style, without showing it:
// "<icon>: <title> | <text> | <button texts, comma-separated> | default <button text>",
// icon one of none, question, warning, information, critical; texts UTF-8.
std::string DescribeMessageBox(const char *caption, const char *text, ULONG style);
// The title bar the platform draws over that message box: "<title>, moveable" or
// "<title>, fixed" (UTF-8); "none" when the box has none or the window system would add one.
std::string MessageBoxCaption(const char *caption, const char *text, ULONG style);
// The text of a menu item as the menu shows it (mnemonic "&", accelerator after a tab).
std::string MenuItemText(HWND frame, USHORT id);

} // namespace pmqt::testing
