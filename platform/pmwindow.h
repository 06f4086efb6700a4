// Window calls of the platform layer: windows, messages, dialogs, menus, painting, the pointer,
// the file dialog, help instances and the message loop.
//
// Coordinates are the platform's: pixels, origin at the lower left corner of the parent window
// (of the screen for top-level windows), y up. A window's rectangle (WinQueryWindowRect) starts
// at (0, 0). Texts are CP850. Every call forwards to the installed window system (platform/
// winsys.h); without one, windows cannot be created and the calls report failure (NULLHANDLE,
// FALSE, 0).
#pragma once

#include "platform/pmcontrols.h"
#include "platform/pmgpi.h"
#include "platform/pmtypes.h"
#include "platform/pmwinconst.h"

// Window ids of frame controls and the predefined frame parts.
inline constexpr USHORT FID_SYSMENU = 0x8002;
inline constexpr USHORT FID_TITLEBAR = 0x8003;
inline constexpr USHORT FID_MINMAX = 0x8004;
inline constexpr USHORT FID_MENU = 0x8005;
inline constexpr USHORT FID_CLIENT = 0x8008;

// WinQueryWindow relations.
inline constexpr LONG QW_NEXT = 0;
inline constexpr LONG QW_PREV = 1;
inline constexpr LONG QW_TOP = 2;
inline constexpr LONG QW_BOTTOM = 3;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;

// Window words (WinQueryWindowPtr / WinSetWindowPtr).
inline constexpr LONG QWL_USER = 0;

// WinSetWindowPos flags.
inline constexpr ULONG SWP_SIZE = 0x0001;
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;

// WinQueryWindowUShort: the window id.
inline constexpr LONG QWS_ID = -1;

// A presentation parameter list for WinCreateWindow. Colour indexes (PP_*COLORINDEX) use value,
// PP_FONTNAMESIZE uses text ("points.face", CP850).
struct PARAM {
    ULONG id;
    LONG value;
    PCSZ text;
};
struct PRESPARAMS {
    ULONG count;
    const PARAM *params;
};
using PPRESPARAMS = PRESPARAMS *;

// MM_SETITEMATTR: mp1 = MPFROM2SHORT(item id, TRUE to search submenus),
// mp2 = MPFROM2SHORT(attribute mask, attribute values). Returns TRUE when the item was found.
// MM_QUERYITEMATTR: mp1 likewise, mp2 = the mask; returns the item's attributes under the mask.

// Buttons: BM_SETCHECK mp1 = 0/1; BM_QUERYCHECK returns 0/1; BM_CLICK presses the button as a
// click would (mp1 = FALSE: down and up).
// Entry fields: EM_SETTEXTLIMIT mp1 = maximum number of characters.
// List boxes: LM_INSERTITEM mp1 = index or LIT_END, mp2 = text (CP850); returns the index.
// LM_SELECTITEM mp1 = index (LIT_NONE: clear), mp2 = TRUE to select; LM_QUERYSELECTION
// mp1 = LIT_FIRST returns the selected index or LIT_NONE; LM_QUERYITEMCOUNT;
// LM_QUERYITEMTEXT mp1 = MPFROM2SHORT(index, buffer size), mp2 = buffer; LM_DELETEALL.
// Notebook: BKM_INSERTPAGE mp1 = page id to insert after (0 for none),
// mp2 = MPFROM2SHORT(BKA_* page style, BKA_* order); returns the new page id (0 on failure).
// BKM_SETTABTEXT / BKM_SETSTATUSLINETEXT mp1 = page id, mp2 = text; BKM_SETPAGEWINDOWHWND
// mp1 = page id, mp2 = page window; BKM_TURNTOPAGE mp1 = page id; BKM_SETDIMENSIONS
// mp1 = MPFROM2SHORT(width, height), mp2 = BKA_MAJORTAB / BKA_MINORTAB / BKA_PAGEBUTTON;
// BKM_SETNOTEBOOKCOLORS mp1 = colour, mp2 = BKA_BACKGROUNDPAGECOLORINDEX and the like;
// BKM_QUERYPAGECOUNT; BKM_QUERYPAGEWINDOWHWND mp1 = page id.
// WM_MENUSELECT to the frame: mp1 = MPFROM2SHORT(item id, 0) while an item (or a submenu
// title) is highlighted; WM_MENUEND when the menu closes.
// Tool-bar style feedback: WM_BUTTON1DOWN / WM_BUTTON1UP reach a button's window procedure
// when the left mouse button is pressed on it and released; WM_BUTTON1CLICK follows a release
// over the button, and its default processing sends the button's notification to its owner:
// WM_COMMAND (push buttons; mp1 = id, mp2 = MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE)) or
// WM_CONTROL (check boxes and radio buttons; mp1 = MPFROM2SHORT(id, BN_CLICKED)).

// Registered window classes are named; the predefined ones are the WC_* atoms of
// platform/pmcontrols.h. Class style CS_SIZEREDRAW repaints the whole window on resize.
BOOL WinRegisterClass(HAB hab, PCSZ className, PFNWP proc, ULONG classStyle, ULONG windowWords);

// Creates a window of a predefined class atom (WC_*) or of a registered class. parent is
// HWND_DESKTOP for a top-level window. presParams: null, or a presentation parameter list
// (PRESPARAMS). Sends WM_CREATE to the new window's procedure.
HWND WinCreateWindow(HWND parent, ULONG classAtom, PCSZ text, ULONG style, LONG x, LONG y, LONG cx,
    LONG cy, HWND owner, HWND insertBehind, ULONG id, PVOID ctlData, PVOID presParams);
HWND WinCreateWindow(HWND parent, PCSZ className, PCSZ text, ULONG style, LONG x, LONG y, LONG cx,
    LONG cy, HWND owner, HWND insertBehind, ULONG id, PVOID ctlData, PVOID presParams);

// Creates a frame window with the parts *frameFlags asks for (FCF_*): title bar, system menu,
// menu (resource resourceId), accelerator table (resourceId), icon (resourceId), borders. When
// clientClass is non-null a client window of that class is created as FID_CLIENT and returned
// in *client. The frame starts hidden unless frameStyle has WS_VISIBLE.
HWND WinCreateStdWindow(HWND parent, ULONG frameStyle, PULONG frameFlags, PCSZ clientClass,
    PCSZ title, ULONG clientStyle, HMODULE module, ULONG resourceId, PHWND client);

// Destroys the window and its children (children first receive WM_DESTROY, then the window).
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);

// The default processing of a window's class; for frames WM_CLOSE posts WM_QUIT.
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Replaces the window procedure; returns the previous one, which the new one calls for the
// default processing.
PFNWP WinSubclassWindow(HWND hwnd, PFNWP proc);

// Delivers a message at once to the window's procedure and returns its result.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Queues a message for the message loop. hwnd NULLHANDLE with WM_QUIT ends WinGetMsg.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The message loop: WinGetMsg waits for the next posted message (handling the desktop's events
// meanwhile) and returns FALSE for WM_QUIT; WinDispatchMsg sends it to its window.
BOOL WinGetMsg(HAB hab, PQMSG msg, HWND filter, ULONG first, ULONG last);
MRESULT WinDispatchMsg(HAB hab, const QMSG *msg);

HWND WinWindowFromID(HWND parent, ULONG id);
HWND WinQueryWindow(HWND hwnd, LONG relation);
USHORT WinQueryWindowUShort(HWND hwnd, LONG index);
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT value); // QWS_ID: the window id
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID value);

BOOL WinSetWindowText(HWND hwnd, PCSZ text);
// Copies at most length - 1 characters and a NUL; returns the number copied.
LONG WinQueryWindowText(HWND hwnd, LONG length, PCH buffer);
LONG WinQueryWindowTextLength(HWND hwnd);

BOOL WinEnableWindow(HWND hwnd, BOOL enable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinShowWindow(HWND hwnd, BOOL show);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinSetFocus(HWND desktop, HWND hwnd);
HWND WinQueryFocus(HWND desktop);
HWND WinQueryActiveWindow(HWND desktop);
BOOL WinSetActiveWindow(HWND desktop, HWND hwnd);
BOOL WinSetWindowPos(HWND hwnd, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
// Position in the parent (x, y) and size (cx, cy) of the window.
BOOL WinQueryWindowPos(HWND hwnd, PLONG x, PLONG y, PLONG cx, PLONG cy);
// (0, 0, width, height); HWND_DESKTOP gives the screen.
BOOL WinQueryWindowRect(HWND hwnd, PRECTL rect);
// For a frame: the rectangle, in frame coordinates, left for frame children below the title
// bar and menu (fClient TRUE). Other windows: their own rectangle.
BOOL WinCalcFrameRect(HWND frame, PRECTL rect, BOOL fClient);

// Presentation parameters: PP_FOREGROUNDCOLORINDEX / PP_BACKGROUNDCOLORINDEX take a LONG
// colour index (size 4), PP_FONTNAMESIZE a NUL-terminated "points.face" text.
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG size, PVOID value);

// Painting. WinInvalidateRect(HWND_DESKTOP, ...) repaints every window on the screen.
BOOL WinInvalidateRect(HWND hwnd, const RECTL *rect, BOOL includeChildren);
BOOL WinUpdateWindow(HWND hwnd);
// Only while the window handles WM_PAINT: the presentation space to paint with and, in *update,
// the rectangle to repaint. WinEndPaint releases it.
HPS WinBeginPaint(HWND hwnd, HPS hps, PRECTL update);
BOOL WinEndPaint(HPS hps);
// A presentation space for the whole screen, drawn over every window until WinReleasePS and
// the next repaint of the desktop. 0 when the screen cannot be drawn on.
HPS WinGetScreenPS(HWND desktop);
BOOL WinReleasePS(HPS hps);
// hwndLock = HWND_DESKTOP locks every window's updates (nothing repaints); NULLHANDLE unlocks.
BOOL WinLockWindowUpdate(HWND desktop, HWND hwndLock);

// The mouse pointer.
BOOL WinShowPointer(HWND desktop, BOOL show);
BOOL WinQueryPointerPos(HWND desktop, PPOINTL point);

// Menus: the frame's menu is WinWindowFromID(frame, FID_MENU); it takes MM_SETITEMATTR and
// MM_QUERYITEMATTR.

// Dialogs. WinLoadDlg creates the dialog of template id (resources) with its controls, hidden
// until WinProcessDlg, and sends WM_INITDLG (mp2 = createParams) to proc. parent HWND_DESKTOP
// makes a top-level dialog; a page of a notebook has the notebook dialog as parent. Returns
// NULLHANDLE when the template is missing.
HWND WinLoadDlg(HWND parent, HWND owner, PFNWP proc, HMODULE module, ULONG id, PVOID createParams);
// Shows the dialog and runs it modally (its owner disabled) until WinDismissDlg; returns the
// dismiss code. A test seam may act on the dialog instead (platform/winsys.h).
ULONG WinProcessDlg(HWND dialog);
BOOL WinDismissDlg(HWND dialog, ULONG result);
ULONG WinDlgBox(HWND parent, HWND owner, PFNWP proc, HMODULE module, ULONG id, PVOID createParams);
// Default dialog processing: WM_COMMAND dismisses with the command id, WM_CLOSE with
// DID_CANCEL; everything else as WinDefWindowProc.
MRESULT WinDefDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND dialog, ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND dialog, ULONG id, PCSZ text);
LONG WinQueryDlgItemText(HWND dialog, ULONG id, LONG length, PSZ buffer);

// The standard file dialog: sets lReturn (DID_OK / DID_CANCEL) and, after DID_OK, path and
// szFullFile (FILEDLG). Returns the dialog window (non-zero) when the dialog could be shown,
// NULLHANDLE otherwise.
HWND WinFileDlg(HWND parent, HWND owner, PFILEDLG fileDlg);

// Help instances (the help manager). The help table resource maps window ids to help subtables
// (menu item id to panel). HM_DISPLAY_HELP mp1 = panel id (mp2 = HM_RESOURCEID), or 0 for the
// help on using help; HM_HELP_CONTENTS; HM_HELP_INDEX. Help windows show the help library's
// panels; a library that cannot be read is reported once and help is then off.
struct HELPINIT {
    ULONG cb;
    ULONG helpTableId;    // help table resource of the program
    PCSZ helpWindowTitle; // CP850
    PCSZ helpLibraryName; // file name of the help library, e.g. "Plotan.HLP"
};
using PHELPINIT = HELPINIT *;
HWND WinCreateHelpInstance(HAB hab, PHELPINIT init);
BOOL WinDestroyHelpInstance(HWND helpInstance);
BOOL WinAssociateHelpInstance(HWND helpInstance, HWND frame);

namespace pm {

// The name assistive technology (a screen reader) gives the window, in place of the one the
// window system finds for it: for a button that shows a bitmap, its purpose. text is CP850; an
// empty text gives the window back the name of its own. FALSE when there is no such window or
// the window system keeps no names.
BOOL SetAccessibleName(HWND hwnd, PCSZ text);

} // namespace pm
