#pragma once
// The about box (template 200): product name, platform, version and author over a picture. It
// needs no handler of its own: "~OK" and the system menu's close dismiss it in the default
// processing.
#include "platform/pmtypes.h"

// Loads dialog 200 owned by owner, runs it modally and destroys it; returns the dismiss code.
ULONG ShowAbout(HWND owner);
