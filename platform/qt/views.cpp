/*
 * Gives each platform window its Qt widget, choosing by the window's kind a table of functions
 * that make it, set its text and colours and handle its messages. MakeView fixes the kind from
 * class and style, makes the widget, then places and colours it; later changes go through the same
 * table. Platform coordinates count from the lower left corner and are turned into Qt's here, so a
 * change of a parent's height also moves its children.
 */
#include "platform/qt/views.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

#include "platform/qt/decoration.h"
#include "platform/qt/message_queue.h"

namespace pmqt {

namespace {

// Null for Kind::Other is what makes MakeView fail. With no default in the switch, a compiler that
// warns of unhandled enumerators points here when a kind is added.
const ViewKind *ViewOf(Kind kind)
{
    switch (kind) {
    case Kind::Frame: return &kFrameView;
    case Kind::Dialog: return &kDialogView;
    case Kind::Client: return &kClientView;
    case Kind::Static: return &kStaticView;
    case Kind::GroupBox: return &kGroupBoxView;
    case Kind::Bitmap: return &kBitmapView;
    case Kind::Button:
    case Kind::CheckBox:
    case Kind::Radio: return &kButtonView;
    case Kind::Entry: return &kEntryView;
    case Kind::ListBox: return &kListBoxView;
    case Kind::Notebook: return &kNotebookView;
    case Kind::Menu: return &kMenuView;
    case Kind::Other: return nullptr;
    }
    return nullptr;
}

Kind StaticKind(ULONG style)
{
    switch (style & SS_PRIMARYSTYLES) {
    case SS_GROUPBOX: return Kind::GroupBox;
    case SS_BITMAP:
    case SS_ICON: return Kind::Bitmap;
    default: return Kind::Static;
    }
}

// A platform rectangle in the parent (the screen for none) as a rectangle of the parent's widget,
// which may leave out the decoration a window manager draws.
QRect ToQt(const Window *parent, LONG x, LONG y, LONG cx, LONG cy)
{
    LONG height = parent ? parent->cy : ScreenPixels().height();
    // In a parent 200 high, y 10 and height 30 give the top 200 - 10 - 30 = 160. An inset of 20 at
    // the top then moves it to 140.
    QRect r(x, height - y - cy, cx, cy);
    if (parent) {
        const QMargins inset = WidgetInset(*parent);
        r.translate(-inset.left(), -inset.top());
    }
    return r;
}

Kind ButtonKind(ULONG style)
{
    switch (style & BS_PRIMARYSTYLES) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: return Kind::CheckBox;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: return Kind::Radio;
    default: return Kind::Button;
    }
}

} // namespace

Kind KindOf(ULONG atom, ULONG style)
{
    switch (atom) {
    case WC_FRAME: return Kind::Frame;
    case WC_STATIC: return StaticKind(style);
    case WC_BUTTON: return ButtonKind(style);
    case WC_ENTRYFIELD: return Kind::Entry;
    case WC_LISTBOX: return Kind::ListBox;
    case WC_NOTEBOOK: return Kind::Notebook;
    case WC_MENU: return Kind::Menu;
    }
    // Atom 0 stands for a client window; a class not listed above is Other and gets no view.
    return atom ? Kind::Other : Kind::Client;
}

bool MakeView(Window &w, const std::string &text, ULONG style)
{
    // A kind set beforehand is kept; only an undecided window is classified here.
    if (w.kind == Kind::Other)
        SetKind(w, KindOf(w.classAtom, style));
    const ViewKind *kind = ViewOf(w.kind);
    if (!kind)
        return false;
    QWidget *parent = ParentWidgetOf(w);
    w.text = text;
    // A kind without a maker succeeds with no widget, its text being stored already.
    if (!kind->make)
        return true;
    QWidget *view = kind->make(w, parent, text, style);
    // Lets the window's handle be read back from the widget.
    view->setProperty("pmHwnd", QVariant::fromValue<qulonglong>(w.handle));
    w.widget = view;
    if (FrameOf(w) && !parent)
        Decorate(w);
    // A new child is stacked above its older siblings and would cover the size grip, so the grip
    // is raised again.
    if (Window *p = FindWindow(w.parent))
        if (const FrameRecord *frame = FrameOf(*p); frame && frame->sizeGrip)
            frame->sizeGrip->raise();
    if (style & WS_DISABLED)
        view->setEnabled(false);
    // Comes after make, which may have changed the window's size, as MakeBitmap does.
    Place(w);
    ApplyPresParams(w);
    // A child that is not hidden explicitly would appear together with its parent.
    if (!(style & WS_VISIBLE))
        view->hide();
    return true;
}

// The window keeps the text even when it has no widget or its kind cannot display one.
void SetViewText(Window &w, const std::string &text)
{
    w.text = text;
    const ViewKind *kind = ViewOf(w.kind);
    if (w.widget && kind && kind->setText)
        kind->setText(w, *w.widget, text);
}

void ApplyKindColors(Window &w, const Colors &colors)
{
    const ViewKind *kind = ViewOf(w.kind);
    if (w.widget && kind && kind->applyColors)
        kind->applyColors(w, *w.widget, colors);
}

// Messages go to the kind's own procedure if it has one, else to DefaultWindowProc; an unknown
// handle answers null.
MRESULT ClassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Window *w = FindWindow(hwnd);
    if (!w)
        return nullptr;
    const ViewKind *kind = ViewOf(w->kind);
    if (kind && kind->proc)
        return kind->proc(*w, msg, mp1, mp2);
    return DefaultWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT BuiltinProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return ClassProc(hwnd, msg, mp1, mp2);
}

QSize ScreenPixels()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

void Place(Window &w)
{
    if (!w.widget)
        return;
    Window *parent = FindWindow(w.parent);
    if (parent) {
        w.widget->setGeometry(ToQt(parent, w.x, w.y, w.cx, w.cy));
        return;
    }
    // A window without a parent has a size that includes the decoration, while setGeometry takes
    // the bare widget: 300 wide with insets of 4 at both sides leaves 292.
    QRect r = ToQt(nullptr, w.x, w.y, w.cx, w.cy).marginsRemoved(WidgetInset(w));
    const FrameRecord *frame = FrameOf(w);
    if (!frame || !(frame->flags & FCF_SIZEBORDER))
        w.widget->setFixedSize(r.size());
    // The position of the widget itself, not of a frame a window manager puts around it.
    w.widget->setGeometry(r);
}

// Needed when the parent's height changes, though no child's numbers do: a child at y 10, 30 high,
// moves from top 160 to 210 as the parent grows from 200 to 250. Only direct children are placed.
void PlaceChildren(Window &w)
{
    for (HWND child : w.children)
        if (Window *c = FindWindow(child))
            Place(*c);
}

// Accepts null. The platform name is asked once, as it stays the same while the application runs.
void RaiseWindow(QWidget *widget)
{
    static const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
    if (widget && !offscreen)
        widget->raise();
}

} // namespace pmqt
