#include "platform/qt/activation.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>

#include "platform/qt/display.h"
#include "platform/qt/views.h"
#include "platform/qt/windows.h"

namespace pmqt {

namespace {

// The record of the top-level frame a widget belongs to, nullptr for other windows.
Window *FrameWindowOf(const QWidget *widget)
{
    Window *w = widget ? FindWindow(WindowOf(widget->window())) : nullptr;
    return w && w->kind == Kind::Frame && w->parent == HWND_DESKTOP ? w : nullptr;
}

bool Takes(const Window &w)
{
    return TakesKeyboard(w.kind) && w.widget && !w.widget->isHidden() && w.widget->isEnabled();
}

// The window chosen last in the frame, if it can still have the keyboard.
QWidget *ChosenWindow(Window &frame)
{
    FrameRecord &record = *FrameOf(frame);
    if (Window *chosen = FindWindow(record.focus); chosen && chosen->widget &&
        chosen->widget->window() == frame.widget && chosen->widget->isVisible() &&
        chosen->widget->isEnabled())
        return chosen->widget;
    record.focus = NULLHANDLE;
    return nullptr;
}

// The first control of the frame's client that takes the keyboard.
QWidget *FirstControl(Window &frame)
{
    if (Window *client = FindWindow(WindowTable::Current()->WindowFromId(frame.handle, FID_CLIENT)))
        for (HWND child : client->children)
            if (Window *c = FindWindow(child); c && Takes(*c))
                return c->widget;
    return nullptr;
}

class ActivationFilter : public QObject {
public:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!object->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(object);
        switch (event->type()) {
        case QEvent::FocusIn: Chosen(widget, static_cast<QFocusEvent *>(event)->reason()); break;
        case QEvent::WindowActivate:
            if (widget->isWindow())
                Activated(widget);
            break;
        case QEvent::Hide:
            if (widget->isWindow())
                Hidden(widget);
            break;
        case QEvent::MouseButtonPress:
            if (!WindowManagerRuns())
                Clicked(widget);
            break;
        default: break;
        }
        return false;
    }

private:
    // A window given the keyboard by a click, Tab or the program is the one its frame returns to.
    static void Chosen(QWidget *widget, Qt::FocusReason reason)
    {
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            reason == Qt::MenuBarFocusReason)
            return;
        Window *frame = FrameWindowOf(widget);
        HWND chosen = WindowOf(widget);
        if (frame && chosen != frame->handle)
            FrameOf(*frame)->focus = chosen;
    }

    static void Activated(QWidget *window)
    {
        Window *frame = FrameWindowOf(window);
        if (!frame || frame->widget != window)
            return;
        if (QWidget *chosen = ChosenWindow(*frame)) {
            if (!chosen->hasFocus())
                chosen->setFocus(Qt::ActiveWindowFocusReason);
        } else if (QWidget *first = FirstControl(*frame)) {
            // As if tabbed to: an entry field's text is selected, so typing replaces it.
            first->setFocus(Qt::TabFocusReason);
        }
    }

    // A dialog or frame hidden while active hands the activation on (a destroyed one does so
    // from the window system, its record is gone by now).
    static void Hidden(QWidget *window)
    {
        if (const Window *w = FindWindow(WindowOf(window)); w && w->widget == window)
            Reactivate(NextActive(*w));
    }

    static void Clicked(QWidget *widget)
    {
        QWidget *window = widget->window();
        if (window == QApplication::activeWindow() || window->windowType() == Qt::Popup ||
            QApplication::activePopupWidget())
            return;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != window)
            return;
        Reactivate(window);
    }
};

} // namespace

std::unique_ptr<QObject> InstallActivationFilter()
{
    auto filter = std::make_unique<ActivationFilter>();
    qApp->installEventFilter(filter.get());
    return filter;
}

bool TakesKeyboard(Kind kind)
{
    return kind == Kind::Entry || kind == Kind::ListBox || kind == Kind::CheckBox ||
        kind == Kind::Radio || kind == Kind::Button;
}

void Reactivate(QWidget *window)
{
    if (!window || !window->isVisible())
        return;
    RaiseWindow(window);
    window->activateWindow();
}

QWidget *NextActive(const Window &going)
{
    QWidget *window = going.widget;
    if (!window || !window->isWindow() || !FrameOf(going))
        return nullptr;
    if (QWidget *active = QApplication::activeWindow();
        active && active != window && active->isVisible())
        return nullptr;
    if (QWidget *owner = WidgetOf(going.owner); owner && owner->window() != window)
        return owner->window();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (const Window *w = FindWindow(WindowOf(top));
            w && top != window && w->widget == top && w->kind == Kind::Frame && top->isVisible())
            return top;
    return nullptr;
}

ReturnActivation::ReturnActivation(QWidget *owner) : window_(QApplication::activeWindow())
{
    QWidget *modal = QApplication::activeModalWidget();
    if (owner && (!window_ || !modal || modal == owner->window()))
        window_ = owner->window();
}

ReturnActivation::~ReturnActivation() { Reactivate(window_); }

} // namespace pmqt
