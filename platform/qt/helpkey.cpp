// Help at the Qt desktop: F1 shows, through the help instance associated with the frame, the
// help of the highlighted menu item, or else the frame's extended help from its help table. The
// help instance asks the installed help viewer, which makes and shows the help window
// (helpwindow.h).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "platform/help.h"
#include "platform/qt/keys.h"
#include "platform/qt/menus.h"
#include "platform/qt/message_queue.h"
#include "platform/qt/window_table.h"
#include "platform/qt/windows.h"

namespace pmqt {

namespace {

// The frame whose menu bar the open menu hangs from.
HWND FrameOfMenu(QMenu *popup)
{
    for (QWidget *p = popup; p; p = p->parentWidget())
        if (auto *bar = qobject_cast<QMenuBar *>(p))
            if (HWND frame = WindowOf(bar->window()))
                return frame;
    return NULLHANDLE;
}

// The first extended help panel of the frame's help table, 0 when there is none.
USHORT ExtendedHelpPanel(const FrameRecord &frame)
{
    const HelpTable *table = FindHelpTable(frame.resourceId);
    return table && !table->entries.empty() ? table->entries.front().extendedPanelId : 0;
}

} // namespace

bool HelpKey(QWidget *focus)
{
    if (QApplication::activeModalWidget())
        return false;
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    HWND frameHandle = NULLHANDLE;
    USHORT item = 0;
    if (popup) {
        frameHandle = FrameOfMenu(popup);
        if (QAction *a = popup->activeAction())
            item = MenuItemId(a);
    } else {
        frameHandle = WindowOf(focus ? focus->window() : QApplication::activeWindow());
    }
    Window *frame = FindWindow(frameHandle);
    if (!frame || frame->kind != Kind::Frame)
        return false;
    HWND instance = pm::HelpInstanceOfFrame(frameHandle);
    if (!instance)
        return false;
    USHORT panel = item ? pm::HelpPanelForItem(instance, item) : 0;
    if (!panel && !popup)
        panel = ExtendedHelpPanel(*FrameOf(*frame));
    if (!panel)
        return false;
    if (popup)
        popup->close();
    Send(instance, HM_DISPLAY_HELP, MPFROMSHORT(panel), MPFROMSHORT(HM_RESOURCEID));
    return true;
}

} // namespace pmqt
