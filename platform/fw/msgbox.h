// The framework's message-box routine: WinMessageBox with parent HWND_DESKTOP, owner the
// application's main client window (HWND_DESKTOP while there is none), window id 0 and
// MB_MOVEABLE added to style. Returns the MBID_* of the answer.
#pragma once

#include "platform/pmtypes.h"

ULONG ProgramMessageBox(PCSZ text, PCSZ caption, ULONG style);
// The same with caption and text from the string table.
ULONG ProgramMessageBoxIds(ULONG textId, ULONG captionId, ULONG style);
// The owner used above.
HWND ProgramBoxOwner();
