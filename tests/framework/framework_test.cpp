// The object framework on the Qt window system, offscreen: dispatch tables, dialogs from
// templates run through the dialog hook, controls, presentation parameters, code page 850 at
// the boundary, and the seams.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/fw/application.h"
#include "platform/fw/controls.h"
#include "platform/fw/dialog.h"
#include "platform/fw/msgbox.h"
#include "platform/pm.h"
#include "platform/pmcontrols.h"
#include "platform/qt/testdriver.h"
#include "platform/qt/windows.h"
#include "platform/restypes.h"
#include "platform/scripted_backend.h"

using namespace pmqt::testing;

namespace {

// Shared record of what the handlers and hooks did, in call order. Tests compare the whole vector,
// so an extra, missing or reordered entry fails them.
std::vector<std::string> Log;

constexpr ResId kTestDialog = 9100;
constexpr USHORT kCheck = 100, kEntry = 101, kList = 102, kLabel = 103;
// These ids double as results: a dialog ended by one of these push buttons returns the button's id
// from Execute, while Escape and WM_CLOSE return DID_CANCEL.
constexpr USHORT kOk = 0x3024, kCancel = 0x3025, kHelp = 0x3010; // as in the program's dialogs

// The leading number of the font string is scaled by 4/3 on the way to the screen: 15 here is
// expected as size 20 in the template test, and 27 as 36 in the presentation parameter test.
const PresParam kLabelFont[] = {
    {PP_FONTNAMESIZE, 0, "15.Tms Rmn Italic"}, {PP_FOREGROUNDCOLORINDEX, CLR_BLUE, nullptr}};
// Positions and sizes are in dialog units, not pixels. The label is split into two literals
// because a hex escape takes every hex digit that follows; without the split the final "e" would
// become part of \xe1. In code page 850, \x94 is ö and \xe1 is ß.
const ControlTemplate kControls[] = {
    {WC_BUTTON, "f'", kCheck, 10, 40, 40, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_ENTRYFIELD, "", kEntry, 10, 25, 60, 8, ES_MARGIN | WS_TABSTOP},
    {WC_LISTBOX, "", kList, 80, 20, 50, 30, 0},
    {WC_STATIC,
        "Gr\x94\xe1"
        "e",
        kLabel, 10, 55, 60, 8, SS_TEXT, kLabelFont},
    {WC_BUTTON, "~OK", kOk, 10, 4, 30, 12, BS_PUSHBUTTON | BS_DEFAULT},
    {WC_BUTTON, "~Abbruch", kCancel, 45, 4, 30, 12, BS_PUSHBUTTON},
    {WC_BUTTON, "~Hilfe", kHelp, 80, 4, 30, 12, BS_PUSHBUTTON | BS_HELP},
};
// The title is split for the same reason as the label: "f" is a hex digit and would otherwise
// extend \x81, which is ü in code page 850.
const DialogTemplate kTemplate {kTestDialog,
    "Pr\x81"
    "fung",
    FS_DLGBORDER, FCF_TITLEBAR | FCF_SYSMENU, 0, 0, 150, 70, kControls};
// Constructing this object makes the template available under its id before any test runs. It must
// stay below kTemplate, since objects in one source file are initialised in the order they are
// written.
const DialogRegistration registerTemplate(kTemplate);

// A dialog with handlers for initialisation, OK (reads its controls, then the default
// processing) and Help (stays open); Cancel has no handler of its own.
class TTestDialog : public TDialog {
public:
    explicit TTestDialog(HWND owner) : TDialog(owner, kTestDialog) { }
    void WmInitDlg(TMessage &m)
    {
        // The default processing runs first, then the controls are filled. The "init" entry comes
        // last, so the expected logs also show that filling the list sends no WM_CONTROL to this
        // dialog.
        DefaultProcessing(m);
        // Five is the limit behind the expected "12345" and "abcde" in the tests below.
        SetItemTextLimit(kEntry, 5);
        // LIT_END appends, so "eins" gets index 0 and "zwei" index 1. The constant is negative,
        // hence the cast to USHORT before it is packed into the parameter.
        SendItemMsg(
            kList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP("eins"));
        SendItemMsg(
            kList, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP("zwei"));
        Log.push_back("init");
    }
    void CmOk(TMessage &m)
    {
        // The controls are read before DefaultProcessing, because that call is what ends the
        // dialog with kOk. A checked box and the text "abc" give "ok 1 abc"; an empty field leaves
        // a trailing blank, as in "ok 0 ".
        Log.push_back("ok " + std::to_string(IsItemChecked(kCheck)) + " " + ItemText(kEntry));
        DefaultProcessing(m);
    }
    // Takes no message and calls no default processing, so the dialog remains open after it.
    void CmHelp() { Log.push_back("help"); }
    void WmControl(TMessage &m)
    {
        // Records the control's id, then its notification code: "control 101 4" is EN_CHANGE from
        // the entry field, and "control 100 1" a click on the check box.
        Log.push_back(
            "control " + std::to_string(m.CommandId()) + " " + std::to_string(m.NotifyCode()));
    }

protected:
    bool Dispatch(TMessage &m) override;
};

// OnCommandMsg hands the message to the handler, which CmOk needs for DefaultProcessing; OnCommand
// is for handlers without a parameter. kCancel has no entry, so it falls through to TDialog.
const TDispatchEntry<TTestDialog> kDialogTable[] = {
    OnMessage<TTestDialog>(WM_INITDLG, &TTestDialog::WmInitDlg),
    OnCommandMsg<TTestDialog>(kOk, &TTestDialog::CmOk),
    OnCommand<TTestDialog>(kHelp, &TTestDialog::CmHelp),
    OnMessage<TTestDialog>(WM_CONTROL, &TTestDialog::WmControl),
};
bool TTestDialog::Dispatch(TMessage &m)
{
    // The own table is asked first. Only when no entry takes the message does the short-circuit
    // let the base class see it.
    return DispatchTable(this, kDialogTable, m) || TDialog::Dispatch(m);
}

// Fixture for all tests here: one Qt desktop for the suite, and for each test an empty Log and a
// scripted backend that records message boxes instead of showing them.
class FrameworkTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The static pointer creates the desktop once, even if this function is called again, and
        // it is never deleted, so it outlives every window the tests make.
        static pmqt::QtDesktop *desktop = new pmqt::QtDesktop;
        (void)desktop;
    }
    void SetUp() override { Log.clear(); }
    pm::ScriptedBackend boxes_;
    // Declared after boxes_ because it refers to it: members are built in this order and destroyed
    // in reverse, so the backend exists for as long as the scope does.
    pm::ScopedBackend scope_ {boxes_};
};

void Click(HWND dialog, USHORT id)
{
    // WinSendMsg is synchronous, so the handlers set off by the click have run and logged by the
    // time Click returns.
    WinSendMsg(WinWindowFromID(dialog, id), BM_CLICK, nullptr, nullptr);
}

// One run of the dialog: act plays the person once the dialog is up, code is what Execute must
// return, and log is the complete expected record, including "init".
struct DialogCase {
    const char *name;
    std::function<void(HWND)> act;
    ULONG code;
    std::vector<std::string> log;
};

TEST_F(FrameworkTest, ModalDialogEndsWithTheDismissCodeOfWhatThePersonDid)
{
    const DialogCase cases[] = {
        {"OK after typing and checking",
            [](HWND d) {
                // Setting the check mark and the text from code leaves no "control" entry in the
                // expected log, unlike the typed characters and the clicked check box in later
                // cases.
                WinSendDlgItemMsg(d, kCheck, BM_SETCHECK, MPFROMSHORT(1), nullptr);
                WinSetDlgItemText(d, kEntry, "abc");
                Click(d, kOk);
            },
            kOk, {"init", "ok 1 abc"}},
        {"Cancel", [](HWND d) { Click(d, kCancel); }, kCancel, {"init"}},
        {"Help stays open, then OK",
            [](HWND d) {
                Click(d, kHelp);
                // The window is asked directly, since the log alone would not show whether Help
                // had closed it.
                Log.push_back(WinIsWindowVisible(d) ? "still open" : "closed");
                Click(d, kOk);
            },
            kOk, {"init", "help", "still open", "ok 0 "}},
        {"Enter in the field presses the default button",
            [](HWND d) {
                TypeText(WinWindowFromID(d, kEntry), "1234567");
                // The key goes to the entry field, yet the dialog ends with kOk, because the OK
                // button carries BS_DEFAULT.
                PressKey(WinWindowFromID(d, kEntry), VK_NEWLINE, true, 0);
            },
            // One EN_CHANGE per accepted character; the two past the limit are refused.
            kOk,
            {"init", "control 101 4", "control 101 4", "control 101 4", "control 101 4",
                "control 101 4", "ok 0 12345"}},
        {"Escape", [](HWND d) { PressKey(d, VK_ESC, true, 0); }, DID_CANCEL, {"init"}},
        {"F1 asks the help button",
            [](HWND d) {
                // F1 also goes to the field and ends up at the button with BS_HELP. The dialog is
                // still open afterwards, so the case needs Cancel to finish with a code of its
                // own.
                PressKey(WinWindowFromID(d, kEntry), VK_F1, true, 0);
                Click(d, kCancel);
            },
            kCancel, {"init", "help"}},
        {"Closed from the system menu", [](HWND d) { WinSendMsg(d, WM_CLOSE, nullptr, nullptr); },
            DID_CANCEL, {"init"}},
        {"Nothing done", [](HWND) {}, DID_CANCEL, {"init"}},
        {"Check box clicked",
            [](HWND d) {
                Click(d, kCheck);
                Click(d, kOk);
            },
            kOk, {"init", "control 100 1", "ok 1 "}},
        {"List selection notifies",
            [](HWND d) {
                // Index 1 is the second item, "zwei". Unlike BM_SETCHECK, selecting an item by
                // message does notify the dialog, which gives "control 102 1".
                WinSendDlgItemMsg(d, kList, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
                char text[16] = "";
                // The result is narrowed to a signed SHORT so that a negative "no selection" value
                // would show up as such in the log.
                SHORT sel = static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(d, kList,
                    LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), nullptr)));
                // The first parameter packs two values: the item index in the low half and the
                // buffer size in the high half.
                WinSendDlgItemMsg(d, kList, LM_QUERYITEMTEXT,
                    MPFROM2SHORT(static_cast<USHORT>(sel), sizeof text), text);
                Log.push_back("selected " + std::to_string(sel) + " " + text);
                Click(d, kCancel);
            },
            kCancel, {"init", "control 102 1", "selected 1 zwei"}},
    };
    for (const DialogCase &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp clears Log only once per test, so each case has to start from an empty record
        // itself.
        Log.clear();
        // The hook must be in place before Execute, which runs it against the open dialog. Its
        // scope ends with the iteration, so no case inherits the act of another.
        pm::ScopedDialogHook hook(c.act);
        TTestDialog dialog(HWND_DESKTOP);
        // Execute returns even when the act does nothing: the "Nothing done" case expects
        // DID_CANCEL, so a forgotten click fails the comparison and does not hang the test.
        EXPECT_EQ(dialog.Execute(), c.code);
        EXPECT_EQ(Log, c.log);
        // The object outlives its window, and the handle must be cleared once the dialog has
        // ended.
        EXPECT_EQ(dialog.HWindow, NULLHANDLE);
    }
}

TEST_F(FrameworkTest, AMissingTemplateIsNoDialog)
{
    // No template is registered under 9199. Load reports that with false, and Execute returns
    // DID_ERROR without running a dialog.
    TDialog dialog(HWND_DESKTOP, 9199);
    EXPECT_FALSE(dialog.Load());
    EXPECT_EQ(dialog.Execute(), DID_ERROR);
}

TEST_F(FrameworkTest, TemplatesPlaceControlsInDialogUnitsAndShowCp850Texts)
{
    pm::ScopedDialogHook hook([](HWND d) {
        struct Row {
            USHORT id;
            LONG x, y, cx, cy;
        };
        // Expected pixels are units times 2 across and times 2.5 up, with halves rounded up. The
        // entry field at 10, 25 sized 60 by 8 becomes 20, 63, 120, 20, as 25 * 2.5 = 62.5 gives
        // 63.
        const Row rows[] = {
            {kCheck, 20, 100, 80, 25}, {kEntry, 20, 63, 120, 20}, {kOk, 20, 10, 60, 30}};
        for (const Row &r : rows) {
            SCOPED_TRACE(r.id);
            LONG x, y, cx, cy;
            // A failed ASSERT leaves only this hook function, not the test; Execute then carries
            // on as if the hook had finished.
            ASSERT_TRUE(WinQueryWindowPos(WinWindowFromID(d, r.id), &x, &y, &cx, &cy));
            EXPECT_EQ(
                (std::vector<LONG> {x, y, cx, cy}), (std::vector<LONG> {r.x, r.y, r.cx, r.cy}));
        }
        LONG x, y, cx, cy;
        WinQueryWindowPos(d, &x, &y, &cx, &cy);
        // The template's 150 by 70 units: 150 * 2 = 300 and 70 * 2.5 = 175.
        EXPECT_EQ(cx, 300);
        EXPECT_EQ(cy, 175);
        EXPECT_EQ(DisplayedText(d), "Prüfung");
        EXPECT_EQ(DisplayedText(WinWindowFromID(d, kLabel)), "Größe");
        // The tilde that marks the mnemonic in the template is turned into Qt's ampersand.
        EXPECT_EQ(DisplayedText(WinWindowFromID(d, kCancel)), "&Abbruch");
        EXPECT_EQ(DisplayedFont(WinWindowFromID(d, kLabel)), "DejaVu Serif 20 italic");
        char text[16];
        WinQueryWindowText(WinWindowFromID(d, kLabel), sizeof text, text);
        // The window API returns the code page 850 bytes of the template, while DisplayedText
        // above gives the same label as UTF-8.
        EXPECT_STREQ(text,
            "Gr\x94\xe1"
            "e");
    });
    TTestDialog dialog(HWND_DESKTOP);
    dialog.Execute();
}

TEST_F(FrameworkTest, EntryFieldsKeepTheirTextLimit)
{
    pm::ScopedDialogHook hook([](HWND d) {
        HWND entry = WinWindowFromID(d, kEntry);
        struct Case {
            const char *name;
            std::function<void()> act;
            const char *text;
        };
        const Case cases[] = {
            {"typed past the limit",
                [entry] {
                    // Emptied first so that the result holds only what is typed here: five
                    // characters are accepted and "67" is refused.
                    WinSetWindowText(entry, "");
                    TypeText(entry, "1234567");
                },
                "12345"},
            {"set past the limit", [entry] { WinSetWindowText(entry, "abcdefgh"); }, "abcde"},
            {"umlaut typed as CP850", [entry] { WinSetWindowText(entry, "\x84"); }, "\x84"},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            c.act();
            char text[32];
            WinQueryWindowText(entry, sizeof text, text);
            EXPECT_STREQ(text, c.text);
        }
        // Relies on the last case of the table having left \x84 in the field, so a case added
        // after it changes this expectation.
        EXPECT_EQ(DisplayedText(entry), "ä");
    });
    TTestDialog dialog(HWND_DESKTOP);
    dialog.Execute();
}

// A frame whose own table handles one command and one message; a derived type's table comes
// first and passes everything else on.
class TBaseFrame : public TFrameWindow {
public:
    using TFrameWindow::TFrameWindow;
    // Virtual, and the table stores a pointer to this member. Calling through that pointer still
    // picks the override, so a derived type replaces the handler without a table entry of its own.
    virtual void CmFirst() { Log.push_back("base first"); }
    void CmSecond() { Log.push_back("base second"); }
    void UmPing(TMessage &m)
    {
        Log.push_back("ping " + std::to_string(LONGFROMMP(m.Param1)));
        // What a handler puts in Result is what WinSendMsg returns to the sender, here 42.
        m.Result = MRFROMLONG(42);
    }

protected:
    bool Dispatch(TMessage &m) override;
};
const TDispatchEntry<TBaseFrame> kBaseTable[] = {
    OnCommand<TBaseFrame>(0x5001, &TBaseFrame::CmFirst),
    OnCommand<TBaseFrame>(0x5002, &TBaseFrame::CmSecond),
    OnMessage<TBaseFrame>(WM_USER + 1, &TBaseFrame::UmPing),
};
bool TBaseFrame::Dispatch(TMessage &m)
{
    return DispatchTable(this, kBaseTable, m) || TFrameWindow::Dispatch(m);
}

class TDerivedFrame : public TBaseFrame {
public:
    using TBaseFrame::TBaseFrame;
    void CmFirst() override { Log.push_back("derived first"); }
    void CmThird() { Log.push_back("derived third"); }

protected:
    bool Dispatch(TMessage &m) override;
};
const TDispatchEntry<TDerivedFrame> kDerivedTable[] = {
    OnCommand<TDerivedFrame>(0x5003, &TDerivedFrame::CmThird),
};
bool TDerivedFrame::Dispatch(TMessage &m)
{
    // The chain runs from the most derived table through kBaseTable to TFrameWindow, and stops at
    // the first one that handles the message.
    return DispatchTable(this, kDerivedTable, m) || TBaseFrame::Dispatch(m);
}

TEST_F(FrameworkTest, DispatchTablesRouteCommandsAndMessagesPerType)
{
    TDerivedFrame frame(nullptr, "Rahmen");
    frame.Attr.X = 10;
    frame.Attr.Y = 10;
    ASSERT_TRUE(frame.Create());
    struct Case {
        const char *name;
        ULONG msg;
        USHORT id;
        std::vector<std::string> log;
        ULONG result;
    };
    // The id column is the first message parameter: a command id for WM_COMMAND, but plain data
    // for WM_USER + 1, where 7 is logged as "ping 7". The unknown command must reach no handler
    // and return 0.
    const Case cases[] = {
        {"derived table", WM_COMMAND, 0x5003, {"derived third"}, 0},
        {"base table, virtual handler", WM_COMMAND, 0x5001, {"derived first"}, 0},
        {"base table", WM_COMMAND, 0x5002, {"base second"}, 0},
        {"message with result", WM_USER + 1, 7, {"ping 7"}, 42},
        {"unknown command", WM_COMMAND, 0x5009, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Log.clear();
        MRESULT r = WinSendMsg(frame.Frame(), c.msg, MPFROMSHORT(c.id), nullptr);
        EXPECT_EQ(Log, c.log);
        EXPECT_EQ(LONGFROMMR(r), c.result);
    }
    // The client's messages reach the same object.
    Log.clear();
    WinSendMsg(frame.Client(), WM_COMMAND, MPFROMSHORT(0x5002), nullptr);
    EXPECT_EQ(Log, (std::vector<std::string> {"base second"}));
}

// The query answers from the same tables and the frame's own commands, and runs no handler: the
// frame that CM_EXIT would close stays.
TEST_F(FrameworkTest, HandlesCommandAnswersFromTheTablesWithoutRunningAHandler)
{
    TDerivedFrame frame(nullptr, "Rahmen");
    ASSERT_TRUE(frame.Create());
    struct Case {
        const char *name;
        USHORT id;
        bool handled;
    };
    // The last row uses the number of a message entry as a command id. It must be answered with
    // false, so a table lookup has to compare the kind of entry as well as its number.
    const Case cases[] = {
        {"derived table", 0x5003, true},
        {"base table, virtual handler", 0x5001, true},
        {"base table", 0x5002, true},
        {"the frame's CM_EXIT", CM_EXIT, true},
        {"the frame's CM_HELPCONTENTS", CM_HELPCONTENTS, true},
        {"the frame's CM_HELPINDEX", CM_HELPINDEX, true},
        {"the frame's CM_HELPUSING", CM_HELPUSING, true},
        {"the frame's CM_KEYSHELP", CM_KEYSHELP, true},
        {"unknown command", 0x5009, false},
        {"the id of a message entry", static_cast<USHORT>(WM_USER + 1), false},
    };
    Log.clear();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(frame.HandlesCommand(c.id), c.handled);
    }
    EXPECT_EQ(Log, std::vector<std::string> {});
    EXPECT_TRUE(WinIsWindow(0, frame.Frame()));
}

// A push button type that sees its own click before its owner hears of it.
class TProbeButton : public TButton {
public:
    using TButton::TButton;

protected:
    bool Dispatch(TMessage &m) override
    {
        // Returning false marks a message as not handled here, so only the click is intercepted.
        if (m.Msg != WM_BUTTON1CLICK)
            return false;
        Log.push_back("button click");
        // The owner is notified inside this call, which is why "owner command" appears between the
        // two entries. Without the call the owner would not hear of the click.
        DefaultProcessing(m);
        Log.push_back("after default");
        return true;
    }
};

class TOwnerFrame : public TFrameWindow {
public:
    using TFrameWindow::TFrameWindow;

protected:
    bool Dispatch(TMessage &m) override
    {
        // 77 is the id given to the button in the test below. The button is a child of the client
        // window, yet its command arrives at the frame object.
        if (m.Msg == WM_COMMAND && m.CommandId() == 77) {
            Log.push_back("owner command");
            return true;
        }
        return TFrameWindow::Dispatch(m);
    }
};

TEST_F(FrameworkTest, AControlTypeReceivesItsOwnMessagesBeforeTheOwnerIsNotified)
{
    TOwnerFrame frame(nullptr, "Rahmen");
    ASSERT_TRUE(frame.Create());
    TProbeButton button(frame.Client(), "MinMax", 10, 10, 80, 30, BS_PUSHBUTTON, 77);
    ASSERT_TRUE(button.Create());
    WinSendMsg(button.HWindow, BM_CLICK, nullptr, nullptr);
    EXPECT_EQ(Log, (std::vector<std::string> {"button click", "owner command", "after default"}));
    // Destroy resets HWindow, so the handle is kept here to check that the window itself is gone.
    HWND hwnd = button.HWindow;
    button.Destroy();
    EXPECT_FALSE(WinIsWindow(0, hwnd));
    EXPECT_EQ(button.HWindow, NULLHANDLE);
}

TEST_F(FrameworkTest, PresentationParametersReachTheControl)
{
    TFrameWindow frame(nullptr, "Rahmen");
    ASSERT_TRUE(frame.Create());
    TStatic label(frame.Client(), "f(x) =", 40, 40, 60, 20);
    // The parameters are added before Create, so they are already stored when the control's window
    // is made.
    label.AddPresParam(PP_FOREGROUNDCOLORINDEX, CLR_GREEN);
    label.AddPresParam(PP_FONTNAMESIZE, "27.Tms Rmn");
    ASSERT_TRUE(label.Create());
    EXPECT_EQ(DisplayedFont(label.HWindow), "DejaVu Serif 36");
    EXPECT_EQ(DisplayedText(label.HWindow), "f(x) =");
    LONG x, y, cx, cy;
    WinQueryWindowPos(label.HWindow, &x, &y, &cx, &cy);
    // Controls created directly take pixels: the numbers come back unchanged, without the scaling
    // applied to dialog templates.
    EXPECT_EQ((std::vector<LONG> {x, y, cx, cy}), (std::vector<LONG> {40, 40, 60, 20}));
}

TEST_F(FrameworkTest, MessageBoxRoutineAddsMoveableAndTheMainClientAsOwner)
{
    // No application object exists yet in this test, so the box is owned by HWND_DESKTOP. The same
    // call after MainWindow is set and created must name that frame's client window.
    ProgramMessageBox("Text", "Titel", MB_OK | MB_ERROR);
    TApplication app("Test");
    auto *frame = new TFrameWindow(nullptr, "Rahmen");
    app.MainWindow = frame;
    ASSERT_TRUE(frame->Create());
    ProgramMessageBox("Text", "Titel", MB_OK | MB_ERROR);
    const std::vector<pm::MessageBoxRecord> expected {
        {HWND_DESKTOP, "Titel", "Text", MB_OK | MB_ERROR | MB_MOVEABLE},
        {frame->Client(), "Titel", "Text", MB_OK | MB_ERROR | MB_MOVEABLE}};
    // The comparison covers owner, title, text and style of both boxes in order. MB_MOVEABLE is in
    // neither call, so it must come from ProgramMessageBox.
    EXPECT_EQ(boxes_.boxes(), expected);
    app.Done();
}

TEST_F(FrameworkTest, FileDialogAndPointerSeams)
{
    // The hook stands in for the file dialog. It logs the incoming title and file name before
    // overwriting the name, so the test sees both directions of the structure.
    pm::FileDialogHook previous = pm::SetFileDialogHook([](HWND, FILEDLG &fd) {
        Log.push_back(std::string("file dialog ") + fd.pszTitle + " " + fd.szFullFile);
        std::strcpy(fd.szFullFile, "/daten/kurve.dat");
        fd.lReturn = DID_OK;
        return true;
    });
    FILEDLG fd {};
    fd.cbSize = sizeof fd;
    fd.fl = FDS_SAVEAS_DIALOG | FDS_CENTER;
    char title[] = "Daten auslagern";
    fd.pszTitle = title;
    std::strcpy(fd.szFullFile, "*.DAT");
    EXPECT_NE(WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd), NULLHANDLE);
    EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
    EXPECT_STREQ(fd.szFullFile, "/daten/kurve.dat");
    EXPECT_EQ(Log, (std::vector<std::string> {"file dialog Daten auslagern *.DAT"}));
    // The hook is global state, so the earlier one is put back for the tests that follow.
    pm::SetFileDialogHook(previous);

    int calls = 0;
    // Each query raises the count, so x is 2 after two queries only if the source is asked every
    // time and no position is kept.
    pm::PointerSource old = pm::SetPointerSource([&calls] { return POINTL {++calls, 5}; });
    POINTL p;
    WinQueryPointerPos(HWND_DESKTOP, &p);
    WinQueryPointerPos(HWND_DESKTOP, &p);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 5);
    // The source captures the local variable calls by reference and so must be removed before this
    // function returns.
    pm::SetPointerSource(old);
}

TEST_F(FrameworkTest, DialogUnits)
{
    struct Case {
        LONG units, x, y;
    };
    // X is units * 2 and Y is units * 2.5 with a half rounded up: 1 gives 3 from 2.5, and 153
    // gives 383 from 382.5. The negative row, -4 to -10, is exact and does not exercise rounding.
    const Case cases[] = {{0, 0, 0}, {1, 2, 3}, {144, 288, 360}, {153, 306, 383}, {-4, -8, -10}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(pm::DialogUnitsToPixelsX(c.units), c.x);
        EXPECT_EQ(pm::DialogUnitsToPixelsY(c.units), c.y);
    }
}

} // namespace

namespace {

TEST_F(FrameworkTest, MessageBoxesShowTheirStyleWithQtsGermanButtons)
{
    struct Case {
        const char *name;
        ULONG style;
        const char *shown;
    };
    // The shown text reads icon, caption, message, buttons and default button. With MB_DEFBUTTON2
    // the default moves from &Ja to &Nein; without it the first button is the default.
    const Case cases[] = {
        {"close confirmation", MB_YESNO | MB_WARNING | MB_MOVEABLE,
            "warning: Programm beenden | Wollen Sie | &Ja, &Nein | default &Ja"},
        {"error", MB_OK | MB_ERROR | MB_MOVEABLE,
            "critical: Programm beenden | Wollen Sie | OK | default OK"},
        {"graph information", MB_OKCANCEL | MB_INFORMATION,
            "information: Programm beenden | Wollen Sie | OK, Abbrechen | default OK"},
        {"question, second default", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
            "question: Programm beenden | Wollen Sie | &Ja, &Nein | default &Nein"},
        {"no icon", MB_OK, "none: Programm beenden | Wollen Sie | OK | default OK"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DescribeMessageBox("Programm beenden", "Wollen Sie", c.style), c.shown);
    }
    // Both strings go in as code page 850 and come out as UTF-8; \x8e is Ä.
    EXPECT_EQ(DescribeMessageBox("Gr\x94\xe1"
                                 "e",
                  "\x8e", MB_OK),
        "none: Größe | Ä | OK | default OK");
}

TEST_F(FrameworkTest, MessageBoxesDrawTheirCaptionAndMoveOnlyWhenMoveable)
{
    struct Case {
        const char *name;
        const char *caption;
        ULONG style;
        const char *shown;
    };
    // The second case has no MB_MOVEABLE and must be reported as fixed, so the flag alone decides
    // between the two endings.
    const Case cases[] = {
        {"close confirmation", "Programm beenden", MB_YESNO | MB_WARNING | MB_MOVEABLE,
            "Programm beenden, moveable"},
        {"full-screen hint", "Graf Information", MB_OKCANCEL | MB_INFORMATION,
            "Graf Information, fixed"},
        {"umlaut",
            "Gr\x94\xe1"
            "e",
            MB_OK | MB_MOVEABLE, "Größe, moveable"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MessageBoxCaption(c.caption, "Text", c.style), c.shown);
    }
}

TEST_F(FrameworkTest, MenusShowMnemonicsAcceleratorTextsAndAttributes)
{
    const MenuItem kSub[] = {
        {0x6001, "~Nullstellen\tCtrl+0", MIS_TEXT, 0},
        {0, nullptr, MIS_SEPARATOR, 0},
        {0x6002, "Fisch & Chips", MIS_TEXT, MIA_CHECKED},
        {0x6003, "~Gesperrt", MIS_TEXT, MIA_DISABLED},
    };
    static const MenuTemplate kSubMenu {0x6000, kSub};
    // The bar item and the submenu it points to share the id 0x6000, and the item's text and state
    // are queried by that id below.
    const MenuItem kBar[] = {{0x6000, "~Kurve", MIS_TEXT | MIS_SUBMENU, 0, &kSubMenu}};
    static const MenuTemplate kMenu {9300, kBar};
    static const MenuRegistration registerMenu(kMenu);
    TFrameWindow frame(nullptr, "Rahmen");
    // The menu is requested by flag and resource id before Create, which looks for the template
    // registered as 9300.
    frame.Attr.FrameFlags |= FCF_MENU;
    frame.Attr.ResourceId = 9300;
    ASSERT_TRUE(frame.Create());
    struct Case {
        USHORT id;
        const char *text;
        bool checked, enabled;
    };
    // A tilde becomes Qt's mnemonic mark, while a literal ampersand is doubled so that Qt shows it
    // and does not take it as a mnemonic. The accelerator text after the tab stays as written.
    const Case cases[] = {{0x6000, "&Kurve", false, true},
        {0x6001, "&Nullstellen\tCtrl+0", false, true}, {0x6002, "Fisch && Chips", true, true},
        {0x6003, "&Gesperrt", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MenuItemText(frame.Frame(), c.id), c.text);
        EXPECT_EQ(frame.IsMenuItemChecked(c.id), c.checked);
        EXPECT_EQ(frame.IsMenuItemEnabled(c.id), c.enabled);
    }
    // A disabled item is found, as the checks above show, but choosing it must be refused.
    EXPECT_FALSE(ChooseMenuItem(frame.Frame(), 0x6003));
}

} // namespace

namespace {

TEST_F(FrameworkTest, RadioButtonsOfAGroupAreExclusiveAndCanBeCleared)
{
    TFrameWindow frame(nullptr, "Rahmen");
    ASSERT_TRUE(frame.Create());
    // Both buttons are children of the same client window, and that is what makes them one group
    // here; nothing else in the test links them.
    TRadioButton a(frame.Client(), "~A", 10, 60, 60, 20, BS_AUTORADIOBUTTON, 1);
    TRadioButton b(frame.Client(), "~B", 10, 30, 60, 20, BS_AUTORADIOBUTTON, 2);
    ASSERT_TRUE(a.Create());
    ASSERT_TRUE(b.Create());
    struct Step {
        const char *name;
        std::function<void()> act;
        bool a, b;
    };
    // The steps build on each other and must stay in order: clicking b has to clear the a set just
    // before. The last step clears b without setting a, so a group may end with no button checked.
    const Step steps[] = {
        {"start", [] {}, false, false},
        {"a set", [&] { a.SetChecked(true); }, true, false},
        {"b clicked", [&] { b.Send(BM_CLICK); }, false, true},
        {"b cleared", [&] { b.SetChecked(false); }, false, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(a.IsChecked(), s.a);
        EXPECT_EQ(b.IsChecked(), s.b);
    }
}

} // namespace
