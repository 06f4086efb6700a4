// The Qt window system: the table of windows, creation and destruction, messages, the message
// loop, texts, positions and painting.
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "platform/cp850.h"
#include "platform/help.h"
#include "platform/pm.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/winsys_p.h"
#include "platform/surface.h"

namespace pmqt {

namespace {
QtWindows *instance = nullptr;

LONG ScreenHeight()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 768;
}
} // namespace

QString FromCp850(const std::string &text) { return QString::fromStdString(pm::Cp850ToUtf8(text)); }
std::string ToCp850(const QString &text) { return pm::Utf8ToCp850(text.toStdString()); }

QString MnemonicText(const std::string &cp850)
{
    QString in = FromCp850(cp850), out;
    for (QChar c : in) {
        if (c == QLatin1Char('~'))
            out += QLatin1Char('&');
        else if (c == QLatin1Char('&'))
            out += QStringLiteral("&&");
        else
            out += c;
    }
    return out;
}

void RaiseWindow(QWidget *widget)
{
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (widget && !offscreen)
        widget->raise();
}

MRESULT BuiltinProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return instance ? instance->ClassProc(hwnd, msg, mp1, mp2) : nullptr;
}

QtWindows::QtWindows()
{
    instance = this;
    filter_ = MakeAccelFilter(this);
}

QtWindows::~QtWindows()
{
    if (instance == this)
        instance = nullptr;
    for (auto &[h, w] : windows_)
        if (w->widget && !w->widget->parentWidget())
            delete w->widget.data();
}

QtWindows *QtWindows::Instance() { return instance; }

Window *QtWindows::Find(HWND hwnd)
{
    auto it = windows_.find(hwnd);
    return it == windows_.end() || it->second->destroying ? nullptr : it->second.get();
}

Window &QtWindows::NewWindow(HWND parent, HWND owner)
{
    auto w = std::make_unique<Window>();
    w->handle = next_++;
    w->parent = parent == NULLHANDLE ? HWND_DESKTOP : parent;
    w->owner = owner;
    Window &ref = *w;
    windows_[ref.handle] = std::move(w);
    if (Window *p = Find(ref.parent))
        p->children.push_back(ref.handle);
    return ref;
}

QWidget *QtWindows::ParentWidgetFor(Window &w)
{
    if (Window *p = Find(w.parent))
        return p->widget;
    return nullptr;
}

LONG QtWindows::ContentHeight(const Window &w)
{
    // Frames draw their title bar themselves: the whole height is the widget's.
    return w.cy;
}

QRect QtWindows::ToQt(const Window *parent, LONG x, LONG y, LONG cx, LONG cy)
{
    if (!parent)
        return QRect(x, ScreenHeight() - y - cy, cx, cy);
    LONG height = ContentHeight(*parent);
    return QRect(x, height - y - cy, cx, cy);
}

void QtWindows::Place(Window &w)
{
    if (!w.widget)
        return;
    Window *parent = Find(w.parent);
    if (!parent) {
        QRect r = ToQt(nullptr, w.x, w.y, w.cx, w.cy);
        if (w.frameFlags & FCF_SIZEBORDER)
            w.widget->setGeometry(r);
        else {
            w.widget->setFixedSize(r.size());
            w.widget->move(r.topLeft());
        }
        return;
    }
    w.widget->setGeometry(ToQt(parent, w.x, w.y, w.cx, w.cy));
}

// ---- Creation -------------------------------------------------------------------------------

BOOL QtWindows::RegisterClass(PCSZ className, PFNWP proc, ULONG classStyle)
{
    if (!className || !proc)
        return FALSE;
    classes_[className] = ClassInfo {proc, classStyle};
    return TRUE;
}

HWND QtWindows::CreateWindow(HWND parent, ULONG classAtom, PCSZ className, PCSZ text, ULONG style,
    LONG x, LONG y, LONG cx, LONG cy, HWND owner, HWND, ULONG id, PVOID ctlData,
    const PRESPARAMS *presParams)
{
    if (parent != HWND_DESKTOP && parent != NULLHANDLE && !Find(parent))
        return NULLHANDLE;
    PFNWP proc = BuiltinProc;
    ULONG classStyle = 0;
    if (!classAtom) {
        if (!className)
            return NULLHANDLE;
        auto it = classes_.find(className);
        if (it == classes_.end())
            return NULLHANDLE;
        proc = it->second.proc;
        classStyle = it->second.style;
    }
    Window &w = NewWindow(parent, owner);
    HWND hwnd = w.handle;
    w.classAtom = classAtom;
    w.className = className ? className : "";
    w.classStyle = classStyle;
    w.style = style;
    w.id = static_cast<USHORT>(id);
    w.proc = proc;
    w.x = x;
    w.y = y;
    w.cx = cx;
    w.cy = cy;
    if (presParams)
        for (ULONG i = 0; i < presParams->count; ++i) {
            const PARAM &p = presParams->params[i];
            if (p.id == PP_FOREGROUNDCOLORINDEX)
                w.hasFg = true, w.fg = p.value;
            if (p.id == PP_BACKGROUNDCOLORINDEX)
                w.hasBg = true, w.bg = p.value;
            if (p.id == PP_FONTNAMESIZE && p.text)
                w.font = p.text;
        }
    if (!MakeView(w, text ? text : "", style)) {
        windows_.erase(hwnd);
        return NULLHANDLE;
    }
    SendMsg(hwnd, WM_CREATE, ctlData, nullptr);
    Window *again = Find(hwnd);
    if (!again)
        return NULLHANDLE;
    if (again->widget && (style & WS_VISIBLE))
        again->widget->show();
    return hwnd;
}

HWND QtWindows::CreateStdWindow(HWND parent, ULONG frameStyle, ULONG frameFlags, PCSZ clientClass,
    PCSZ title, ULONG clientStyle, ULONG resourceId, PHWND client)
{
    Window &w = NewWindow(parent, NULLHANDLE);
    HWND hwnd = w.handle;
    w.kind = Kind::Frame;
    w.classAtom = WC_FRAME;
    w.style = frameStyle;
    w.frameFlags = frameFlags;
    w.resourceId = resourceId;
    w.proc = BuiltinProc;
    w.border = (frameFlags & (FCF_DLGBORDER | FCF_SIZEBORDER | FCF_BORDER)) ? kFrameBorder : 0;
    w.titleHeight = w.border + ((frameFlags & FCF_TITLEBAR) ? kTitleBarHeight : 0);
    w.cx = 400;
    w.cy = 300;
    if (!MakeView(w, title ? title : "", frameStyle)) {
        windows_.erase(hwnd);
        return NULLHANDLE;
    }
    Window &frame = *Find(hwnd);
    if (frameFlags & FCF_MENU)
        if (const MenuTemplate *menu = FindMenu(resourceId))
            BuildMenu(frame, *menu);
    if (frameFlags & FCF_ACCELTABLE)
        frame.accel = FindAccelTable(resourceId);
    if (frameFlags & FCF_ICON) {
        if (const BitmapResource *icon = FindIcon(resourceId)) {
            frame.widget->setWindowIcon(
                QIcon(RenderBitmap(*icon, QSize(icon->width, icon->height))));
        }
    }
    Place(frame);
    if (clientClass && client) {
        *client = CreateWindow(hwnd, 0u, clientClass, "", clientStyle | WS_VISIBLE, 0, 0, 0, 0,
            hwnd, HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
    }
    if (frameStyle & WS_VISIBLE)
        frame.widget->show();
    return hwnd;
}

void QtWindows::DestroyTree(HWND hwnd)
{
    Window *w = Find(hwnd);
    if (!w)
        return;
    // The window hears of it first, then its children, while everything still exists.
    SendMsg(hwnd, WM_DESTROY, nullptr, nullptr);
    w = Find(hwnd);
    if (!w)
        return;
    std::vector<HWND> children = w->children;
    for (HWND child : children)
        DestroyTree(child);
    w = Find(hwnd);
    if (!w)
        return;
    w->destroying = true;
    if (w->menu)
        DestroyTree(w->menu);
    if (w->loop)
        w->dismiss = w->dismiss == DID_ERROR ? DID_CANCEL : w->dismiss;
}

BOOL QtWindows::DestroyWindow(HWND hwnd)
{
    Window *w = Find(hwnd);
    if (!w)
        return FALSE;
    QPointer<QWidget> widget = w->widget;
    HWND parent = w->parent;
    DestroyTree(hwnd);
    if (Window *p = Find(parent))
        std::erase(p->children, hwnd);
    // Forget the records of the whole tree.
    for (auto it = windows_.begin(); it != windows_.end();)
        if (it->second->destroying)
            it = windows_.erase(it);
        else
            ++it;
    if (widget) {
        // A window that goes with the focus hands it to its parent, not to the next widget in
        // Qt's chain (which may be a tool-bar button).
        QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == widget || widget->isAncestorOf(focus)))
            if (Window *p = Find(parent); p && p->widget)
                p->widget->setFocus(Qt::OtherFocusReason);
        // The widget may be in the middle of one of its own signals (a button destroying itself).
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
    }
    QCoreApplication::postEvent(qApp, new QEvent(QEvent::User));
    return TRUE;
}

BOOL QtWindows::IsWindow(HWND hwnd) { return Find(hwnd) != nullptr; }

PFNWP QtWindows::SubclassWindow(HWND hwnd, PFNWP proc)
{
    Window *w = Find(hwnd);
    if (!w || !proc)
        return nullptr;
    PFNWP old = w->proc;
    w->proc = proc;
    return old;
}

// ---- Messages -------------------------------------------------------------------------------

MRESULT QtWindows::SendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (pm::IsHelpInstance(hwnd))
        return pm::HelpInstanceMessage(hwnd, msg, mp1, mp2);
    Window *w = Find(hwnd);
    if (!w)
        return nullptr;
    PFNWP proc = w->proc ? w->proc : BuiltinProc;
    return proc(hwnd, msg, mp1, mp2);
}

BOOL QtWindows::PostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (hwnd != NULLHANDLE && !Find(hwnd))
        return FALSE;
    queue_.push_back(QMSG {hwnd, msg, mp1, mp2, 0, {0, 0}, 0});
    if (qApp)
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::User));
    return TRUE;
}

BOOL QtWindows::GetMsg(PQMSG msg)
{
    while (queue_.empty()) {
        if (!qApp)
            return FALSE;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // The widgets of destroyed windows go here, outside every handler: the loop is the
        // program's own, not an event loop that would delete them by itself.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    *msg = queue_.front();
    queue_.pop_front();
    return msg->msg != WM_QUIT;
}

MRESULT QtWindows::DefWindowProc(HWND hwnd, ULONG msg, MPARAM, MPARAM)
{
    Window *w = Find(hwnd);
    if (!w)
        return nullptr;
    switch (msg) {
    case WM_CLOSE: PostMsg(NULLHANDLE, WM_QUIT, nullptr, nullptr); return nullptr;
    case WM_PAINT:
        // Validates: nothing is drawn.
        return nullptr;
    }
    return nullptr;
}

// ---- Relations and words --------------------------------------------------------------------

HWND QtWindows::WindowFromID(HWND parent, ULONG id)
{
    Window *p = Find(parent);
    if (p && id == FID_MENU)
        return p->menu;
    if (p) {
        for (HWND child : p->children)
            if (Window *c = Find(child); c && c->id == id)
                return child;
        return NULLHANDLE;
    }
    if (parent == HWND_DESKTOP)
        for (auto &[h, w] : windows_)
            if (!w->destroying && w->parent == HWND_DESKTOP && w->id == id)
                return h;
    return NULLHANDLE;
}

HWND QtWindows::QueryWindow(HWND hwnd, LONG relation)
{
    Window *w = Find(hwnd);
    if (!w)
        return NULLHANDLE;
    switch (relation) {
    case QW_PARENT: return w->parent;
    case QW_OWNER: return w->owner;
    case QW_TOP: return w->children.empty() ? NULLHANDLE : w->children.front();
    case QW_BOTTOM: return w->children.empty() ? NULLHANDLE : w->children.back();
    case QW_NEXT:
    case QW_PREV: {
        Window *p = Find(w->parent);
        if (!p)
            return NULLHANDLE;
        auto &list = p->children;
        auto it = std::find(list.begin(), list.end(), hwnd);
        if (it == list.end())
            return NULLHANDLE;
        if (relation == QW_NEXT)
            return ++it == list.end() ? NULLHANDLE : *it;
        return it == list.begin() ? NULLHANDLE : *--it;
    }
    }
    return NULLHANDLE;
}

USHORT QtWindows::QueryWindowId(HWND hwnd)
{
    Window *w = Find(hwnd);
    return w ? w->id : 0;
}
BOOL QtWindows::SetWindowId(HWND hwnd, USHORT id)
{
    Window *w = Find(hwnd);
    if (!w)
        return FALSE;
    w->id = id;
    return TRUE;
}
PVOID QtWindows::QueryWindowPtr(HWND hwnd, LONG index)
{
    Window *w = Find(hwnd);
    return w && index == QWL_USER ? w->user : nullptr;
}
BOOL QtWindows::SetWindowPtr(HWND hwnd, LONG index, PVOID value)
{
    Window *w = Find(hwnd);
    if (!w || index != QWL_USER)
        return FALSE;
    w->user = value;
    return TRUE;
}

// ---- State ----------------------------------------------------------------------------------

BOOL QtWindows::EnableWindow(HWND hwnd, BOOL enable)
{
    Window *w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    w->widget->setEnabled(enable != FALSE);
    return TRUE;
}
BOOL QtWindows::IsWindowEnabled(HWND hwnd)
{
    Window *w = Find(hwnd);
    return w && w->widget && w->widget->isEnabled();
}
BOOL QtWindows::ShowWindow(HWND hwnd, BOOL show)
{
    Window *w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    if (show) {
        w->style |= WS_VISIBLE;
        w->widget->show();
        if (!w->widget->parentWidget() || w->widget->isWindow())
            RaiseWindow(w->widget);
    } else {
        w->style &= ~WS_VISIBLE;
        w->widget->hide();
    }
    return TRUE;
}
BOOL QtWindows::IsWindowVisible(HWND hwnd)
{
    Window *w = Find(hwnd);
    return w && w->widget && w->widget->isVisible();
}
BOOL QtWindows::SetFocus(HWND hwnd)
{
    Window *w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    w->widget->setFocus(Qt::OtherFocusReason);
    return TRUE;
}
HWND QtWindows::QueryFocus() { return WindowOf(QApplication::focusWidget()); }
HWND QtWindows::QueryActiveWindow() { return WindowOf(QApplication::activeWindow()); }
BOOL QtWindows::SetActiveWindow(HWND hwnd)
{
    Window *w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    w->widget->activateWindow();
    RaiseWindow(w->widget);
    return TRUE;
}

BOOL QtWindows::SetWindowPos(HWND hwnd, HWND, LONG x, LONG y, LONG cx, LONG cy, ULONG fl)
{
    Window *w = Find(hwnd);
    if (!w)
        return FALSE;
    bool sized = false;
    if (fl & SWP_MOVE)
        w->x = x, w->y = y;
    if (fl & SWP_SIZE) {
        sized = w->cx != cx || w->cy != cy;
        w->cx = cx, w->cy = cy;
    }
    if (fl & (SWP_MOVE | SWP_SIZE)) {
        Place(*w);
        // Children keep their platform position, measured from the lower left.
        if (sized)
            for (HWND child : w->children)
                if (Window *c = Find(child))
                    Place(*c);
    }
    if (fl & SWP_SHOW)
        ShowWindow(hwnd, TRUE);
    if (fl & SWP_HIDE)
        ShowWindow(hwnd, FALSE);
    if (fl & SWP_ACTIVATE)
        SetActiveWindow(hwnd);
    if (sized)
        SendMsg(
            hwnd, WM_SIZE, nullptr, MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)));
    return TRUE;
}

BOOL QtWindows::QueryWindowPos(HWND hwnd, LONG &x, LONG &y, LONG &cx, LONG &cy)
{
    Window *w = Find(hwnd);
    if (!w)
        return FALSE;
    x = w->x, y = w->y, cx = w->cx, cy = w->cy;
    return TRUE;
}

BOOL QtWindows::CalcFrameRect(HWND frame, RECTL &rect, BOOL)
{
    Window *w = Find(frame);
    if (!w)
        return FALSE;
    if (w->kind != Kind::Frame && w->kind != Kind::Dialog) {
        rect = RECTL {0, 0, w->cx, w->cy};
        return TRUE;
    }
    if (w->menuBar)
        w->menuHeight = w->menuBar->sizeHint().height();
    rect = RECTL {w->border, w->border, w->cx - w->border, w->cy - w->titleHeight - w->menuHeight};
    return TRUE;
}

BOOL QtWindows::SetPresParam(HWND hwnd, ULONG id, ULONG size, PVOID value)
{
    Window *w = Find(hwnd);
    if (!w || !value)
        return FALSE;
    if (id == PP_FOREGROUNDCOLORINDEX && size >= sizeof(LONG))
        w->hasFg = true, w->fg = *static_cast<LONG *>(value);
    else if (id == PP_BACKGROUNDCOLORINDEX && size >= sizeof(LONG))
        w->hasBg = true, w->bg = *static_cast<LONG *>(value);
    else if (id == PP_FONTNAMESIZE)
        w->font = static_cast<const char *>(value);
    else
        return FALSE;
    ApplyPresParamsDeep(*w);
    return TRUE;
}

void QtWindows::ApplyPresParamsDeep(Window &w)
{
    ApplyColors(w);
    for (HWND child : w.children)
        if (Window *c = Find(child))
            ApplyPresParamsDeep(*c);
}

bool QtWindows::ForegroundOf(const Window &w, LONG &color)
{
    for (const Window *p = &w; p; p = Find(p->parent))
        if (p->hasFg)
            return color = p->fg, true;
    return false;
}
bool QtWindows::BackgroundOf(const Window &w, LONG &color)
{
    for (const Window *p = &w; p; p = Find(p->parent))
        if (p->hasBg)
            return color = p->bg, true;
    return false;
}
std::string QtWindows::FontOf(const Window &w)
{
    for (const Window *p = &w; p; p = Find(p->parent))
        if (!p->font.empty())
            return p->font;
    return {};
}

// ---- Painting -------------------------------------------------------------------------------

void QtWindows::PaintWindow(Window &w, QWidget *widget, const QRect &rect)
{
    QPainter painter(widget);
    PainterSurface surface(painter, widget->size());
    HPS hps = pm::OpenPS(surface);
    HWND hwnd = w.handle;
    w.paintPs = hps;
    LONG h = widget->height();
    w.paintRect = RECTL {rect.left(), h - rect.bottom() - 1, rect.right() + 1, h - rect.top()};
    SendMsg(hwnd, WM_PAINT, nullptr, nullptr);
    if (Window *again = Find(hwnd))
        again->paintPs = NULLHANDLE;
    pm::ClosePS(hps);
}

HPS QtWindows::BeginPaint(HWND hwnd, PRECTL update)
{
    Window *w = Find(hwnd);
    if (!w || !w->paintPs)
        return NULLHANDLE;
    if (update)
        *update = w->paintRect;
    return w->paintPs;
}

BOOL QtWindows::EndPaint(HPS hps) { return pm::SurfaceOf(hps) ? TRUE : FALSE; }

BOOL QtWindows::InvalidateRect(HWND hwnd, const RECTL *, BOOL)
{
    if (hwnd == HWND_DESKTOP) {
        // The full-screen picture goes; every window repaints.
        if (overlay_) {
            overlay_->hide();
            overlay_->deleteLater();
            overlay_.clear();
        }
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible())
                top->update();
        return TRUE;
    }
    Window *w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    w->widget->update();
    return TRUE;
}

BOOL QtWindows::UpdateWindow(HWND hwnd)
{
    Window *w = Find(hwnd);
    if (!w || !w->widget)
        return FALSE;
    w->widget->repaint();
    return TRUE;
}

// ---- Help instances ---------------------------------------------------------------------------

HWND QtWindows::CreateHelpInstance(const HELPINIT &init) { return pm::CreateHelpInstance(init); }
BOOL QtWindows::DestroyHelpInstance(HWND helpInstance)
{
    return pm::DestroyHelpInstance(helpInstance);
}
BOOL QtWindows::AssociateHelpInstance(HWND helpInstance, HWND frame)
{
    return pm::AssociateHelpInstance(helpInstance, frame);
}

QWidget *WidgetOf(HWND hwnd)
{
    QtWindows *ws = QtWindows::Instance();
    Window *w = ws ? ws->Find(hwnd) : nullptr;
    return w ? w->widget.data() : nullptr;
}

HWND WindowOf(const QWidget *widget)
{
    QtWindows *ws = QtWindows::Instance();
    for (; widget && ws; widget = widget->parentWidget()) {
        QVariant v = widget->property("pmHwnd");
        if (v.isValid()) {
            HWND h = static_cast<HWND>(v.toULongLong());
            if (ws->Find(h))
                return h;
        }
    }
    return NULLHANDLE;
}

} // namespace pmqt
