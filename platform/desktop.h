// Desktop services beside the window calls: popup menus made from menu resources, pictures put on
// the clipboard and pictures printed. Plain C++; the calls forward to the installed
// DesktopServices (the Qt window system installs its own), and without one they report failure.
// Texts are CP850.
#pragma once

#include <functional>
#include <string>

#include "platform/pmtypes.h"
#include "platform/render.h"
#include "platform/restypes.h"

// Shows the menu resource menuId as a popup menu with its top left corner at (x, y) of parent
// (platform coordinates of that window) and waits until it closes. An item the person chooses
// reaches owner afterwards as WM_COMMAND (mp1 = item id, mp2 = MPFROM2SHORT(CMDSRC_MENU, TRUE)).
// FALSE when the menu is unknown or cannot be shown; TRUE also when nothing was chosen.
BOOL WinPopupMenu(HWND parent, HWND owner, ULONG menuId, LONG x, LONG y);

namespace pm {

// How printing went.
enum class PrintResult { Printed, Cancelled, Failed };

// What a window backend offers. The calls above and below forward to it.
class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Shows menu at a point of parent and returns the id of the item chosen, 0 for none.
    virtual USHORT PopupMenu(HWND parent, const MenuTemplate &menu, POINTL at) = 0;
    // Puts the picture drawn over white at size on the clipboard as an image.
    virtual bool CopyPicture(SIZEL size, const RenderFunction &draw) = 0;
    // Asks for a printer (owned by owner) and prints the picture there, fitted to the page.
    virtual PrintResult PrintPicture(
        HWND owner, const std::string &title, SIZEL size, const RenderFunction &draw) = 0;
};

// Installs services (not owned; nullptr for none) and returns the previous ones.
DesktopServices *InstallDesktopServices(DesktopServices *services);

// The picture of size device pixels, the same as RenderImageFile writes as PNG, on the clipboard
// as an image. False when there is no clipboard or size is not positive.
bool CopyPicture(SIZEL size, const RenderFunction &draw);

// The print dialog (title names the print job), then the picture as vector graphics scaled to
// fit the printable area of the page, keeping its proportions, centred. A PDF file chosen in the
// dialog is made in memory and written by pm::WriteFileSafely: an existing file is replaced only
// by a complete one, and a file that cannot be written is Failed.
PrintResult PrintPicture(
    HWND owner, const std::string &title, SIZEL size, const RenderFunction &draw);

// ---- Seams -------------------------------------------------------------------------------

// When set, WinPopupMenu asks the hook instead of showing the menu: the id of the item a person
// would choose, 0 for none. Returns the previous hook.
using PopupMenuHook = std::function<USHORT(HWND owner, const MenuTemplate &menu, POINTL at)>;
PopupMenuHook SetPopupMenuHook(PopupMenuHook hook);

// When set, the services' print dialog is not shown: the hook answers for it, false to cancel.
// It may name a PDF file (file-system bytes) that the picture is printed into instead of the
// dialog's printer. Returns the previous hook.
using PrintDialogHook = std::function<bool(HWND owner, std::string &pdfFile)>;
PrintDialogHook SetPrintDialogHook(PrintDialogHook hook);
// The hook in force, for the services; empty when none.
const PrintDialogHook &CurrentPrintDialogHook();

} // namespace pm
