// The view factory of the button control class (WC_BUTTON): push buttons, check boxes and radio
// buttons, with a text ("~" a mnemonic) or a bitmap of the resources. Pressing, releasing and
// clicking become WM_BUTTON1DOWN, WM_BUTTON1UP and WM_BUTTON1CLICK; the class answers a click
// with WM_COMMAND (push buttons) or BN_CLICKED, and the BM_* messages.
#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/message_queue.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"

namespace pmqt {

namespace {

// Every kind but the two tested gives a QPushButton; MakeButton's cast for BS_DEFAULT relies on
// that for Kind::Button.
QAbstractButton *NewButton(Kind kind, QWidget *parent)
{
    if (kind == Kind::CheckBox)
        return new QCheckBox(parent);
    if (kind == Kind::Radio)
        return new QRadioButton(parent);
    return new QPushButton(parent);
}

// The lambdas hold the handle rather than the Window, so they keep no pointer to a record that may
// go. The button is also the context object, which ends the connections with it. Qt emits released
// before clicked, so WM_BUTTON1UP precedes WM_BUTTON1CLICK.
void ConnectButton(QAbstractButton *button, HWND hwnd)
{
    QObject::connect(button, &QAbstractButton::pressed, button,
        [hwnd] { Send(hwnd, WM_BUTTON1DOWN, nullptr, nullptr); });
    QObject::connect(button, &QAbstractButton::released, button,
        [hwnd] { Send(hwnd, WM_BUTTON1UP, nullptr, nullptr); });
    QObject::connect(button, &QAbstractButton::clicked, button,
        [hwnd] { Send(hwnd, WM_BUTTON1CLICK, nullptr, nullptr); });
}

QWidget *MakeButton(Window &w, QWidget *parent, const std::string &text, ULONG style)
{
    QAbstractButton *button = NewButton(w.kind, parent);
    // With BS_BITMAP the text names a resource. When that resource is not found, the button shows
    // the text itself.
    const BitmapResource *bitmap = (style & BS_BITMAP) ? FindBitmap(BitmapIdOf(text)) : nullptr;
    if (bitmap) {
        button->setIcon(QIcon(RenderBitmap(*bitmap, QSize(bitmap->width, bitmap->height))));
        button->setIconSize(QSize(bitmap->width, bitmap->height));
    } else {
        button->setText(MnemonicText(text));
    }
    // Tab can still reach such a button, but clicking it leaves the keyboard with the control that
    // had it.
    if (style & BS_NOPOINTERFOCUS)
        button->setFocusPolicy(Qt::TabFocus);
    if (w.kind == Kind::Button && (style & BS_DEFAULT))
        static_cast<QPushButton *>(button)->setDefault(true);
    // Qt makes radio buttons exclusive by default, so this has to be switched off for styles other
    // than BS_AUTORADIOBUTTON.
    if (w.kind == Kind::Radio)
        button->setAutoExclusive((style & BS_PRIMARYSTYLES) == BS_AUTORADIOBUTTON);
    if (w.kind == Kind::CheckBox && ((style & BS_PRIMARYSTYLES) == BS_CHECKBOX))
        button->setCheckable(true);
    ConnectButton(button, w.handle);
    return button;
}

// A button of style BS_BITMAP keeps the face it was made with; new text does not replace it.
void SetButtonText(Window &w, QWidget &view, const std::string &text)
{
    if (!(w.style & BS_BITMAP))
        static_cast<QAbstractButton &>(view).setText(MnemonicText(text));
}

void ButtonColors(Window &w, QWidget &view, const Colors &colors)
{
    ApplyControlPalette(view, colors, w.kind != Kind::Button);
}

// Answers the state before the change, 1 or 0. Setting the state this way does not emit clicked,
// so the owner gets no BN_CLICKED for a change the program made itself.
MRESULT SetCheck(QAbstractButton *button, bool checked)
{
    if (!button)
        return nullptr;
    bool was = button->isChecked();
    // Qt ignores setChecked on a button that is not checkable, such as a plain push button.
    if (!button->isCheckable())
        button->setCheckable(true);
    // Qt refuses to clear the checked button of an exclusive group; the platform does not.
    bool exclusive = button->autoExclusive();
    if (exclusive && !checked)
        button->setAutoExclusive(false);
    button->setChecked(checked);
    // Exclusivity is restored so that the next check clears the siblings again.
    if (exclusive)
        button->setAutoExclusive(true);
    return MRFROMSHORT(was ? 1 : 0);
}

// The style bit follows the request for every kind of button, while only a push button has a Qt
// default state to change.
MRESULT SetDefault(Window &w, QAbstractButton *button, bool isDefault)
{
    if (auto *push = qobject_cast<QPushButton *>(button))
        push->setDefault(isDefault);
    if (isDefault)
        w.style |= BS_DEFAULT;
    else
        w.style &= ~BS_DEFAULT;
    return MRFROMLONG(TRUE);
}

// The widget may be gone while the record remains, so the messages that use the button test it
// first.
MRESULT ButtonProc(Window &w, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    auto *button = static_cast<QAbstractButton *>(w.widget.data());
    switch (msg) {
    // A push button's command goes to its owner, or to the parent when it has none. Check boxes
    // and radio buttons report through Notify instead.
    case WM_BUTTON1CLICK:
        if (w.kind == Kind::Button)
            Send(w.owner ? w.owner : w.parent, WM_COMMAND, MPFROMSHORT(w.id),
                MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
        else
            Notify(w, BN_CLICKED);
        return nullptr;
    case BM_SETCHECK: return SetCheck(button, SHORT1FROMMP(mp1) != 0);
    case BM_QUERYCHECK: return MRFROMSHORT(button && button->isChecked() ? 1 : 0);
    // click() emits pressed, released and clicked, so a click by message runs through
    // ConnectButton's handlers like one by mouse.
    case BM_CLICK:
        if (button && button->isEnabled())
            button->click();
        return nullptr;
    case BM_SETDEFAULT: return SetDefault(w, button, SHORT1FROMMP(mp1) != 0);
    }
    return DefaultWindowProc(w.handle, msg, mp1, mp2);
}

} // namespace

const ViewKind kButtonView {MakeButton, ButtonProc, SetButtonText, ButtonColors};

} // namespace pmqt
