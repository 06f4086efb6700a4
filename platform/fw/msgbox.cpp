/*
 * Shows message boxes through one routine: the string-table variant loads its texts into local
 * buffers, cutting each to 255 characters plus terminator, then calls the plain one.
 */
#include "platform/fw/msgbox.h"

#include "platform/fw/application.h"
#include "platform/pm.h"

HWND ProgramBoxOwner()
{
    TApplication *app = TApplication::Current();
    if (app && app->MainWindow && app->MainWindow->Client())
        return app->MainWindow->Client();
    return HWND_DESKTOP;
}

ULONG ProgramMessageBox(PCSZ text, PCSZ caption, ULONG style)
{
    return WinMessageBox(HWND_DESKTOP, ProgramBoxOwner(), text, caption, 0, style | MB_MOVEABLE);
}

ULONG ProgramMessageBoxIds(ULONG textId, ULONG captionId, ULONG style)
{
    char text[256], caption[256];
    WinLoadString(0, 0, textId, sizeof text, text);
    WinLoadString(0, 0, captionId, sizeof caption, caption);
    return ProgramMessageBox(text, caption, style);
}
