// Window-service calls of the platform layer that need no window object of their own:
// message boxes, strings from the string table, system values, filling a rectangle.
// Calls that need a person or a window system go through the backend (platform/backend.h).
#pragma once

#include "platform/pmtypes.h"
#include "platform/pmwinconst.h"

// Shows a message box and returns the MBID_* of the button that closed it (MBID_ERROR when no
// box could be shown). text and caption are CP850, NUL-terminated; a null pointer counts as "".
// parent is ignored (always the desktop); owner is the window the box belongs to.
ULONG WinMessageBox(HWND parent, HWND owner, PCSZ text, PCSZ caption, ULONG windowId, ULONG style);

// Copies the string of id from the string table into buffer as CP850 with a terminating NUL,
// at most maxLength - 1 characters (longer strings are cut), and returns the number of
// characters copied. An unknown id, a null buffer or maxLength < 1 copies nothing and returns 0
// (buffer[0] is set to NUL when there is room for it). hab and module are not examined.
LONG WinLoadString(HAB hab, HMODULE module, ULONG id, LONG maxLength, PSZ buffer);

// SV_CXSCREEN / SV_CYSCREEN: the screen size in pixels from the backend; 0 for other values.
LONG WinQuerySysValue(HWND desktop, LONG index);

// Fills rect (inclusive-exclusive) with colour index color. FALSE for an invalid handle,
// a null rectangle or an unknown colour.
BOOL WinFillRect(HPS hps, const RECTL *rect, LONG color);
