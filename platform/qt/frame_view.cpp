// The view factory of frames and dialogs: a widget that draws its own border and, at the top
// level, its decoration (where a window manager runs, the manager decorates it and the widget
// covers the inside of border and title bar), hands closing to the window's procedure, keeps the
// record's position and size when the user or the manager moves or sizes it, and gives a dialog
// its keys (Escape cancels, Enter presses the default button, F1 the help button, a mnemonic
// letter its button while a button has the keyboard). A frame's parts (menu, accelerator table,
// icon) come from its resources.
#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QWidget>

#include <functional>

#include "platform/qt/decoration.h"
#include "platform/qt/dialogs.h"
#include "platform/qt/menus.h"
#include "platform/qt/message_queue.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"
#include "platform/qt/windows.h"

namespace pmqt {

namespace {

// Clicks the first enabled push button among the dialog's children that the test accepts.
bool ClickButton(const Window &dialog, const std::function<bool(const Window &)> &test)
{
    for (HWND child : dialog.children)
        if (Window *c = FindWindow(child);
            c && c->kind == Kind::Button && test(*c) && c->widget && c->widget->isEnabled()) {
            static_cast<QAbstractButton *>(c->widget.data())->click();
            return true;
        }
    return false;
}

// The button, check box or radio button of the dialog (pages included) whose mnemonic is c.
QAbstractButton *MnemonicButton(const Window &dialog, QChar c)
{
    for (HWND child : dialog.children) {
        Window *w = FindWindow(child);
        if (!w || !w->widget || !w->widget->isVisible() || !w->widget->isEnabled())
            continue;
        if (w->kind == Kind::Button || w->kind == Kind::CheckBox || w->kind == Kind::Radio) {
            const QString text = static_cast<QAbstractButton *>(w->widget.data())->text();
            const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
            if (at >= 0 && text[at + 1].toCaseFolded() == c.toCaseFolded())
                return static_cast<QAbstractButton *>(w->widget.data());
        }
        if (QAbstractButton *found = MnemonicButton(*w, c))
            return found;
    }
    return nullptr;
}

// A letter or digit without Alt, while a button or check box has the keyboard, presses the
// button whose mnemonic it is (in an entry field it is typed).
bool MnemonicKey(const QWidget &dialog, const QKeyEvent &event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    auto *focus = qobject_cast<QAbstractButton *>(dialog.window()->focusWidget());
    const QString text = event.text();
    if (!focus || text.size() != 1 || !text[0].isLetterOrNumber())
        return false;
    const Window *top = FindWindow(WindowOf(focus->window()));
    QAbstractButton *button = top ? MnemonicButton(*top, text[0]) : nullptr;
    if (!button)
        return false;
    button->setFocus(Qt::ShortcutFocusReason);
    button->click();
    return true;
}

// The keys a dialog takes itself; true when the key was one of them.
bool DialogKey(const Window &dialog, const QKeyEvent &event)
{
    if (dialog.widget && MnemonicKey(*dialog.widget, event))
        return true;
    switch (event.key()) {
    case Qt::Key_Escape:
        // A page of a notebook (any dialog inside a window) ends nothing by itself: Escape goes on
        // to the dialog that holds it, which cancels as a whole.
        if (dialog.widget && !dialog.widget->isWindow())
            return false;
        Send(dialog.handle, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
            MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
        return true;
    case Qt::Key_F1:
        // F1 asks the dialog's help button.
        return ClickButton(
            dialog, [](const Window &c) { return c.id == 0x3010 || (c.style & BS_HELP); });
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return ClickButton(dialog, [](const Window &c) { return (c.style & BS_DEFAULT) != 0; });
    }
    return false;
}

class FrameView : public QWidget {
public:
    explicit FrameView(HWND hwnd, QWidget *parent, Qt::WindowFlags flags)
        : QWidget(parent, flags), hwnd_(hwnd)
    {
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The window's procedure decides; the framework destroys the window when it may close.
        event->ignore();
        Send(hwnd_, WM_CLOSE, nullptr, nullptr);
    }
    void resizeEvent(QResizeEvent *) override
    {
        Window *w = FindWindow(hwnd_);
        if (!w || !isWindow())
            return;
        LayoutDecoration(*w);
        const QMargins inset = WidgetInset(*w);
        LONG cx = width() + inset.left() + inset.right();
        LONG cy = height() + inset.top() + inset.bottom();
        if (cx == w->cx && cy == w->cy)
            return;
        w->cx = cx;
        w->cy = cy;
        PlaceChildren(*w);
        Send(hwnd_, WM_SIZE, nullptr,
            MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)));
    }
    void moveEvent(QMoveEvent *) override
    {
        Window *w = FindWindow(hwnd_);
        if (!w || !isWindow())
            return;
        const QRect g = geometry().marginsAdded(WidgetInset(*w));
        w->x = g.x();
        w->y = ScreenPixels().height() - g.y() - g.height();
    }
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowTitleChange)
            if (Window *w = FindWindow(hwnd_))
                if (const FrameRecord *frame = FrameOf(*w); frame && frame->titleBar)
                    frame->titleBar->update();
        QWidget::changeEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        Window *w = FindWindow(hwnd_);
        if (const FrameRecord *frame = w ? FrameOf(*w) : nullptr; frame && !frame->managed)
            PaintFrameBorder(*this, frame->border);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        Window *w = FindWindow(hwnd_);
        // Alt+F4 closes, as the system menu's accelerator does.
        if (w && isWindow() && event->key() == Qt::Key_F4 &&
            (event->modifiers() & Qt::AltModifier)) {
            Send(hwnd_, WM_CLOSE, nullptr, nullptr);
            return;
        }
        if (w && w->kind == Kind::Dialog && DialogKey(*w, *event))
            return;
        QWidget::keyPressEvent(event);
    }

private:
    HWND hwnd_;
};

QWidget *MakeFrame(Window &w, QWidget *parent, const std::string &text, ULONG)
{
    const bool dialog = w.kind == Kind::Dialog;
    FrameRecord &record = *FrameOf(w);
    Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint; // a frame inside a window
    QWidget *qtParent = parent;
    if (dialog && parent) {
        flags = Qt::Widget; // a page or a child dialog
    } else if (!parent) {
        record.managed = !OwnDecoration();
        flags = FrameWindowFlags(dialog, record.flags);
        if (QWidget *owner = dialog ? WidgetOf(w.owner) : nullptr)
            qtParent = owner->window();
    }
    auto *frame = new FrameView(w.handle, qtParent, flags);
    frame->setWindowTitle(FromCp850(text));
    return frame;
}

void SetFrameText(Window &, QWidget &view, const std::string &text)
{
    view.setWindowTitle(FromCp850(text));
}

void FrameColors(Window &, QWidget &view, const Colors &colors)
{
    ApplyWindowBackground(view, colors, true);
}

MRESULT DialogClassProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    return DefaultDialogProc(w.handle, msg, mp1, mp2);
}

} // namespace

const ViewKind kFrameView {MakeFrame, nullptr, SetFrameText, FrameColors};
const ViewKind kDialogView {MakeFrame, DialogClassProc, SetFrameText, FrameColors};

void AddFrameParts(Window &w)
{
    FrameRecord *frame = FrameOf(w);
    if (!frame)
        return;
    if (frame->flags & FCF_MENU)
        if (const MenuTemplate *menu = FindMenu(frame->resourceId))
            BuildMenuBar(w, *menu);
    if (frame->flags & FCF_ACCELTABLE)
        frame->accel = FindAccelTable(frame->resourceId);
    if (frame->flags & FCF_ICON)
        if (const BitmapResource *icon = FindIcon(frame->resourceId))
            w.widget->setWindowIcon(QIcon(RenderBitmap(*icon, QSize(icon->width, icon->height))));
}

} // namespace pmqt
