#include "platform/qt/menus.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>

#include <algorithm>

#include "platform/qt/decoration.h"
#include "platform/qt/message_queue.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"
#include "platform/qt/windows.h"

namespace pmqt {

namespace {

constexpr const char *kIdProperty = "pmItemId";

void SetChecked(QAction *action, bool checked)
{
    // Only a checked item shows a mark, as on the platform; an unchecked one shows no box.
    action->setCheckable(checked);
    action->setChecked(checked);
}

// The menu bar is active while one of its menus is open or while it has the keyboard (F10, Alt,
// Escape out of a menu). Only then does a highlighted title show its hint: the pointer merely
// passing over the bar shows none. When the bar gives the keyboard back the menu has ended.
class MenuBarState : public QObject {
public:
    MenuBarState(HWND frame, QMenuBar *bar) : QObject(bar), frame_(frame)
    {
        bar->installEventFilter(this);
    }
    bool Active() const { return keyboard_ || QApplication::activePopupWidget(); }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
            return false;
        // A menu opening or closing moves the keyboard between bar and menu; the bar stays active.
        if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
            return false;
        keyboard_ = event->type() == QEvent::FocusIn;
        if (keyboard_) {
            if (QAction *a = static_cast<QMenuBar *>(object)->activeAction())
                Send(frame_, WM_MENUSELECT, MPFROM2SHORT(MenuItemId(a), 0), nullptr);
        } else {
            Send(frame_, WM_MENUEND, nullptr, nullptr);
        }
        return false;
    }

private:
    HWND frame_;
    bool keyboard_ = false;
};

// The bar's look: a title the keyboard highlights (F10, Alt) is drawn highlighted, as one whose
// menu is open; styles such as Fusion draw it so only while its menu is open.
class MenuBarStyle : public QProxyStyle {
public:
    MenuBarStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) { }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        if (element == CE_MenuBarItem && (option->state & State_Selected) && widget &&
            widget->hasFocus()) {
            QStyleOptionMenuItem item = *qstyleoption_cast<const QStyleOptionMenuItem *>(option);
            item.state |= State_Sunken;
            QProxyStyle::drawControl(element, &item, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

void FillMenu(HWND frame, QWidget *menu, const MenuTemplate &tpl, MenuBarState *bar);

// The hint of the item highlighted in the innermost open menu, if one is. Qt highlights the
// first item of a menu the keyboard opens (and the item of the menu a submenu closes back to)
// without saying so; once Qt is back in its loop the highlight is known.
void FollowHighlight(QMenu *menu, HWND frame)
{
    QMetaObject::invokeMethod(
        menu,
        [frame] {
            auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (QAction *a = open ? open->activeAction() : nullptr)
                Send(frame, WM_MENUSELECT, MPFROM2SHORT(MenuItemId(a), 0), nullptr);
        },
        Qt::QueuedConnection);
}

// A submenu of a menu, or of the bar. A menu of the bar opens (by pointer or keyboard): its
// title's hint. It closes: the status line shows its default hint.
QAction *AddSubmenu(HWND frame, QWidget *menu, const MenuItem &item, bool ofBar)
{
    auto *sub = new QMenu(MnemonicText(item.text), menu);
    FillMenu(frame, sub, *item.submenu, nullptr);
    if (ofBar) {
        USHORT subId = item.id;
        QObject::connect(sub, &QMenu::aboutToShow, sub,
            [frame, subId] { Send(frame, WM_MENUSELECT, MPFROM2SHORT(subId, 0), nullptr); });
        QObject::connect(
            sub, &QMenu::aboutToHide, sub, [frame] { Send(frame, WM_MENUEND, nullptr, nullptr); });
    } else {
        QObject::connect(
            sub, &QMenu::aboutToHide, sub, [sub, frame] { FollowHighlight(sub, frame); });
    }
    QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, frame] { FollowHighlight(sub, frame); });
    if (auto *menuBar = qobject_cast<QMenuBar *>(menu))
        menuBar->addMenu(sub);
    else
        static_cast<QMenu *>(menu)->addMenu(sub);
    return sub->menuAction();
}

QAction *AddItem(HWND frame, QWidget *menu, const MenuItem &item)
{
    auto *action = new QAction(MnemonicText(item.text), menu);
    USHORT id = item.id;
    QObject::connect(action, &QAction::triggered, action, [frame, id] {
        Send(frame, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    });
    menu->addAction(action);
    return action;
}

void FillMenu(HWND frame, QWidget *menu, const MenuTemplate &tpl, MenuBarState *bar)
{
    const bool top = bar && qobject_cast<QMenuBar *>(menu);
    for (const MenuItem &item : tpl.items) {
        if ((item.style & MIS_SEPARATOR) || !item.text) {
            if (auto *m = qobject_cast<QMenu *>(menu))
                m->addSeparator();
            continue;
        }
        QAction *action = ((item.style & MIS_SUBMENU) && item.submenu)
            ? AddSubmenu(frame, menu, item, top)
            : AddItem(frame, menu, item);
        action->setProperty(kIdProperty, item.id);
        // Highlighted in its menu or in the bar: the status line shows its hint.
        USHORT hintId = item.id;
        MenuBarState *state = top ? bar : nullptr;
        QObject::connect(action, &QAction::hovered, action, [frame, hintId, state] {
            if (state && !state->Active())
                return;
            Send(frame, WM_MENUSELECT, MPFROM2SHORT(hintId, 0), nullptr);
        });
        SetChecked(action, (item.attributes & MIA_CHECKED) != 0);
        action->setEnabled(!(item.attributes & MIA_DISABLED));
    }
}

QAction *FindIn(const QList<QAction *> &actions, USHORT id, bool deep)
{
    for (QAction *a : actions) {
        if (MenuItemId(a) == id)
            return a;
        if (deep && a->menu())
            if (QAction *found = FindIn(a->menu()->actions(), id, true))
                return found;
    }
    return nullptr;
}

MRESULT SetItemAttr(const Window &w, MPARAM mp1, MPARAM mp2)
{
    QAction *a = FindMenuAction(w, SHORT1FROMMP(mp1));
    if (!a)
        return MRFROMLONG(FALSE);
    USHORT mask = SHORT1FROMMP(mp2), value = SHORT2FROMMP(mp2);
    if (mask & MIA_CHECKED)
        SetChecked(a, (value & MIA_CHECKED) != 0);
    if (mask & MIA_DISABLED)
        a->setEnabled(!(value & MIA_DISABLED));
    return MRFROMLONG(TRUE);
}

MRESULT QueryItemAttr(const Window &w, MPARAM mp1, MPARAM mp2)
{
    QAction *a = FindMenuAction(w, SHORT1FROMMP(mp1));
    if (!a)
        return MRFROMLONG(0);
    USHORT attr = 0;
    if (a->isCheckable() && a->isChecked())
        attr |= MIA_CHECKED;
    if (!a->isEnabled())
        attr |= MIA_DISABLED;
    return MRFROMSHORT(attr & SHORT1FROMMP(mp2));
}

MRESULT MenuProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case MM_SETITEMATTR: return SetItemAttr(w, mp1, mp2);
    case MM_QUERYITEMATTR: return QueryItemAttr(w, mp1, mp2);
    }
    return DefaultWindowProc(w.handle, msg, mp1, mp2);
}

} // namespace

// The menu has no view of its own: the frame's menu bar shows it.
const ViewKind kMenuView {nullptr, MenuProc, nullptr, nullptr};

USHORT MenuItemId(const QAction *action)
{
    QVariant v = action->property(kIdProperty);
    return v.isValid() ? static_cast<USHORT>(v.toUInt()) : 0;
}

void BuildMenuBar(Window &frame, const MenuTemplate &tpl)
{
    WindowTable *table = WindowTable::Current();
    FrameRecord *record = FrameOf(frame);
    if (!table || !record)
        return;
    HWND frameHandle = frame.handle;
    auto *bar = new QMenuBar(frame.widget);
    bar->setNativeMenuBar(false);
    auto *style = new MenuBarStyle;
    style->setParent(bar);
    bar->setStyle(style);
    FillMenu(frameHandle, bar, tpl, new MenuBarState(frameHandle, bar));
    Window &menu = table->Add(frameHandle, frameHandle);
    SetKind(menu, Kind::Menu);
    menu.classAtom = WC_MENU;
    menu.id = FID_MENU;
    menu.proc = BuiltinProc;
    RecordOf<MenuRecord>(menu)->bar = bar;
    // The menu is no child in the frame's list of children: it is a frame part.
    std::erase(frame.children, menu.handle);
    record->menu = menu.handle;
    record->menuBar = bar;
    record->menuHeight = bar->sizeHint().height();
    LayoutDecoration(frame);
}

bool ToggleMenuBarKeyboard(QWidget *focus)
{
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    QWidget *top = focus ? focus->window() : QApplication::activeWindow();
    Window *frame = FindWindow(WindowOf(top));
    const FrameRecord *record = frame ? FrameOf(*frame) : nullptr;
    if (!record || !record->menuBar || !record->menuBar->isVisible())
        return false;
    // What a lone Alt does to the bar: pressed on the bar's window it arms the bar, released it
    // gives the bar the keyboard (or takes it back).
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(top, &override);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QApplication::sendEvent(top, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QApplication::sendEvent(top, &release);
    return true;
}

QAction *FindMenuAction(const Window &menu, USHORT id)
{
    const MenuRecord *record = std::get_if<MenuRecord>(&menu.record);
    return record && record->bar ? FindIn(record->bar->actions(), id, true) : nullptr;
}

} // namespace pmqt
