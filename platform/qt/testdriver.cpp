/*
 * Drives the program's windows from within the process: it finds widgets and menu actions from
 * window handles and item ids, feeds them synthetic mouse, key and focus events, and reads back
 * the text, fonts and positions they hold. Menu calls go from the frame's record to its menu and
 * then to the QAction; the others go from the handle straight to the widget. Events are sent
 * synchronously, so their handlers have run when a call returns; only QueueKey posts its events,
 * and those wait until the event loop runs, for instance in Settle. A lookup that finds nothing
 * ends in false, zero, an empty string or no event.
 */
#include "platform/qt/testdriver.h"
#include "platform/qt/testdriver_qt.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/pm.h"
#include "platform/qt/decoration.h"
#include "platform/qt/keys.h"
#include "platform/qt/menus.h"
#include "platform/qt/messagebox.h"
#include "platform/qt/views.h"
#include "platform/qt/window_table.h"
#include "platform/qt/windows.h"

// Qt's own entry for a key's shortcut override and shortcuts, as its test library uses it.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject *o, ulong timestamp, int k,
    Qt::KeyboardModifiers mods, const QString &text = QString(), bool autorep = false,
    ushort count = 1);

namespace pmqt::testing {

namespace {
const FrameRecord *FrameRecordOf(HWND frame)
{
    Window *f = FindWindow(frame);
    return f ? FrameOf(*f) : nullptr;
}

// Null when the frame, its menu window or the item is not found, so callers need only the one
// check.
QAction *ActionOf(HWND frame, USHORT id)
{
    const FrameRecord *f = FrameRecordOf(frame);
    Window *menu = f ? FindWindow(f->menu) : nullptr;
    return menu ? FindMenuAction(*menu, id) : nullptr;
}

// Letters of either case give the same Qt key, because Qt has one code per letter key: 'c' and 'C'
// both become Key_A + 2, which is Key_C. Case survives only in the event's text, which the callers
// set themselves.
int QtKey(USHORT key, bool virtualKey)
{
    if (virtualKey)
        return QtKeyOfVirtualKey(key);
    if (key >= 'a' && key <= 'z')
        return Qt::Key_A + (key - 'a');
    if (key >= 'A' && key <= 'Z')
        return Qt::Key_A + (key - 'A');
    // Qt's codes for printable ASCII equal the characters, so '5' (0x35) is already Qt::Key_5.
    return key;
}

// Aims at the middle of the widget, (20, 10) in one of 40 by 20 pixels.
void MouseEvent(HWND hwnd, QEvent::Type type)
{
    QWidget *w = WidgetOf(hwnd);
    if (!w)
        return;
    QPointF local(w->width() / 2.0, w->height() / 2.0);
    // The last button argument is the state after the event: the left button is down after a press
    // and no longer after a release, as Qt reports real clicks.
    QMouseEvent event(type, local, w->mapToGlobal(local), Qt::LeftButton,
        type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
} // namespace

// Refuses a disabled item and one that opens a submenu, neither of which a user could choose.
// Handlers connected directly to the action run before this returns.
bool ChooseMenuItem(HWND frame, USHORT id)
{
    QAction *a = ActionOf(frame, id);
    if (!a || !a->isEnabled() || a->menu())
        return false;
    a->trigger();
    return true;
}

namespace {
QMenuBar *BarOf(HWND frame)
{
    const FrameRecord *f = FrameRecordOf(frame);
    return f ? f->menuBar : nullptr;
}
} // namespace

bool HighlightMenuItem(HWND frame, USHORT id)
{
    QAction *a = ActionOf(frame, id);
    if (!a)
        return false;
    // A title of the bar is highlighted with the keyboard: the bar has it then.
    if (QMenuBar *bar = BarOf(frame); bar && bar->actions().contains(a)) {
        QFocusEvent in(QEvent::FocusIn, Qt::MenuBarFocusReason);
        QApplication::sendEvent(bar, &in);
    }
    // Emits the action's hovered signal without choosing it or opening its menu.
    a->hover();
    return true;
}

// Like the pointer moving across a title while the bar lacks the keyboard: unlike
// HighlightMenuItem it sends no focus event, and it accepts only actions that sit directly on the
// bar.
bool PassOverMenuBar(HWND frame, USHORT id)
{
    QAction *a = ActionOf(frame, id);
    QMenuBar *bar = BarOf(frame);
    if (!a || !bar || !bar->actions().contains(a))
        return false;
    a->hover();
    return true;
}

// The counterpart of the focus event HighlightMenuItem sends. Only the event is delivered; the
// application's real focus widget does not change.
bool LeaveMenuBar(HWND frame)
{
    QMenuBar *bar = BarOf(frame);
    if (!bar)
        return false;
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(bar, &out);
    return true;
}

bool OpenAndCloseMenu(HWND frame, USHORT submenuId)
{
    QAction *a = ActionOf(frame, submenuId);
    if (!a || !a->menu())
        return false;
    // popup() returns at once, where exec() would wait for a choice, so the menu can be hidden
    // right after; its aboutToShow and aboutToHide signals are both emitted.
    a->menu()->popup(QPoint(0, 0));
    a->menu()->hide();
    return true;
}

// True means that the keys were delivered, not that the menu made use of them.
bool PressKeyInMenu(HWND frame, USHORT submenuId, USHORT itemId, USHORT key, bool virtualKey)
{
    QAction *sub = ActionOf(frame, submenuId);
    QAction *item = ActionOf(frame, itemId);
    if (!sub || !sub->menu() || !item)
        return false;
    QMenu *menu = sub->menu();
    menu->popup(QPoint(0, 0));
    // The menu applies keys such as Return to its active action, so the item has to be made active
    // before the press.
    menu->setActiveAction(item);
    int qtKey = QtKey(key, virtualKey);
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(menu, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(menu, &release);
    menu->hide();
    return true;
}

Qt::KeyboardModifiers QtModifiers(unsigned modifiers)
{
    Qt::KeyboardModifiers mods;
    if (modifiers & KEY_CTRL)
        mods |= Qt::ControlModifier;
    if (modifiers & KEY_ALT)
        mods |= Qt::AltModifier;
    if (modifiers & KEY_SHIFT)
        mods |= Qt::ShiftModifier;
    return mods;
}

void PressKey(HWND target, USHORT key, bool virtualKey, unsigned modifiers)
{
    QWidget *w = WidgetOf(target);
    // An open popup takes the key only when no target is named, as it would take real typing. A
    // named target without a widget falls through to the focus widget.
    if (!w && !target)
        w = QApplication::activePopupWidget();
    if (!w)
        w = QApplication::focusWidget();
    if (!w)
        return;
    const Qt::KeyboardModifiers mods = QtModifiers(modifiers);
    int qtKey = QtKey(key, virtualKey);
    QString text;
    // With Ctrl or Alt held the key carries no text, so an edit field does not insert the letter.
    // Shift does not alter the character: the caller passes 'A' itself.
    if (!virtualKey && !(modifiers & (KEY_CTRL | KEY_ALT)))
        text = QString(QChar(key));
    bool shortcut = false;
    if (mods & Qt::AltModifier) {
        // Alt+letter may be a mnemonic: Qt's shortcuts are tried as for a real key, after the
        // override event. The modifiers Qt keeps from it are cleared again.
        shortcut = qt_sendShortcutOverrideEvent(w, 0, qtKey, mods, text);
        qt_sendShortcutOverrideEvent(w, 0, 0, Qt::NoModifier);
    } else {
        // Here the widget sees the override event but no shortcut is tried, so the press below is
        // always sent.
        QKeyEvent override(QEvent::ShortcutOverride, qtKey, mods, text);
        QApplication::sendEvent(w, &override);
    }
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    // A shortcut that took the key has used it up; sending the press as well would act on it
    // twice.
    if (!shortcut)
        QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(w, &release);
}

// Each byte stands for one character, and null text types nothing. With a null target the receiver
// is looked up again for each character, so a focus change midway redirects the rest.
void TypeText(HWND target, const char *text)
{
    // Without the cast a signed char would be sign-extended: the byte 0xE4 would arrive as 0xFFE4
    // instead of the character U+00E4.
    for (const char *p = text; p && *p; ++p)
        PressKey(target, static_cast<unsigned char>(*p), false, 0);
}

// The text comes back as it was set, including any '&' that marks a mnemonic. A widget of none of
// the kinds tried gives its window title.
std::string DisplayedText(HWND hwnd)
{
    QWidget *w = WidgetOf(hwnd);
    if (!w)
        return {};
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text().toStdString();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text().toStdString();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text().toStdString();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title().toStdString();
    return w->windowTitle().toStdString();
}

std::string DisplayedFont(HWND hwnd)
{
    QWidget *w = WidgetOf(hwnd);
    if (!w)
        return {};
    QFont f = w->font();
    // pixelSize() is -1 for a font whose size was set in points.
    std::string out = f.family().toStdString() + " " + std::to_string(f.pixelSize());
    if (f.italic())
        out += " italic";
    if (f.bold())
        out += " bold";
    return out;
}

// Builds the box without showing it and puts it on one line, such as "warning: Title | Text | Yes,
// No | default Yes". Without a default button the line ends after "default ".
std::string DescribeMessageBox(const char *caption, const char *text, ULONG style)
{
    QMessageBox box;
    std::vector<BoxChoice> choices = SetUpMessageBox(box, caption, text, style);
    const char *icon = "none";
    switch (box.icon()) {
    case QMessageBox::Question: icon = "question"; break;
    case QMessageBox::Warning: icon = "warning"; break;
    case QMessageBox::Information: icon = "information"; break;
    case QMessageBox::Critical: icon = "critical"; break;
    default: break;
    }
    std::string out = std::string(icon) + ": " + box.windowTitle().toStdString() + " | " +
        box.text().toStdString() + " |";
    for (size_t i = 0; i < choices.size(); ++i)
        out += (i ? ", " : " ") + box.button(choices[i].button)->text().toStdString();
    out += " | default ";
    if (box.defaultButton())
        out += box.defaultButton()->text().toStdString();
    return out;
}

std::string MessageBoxCaption(const char *caption, const char *text, ULONG style)
{
    QMessageBox box;
    SetUpMessageBox(box, caption, text, style);
    // No meta object of its own: found by name, checked by type.
    auto *bar = dynamic_cast<CaptionBar *>(box.findChild<QWidget *>(QStringLiteral("captionBar")));
    // The caption bar counts only when the box is also frameless; otherwise the answer is "none".
    if (!bar || !(box.windowFlags() & Qt::FramelessWindowHint))
        return "none";
    return box.windowTitle().toStdString() + (bar->Moveable() ? ", moveable" : ", fixed");
}

std::string MenuItemText(HWND frame, USHORT id)
{
    QAction *a = ActionOf(frame, id);
    return a ? a->text().toStdString() : std::string();
}

void MouseDown(HWND hwnd) { MouseEvent(hwnd, QEvent::MouseButtonPress); }
void MouseUp(HWND hwnd) { MouseEvent(hwnd, QEvent::MouseButtonRelease); }

void QueueKey(HWND target, USHORT key)
{
    QWidget *w = WidgetOf(target);
    if (!w)
        w = QApplication::focusWidget();
    if (!w)
        return;
    const int qtKey = QtKey(key, false);
    const QString text = QString(QChar(key));
    // Qt takes ownership of posted events, so they must be made with new, and drops them if the
    // widget is destroyed first. No ShortcutOverride goes ahead of them, unlike in PressKey.
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier, text));
    QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, qtKey, Qt::NoModifier, text));
}

// Zero when no popup is open or the active one is not a menu; the handle plays no part.
USHORT OpenSubmenu(HWND)
{
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu ? MenuItemId(menu->menuAction()) : 0;
}

void CloseMenus()
{
    // The active popup is the one opened last, so nested menus close from the innermost outwards.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

bool ClickTitleButton(HWND frame, TitleButtonKind button)
{
    Window *w = FindWindow(frame);
    const FrameRecord *record = w ? FrameOf(*w) : nullptr;
    const TitleButton which = button == TitleButtonKind::Minimize ? TitleButton::Minimize
        : button == TitleButtonKind::Maximize                     ? TitleButton::Maximize
                                                                  : TitleButton::Close;
    // An empty rectangle means there is nothing to click, and the call then returns false.
    const QRect r = w ? TitleButtonRect(*w, which) : QRect();
    if (!record || !record->titleBar || r.isEmpty())
        return false;
    QWidget *bar = record->titleBar;
    const QPointF at = r.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &release);
    return true;
}

namespace {
QWidget *IconOf(HWND frame)
{
    Window *w = FindWindow(frame);
    const FrameRecord *record = w ? FrameOf(*w) : nullptr;
    return record ? record->icon.data() : nullptr;
}
} // namespace

std::string IconTitle(HWND frame)
{
    QWidget *icon = IconOf(frame);
    return icon ? icon->windowTitle().toStdString() : std::string();
}

bool IconPosition(HWND frame, LONG &x, LONG &y)
{
    QWidget *icon = IconOf(frame);
    if (!icon)
        return false;
    const QRect g = icon->geometry();
    x = g.x();
    // Platform coordinates count upwards from the bottom of the screen to the icon's lower edge:
    // on a screen 1080 high, an icon 64 high at y 1000 gives 1080 - 1000 - 64 = 16.
    y = ScreenPixels().height() - g.y() - g.height();
    return true;
}

bool DoubleClickIcon(HWND frame)
{
    QWidget *icon = IconOf(frame);
    if (!icon)
        return false;
    const QPointF at(icon->width() / 2.0, icon->height() / 2.0);
    // Only the double-click event itself is sent, without the press and release that come before
    // it in real use.
    QMouseEvent event(QEvent::MouseButtonDblClick, at, icon->mapToGlobal(at), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(icon, &event);
    return true;
}

bool PressEnterOnIcon(HWND frame)
{
    QWidget *icon = IconOf(frame);
    if (!icon)
        return false;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(icon, &press);
    return true;
}

// A window covered by others still counts; one that is hidden, or whose parent is, does not.
bool IsOnScreen(HWND hwnd)
{
    QWidget *w = WidgetOf(hwnd);
    return w && w->isVisible();
}

void Settle() { QApplication::processEvents(); }

} // namespace pmqt::testing
