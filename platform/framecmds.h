#pragma once
// The commands a frame window of the object framework handles itself; a program's menus and
// accelerators send them. Every other command id is the program's (resources/resids.h).
#include "platform/pmtypes.h"

inline constexpr USHORT CM_EXIT = 0x300B;      // sends WM_CLOSE to the frame
inline constexpr USHORT CM_HELPUSING = 0x3014; // help on using help
inline constexpr USHORT CM_KEYSHELP = 0x3016;  // the frame's KeysHelp hook
inline constexpr USHORT CM_HELPINDEX = 0x3017;
inline constexpr USHORT CM_HELPCONTENTS = 0x3018;
