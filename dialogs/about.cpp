/*
 * Shows the about box modally and hands back its dismiss code.
 */
#include "dialogs/about.h"

#include "platform/fw/dialog.h"
#include "resources/resids.h"

ULONG ShowAbout(HWND owner)
{
    TDialog dialog(owner, DLG_ABOUT);
    return dialog.Execute();
}
