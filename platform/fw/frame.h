// Frame-window objects: a top-level frame with title bar, menu, accelerator table, icon and
// help, a client area, and optionally a tool bar of bitmap buttons and a status line with menu
// hints.
//
// The properties (Attr) are set before Create. Create calls, in this order: the frame
// (WinCreateStdWindow), the help instance when help is enabled (WinCreateHelpInstance,
// WinAssociateHelpInstance), SetupWindow, CreateClient. A derived type overrides the hooks and
// calls the base version where it wants the framework's part.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/fw/window.h"

class TToolBar;
class TStatusLine;

struct TFrameAttributes {
    std::string Title; // CP850; also the task-list entry
    // The standard frame: sizeable, minimise and maximise buttons, task list.
    ULONG FrameFlags =
        FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_TASKLIST;
    // Frame position (lower left, screen coordinates) and size in pixels.
    LONG X = 0, Y = 0, W = 400, H = 300;
    ULONG ResourceId = 0; // menu, accelerator table and icon (as FrameFlags ask for them)
    ULONG WindowId = 0;   // the frame's window id (WinQueryWindowUShort with QWS_ID)
    LONG ClientBackColor = CLR_WHITE; // filled over the client at the start of every paint
    bool HelpEnabled = false;
    ULONG HelpTableId = 1;
    std::string HelpTitle;   // CP850
    std::string HelpLibrary; // file name of the help library
};

class TFrameWindow : public TWindowsObject {
public:
    TFrameWindow(TWindowsObject *parent, const char *title);
    ~TFrameWindow() override;

    TFrameAttributes Attr;

    HWND Frame() const { return HWindow; }
    HWND Client() const { return ClientWindow; }
    HWND HelpInstance() const { return HelpInstanceWindow; }

    // ---- Hooks, in the framework's slot order ----------------------------------------------

    // Set-up after the frame exists: shows the frame at its position and size and activates it.
    virtual void SetupWindow();
    // Creates the window: frame, help instance, SetupWindow, CreateClient. False when the frame
    // or the client cannot be made (the frame is then destroyed again).
    virtual bool Create();
    // Asked when the frame receives WM_CLOSE; true lets it close. The default allows it.
    virtual bool CanClose();
    // Creates the client window: the area between tool bar and status line, filled with
    // Attr.ClientBackColor. False when it cannot be made.
    virtual bool CreateClient();
    // Registers the menu hints (AddMenuHint); called by the application before the message loop.
    virtual void InitMenuHints();
    // Command CM_KEYSHELP; the default does nothing.
    virtual void KeysHelp();
    // WM_PAINT of the client, after the framework has filled the update rectangle.
    virtual void Paint(HPS hps, const RECTL &update);
    // WM_DESTROY of the frame; the default does nothing (the framework then finishes it).
    virtual void WmDestroy(TMessage &m);

    // ---- Services ----------------------------------------------------------------------------

    // Sends WM_CLOSE to the frame (what CM_EXIT does).
    void CloseWindow();

    // Sets or clears an attribute of a menu item, searching submenus. Enabling or disabling also
    // enables or disables the tool-bar button with that id. False when the item is not found.
    bool SetMenuItemChecked(USHORT id, bool checked);
    bool SetMenuItemEnabled(USHORT id, bool enabled);
    bool IsMenuItemChecked(USHORT id) const;
    bool IsMenuItemEnabled(USHORT id) const;

    // Tool bar and status line: created once, in SetupWindow (before CreateClient); owned by the
    // frame object. The client is laid out between them.
    TToolBar *CreateToolBar(LONG height, LONG color);
    TStatusLine *CreateStatusLine(LONG height, LONG color);
    TToolBar *ToolBar() const { return Bar.get(); }
    TStatusLine *StatusLine() const { return Status.get(); }

    // Menu hints: the text shown in field 1 of the status line while the item (or a tool-bar
    // button with that command id) is highlighted. Id 0xFFFF is the default hint, shown when the
    // menu closes or the button is released. A tool-bar button's hint is also its accessible
    // name (pm::SetAccessibleName), whether the button or the hint comes first.
    static constexpr USHORT DEFAULT_HINT = 0xFFFF;
    void AddMenuHint(USHORT id, const std::string &text);
    void AddMenuHintString(USHORT id, ULONG stringId); // the text from the string table
    // The hint registered for id; empty when there is none.
    std::string MenuHint(USHORT id) const;
    // Shows the hint of id (empty text when none is registered) in field 1.
    void ShowHint(USHORT id);

    // Help through the frame's help instance; false when there is none or it reports an error.
    bool DisplayHelp(USHORT panel);
    bool HelpContents();
    bool HelpIndex();
    bool HelpForHelp();

    // Places tool bar, client and status line in the frame's interior.
    void LayoutFrame();

protected:
    bool Dispatch(TMessage &m) override;
    MRESULT DefaultProcessing(TMessage &m) override;
    void WindowDestroyed(HWND hwnd) override;

    HWND ClientWindow = NULLHANDLE;
    HWND HelpInstanceWindow = NULLHANDLE;
    std::unique_ptr<TToolBar> Bar;
    std::unique_ptr<TStatusLine> Status;
    std::map<USHORT, std::string> MenuHints;

private:
    void WmClose();
    void WmPaint(TMessage &m);
};

// A bar of bitmap push buttons along the top of the frame's interior.
class TToolBar : public TWindowsObject {
public:
    TToolBar(TFrameWindow *frame, LONG height, LONG color);
    ~TToolBar() override;
    LONG Height;
    LONG Color;
    // A button of 28 by 24 pixels, 3 pixels above the lower edge at x: WC_BUTTON, BS_PUSHBUTTON,
    // BS_BITMAP and BS_NOPOINTERFOCUS, text "#" + bitmapId, window id = command. Pressing it
    // sends WM_COMMAND(command, CMDSRC_PUSHBUTTON) to the frame; while it is held down the
    // frame's status line shows the command's hint.
    HWND AddButton(LONG x, ULONG bitmapId, USHORT command);
    HWND Button(USHORT command) const;

protected:
    bool Dispatch(TMessage &m) override;
    friend class TFrameWindow;
    bool Create();
    TFrameWindow *Owner;
};

// A bar along the bottom of the frame's interior with text fields; field 1 shows menu hints.
class TStatusLine : public TWindowsObject {
public:
    TStatusLine(TFrameWindow *frame, LONG height, LONG color);
    LONG Height;
    LONG Color;
    // A sunken text field at (x, y) in the bar; cx 0 reaches to 5 pixels before the right edge.
    HWND AddField(USHORT id, LONG x, LONG y, LONG cx, LONG cy, LONG textColor);
    void SetFieldText(USHORT id, const std::string &text);
    std::string FieldText(USHORT id) const;
    HWND Field(USHORT id) const;

protected:
    bool Dispatch(TMessage &m) override;
    friend class TFrameWindow;
    bool Create();
    TFrameWindow *Owner;
};

// Help through the application's main window (dialogs use it for their "~Hilfe" buttons).
bool DisplayHelpPanel(USHORT panel);
