/*
 * Builds a top-level frame window and keeps a tool bar, a client area and a status line arranged
 * inside it. Create makes the frame and then the client, with SetupWindow in between as the place
 * for a derived type to add the bars; LayoutFrame runs again as each piece appears and when the
 * frame changes size. Messages of frame and client both arrive in TFrameWindow::Dispatch, which
 * tells them apart by m.Window, while each bar has its own Dispatch. Hint texts live in the
 * frame's MenuHints map, and both menu selections and pressed tool-bar buttons end in ShowHint,
 * which writes to the status line.
 */
#include "platform/fw/frame.h"

#include <vector>

#include "platform/fw/application.h"
#include "platform/pm.h"
#include "platform/pmcontrols.h"

namespace {
constexpr PCSZ CLIENT_CLASS = "FwClient";
constexpr PCSZ TOOLBAR_CLASS = "FwToolBar";
constexpr PCSZ STATUS_CLASS = "FwStatusLine";
constexpr USHORT FID_TOOLBAR = 0x8020;
constexpr USHORT FID_STATUSLINE = 0x8021;

// Registered with whatever window system is installed now (registering again is harmless).
void RegisterFrameworkClasses()
{
    // The classes name FrameworkWindowProc directly, so windows made from them need no
    // subclassing; a CreationScope around WinCreateWindow tells that procedure which object they
    // belong to.
    WinRegisterClass(0, CLIENT_CLASS, FrameworkWindowProc, CS_SIZEREDRAW, 4);
    WinRegisterClass(0, TOOLBAR_CLASS, FrameworkWindowProc, CS_SIZEREDRAW, 4);
    WinRegisterClass(0, STATUS_CLASS, FrameworkWindowProc, CS_SIZEREDRAW, 4);
}

// A raised or sunken frame one pixel outside r: dark at top/left for sunken, light for raised.
void DrawBorder(HPS hps, const RECTL &r, bool sunken)
{
    LONG dark = CLR_DARKGRAY, light = CLR_WHITE;
    GpiSetLineType(hps, LINETYPE_SOLID);
    GpiSetColor(hps, sunken ? dark : light);
    // The right and top edges of a RECTL are exclusive, so the outermost pixels are xRight - 1 and
    // yTop - 1. The lines lie on the edge pixels of the rectangle passed in; a caller that wants
    // the border outside an area enlarges the rectangle first.
    POINTL p {r.xLeft, r.yBottom};
    GpiMove(hps, &p);
    p = {r.xLeft, r.yTop - 1};
    GpiLine(hps, &p);
    p = {r.xRight - 1, r.yTop - 1};
    GpiLine(hps, &p);
    GpiSetColor(hps, sunken ? light : dark);
    p = {r.xRight - 1, r.yBottom};
    GpiLine(hps, &p);
    p = {r.xLeft, r.yBottom};
    GpiLine(hps, &p);
}

// Repaints the whole bar, not just the update rectangle: background, raised edge, then a sunken
// border around each field. A field from x 10 to 110 is passed on as 9 to 111, so its vertical
// lines fall on pixels 9 and 110, just outside the field.
void PaintBar(HWND hwnd, LONG color, const std::vector<RECTL> &sunkenFields)
{
    RECTL update;
    HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
    if (!hps)
        return;
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    WinFillRect(hps, &all, color);
    DrawBorder(hps, all, false);
    for (const RECTL &f : sunkenFields)
        DrawBorder(hps, RECTL {f.xLeft - 1, f.yBottom - 1, f.xRight + 1, f.yTop + 1}, true);
    WinEndPaint(hps);
}
} // namespace

TFrameWindow::TFrameWindow(TWindowsObject *parent, const char *title) : TWindowsObject(parent)
{
    // A null title becomes an empty one, because constructing a std::string from a null pointer is
    // undefined.
    Attr.Title = title ? title : "";
}

// The bars go first, while the frame they are children of still exists. Messages caused by
// WinDestroyWindow here reach TFrameWindow's own virtual functions, since the derived part of the
// object is already gone; a derived WmDestroy is not called on this path.
TFrameWindow::~TFrameWindow()
{
    Bar.reset();
    Status.reset();
    if (HelpInstanceWindow)
        WinDestroyHelpInstance(HelpInstanceWindow);
    if (HWindow)
        WinDestroyWindow(HWindow);
}

bool TFrameWindow::Create()
{
    RegisterFrameworkClasses();
    ULONG flags = Attr.FrameFlags;
    HWND frame = WinCreateStdWindow(
        HWND_DESKTOP, 0, &flags, nullptr, Attr.Title.c_str(), 0, 0, Attr.ResourceId, nullptr);
    if (!frame)
        return false;
    // HWindow is set before Attach because Dispatch compares m.Window with it from the first
    // message on. The frame is subclassed only after WinCreateStdWindow has returned, so its
    // creation messages do not pass through this object.
    HWindow = frame;
    Attach(frame);
    if (Attr.WindowId)
        WinSetWindowUShort(frame, QWS_ID, static_cast<USHORT>(Attr.WindowId));
    // This comes after Attach, so the resulting size change can already reach Dispatch;
    // LayoutFrame copes with bars and client that do not exist yet.
    WinSetWindowPos(frame, HWND_TOP, Attr.X, Attr.Y, Attr.W, Attr.H, SWP_MOVE | SWP_SIZE);
    if (Attr.HelpEnabled) {
        HELPINIT init {
            sizeof(HELPINIT), Attr.HelpTableId, Attr.HelpTitle.c_str(), Attr.HelpLibrary.c_str()};
        HelpInstanceWindow = WinCreateHelpInstance(0, &init);
        if (HelpInstanceWindow)
            WinAssociateHelpInstance(HelpInstanceWindow, frame);
    }
    SetupWindow();
    if (!CreateClient()) {
        // The handle in the local variable is used because HWindow is cleared while the window is
        // being destroyed. The help instance, if one was made, stays until the destructor.
        WinDestroyWindow(frame);
        return false;
    }
    // CreateClient lays out as well, but it is virtual; this call also covers an override that
    // does not.
    LayoutFrame();
    return true;
}

void TFrameWindow::SetupWindow()
{
    WinShowWindow(HWindow, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, HWindow);
}

bool TFrameWindow::CanClose() { return true; }

bool TFrameWindow::CreateClient()
{
    RegisterFrameworkClasses();
    HWND client;
    {
        // HWindow already holds the frame here, so FrameworkWindowProc attaches the new window
        // without replacing it. ClientWindow is still null during creation, so the client's
        // creation messages do not yet count as client messages in Dispatch.
        CreationScope scope(this);
        // Created with no size; LayoutFrame below gives the client its real place.
        client = WinCreateWindow(HWindow, CLIENT_CLASS, "", WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0,
            0, HWindow, HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
    }
    if (!client)
        return false;
    ClientWindow = client;
    Attach(client);
    LayoutFrame();
    return true;
}

void TFrameWindow::InitMenuHints() { }
void TFrameWindow::KeysHelp() { }
void TFrameWindow::Paint(HPS, const RECTL &) { }
void TFrameWindow::WmDestroy(TMessage &) { }

// WinSendMsg returns only after WmClose has run, so the frame may already be destroyed when this
// returns.
void TFrameWindow::CloseWindow() { WinSendMsg(HWindow, WM_CLOSE, nullptr, nullptr); }

bool TFrameWindow::Dispatch(TMessage &m)
{
    switch (m.Msg) {
    case WM_CLOSE: WmClose(); return true;
    case WM_PAINT:
        if (m.Window != ClientWindow)
            return false;
        WmPaint(m);
        return true;
    case WM_SIZE:
        if (m.Window != HWindow)
            return false;
        // The replaced frame procedure handles the new size first, so that LayoutFrame has the
        // last word on where the client and bars go.
        DefaultProcessing(m);
        LayoutFrame();
        return true;
    case WM_MENUSELECT:
        ShowHint(SHORT1FROMMP(m.Param1));
        // The menu reads this result; in Presentation Manager, FALSE would keep a chosen item from
        // being posted as a command.
        m.Result = MRFROMLONG(TRUE);
        return true;
    case WM_MENUEND: ShowHint(DEFAULT_HINT); return true;
    case WM_DESTROY:
        if (m.Window != HWindow)
            return false;
        // The hook runs before the default processing and while HWindow is still valid;
        // WindowDestroyed clears it only after this message has been delivered.
        WmDestroy(m);
        DefaultProcessing(m);
        return true;
    case WM_COMMAND:
    case FW_QUERYCOMMAND: {
        // The frame's own commands; a query only answers that they are handled.
        const bool run = m.Msg == WM_COMMAND;
        switch (m.CommandId()) {
        case CM_EXIT:
            if (run)
                CloseWindow();
            return true;
        case CM_HELPCONTENTS:
            if (run)
                HelpContents();
            return true;
        case CM_HELPINDEX:
            if (run)
                HelpIndex();
            return true;
        case CM_HELPUSING:
            if (run)
                HelpForHelp();
            return true;
        case CM_KEYSHELP:
            if (run)
                KeysHelp();
            return true;
        }
        return false;
    }
    }
    return false;
}

MRESULT TFrameWindow::DefaultProcessing(TMessage &m)
{
    // The client's messages and what the frame's own procedure does not need (WM_COMMAND,
    // WM_CLOSE) go no further than the default window procedure.
    if (m.Window == ClientWindow || m.Msg == WM_COMMAND) {
        // For WM_COMMAND on the subclassed frame the result is null and the replaced procedure is
        // not called. Client messages, and commands to a window with no replaced procedure, go to
        // WinDefWindowProc.
        m.Result = m.Window == ClientWindow || !OldProc(m.Window)
            ? WinDefWindowProc(m.Window, m.Msg, m.Param1, m.Param2)
            : nullptr;
        return m.Result;
    }
    return TWindowsObject::DefaultProcessing(m);
}

void TFrameWindow::WindowDestroyed(HWND hwnd)
{
    if (hwnd == ClientWindow)
        ClientWindow = NULLHANDLE;
    // The client is a child of the frame and disappears with it, so both handles are cleared
    // together. LayoutFrame relies on a null HWindow to do nothing afterwards.
    if (hwnd == HWindow) {
        HWindow = NULLHANDLE;
        ClientWindow = NULLHANDLE;
    }
}

void TFrameWindow::WmClose()
{
    if (!CanClose())
        return;
    TApplication *app = TApplication::Current();
    // Decided before the window is destroyed, so that no member has to be read afterwards.
    bool isMain = app && app->MainWindow == this;
    if (HWindow)
        WinDestroyWindow(HWindow);
    // Only closing the application's main window ends the message loop. With a null window handle,
    // WM_QUIT goes to the queue of the calling thread.
    if (isMain)
        WinPostMsg(NULLHANDLE, WM_QUIT, nullptr, nullptr);
}

void TFrameWindow::WmPaint(TMessage &m)
{
    RECTL update;
    HPS hps = WinBeginPaint(m.Window, NULLHANDLE, &update);
    if (!hps)
        return;
    WinFillRect(hps, &update, Attr.ClientBackColor);
    // Paint runs between WinBeginPaint and WinEndPaint and borrows hps; an override must neither
    // end the paint nor keep the handle.
    Paint(hps, update);
    WinEndPaint(hps);
}

bool TFrameWindow::SetMenuItemChecked(USHORT id, bool checked)
{
    HWND menu = WinWindowFromID(HWindow, FID_MENU);
    // The second parameter pairs a mask with the new value: MIA_CHECKED with MIA_CHECKED sets the
    // bit, MIA_CHECKED with 0 clears it and leaves other attributes alone.
    return menu &&
        LONGFROMMR(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
            MPFROM2SHORT(MIA_CHECKED, checked ? MIA_CHECKED : 0)));
}

// The menu stores the opposite state, so enabling clears MIA_DISABLED and disabling sets it.
bool TFrameWindow::SetMenuItemEnabled(USHORT id, bool enabled)
{
    HWND menu = WinWindowFromID(HWindow, FID_MENU);
    bool found = menu &&
        LONGFROMMR(WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
            MPFROM2SHORT(MIA_DISABLED, enabled ? 0 : MIA_DISABLED)));
    // The button follows even when the menu has no such item; the return value speaks for the menu
    // alone.
    if (Bar)
        if (HWND button = Bar->Button(id))
            WinEnableWindow(button, enabled);
    return found;
}

bool TFrameWindow::IsMenuItemChecked(USHORT id) const
{
    HWND menu = WinWindowFromID(HWindow, FID_MENU);
    return menu &&
        (LONGFROMMR(
             WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_CHECKED))) &
            MIA_CHECKED);
}

bool TFrameWindow::IsMenuItemEnabled(USHORT id) const
{
    HWND menu = WinWindowFromID(HWindow, FID_MENU);
    // Without a menu the answer is false, not "enabled because no disabled bit was found".
    return menu &&
        !(LONGFROMMR(WinSendMsg(
              menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE), MPFROMSHORT(MIA_DISABLED))) &
            MIA_DISABLED);
}

TToolBar *TFrameWindow::CreateToolBar(LONG height, LONG color)
{
    // A second call returns the existing bar and ignores the height and color it was given.
    if (Bar)
        return Bar.get();
    auto bar = std::make_unique<TToolBar>(this, height, color);
    if (!bar->Create())
        return nullptr;
    // Stored only once its window exists, so a failed Create leaves Bar null and a later call can
    // try again.
    Bar = std::move(bar);
    LayoutFrame();
    return Bar.get();
}

TStatusLine *TFrameWindow::CreateStatusLine(LONG height, LONG color)
{
    if (Status)
        return Status.get();
    auto status = std::make_unique<TStatusLine>(this, height, color);
    if (!status->Create())
        return nullptr;
    // As with the tool bar, a failed attempt leaves Status null.
    Status = std::move(status);
    LayoutFrame();
    return Status.get();
}

void TFrameWindow::AddMenuHint(USHORT id, const std::string &text)
{
    MenuHints[id] = text;
    // Covers a button that exists before its hint; AddButton covers the opposite order.
    if (Bar)
        if (const HWND button = Bar->Button(id))
            pm::SetAccessibleName(button, text.c_str());
}

std::string TFrameWindow::MenuHint(USHORT id) const
{
    const auto it = MenuHints.find(id);
    return it == MenuHints.end() ? std::string() : it->second;
}

void TFrameWindow::AddMenuHintString(USHORT id, ULONG stringId)
{
    char buffer[256];
    WinLoadString(0, 0, stringId, sizeof buffer, buffer);
    AddMenuHint(id, buffer);
}

void TFrameWindow::ShowHint(USHORT id)
{
    // An id without a hint yields an empty string, which clears the previous hint from the field.
    if (Status)
        Status->SetFieldText(1, MenuHint(id));
}

bool TFrameWindow::DisplayHelp(USHORT panel)
{
    if (!HelpInstanceWindow)
        return false;
    // The help messages answer zero on success, hence the negation here and in the functions
    // below.
    return !WinSendMsg(
        HelpInstanceWindow, HM_DISPLAY_HELP, MPFROMSHORT(panel), MPFROMSHORT(HM_RESOURCEID));
}
bool TFrameWindow::HelpContents()
{
    return HelpInstanceWindow &&
        !WinSendMsg(HelpInstanceWindow, HM_HELP_CONTENTS, nullptr, nullptr);
}
bool TFrameWindow::HelpIndex()
{
    return HelpInstanceWindow && !WinSendMsg(HelpInstanceWindow, HM_HELP_INDEX, nullptr, nullptr);
}
bool TFrameWindow::HelpForHelp()
{
    // A null panel with HM_RESOURCEID asks the help manager for its own panel on using help.
    return HelpInstanceWindow &&
        !WinSendMsg(HelpInstanceWindow, HM_DISPLAY_HELP, nullptr, MPFROMSHORT(HM_RESOURCEID));
}

// Takes the bars off the interior and leaves the rest to the client. Coordinates grow upwards:
// with an interior from y 0 to 250, a tool bar of 30 and a status line of 20, the tool bar sits at
// 220, the status line at 0, and the client at 20 with a height of 200.
void TFrameWindow::LayoutFrame()
{
    if (!HWindow)
        return;
    RECTL r;
    if (!WinCalcFrameRect(HWindow, &r, TRUE))
        return;
    LONG width = r.xRight - r.xLeft;
    LONG top = r.yTop, bottom = r.yBottom;
    if (Bar && Bar->HWindow) {
        WinSetWindowPos(Bar->HWindow, HWND_TOP, r.xLeft, top - Bar->Height, width, Bar->Height,
            SWP_MOVE | SWP_SIZE);
        top -= Bar->Height;
    }
    if (Status && Status->HWindow) {
        WinSetWindowPos(
            Status->HWindow, HWND_TOP, r.xLeft, bottom, width, Status->Height, SWP_MOVE | SWP_SIZE);
        bottom += Status->Height;
    }
    // The bars may be laid out before there is a client. When they need more than the interior
    // offers, the client's height stops at 0 instead of turning negative.
    if (ClientWindow)
        WinSetWindowPos(ClientWindow, HWND_BOTTOM, r.xLeft, bottom, width,
            top > bottom ? top - bottom : 0, SWP_MOVE | SWP_SIZE);
}

// ---- Tool bar -------------------------------------------------------------------------------

TToolBar::TToolBar(TFrameWindow *frame, LONG height, LONG color)
    : TWindowsObject(frame), Height(height), Color(color), Owner(frame)
{
}

TToolBar::~TToolBar()
{
    // The base destructor only detaches windows, so the bar destroys its own here; the buttons are
    // its children and go with it.
    if (HWindow)
        WinDestroyWindow(HWindow);
}

bool TToolBar::Create()
{
    RegisterFrameworkClasses();
    {
        CreationScope scope(this);
        // FrameworkWindowProc already fills HWindow during creation; the assignment also resets it
        // to null if creation fails. The width stays 0 until LayoutFrame runs.
        HWindow = WinCreateWindow(Owner->Frame(), TOOLBAR_CLASS, "", WS_VISIBLE | WS_CLIPCHILDREN,
            0, 0, 0, Height, Owner->Frame(), HWND_TOP, FID_TOOLBAR, nullptr, nullptr);
    }
    if (!HWindow)
        return false;
    Attach(HWindow);
    return true;
}

HWND TToolBar::AddButton(LONG x, ULONG bitmapId, USHORT command)
{
    if (!HWindow)
        return NULLHANDLE;
    // append, not "#" + ...: GCC 12 at -O3 reports a false overlap (-Wrestrict) for the latter.
    const std::string text = std::string("#").append(std::to_string(bitmapId));
    // The frame is the owner, so it gets the button's WM_COMMAND, and the window id is the
    // command, which is how Button finds it again. Bitmap 12 gives the text "#12".
    HWND button = WinCreateWindow(HWindow, WC_BUTTON, text.c_str(),
        WS_VISIBLE | BS_PUSHBUTTON | BS_BITMAP | BS_NOPOINTERFOCUS, x, 3, 28, 24, Owner->Frame(),
        HWND_TOP, command, nullptr, nullptr);
    if (!button)
        return NULLHANDLE;
    // Subclasses the button so that Dispatch sees its mouse messages before the button's own
    // procedure does.
    Attach(button);
    // Its bitmap says nothing to a screen reader: the command's hint names it.
    if (const std::string hint = Owner->MenuHint(command); !hint.empty())
        pm::SetAccessibleName(button, hint.c_str());
    return button;
}

HWND TToolBar::Button(USHORT command) const
{
    return HWindow ? WinWindowFromID(HWindow, command) : NULLHANDLE;
}

bool TToolBar::Dispatch(TMessage &m)
{
    if (m.Window == HWindow) {
        if (m.Msg != WM_PAINT)
            return false;
        PaintBar(HWindow, Color, {});
        return true;
    }
    // One of the buttons: its hint while it is held down.
    if (m.Msg == WM_BUTTON1DOWN) {
        Owner->ShowHint(WinQueryWindowUShort(m.Window, QWS_ID));
    } else if (m.Msg == WM_BUTTON1UP) {
        Owner->ShowHint(TFrameWindow::DEFAULT_HINT);
    }
    // False even after showing a hint: the button's own procedure must still get the mouse
    // message, or it would never press or send its command.
    return false;
}

// ---- Status line ----------------------------------------------------------------------------

TStatusLine::TStatusLine(TFrameWindow *frame, LONG height, LONG color)
    : TWindowsObject(frame), Height(height), Color(color), Owner(frame)
{
}

bool TStatusLine::Create()
{
    RegisterFrameworkClasses();
    {
        CreationScope scope(this);
        HWindow = WinCreateWindow(Owner->Frame(), STATUS_CLASS, "", WS_VISIBLE | WS_CLIPCHILDREN, 0,
            0, 0, Height, Owner->Frame(), HWND_TOP, FID_STATUSLINE, nullptr, nullptr);
    }
    if (!HWindow)
        return false;
    Attach(HWindow);
    return true;
}

HWND TStatusLine::AddField(USHORT id, LONG x, LONG y, LONG cx, LONG cy, LONG textColor)
{
    if (!HWindow)
        return NULLHANDLE;
    // Worked out once: in a bar 400 wide, a field at x 10 gets 400 - 5 - 10 = 385 pixels and ends
    // at 395. LayoutFrame later resizes the bar but not its fields. If the bar has no width yet,
    // the frame's interior width stands in.
    if (cx == 0) {
        RECTL r;
        WinQueryWindowRect(HWindow, &r);
        if (r.xRight == 0) {
            RECTL interior;
            if (WinCalcFrameRect(Owner->Frame(), &interior, TRUE))
                r.xRight = interior.xRight - interior.xLeft;
        }
        cx = r.xRight - 5 - x;
    }
    // The field's background takes the bar's color, so only the sunken border sets it apart. The
    // count in pres must match the number of entries here.
    PARAM params[] = {
        {PP_FOREGROUNDCOLORINDEX, textColor, nullptr}, {PP_BACKGROUNDCOLORINDEX, Color, nullptr}};
    PRESPARAMS pres {2, params};
    HWND field =
        WinCreateWindow(HWindow, WC_STATIC, "", WS_VISIBLE | SS_TEXT | DT_VCENTER | DT_LEFT, x, y,
            cx, cy, HWindow, HWND_TOP, id, nullptr, &pres);
    return field;
}

void TStatusLine::SetFieldText(USHORT id, const std::string &text)
{
    // Text for an id with no field is dropped silently, so hints do no harm in a status line
    // without field 1.
    if (HWND field = Field(id))
        WinSetWindowText(field, text.c_str());
}

std::string TStatusLine::FieldText(USHORT id) const
{
    char buffer[512];
    WinQueryWindowText(Field(id), sizeof buffer, buffer);
    return buffer;
}

HWND TStatusLine::Field(USHORT id) const
{
    return HWindow ? WinWindowFromID(HWindow, id) : NULLHANDLE;
}

bool TStatusLine::Dispatch(TMessage &m)
{
    if (m.Msg != WM_PAINT || m.Window != HWindow)
        return false;
    std::vector<RECTL> fields;
    // Fields are not recorded anywhere; the bar's child windows are the list. A field at (10, 4)
    // of size 100 by 16 becomes the rectangle 10, 4, 110, 20, around which PaintBar draws the
    // border.
    for (HWND child = WinQueryWindow(HWindow, QW_TOP); child;
         child = WinQueryWindow(child, QW_NEXT)) {
        LONG x, y, cx, cy;
        if (WinQueryWindowPos(child, &x, &y, &cx, &cy))
            fields.push_back(RECTL {x, y, x + cx, y + cy});
    }
    PaintBar(HWindow, Color, fields);
    return true;
}
