/*
 * Wraps native child windows in objects that keep their creation data, so a window can be
 * destroyed and made again from the same object. Create turns the stored fields and presentation
 * parameters into one window call and then attaches the window. The derived types mostly choose a
 * window class and default style, and their operations are messages sent to the control, so these
 * need a created window to act on.
 */
#include "platform/fw/controls.h"

#include "platform/pm.h"
#include "platform/pmcontrols.h"

TControl::TControl(HWND parent, ULONG classAtom, ULONG style, const std::string &text, LONG x,
    LONG y, LONG cx, LONG cy, ULONG id)
    : ParentWindow(parent), ClassAtom(classAtom), Style(style), Text(text), X(x), Y(y), CX(cx),
      CY(cy), Id(id)
{
}

// Derived parts are already gone when this runs, so messages sent during destruction can reach
// only TControl's own overrides.
TControl::~TControl() { Destroy(); }

void TControl::AddPresParam(ULONG id, LONG colorIndex)
{
    PresParams.push_back({id, colorIndex, {}});
}
void TControl::AddPresParam(ULONG id, const std::string &text)
{
    PresParams.push_back({id, 0, text});
}

bool TControl::Create()
{
    if (HWindow)
        return true;
    std::vector<PARAM> params;
    // A text entry passes a pointer to its characters, and an entry without text passes its colour
    // index. The pointers borrow from PresParams, and pres borrows from params, so both must stay
    // unchanged until WinCreateWindow returns.
    for (const Pres &p : PresParams)
        params.push_back({p.id, p.value, p.text.empty() ? nullptr : p.text.c_str()});
    PRESPARAMS pres {static_cast<ULONG>(params.size()), params.data()};
    HWindow = WinCreateWindow(ParentWindow, ClassAtom, Text.c_str(), Style | WS_VISIBLE, X, Y, CX,
        CY, ParentWindow, HWND_TOP, Id, nullptr, params.empty() ? nullptr : &pres);
    if (!HWindow)
        return false;
    // Attaching needs the finished handle, so it follows creation.
    Attach(HWindow);
    return true;
}

void TControl::Destroy()
{
    if (HWindow)
        WinDestroyWindow(HWindow);
    HWindow = NULLHANDLE;
}

// Forgets the handle when the control's own window goes, so that a later Destroy does not use a
// dead handle and Create can make a new window.
void TControl::WindowDestroyed(HWND hwnd)
{
    if (hwnd == HWindow)
        HWindow = NULLHANDLE;
}

MRESULT TControl::Send(ULONG msg, MPARAM mp1, MPARAM mp2) const
{
    return WinSendMsg(HWindow, msg, mp1, mp2);
}

void TControl::SetText(const std::string &text)
{
    // Stored even without a window, so the next Create uses the latest text. Text typed by the
    // user is not copied back here; QueryText reads it from the window.
    Text = text;
    if (HWindow)
        WinSetWindowText(HWindow, text.c_str());
}

std::string TControl::QueryText(LONG maxLength) const
{
    // At least one byte is allocated, even for a zero or negative maxLength. With 256 and the text
    // "abc", the call returns 3 and the buffer shrinks from 256 to 3, dropping the terminator and
    // padding.
    std::string buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 1), '\0');
    LONG n = WinQueryWindowText(HWindow, maxLength, buffer.data());
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}

void TControl::Enable(bool enable) const { WinEnableWindow(HWindow, enable); }

TStatic::TStatic(
    HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy, ULONG style, ULONG id)
    : TControl(parent, WC_STATIC, style, text, x, y, cx, cy, id)
{
}

TGroupBox::TGroupBox(
    HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy, ULONG id)
    : TControl(parent, WC_STATIC, SS_GROUPBOX, text, x, y, cx, cy, id)
{
}

TBitmapControl::TBitmapControl(
    HWND parent, ULONG bitmapId, LONG x, LONG y, LONG cx, LONG cy, ULONG style, ULONG id)
    // append, not "#" + ...: GCC 12 at -O3 reports a false overlap (-Wrestrict) for the latter.
    : TControl(parent, WC_STATIC, style, std::string("#").append(std::to_string(bitmapId)), x, y,
          cx, cy, id)
{
}

TEdit::TEdit(
    HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy, ULONG style, ULONG id)
    : TControl(parent, WC_ENTRYFIELD, style, text, x, y, cx, cy, id)
{
}

void TEdit::SetTextLimit(USHORT limit) const { Send(EM_SETTEXTLIMIT, MPFROMSHORT(limit)); }

TButton::TButton(
    HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy, ULONG style, ULONG id)
    : TControl(parent, WC_BUTTON, style, text, x, y, cx, cy, id)
{
}

TCheckBox::TCheckBox(
    HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy, ULONG style, ULONG id)
    : TControl(parent, WC_BUTTON, style, text, x, y, cx, cy, id)
{
}

bool TCheckBox::IsChecked() const { return SHORT1FROMMR(Send(BM_QUERYCHECK)) != 0; }
void TCheckBox::SetChecked(bool checked) const { Send(BM_SETCHECK, MPFROMSHORT(checked ? 1 : 0)); }

TRadioButton::TRadioButton(
    HWND parent, const std::string &text, LONG x, LONG y, LONG cx, LONG cy, ULONG style, ULONG id)
    : TCheckBox(parent, text, x, y, cx, cy, style, id)
{
}

TListBox::TListBox(HWND parent, LONG x, LONG y, LONG cx, LONG cy, ULONG style, ULONG id)
    : TControl(parent, WC_LISTBOX, style, "", x, y, cx, cy, id)
{
}

// The index comes back in the low 16 bits; the cast to SHORT restores negative codes, so 0xFFFF
// becomes -1.
SHORT TListBox::Add(const std::string &text) const
{
    return static_cast<SHORT>(SHORT1FROMMR(
        Send(LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text.c_str()))));
}
void TListBox::Select(SHORT index) const
{
    Send(LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMSHORT(TRUE));
}
SHORT TListBox::Selection() const
{
    return static_cast<SHORT>(
        SHORT1FROMMR(Send(LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)))));
}
SHORT TListBox::Count() const { return static_cast<SHORT>(SHORT1FROMMR(Send(LM_QUERYITEMCOUNT))); }
std::string TListBox::ItemText(SHORT index) const
{
    // Starts empty, so a message that writes nothing yields an empty string; the size passed along
    // limits the text to 255 characters and a terminator.
    char buffer[256] = "";
    Send(
        LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(index), sizeof buffer), MPFROMP(buffer));
    return buffer;
}
