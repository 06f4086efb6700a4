// The keys of the graph window beside the pointer's: "+" and "-" zoom around the middle of the
// view, Ctrl+arrow keys move it by a tenth, the keys of its context menu (accelerator table 2)
// run its entries, and the keys of the main window's accelerator table reach the main window as
// its commands.
#include "platform/fw/application.h"
#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/restypes.h"
#include "resources/resids.h"
#include "resources/strings.h"
#include "shell/graphwindow.h"

#include <vector>

ResId GraphAccelTableId()
{
    // The window's own keys first, then the main window's, in one table of the window's id.
    static const AccelTable *const table = [] {
        static std::vector<AccelEntry> entries;
        for (ResId id : {ResId {ID_GRAPHMENU}, ResId {ID_MAINWINDOW}})
            if (const AccelTable *t = FindAccelTable(id))
                entries.insert(entries.end(), t->entries.begin(), t->entries.end());
        static const AccelTable combined {GRAPH_WINDOW_ID, 850, entries};
        static const AccelRegistration registration(combined);
        return &combined;
    }();
    return table->id;
}

bool TGraphWindow::ViewKey(USHORT flags, USHORT ch, USHORT vk)
{
    if (flags & (KC_KEYUP | KC_ALT) || !Curves || !Source || !PlotEngine)
        return false;
    const bool ctrl = (flags & KC_CTRL) != 0, shift = (flags & KC_SHIFT) != 0;
    const TViewRanges view = Shown();
    if ((flags & KC_CHAR) && (ch == '+' || ch == '-')) {
        const double zoom = ch == '+' ? WHEEL_ZOOM_PER_NOTCH : 1 / WHEEL_ZOOM_PER_NOTCH;
        TakeStep(ZoomRanges(view, (view.XMin + view.XMax) / 2, (view.YMin + view.YMax) / 2,
                     shift && !ctrl ? 1.0 : zoom, ctrl && !shift ? 1.0 : zoom, Units()),
            IDS_ZOOM_TOO_NARROW, IDS_ZOOM_TOO_WIDE);
        return true;
    }
    if (!(flags & KC_VIRTUALKEY) || !ctrl || shift)
        return false;
    const double dx = (view.XMax - view.XMin) / 10, dy = (view.YMax - view.YMin) / 10;
    double mx = 0, my = 0;
    switch (vk) {
    case VK_LEFT: mx = -dx; break;
    case VK_RIGHT: mx = dx; break;
    case VK_DOWN: my = -dy; break;
    case VK_UP: my = dy; break;
    default: return false;
    }
    TakeStep(MoveRanges(view, mx, my, Units()), IDS_MOVE_TOO_NARROW, IDS_MOVE_TOO_WIDE);
    return true;
}

bool TGraphWindow::MainCommand(TMessage &m)
{
    if (m.Msg != WM_COMMAND || SHORT1FROMMP(m.Param2) != CMDSRC_ACCELERATOR)
        return false;
    const USHORT cmd = SHORT1FROMMP(m.Param1);
    TApplication *app = TApplication::Current();
    TFrameWindow *main = app ? app->MainWindow : nullptr;
    // A command the main window's menu has disabled is not sent, as there.
    if (main && main->Frame() == MainFrame && main->IsMenuItemEnabled(cmd))
        WinPostMsg(MainFrame, WM_COMMAND, m.Param1, m.Param2);
    m.Result = MRFROMLONG(0);
    return true;
}
