// The accelerator table of the active frame, translated before the focused control sees the
// key, and the application event filter that takes F1, F10 and the accelerators.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/qt/keys.h"
#include "platform/qt/menus.h"
#include "platform/qt/message_queue.h"
#include "platform/qt/window_table.h"
#include "platform/qt/windows.h"

namespace pmqt {

// Gives the Qt key code for a platform virtual key, or 0 when the table has none. Callers must
// take 0 as "no such key". VirtualKeyOf inverts the mapping by searching it, so an entry added
// here also changes what WM_CHAR reports.
int QtKeyOfVirtualKey(USHORT vk)
{
    // Both numberings run through the function keys in order, so the offset carries over: VK_F1 +
    // 4 becomes Qt::Key_F5.
    if (vk >= VK_F1 && vk <= VK_F12)
        return Qt::Key_F1 + (vk - VK_F1);
    switch (vk) {
    case VK_ALT: return Qt::Key_Alt;
    case VK_CTRL: return Qt::Key_Control;
    case VK_SHIFT: return Qt::Key_Shift;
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

namespace {

// Ctrl and Alt must agree in both directions: an entry without AF_ALT is refused while Alt is
// down, just as one with it is refused while Alt is up.
bool Matches(const AccelEntry &e, int key, Qt::KeyboardModifiers mods)
{
    bool ctrl = mods & Qt::ControlModifier, alt = mods & Qt::AltModifier,
         shift = mods & Qt::ShiftModifier;
    if (ctrl != ((e.flags & AF_CONTROL) != 0) || alt != ((e.flags & AF_ALT) != 0))
        return false;
    // Shift counts for virtual-key entries only. A character entry ignores it, so 'a' and 'A' both
    // match the A key, shifted or not.
    if (e.flags & AF_VIRTUALKEY) {
        if (shift != ((e.flags & AF_SHIFT) != 0))
            return false;
        int qtKey = QtKeyOfVirtualKey(e.key);
        // The test for 0 keeps an unmapped virtual key from matching an event whose own key code
        // is 0.
        return qtKey && qtKey == key;
    }
    if (e.flags & AF_CHAR) {
        int c = e.key;
        // Qt numbers letter keys by the capital, so 'c' is compared as Qt::Key_A + 2.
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

class KeyFilter : public QObject {
public:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!object->isWidgetType())
            return false;
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = static_cast<QWidget *>(object);
        // Plain F1 is left unclaimed in the override pass and acted on at the key press, so help
        // is asked for once. When HelpKey declines, the key can still be an accelerator below. F10
        // follows the same pattern.
        if (key->key() == Qt::Key_F1 &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            if (event->type() == QEvent::ShortcutOverride)
                return false;
            if (HelpKey(widget))
                return true;
        }
        if (key->key() == Qt::Key_F10 &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            if (event->type() == QEvent::ShortcutOverride)
                return false;
            if (ToggleMenuBarKeyboard(widget))
                return true;
        }
        // Accepting the override makes Qt deliver the key as an ordinary key press instead of
        // using it as a shortcut. This pass only asks whether an entry matches; the command goes
        // out on the press that follows.
        if (event->type() == QEvent::ShortcutOverride) {
            if (!TranslateAccelerator(widget, key->key(), key->modifiers(), false))
                return false;
            event->accept();
            return true;
        }
        return TranslateAccelerator(widget, key->key(), key->modifiers(), true);
    }
};

} // namespace

// True means the key is used up, which includes a match whose command is disabled. The first
// matching entry decides and later ones are not looked at.
bool TranslateAccelerator(QWidget *focus, int key, Qt::KeyboardModifiers mods, bool execute)
{
    // While a popup or modal dialog is open, keys belong to it and the frame's table is not
    // consulted.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget())
        return false;
    QWidget *top = focus ? focus->window() : QApplication::activeWindow();
    HWND frameHandle = WindowOf(top);
    Window *frame = FindWindow(frameHandle);
    const FrameRecord *record = frame && frame->kind == Kind::Frame ? FrameOf(*frame) : nullptr;
    if (!record || !record->accel)
        return false;
    mods &= ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    for (const AccelEntry &e : record->accel->entries) {
        if (!Matches(e, key, mods))
            continue;
        // The query answers before the menu is checked, so a disabled command's key is claimed in
        // both passes and does not reach the focused control as typing.
        if (!execute)
            return true;
        // A command whose menu item is disabled is not sent.
        if (Window *menu = FindWindow(record->menu))
            if (QAction *a = FindMenuAction(*menu, e.cmd); a && !a->isEnabled())
                return true;
        // A command without a menu item is sent as well. The loop ends here, so neither the record
        // nor the entry is read after the handler has run.
        Send(frameHandle, WM_COMMAND, MPFROMSHORT(e.cmd), MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
        return true;
    }
    return false;
}

// The caller owns the filter; destroying it also removes it from the application. The application
// object must exist before this call.
std::unique_ptr<QObject> InstallKeyFilter()
{
    auto filter = std::make_unique<KeyFilter>();
    qApp->installEventFilter(filter.get());
    return filter;
}

} // namespace pmqt
