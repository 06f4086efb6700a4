/*
 * Routes popup menus, clipboard pictures and printing to one installed services object, with
 * pointer and hooks kept as state shared across the program. Each installer hands back what it
 * replaced, so a caller can restore it. The picture calls reject a zero or negative size before
 * reaching the services.
 */
#include "platform/desktop.h"

#include <utility>

#include "platform/pmwindow.h"

namespace pm {

namespace {
DesktopServices *installed = nullptr;
PopupMenuHook popupHook;
PrintDialogHook printHook;
} // namespace

DesktopServices *InstallDesktopServices(DesktopServices *services)
{
    return std::exchange(installed, services);
}

bool CopyPicture(SIZEL size, const RenderFunction &draw)
{
    return installed && size.cx > 0 && size.cy > 0 && installed->CopyPicture(size, draw);
}

PrintResult PrintPicture(
    HWND owner, const std::string &title, SIZEL size, const RenderFunction &draw)
{
    if (!installed || size.cx <= 0 || size.cy <= 0)
        return PrintResult::Failed;
    return installed->PrintPicture(owner, title, size, draw);
}

PopupMenuHook SetPopupMenuHook(PopupMenuHook hook)
{
    return std::exchange(popupHook, std::move(hook));
}

PrintDialogHook SetPrintDialogHook(PrintDialogHook hook)
{
    return std::exchange(printHook, std::move(hook));
}

const PrintDialogHook &CurrentPrintDialogHook() { return printHook; }

} // namespace pm

BOOL WinPopupMenu(HWND parent, HWND owner, ULONG menuId, LONG x, LONG y)
{
    const MenuTemplate *menu = FindMenu(menuId);
    if (!menu || (!pm::popupHook && !pm::installed))
        return FALSE;
    const POINTL at {x, y};
    // The hook wins over the services, so a popup can be answered with no services installed.
    const USHORT chosen = pm::popupHook ? pm::popupHook(owner, *menu, at)
                                        : pm::installed->PopupMenu(parent, *menu, at);
    // Sent, not posted: owner has handled the command before this function returns.
    if (chosen != 0)
        WinSendMsg(owner, WM_COMMAND, MPFROMSHORT(chosen), MPFROM2SHORT(CMDSRC_MENU, TRUE));
    return TRUE;
}
