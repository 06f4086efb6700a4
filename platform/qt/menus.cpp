// Menus from the menu resource and the accelerator table, translated before the focused
// control sees the key.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include "platform/help.h"
#include "platform/pm.h"
#include "platform/qt/winsys_p.h"

namespace pmqt {

namespace {

constexpr const char *kIdProperty = "pmItemId";

void SetChecked(QAction *action, bool checked)
{
    // Only a checked item shows a mark, as on the platform; an unchecked one shows no box.
    action->setCheckable(checked);
    action->setChecked(checked);
}

USHORT ItemId(QAction *action)
{
    QVariant v = action->property(kIdProperty);
    return v.isValid() ? static_cast<USHORT>(v.toUInt()) : 0;
}

// The menu bar is active while one of its menus is open or while it has the keyboard (F10, Alt,
// Escape out of a menu). Only then does a highlighted title show its hint: the pointer merely
// passing over the bar shows none. When the bar gives the keyboard back the menu has ended.
class MenuBarState : public QObject {
public:
    MenuBarState(QtWindows *ws, HWND frame, QMenuBar *bar) : QObject(bar), ws_(ws), frame_(frame)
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
                ws_->SendMsg(frame_, WM_MENUSELECT, MPFROM2SHORT(ItemId(a), 0), nullptr);
        } else {
            ws_->SendMsg(frame_, WM_MENUEND, nullptr, nullptr);
        }
        return false;
    }

private:
    QtWindows *ws_;
    HWND frame_;
    bool keyboard_ = false;
};

void FillMenu(QtWindows *ws, HWND frame, QWidget *menu, const MenuTemplate &tpl, MenuBarState *bar)
{
    const bool top = bar && qobject_cast<QMenuBar *>(menu);
    for (const MenuItem &item : tpl.items) {
        if ((item.style & MIS_SEPARATOR) || !item.text) {
            if (auto *m = qobject_cast<QMenu *>(menu))
                m->addSeparator();
            continue;
        }
        QString text = MnemonicText(item.text);
        QAction *action;
        if ((item.style & MIS_SUBMENU) && item.submenu) {
            auto *sub = new QMenu(text, menu);
            FillMenu(ws, frame, sub, *item.submenu, nullptr);
            action = sub->menuAction();
            if (top) {
                // A menu of the bar opens (by pointer or keyboard): its title's hint. It closes:
                // the status line shows its default hint.
                USHORT subId = item.id;
                QObject::connect(sub, &QMenu::aboutToShow, sub, [ws, frame, subId] {
                    ws->SendMsg(frame, WM_MENUSELECT, MPFROM2SHORT(subId, 0), nullptr);
                });
                QObject::connect(sub, &QMenu::aboutToHide, sub,
                    [ws, frame] { ws->SendMsg(frame, WM_MENUEND, nullptr, nullptr); });
            }
            if (auto *bar = qobject_cast<QMenuBar *>(menu))
                bar->addMenu(sub);
            else
                static_cast<QMenu *>(menu)->addMenu(sub);
        } else {
            action = new QAction(text, menu);
            USHORT id = item.id;
            QObject::connect(action, &QAction::triggered, action, [ws, frame, id] {
                ws->SendMsg(frame, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
            });
            menu->addAction(action);
        }
        action->setProperty(kIdProperty, item.id);
        // Highlighted in its menu or in the bar: the status line shows its hint.
        USHORT hintId = item.id;
        MenuBarState *state = top ? bar : nullptr;
        QObject::connect(action, &QAction::hovered, action, [ws, frame, hintId, state] {
            if (state && !state->Active())
                return;
            ws->SendMsg(frame, WM_MENUSELECT, MPFROM2SHORT(hintId, 0), nullptr);
        });
        SetChecked(action, (item.attributes & MIA_CHECKED) != 0);
        action->setEnabled(!(item.attributes & MIA_DISABLED));
    }
}

QAction *FindIn(const QList<QAction *> &actions, USHORT id, bool deep)
{
    for (QAction *a : actions) {
        if (ItemId(a) == id)
            return a;
        if (deep && a->menu())
            if (QAction *found = FindIn(a->menu()->actions(), id, true))
                return found;
    }
    return nullptr;
}

} // namespace

void QtWindows::BuildMenu(Window &frame, const MenuTemplate &tpl)
{
    HWND frameHandle = frame.handle;
    auto *bar = new QMenuBar(frame.widget);
    bar->setNativeMenuBar(false);
    FillMenu(this, frameHandle, bar, tpl, new MenuBarState(this, frameHandle, bar));
    Window &menu = NewWindow(frameHandle, frameHandle);
    menu.kind = Kind::Menu;
    menu.classAtom = WC_MENU;
    menu.id = FID_MENU;
    menu.proc = BuiltinProc;
    menu.menuBar = bar;
    // The menu is no child in the frame's list of children: it is a frame part.
    if (Window *f = Find(frameHandle)) {
        std::erase(f->children, menu.handle);
        f->menu = menu.handle;
        f->menuBar = bar;
        f->menuHeight = bar->sizeHint().height();
        bar->setGeometry(
            f->border, f->titleHeight, std::max<LONG>(f->cx - 2 * f->border, 1), f->menuHeight);
    }
}

QAction *QtWindows::FindAction(Window &menu, USHORT id)
{
    return menu.menuBar ? FindIn(menu.menuBar->actions(), id, true) : nullptr;
}

MRESULT QtWindows::MenuProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case MM_SETITEMATTR: {
        QAction *a = FindAction(w, SHORT1FROMMP(mp1));
        if (!a)
            return MRFROMLONG(FALSE);
        USHORT mask = SHORT1FROMMP(mp2), value = SHORT2FROMMP(mp2);
        if (mask & MIA_CHECKED)
            SetChecked(a, (value & MIA_CHECKED) != 0);
        if (mask & MIA_DISABLED)
            a->setEnabled(!(value & MIA_DISABLED));
        return MRFROMLONG(TRUE);
    }
    case MM_QUERYITEMATTR: {
        QAction *a = FindAction(w, SHORT1FROMMP(mp1));
        if (!a)
            return MRFROMLONG(0);
        USHORT attr = 0;
        if (a->isCheckable() && a->isChecked())
            attr |= MIA_CHECKED;
        if (!a->isEnabled())
            attr |= MIA_DISABLED;
        return MRFROMSHORT(attr & SHORT1FROMMP(mp2));
    }
    }
    return DefWindowProc(w.handle, msg, mp1, mp2);
}

// ---- Accelerators ---------------------------------------------------------------------------

namespace {
int QtKeyOfVirtualKey(USHORT vk)
{
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_ESC: return Qt::Key_Escape;
    case VK_ENTER: return Qt::Key_Enter;
    case VK_NEWLINE: return Qt::Key_Return;
    case VK_TAB: return Qt::Key_Tab;
    case VK_SPACE: return Qt::Key_Space;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_HOME: return Qt::Key_Home;
    case VK_END: return Qt::Key_End;
    case VK_PAGEUP: return Qt::Key_PageUp;
    case VK_PAGEDOWN: return Qt::Key_PageDown;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_BACKSPACE: return Qt::Key_Backspace;
    }
    return 0;
}

bool Matches(const AccelEntry &e, int key, Qt::KeyboardModifiers mods)
{
    bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier,
         shift = mods & Qt::ShiftModifier;
    if (ctrl != ((e.flags & AF_CONTROL) != 0) || alt != ((e.flags & AF_ALT) != 0))
        return false;
    if (e.flags & AF_VIRTUALKEY) {
        if (shift != ((e.flags & AF_SHIFT) != 0))
            return false;
        int qtKey = QtKeyOfVirtualKey(e.key);
        return qtKey && qtKey == key;
    }
    if (e.flags & AF_CHAR) {
        int c = e.key;
        if (c >= 'a' && c <= 'z')
            return key == Qt::Key_A + (c - 'a');
        if (c >= 'A' && c <= 'Z')
            return key == Qt::Key_A + (c - 'A');
        if (c >= '0' && c <= '9')
            return key == Qt::Key_0 + (c - '0');
        return key == c;
    }
    return false;
}
} // namespace

bool QtWindows::HelpKey(QWidget *focus)
{
    if (QApplication::activeModalWidget())
        return false;
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QWidget *top = popup ? nullptr : (focus ? focus->window() : QApplication::activeWindow());
    HWND frameHandle = NULLHANDLE;
    USHORT item = 0;
    if (popup) {
        // The menu belongs to the frame whose menu bar it hangs from.
        for (QWidget *p = popup; p && !frameHandle; p = p->parentWidget())
            if (auto *bar = qobject_cast<QMenuBar *>(p))
                frameHandle = WindowOf(bar->window());
        if (QAction *a = popup->activeAction())
            item = ItemId(a);
    } else {
        frameHandle = WindowOf(top);
    }
    Window *frame = Find(frameHandle);
    if (!frame || frame->kind != Kind::Frame)
        return false;
    HWND instance = pm::HelpInstanceOfFrame(frameHandle);
    if (!instance)
        return false;
    USHORT panel = item ? pm::HelpPanelForItem(instance, item) : 0;
    if (!panel && !popup)
        if (const HelpTable *table = FindHelpTable(frame->resourceId);
            table && !table->entries.empty())
            panel = table->entries.front().extendedPanelId;
    if (!panel)
        return false;
    if (popup)
        popup->close();
    SendMsg(instance, HM_DISPLAY_HELP, MPFROMSHORT(panel), MPFROMSHORT(HM_RESOURCEID));
    return true;
}

bool QtWindows::TranslateAccelerator(
    QWidget *focus, int key, Qt::KeyboardModifiers mods, bool execute)
{
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    QWidget *top = focus ? focus->window() : QApplication::activeWindow();
    HWND frameHandle = WindowOf(top);
    Window *frame = Find(frameHandle);
    if (!frame || frame->kind != Kind::Frame || !frame->accel)
        return false;
    mods &= ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    for (const AccelEntry &e : frame->accel->entries) {
        if (!Matches(e, key, mods))
            continue;
        if (!execute)
            return true;
        // A command whose menu item is disabled is not sent.
        if (Window *menu = Find(frame->menu))
            if (QAction *a = FindAction(*menu, e.cmd); a && !a->isEnabled())
                return true;
        SendMsg(
            frameHandle, WM_COMMAND, MPFROMSHORT(e.cmd), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
        return true;
    }
    return false;
}

namespace {
class AccelFilter : public QObject {
public:
    explicit AccelFilter(QtWindows *ws) : ws_(ws) { }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!object->isWidgetType())
            return false;
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = static_cast<QWidget *>(object);
        if (key->key() == Qt::Key_F1 &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            if (event->type() == QEvent::ShortcutOverride)
                return false;
            if (ws_->HelpKey(widget))
                return true;
        }
        if (event->type() == QEvent::ShortcutOverride) {
            if (!ws_->TranslateAccelerator(widget, key->key(), key->modifiers(), false))
                return false;
            event->accept();
            return true;
        }
        return ws_->TranslateAccelerator(widget, key->key(), key->modifiers(), true);
    }

private:
    QtWindows *ws_;
};

} // namespace

std::unique_ptr<QObject> MakeAccelFilter(QtWindows *ws)
{
    auto filter = std::make_unique<AccelFilter>(ws);
    qApp->installEventFilter(filter.get());
    return filter;
}

} // namespace pmqt
