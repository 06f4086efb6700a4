// The Qt window system behind the platform's window calls: it keeps the window table and the
// message queue, creates and destroys windows (their views from the kinds' factories), and
// answers the calls on their relations, state, position, texts and painting. Dialogs, the
// screen and the keys have units of their own; this one joins them.
#include <QApplication>
#include <QMenuBar>
#include <QWidget>

#include "platform/help.h"
#include "platform/qt/accessibility.h"
#include "platform/qt/activation.h"
#include "platform/qt/decoration.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/keys.h"
#include "platform/qt/message_queue.h"
#include "platform/qt/minimized.h"
#include "platform/qt/screen.h"
#include "platform/qt/views.h"
#include "platform/qt/windows.h"

namespace pmqt {

namespace {

// Creation ignores whether a parameter was taken, so one that the views do not know is skipped and
// the window is still made.
void TakePresParams(Window &w, const PRESPARAMS *presParams)
{
    if (presParams)
        for (ULONG i = 0; i < presParams->count; ++i) {
            const PARAM &p = presParams->params[i];
            TakePresParam(w, p.id, p.value, p.text);
        }
}

// The widget of a destroyed window goes once Qt is back in its loop: it may be in the middle
// of one of its own signals (a button destroying itself). A window that goes with the focus
// hands it to its parent, not to the next widget in Qt's chain (which may be a tool-bar button).
void ReleaseWidget(QWidget *widget, QWidget *parent)
{
    // The focus is read before hide(), since Qt moves it on as soon as the widget that has it is
    // hidden. isAncestorOf is false for the widget itself, so that case is tested separately.
    QWidget *focus = QApplication::focusWidget();
    if (parent && focus && (focus == widget || widget->isAncestorOf(focus)))
        parent->setFocus(Qt::OtherFocusReason);
    widget->hide();
    // Detaching the widget takes it out of the parent's Qt children at once, although the object
    // lives on until the event loop deletes it.
    widget->setParent(nullptr);
    widget->deleteLater();
}

// Windows are known to callers by handle only, and the calls look the record up anew. An unknown
// handle, or one whose record is marked as destroying, gives FALSE, 0 or a null result.
class QtWindows : public pm::WindowSystem {
public:
    QtWindows() : filter_(InstallKeyFilter()), activation_(InstallActivationFilter())
    {
        KeepQtSettingsOffDisk();
        InstallMenuItemAccessibility();
    }

    BOOL RegisterClass(PCSZ className, PFNWP proc, ULONG classStyle) override
    {
        if (!className || !proc)
            return FALSE;
        table_.RegisterClass(className, WindowTable::ClassInfo {proc, classStyle});
        return TRUE;
    }
    HWND CreateWindow(HWND parent, ULONG classAtom, PCSZ className, PCSZ text, ULONG style, LONG x,
        LONG y, LONG cx, LONG cy, HWND owner, HWND insertBehind, ULONG id, PVOID ctlData,
        const PRESPARAMS *presParams) override;
    HWND CreateStdWindow(HWND parent, ULONG frameStyle, ULONG frameFlags, PCSZ clientClass,
        PCSZ title, ULONG clientStyle, ULONG resourceId, PHWND client) override;
    BOOL DestroyWindow(HWND hwnd) override;
    BOOL IsWindow(HWND hwnd) override { return table_.Find(hwnd) != nullptr; }
    MRESULT DefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override
    {
        return DefaultWindowProc(hwnd, msg, mp1, mp2);
    }
    // Replaces the procedure of this one window and leaves its class alone. The old procedure is
    // returned so that the new one can pass on what it does not handle; nullptr means nothing was
    // changed.
    PFNWP SubclassWindow(HWND hwnd, PFNWP proc) override
    {
        Window *w = table_.Find(hwnd);
        if (!w || !proc)
            return nullptr;
        PFNWP old = w->proc;
        w->proc = proc;
        return old;
    }
    MRESULT SendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override
    {
        return Send(hwnd, msg, mp1, mp2);
    }
    BOOL PostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) override
    {
        // NULLHANDLE is accepted, as a message may be meant for the queue and not for a window.
        // Any other handle must exist at the time of posting.
        if (hwnd != NULLHANDLE && !table_.Find(hwnd))
            return FALSE;
        queue_.Post(QMSG {hwnd, msg, mp1, mp2, 0, {0, 0}, 0});
        return TRUE;
    }
    BOOL GetMsg(PQMSG msg) override { return queue_.Get(*msg); }

    HWND WindowFromID(HWND parent, ULONG id) override { return table_.WindowFromId(parent, id); }
    HWND QueryWindow(HWND hwnd, LONG relation) override { return table_.Relative(hwnd, relation); }
    USHORT QueryWindowId(HWND hwnd) override
    {
        Window *w = table_.Find(hwnd);
        return w ? w->id : 0;
    }
    BOOL SetWindowId(HWND hwnd, USHORT id) override
    {
        Window *w = table_.Find(hwnd);
        if (!w)
            return FALSE;
        w->id = id;
        return TRUE;
    }
    PVOID QueryWindowPtr(HWND hwnd, LONG index) override
    {
        Window *w = table_.Find(hwnd);
        // QWL_USER is the one slot kept. nullptr therefore means an unknown window, another index
        // or a value never set.
        return w && index == QWL_USER ? w->user : nullptr;
    }
    BOOL SetWindowPtr(HWND hwnd, LONG index, PVOID value) override
    {
        Window *w = table_.Find(hwnd);
        if (!w || index != QWL_USER)
            return FALSE;
        w->user = value;
        return TRUE;
    }
    BOOL SetWindowText(HWND hwnd, const std::string &text) override
    {
        Window *w = table_.Find(hwnd);
        if (!w)
            return FALSE;
        SetViewText(*w, text);
        if (w->kind == Kind::Dialog)
            NameControls(*w); // its title names a list box without a label
        // A label's text can serve as the name of a control beside it, so the naming runs after
        // the new text is in place.
        RenameSiblings(*w);
        return TRUE;
    }
    bool QueryWindowText(HWND hwnd, std::string &text) override
    {
        Window *w = table_.Find(hwnd);
        if (!w)
            return false;
        // What the user types into an entry field is held by its widget, so that is asked first;
        // for other windows the call returns false and the record's text is the answer.
        if (!QueryEntryText(*w, text))
            text = w->text;
        return true;
    }

    BOOL EnableWindow(HWND hwnd, BOOL enable) override
    {
        QWidget *view = ViewOf(hwnd);
        if (!view)
            return FALSE;
        view->setEnabled(enable != FALSE);
        return TRUE;
    }
    BOOL IsWindowEnabled(HWND hwnd) override
    {
        QWidget *view = ViewOf(hwnd);
        // Qt counts the ancestors too: a button in a disabled dialog reports FALSE though it was
        // never disabled itself.
        return view && view->isEnabled();
    }
    BOOL ShowWindow(HWND hwnd, BOOL show) override;
    BOOL IsWindowVisible(HWND hwnd) override
    {
        Window *w = table_.Find(hwnd);
        const FrameRecord *frame = w ? FrameOf(*w) : nullptr;
        return w && w->widget && (w->widget->isVisible() || (frame && frame->icon));
    }
    BOOL SetFocus(HWND hwnd) override
    {
        QWidget *view = ViewOf(hwnd);
        if (!view)
            return FALSE;
        // In a window that is not active Qt only remembers this widget and gives it the focus on
        // activation, so QueryFocus need not name it straight away.
        view->setFocus(Qt::OtherFocusReason);
        return TRUE;
    }
    // The focus may sit on an inner widget of a view; WindowOf climbs to the nearest ancestor that
    // shows a window.
    HWND QueryFocus() override { return WindowOf(QApplication::focusWidget()); }
    HWND QueryActiveWindow() override { return WindowOf(QApplication::activeWindow()); }
    BOOL SetActiveWindow(HWND hwnd) override
    {
        QWidget *view = ViewOf(hwnd);
        if (!view)
            return FALSE;
        view->activateWindow();
        // activateWindow asks for the keyboard but does not promise to stack the window on top, so
        // raising is a step of its own.
        RaiseWindow(view);
        return TRUE;
    }
    BOOL SetWindowPos(
        HWND hwnd, HWND insertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) override;
    BOOL QueryWindowPos(HWND hwnd, LONG &x, LONG &y, LONG &cx, LONG &cy) override
    {
        Window *w = table_.Find(hwnd);
        if (!w)
            return FALSE;
        // These are the platform's numbers from the record, with the origin at the lower left, not
        // the geometry of the widget.
        x = w->x, y = w->y, cx = w->cx, cy = w->cy;
        return TRUE;
    }
    BOOL CalcFrameRect(HWND frame, RECTL &rect, BOOL fClient) override;
    BOOL SetPresParam(HWND hwnd, ULONG id, ULONG size, PVOID value) override;
    BOOL SetAccessibleName(HWND hwnd, const std::string &text) override
    {
        Window *w = table_.Find(hwnd);
        if (!w)
            return FALSE;
        w->accessibleName = text;
        ApplyAccessibleName(*w);
        return TRUE;
    }

    BOOL InvalidateRect(HWND hwnd, const RECTL *, BOOL) override
    {
        // The desktop has no record in the table, so it is handled before the lookup. For other
        // windows the rectangle is ignored and the whole view is repainted.
        if (hwnd == HWND_DESKTOP) {
            screen_.Repaint();
            return TRUE;
        }
        QWidget *view = ViewOf(hwnd);
        if (!view)
            return FALSE;
        // update() only schedules the painting, and Qt merges several requests into one;
        // UpdateWindow uses repaint(), which paints before it returns.
        view->update();
        return TRUE;
    }
    BOOL UpdateWindow(HWND hwnd) override
    {
        QWidget *view = ViewOf(hwnd);
        if (!view)
            return FALSE;
        view->repaint();
        return TRUE;
    }
    HPS BeginPaint(HWND hwnd, PRECTL update) override
    {
        Window *w = table_.Find(hwnd);
        return w ? ClientPaintPs(*w, update) : NULLHANDLE;
    }
    // Nothing is released here: the call only tells whether the handle names a presentation space.
    BOOL EndPaint(HPS hps) override { return pm::SurfaceOf(hps) ? TRUE : FALSE; }
    HPS GetScreenPS() override { return screen_.GetPS(); }
    BOOL ReleasePS(HPS hps) override { return screen_.ReleasePS(hps); }
    // Only the desktop is ever locked, for the full-screen picture.
    BOOL LockWindowUpdate(HWND lock) override
    {
        // Any handle but HWND_DESKTOP, NULLHANDLE included, lifts the lock.
        screen_.Lock(lock == HWND_DESKTOP);
        return TRUE;
    }
    BOOL ShowPointer(BOOL show) override { return screen_.ShowPointer(show); }
    BOOL QueryPointerPos(POINTL &point) override
    {
        point = Screen::PointerPos();
        return TRUE;
    }

    HWND LoadDlg(HWND parent, HWND owner, PFNWP proc, ULONG id, PVOID createParams) override
    {
        return LoadDialog(*this, parent, owner, proc, id, createParams);
    }
    // The modal loop is given the same queue that PostMsg fills and GetMsg reads.
    ULONG ProcessDlg(HWND dialog) override { return RunModal(dialog, queue_); }
    BOOL DismissDlg(HWND dialog, ULONG result) override { return DismissDialog(dialog, result); }
    ULONG DismissResult(HWND dialog) override { return DismissResultOf(dialog); }
    MRESULT DefDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2) override
    {
        return DefaultDialogProc(dialog, msg, mp1, mp2);
    }
    bool FileDlg(HWND owner, FILEDLG &dialog) override { return ShowFileDialog(owner, dialog); }

    HWND CreateHelpInstance(const HELPINIT &init) override { return pm::CreateHelpInstance(init); }
    BOOL DestroyHelpInstance(HWND helpInstance) override
    {
        return pm::DestroyHelpInstance(helpInstance);
    }
    BOOL AssociateHelpInstance(HWND helpInstance, HWND frame) override
    {
        return pm::AssociateHelpInstance(helpInstance, frame);
    }

private:
    // A label, group box or named control w was made, moved, given a text or destroyed: the
    // controls beside it take their names anew.
    void RenameSiblings(const Window &w)
    {
        if (TakesPartInNaming(w.kind))
            if (Window *parent = table_.Find(w.parent))
                NameControls(*parent);
    }

    // nullptr stands for an unknown window as well as for one without a widget; the QPointer also
    // turns null when Qt has deleted the widget. One test in the callers covers these cases.
    QWidget *ViewOf(HWND hwnd)
    {
        Window *w = table_.Find(hwnd);
        return w ? w->widget.data() : nullptr;
    }
    void DestroyTree(HWND hwnd);

    // The order of these members matters. They are destroyed from the last to the first, so both
    // event filters are gone before the table deletes the widgets of the top-level windows, and
    // the queue outlives them all.
    MessageQueue queue_;
    WindowTable table_;
    Screen screen_;
    std::unique_ptr<QObject> filter_;
    std::unique_ptr<QObject> activation_;
};

// Makes the record, then the view, then sends WM_CREATE, and shows the window last. The window to
// insert behind is ignored: a new window becomes the last child of its parent.
HWND QtWindows::CreateWindow(HWND parent, ULONG classAtom, PCSZ className, PCSZ text, ULONG style,
    LONG x, LONG y, LONG cx, LONG cy, HWND owner, HWND, ULONG id, PVOID ctlData,
    const PRESPARAMS *presParams)
{
    if (parent != HWND_DESKTOP && parent != NULLHANDLE && !table_.Find(parent))
        return NULLHANDLE;
    // A class atom selects a predefined class, served by BuiltinProc; atom 0 means that className
    // must name a registered class.
    WindowTable::ClassInfo windowClass {BuiltinProc, 0};
    if (!classAtom) {
        const WindowTable::ClassInfo *registered =
            className ? table_.FindClass(className) : nullptr;
        if (!registered)
            return NULLHANDLE;
        windowClass = *registered;
    }
    Window &w = table_.Add(parent, owner);
    HWND hwnd = w.handle;
    w.classAtom = classAtom;
    w.className = className ? className : "";
    w.classStyle = windowClass.style;
    w.style = style;
    w.id = static_cast<USHORT>(id);
    w.proc = windowClass.proc;
    w.x = x, w.y = y, w.cx = cx, w.cy = cy;
    // The parameters go into the record before the view is made, so its factory can already find
    // colours and font there.
    TakePresParams(w, presParams);
    if (!MakeView(w, text ? text : "", style)) {
        // The window never came into being for the program, so the record goes without a
        // WM_DESTROY.
        table_.Erase(hwnd);
        return NULLHANDLE;
    }
    RenameSiblings(w);
    Send(hwnd, WM_CREATE, ctlData, nullptr);
    // The WM_CREATE handler may have destroyed the window, and w would then refer to a deleted
    // record. From here on only the handle is trusted to find it.
    Window *again = table_.Find(hwnd);
    if (!again)
        return NULLHANDLE;
    // Showing waits until WM_CREATE is done, so the window appears with the children its handler
    // made.
    if (again->widget && (style & WS_VISIBLE))
        again->widget->show();
    return hwnd;
}

HWND QtWindows::CreateStdWindow(HWND parent, ULONG frameStyle, ULONG frameFlags, PCSZ clientClass,
    PCSZ title, ULONG clientStyle, ULONG resourceId, PHWND client)
{
    Window &w = table_.Add(parent, NULLHANDLE);
    HWND hwnd = w.handle;
    // The kind must be set first: FrameOf gives nullptr until the record holds a frame's state.
    SetKind(w, Kind::Frame);
    FrameRecord &frame = *FrameOf(w);
    w.classAtom = WC_FRAME;
    w.style = frameStyle;
    frame.flags = frameFlags;
    frame.resourceId = resourceId;
    w.proc = BuiltinProc;
    FrameMetrics m =
        MetricsFor((frameFlags & (FCF_DLGBORDER | FCF_SIZEBORDER | FCF_BORDER)) != 0, frameFlags);
    frame.border = m.border;
    frame.titleHeight = m.titleHeight;
    // A starting size, in force until SetWindowPos gives another.
    w.cx = 400;
    w.cy = 300;
    if (!MakeView(w, title ? title : "", frameStyle)) {
        table_.Erase(hwnd);
        return NULLHANDLE;
    }
    AddFrameParts(w);
    Place(w);
    // A client is made only when the caller names a class and has a place for the handle. If the
    // class is not registered, *client becomes NULLHANDLE and the frame is still returned. The
    // client starts with no size; CalcFrameRect tells the area it can fill.
    if (clientClass && client) {
        *client = CreateWindow(hwnd, 0u, clientClass, "", clientStyle | WS_VISIBLE, 0, 0, 0, 0,
            hwnd, HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
    }
    if (frameStyle & WS_VISIBLE)
        w.widget->show();
    return hwnd;
}

// The window hears of it first, then its children, while everything still exists.
void QtWindows::DestroyTree(HWND hwnd)
{
    if (!table_.Find(hwnd))
        return;
    SendMsg(hwnd, WM_DESTROY, nullptr, nullptr);
    // The handler may have destroyed the window itself, so the record is looked up again, and once
    // more after the children, whose handlers can do the same.
    Window *w = table_.Find(hwnd);
    if (!w)
        return;
    // A copy, because a child's handler may call DestroyWindow on a sibling, which erases it from
    // the list being walked.
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        DestroyTree(child);
    w = table_.Find(hwnd);
    if (!w)
        return;
    // Marked only after the children are done, so that they can still find their parent while they
    // answer WM_DESTROY. A menu already destroyed among the children is no longer found, and the
    // call for it returns at once.
    w->destroying = true;
    if (const FrameRecord *frame = FrameOf(*w); frame && frame->menu)
        DestroyTree(frame->menu);
}

BOOL QtWindows::DestroyWindow(HWND hwnd)
{
    Window *w = table_.Find(hwnd);
    if (!w)
        return FALSE;
    // What is needed afterwards is taken now, as the record will be gone. QPointers are used
    // because handlers run in between and may cause these widgets to be deleted.
    QPointer<QWidget> widget = w->widget;
    QPointer<QWidget> next = NextActive(*w);
    DropIcon(*w);
    HWND parent = w->parent;
    const bool named = TakesPartInNaming(w->kind);
    DestroyTree(hwnd);
    if (Window *p = table_.Find(parent))
        std::erase(p->children, hwnd);
    // The records go only when the whole tree has been told. The naming follows, so that a
    // destroyed label no longer counts, and the parent is looked up again since a handler may have
    // destroyed it.
    table_.ForgetDestroyed();
    if (Window *p = table_.Find(parent); p && named)
        NameControls(*p);
    // Releasing the topmost widget is enough: Qt deletes the child widgets with it.
    if (widget)
        ReleaseWidget(widget, ViewOf(parent));
    Reactivate(next);
    MessageQueue::Wake();
    return TRUE;
}

BOOL QtWindows::ShowWindow(HWND hwnd, BOOL show)
{
    Window *w = table_.Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    // A minimised frame stays an icon, shown or hidden.
    if (FrameRecord *frame = FrameOf(*w); frame && frame->icon) {
        // The style keeps the wish while only the icon changes; the frame's own widget is not
        // touched.
        w->style = show ? w->style | WS_VISIBLE : w->style & ~WS_VISIBLE;
        frame->icon->setVisible(show != FALSE);
        return TRUE;
    }
    if (show) {
        w->style |= WS_VISIBLE;
        w->widget->show();
        // Only a widget with a window of its own is raised, which includes one that has a Qt
        // parent. A control inside a window keeps its place in the stacking.
        if (!w->widget->parentWidget() || w->widget->isWindow())
            RaiseWindow(w->widget);
    } else {
        w->style &= ~WS_VISIBLE;
        w->widget->hide();
    }
    return TRUE;
}

// Works through the flags in a fixed order: place, show or hide, activate, and tell the window of
// its size last. The window to insert behind is ignored, so the z order stays.
BOOL QtWindows::SetWindowPos(HWND hwnd, HWND, LONG x, LONG y, LONG cx, LONG cy, ULONG fl)
{
    Window *w = table_.Find(hwnd);
    if (!w)
        return FALSE;
    bool sized = false;
    if (fl & SWP_MOVE)
        w->x = x, w->y = y;
    if (fl & SWP_SIZE) {
        // Only a real change counts: setting 400 by 300 on a window of that size sends no WM_SIZE.
        sized = w->cx != cx || w->cy != cy;
        w->cx = cx, w->cy = cy;
    }
    if (fl & (SWP_MOVE | SWP_SIZE)) {
        Place(*w);
        // Children are measured from the bottom but Qt counts from the top. In a plain parent 100
        // high, a child at y 10 with height 20 has its top at 70; when the parent grows to 150,
        // the top must move to 120.
        if (sized)
            PlaceChildren(*w);
        RenameSiblings(*w);
    }
    if (fl & SWP_SHOW)
        ShowWindow(hwnd, TRUE);
    if (fl & SWP_HIDE)
        ShowWindow(hwnd, FALSE);
    if (fl & SWP_ACTIVATE)
        SetActiveWindow(hwnd);
    // Sent when everything is in place, so the handler sees the new layout. It may destroy the
    // window, so nothing may use w after this.
    if (sized)
        Send(
            hwnd, WM_SIZE, nullptr, MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)));
    return TRUE;
}

// Gives the area left for the client, from the size in the record; what the caller passes in rect
// is overwritten.
BOOL QtWindows::CalcFrameRect(HWND hwnd, RECTL &rect, BOOL)
{
    Window *w = table_.Find(hwnd);
    if (!w)
        return FALSE;
    FrameRecord *frame = FrameOf(*w);
    if (!frame) {
        rect = RECTL {0, 0, w->cx, w->cy};
        return TRUE;
    }
    // Measured anew at each call, because the height of the bar depends on its items and font.
    if (frame->menuBar)
        frame->menuHeight = frame->menuBar->sizeHint().height();
    // titleHeight already contains the upper border, so that is not subtracted again. With size
    // 400 by 300, border 4, titleHeight 24 and menuHeight 20 the result is 4, 4, 396, 256.
    rect = RECTL {frame->border, frame->border, w->cx - frame->border,
        w->cy - frame->titleHeight - frame->menuHeight};
    return TRUE;
}

BOOL QtWindows::SetPresParam(HWND hwnd, ULONG id, ULONG size, PVOID value)
{
    Window *w = table_.Find(hwnd);
    if (!w || !value)
        return FALSE;
    // For the two colours value points to a LONG, for other parameters to text. The size is
    // checked before the LONG is read.
    const bool color = id == PP_FOREGROUNDCOLORINDEX || id == PP_BACKGROUNDCOLORINDEX;
    if (color && size < sizeof(LONG))
        return FALSE;
    if (!TakePresParam(*w, id, color ? *static_cast<LONG *>(value) : 0,
            color ? nullptr : static_cast<const char *>(value)))
        return FALSE;
    // Children without a colour or font of their own inherit this window's, so their views must be
    // refreshed too.
    ApplyPresParamsDeep(*w);
    return TRUE;
}

} // namespace

std::unique_ptr<pm::WindowSystem> CreateQtWindowSystem() { return std::make_unique<QtWindows>(); }

} // namespace pmqt
