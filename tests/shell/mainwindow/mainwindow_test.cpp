// The main window on Qt's offscreen platform: start-up order, command routing from the menu,
// the accelerators and the tool bar, check marks and enabling, status-line hints, the close
// confirmation and the start-up error box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp850.h"
#include "platform/help.h"
#include "platform/pm.h"
#include "platform/qt/testdriver.h"
#include "platform/qt/windows.h"
#include "platform/restypes.h"
#include "platform/scripted_backend.h"
#include "plot/curves.h"
#include "plot/errorbox.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "shell/application.h"
#include "shell/graphwindow.h"
#include "shell/mainwindow.h"
#include "shell/panel.h"

using namespace pmqt::testing;

namespace {

// Shared record of what a test reached: the probe handlers and the dialog hooks append to it in
// the order of the calls. Start clears it, and tests clear it again right before the action they
// measure, so that comparing the whole vector proves both which handler ran and that nothing else
// did.
std::vector<std::string> Log;

// A main window whose handlers only record that they were reached.
class TProbeWindow : public TMainWindow {
public:
    using TMainWindow::TMainWindow;
    // The overrides do not call the base class, so choosing a command opens no dialog, changes no
    // mode and writes no file. A loop can therefore fire one command after another at the same
    // window without the first changing the state the next one meets.
    void CmAbout() override { Log.push_back("CmAbout"); }
    void CmDraw() override { Log.push_back("CmDraw"); }
    void CmZeros() override { Log.push_back("CmZeros"); }
    void CmExtrema() override { Log.push_back("CmExtrema"); }
    void CmInflection() override { Log.push_back("CmInflection"); }
    void CmErrorList() override { Log.push_back("CmErrorList"); }
    void ExportData() override { Log.push_back("ExportData"); }
    void CmSettings() override { Log.push_back("CmSettings"); }
    void CmModeFunction() override { Log.push_back("CmModeFunction"); }
    void CmModeParam() override { Log.push_back("CmModeParam"); }
    void CmOutputFullScreen() override { Log.push_back("CmOutputFullScreen"); }
    void CmOutputWindow() override { Log.push_back("CmOutputWindow"); }
    void CmKeepFunction() override { Log.push_back("CmKeepFunction"); }
    void CmKeptList() override { Log.push_back("CmKeptList"); }
    void CmIntersections() override { Log.push_back("CmIntersections"); }
    void CmIntegral() override { Log.push_back("CmIntegral"); }
    void CmOpen() override { Log.push_back("CmOpen"); }
    void CmSave() override { Log.push_back("CmSave"); }
    void CmSaveAs() override { Log.push_back("CmSaveAs"); }
    void UmMinMax(TMessage &) override { Log.push_back("UmMinMax"); }
    void UmGraphClosed(TMessage &) override { Log.push_back("UmGraphClosed"); }
    void KeysHelp() override { Log.push_back("KeysHelp"); }
    // Returning false refuses the close, so the window survives and the tables below can go on
    // after their exit row. There is no probe for the exit command itself: a "CanClose" entry
    // shows that the command got as far as the closing question.
    bool CanClose() override
    {
        Log.push_back("CanClose");
        return false;
    }
};

// The program's application, optionally with the probe window in place of the main window.
class TTestApplication : public TPlotApplication {
public:
    explicit TTestApplication(bool probe) : TPlotApplication(PROGRAM_TITLE), Probe(probe) { }
    // Replaces the window between its construction and its creation: Start calls this before
    // Create, so at this point MainWindow is an object that has not been created on the screen by
    // the test.
    void InitMainWindow() override
    {
        TPlotApplication::InitMainWindow();
        if (!Probe)
            return;
        // The attributes are copied before the delete because they live inside the old window.
        // Handing them to the probe gives it the same title, size, menu resource and help
        // settings, so menu and accelerator tests exercise the program's real resources.
        TFrameAttributes attr = MainWindow->Attr;
        delete MainWindow;
        MainWindow = new TProbeWindow(nullptr, PROGRAM_TITLE);
        MainWindow->Attr = attr;
    }
    // Chooses the window class for this application object. It must be set by the constructor,
    // since InitMainWindow reads it.
    bool Probe;
};

// Texts read back from the program are in code page 850, while the expected literals here are
// UTF-8. Without the conversion a hint such as "Übersicht Hotkeys" would differ in its first
// letter, though the window shows the right text.
std::string Utf8(const std::string &cp850) { return pm::Cp850ToUtf8(cp850); }

// The next message of the queue; "WM_QUIT" when the loop would end.
std::string NextQueued()
{
    // WinGetMsg waits when the queue is empty. Posting a private marker first makes sure there is
    // something to fetch, so asking whether a quit is pending cannot hang the test.
    WinPostMsg(NULLHANDLE, WM_USER + 77, nullptr, nullptr);
    QMSG msg;
    // WinGetMsg returns false just for WM_QUIT. That message was queued ahead of the marker, which
    // is why the marker still has to be fetched before returning.
    if (!WinGetMsg(0, &msg, NULLHANDLE, 0, 0)) {
        // Drain the marker behind it.
        WinGetMsg(0, &msg, NULLHANDLE, 0, 0);
        return "WM_QUIT";
    }
    return msg.msg == WM_USER + 77 ? "marker" : "other";
}

// Fixture for the window tests. A test calls Start, acts on the window through Window(), Frame()
// and the test driver, then compares Log, Status() and the recorded message boxes; TearDown takes
// the application down and empties the queue. Tests that need Run itself, or a failing start,
// build the application themselves instead of calling Start.
class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One desktop serves the whole process. The function-local static is built at the first
        // call, so the second suite, CloseTest, which inherits this function, gets the same
        // desktop instead of a second one. It is deliberately held by pointer and not deleted, so
        // no destructor runs at program exit.
        static pmqt::QtDesktop *desktop = new pmqt::QtDesktop;
        (void)desktop;
    }

    // Starts the application as Run does up to the message loop; the about box is answered by
    // a hook that records what the user sees at that moment.
    void Start(bool probe)
    {
        // Cleared before the application exists, so that the entry for the about box is the first
        // one a test can find after Start.
        Log.clear();
        app_ = std::make_unique<TTestApplication>(probe);
        // The hook lives until the end of Start, so it answers a dialog that comes up during the
        // steps below and none that a test opens later. A test that expects further dialogs has to
        // install its own hook.
        pm::ScopedDialogHook hook([this](HWND dialog) {
            Log.push_back("dialog " + std::to_string(WinQueryWindowUShort(dialog, QWS_ID)));
            // The dialog runs in the middle of the start-up, so the window and its parts may not
            // exist yet. The chain of && stops at the first missing part and records false instead
            // of dereferencing null.
            TMainWindow *w = Window();
            aboutOverVisibleFrame_ = w && WinIsWindowVisible(w->Frame()) && w->Client() &&
                CurrentInputPanel() && CurrentInputPanel()->HasControls();
            // "?" stands for a missing status line, which keeps that case apart from a status line
            // that is there with an empty field.
            statusAtAbout_ = w && w->StatusLine() ? w->StatusLine()->FieldText(STATUS_FIELD) : "?";
            WinSendMsg(WinWindowFromID(dialog, IDB_OK), BM_CLICK, nullptr, nullptr);
        });
        // The order is part of what is tested: the hints are registered last, after the about box
        // has gone, so the status field has no default text to show while the box is up.
        app_->InitMainWindow();
        // A failing ASSERT leaves Start only, not the test that called it; the test body then goes
        // on with a window that was not created.
        ASSERT_TRUE(app_->MainWindow->Create());
        app_->MainWindow->InitMenuHints();
    }
    void TearDown() override
    {
        // The guard covers a test that builds its own local application and leaves app_ empty.
        // Done may run a second time here, because one test already calls it in its body, so it
        // has to cope with being repeated.
        if (app_)
            app_->Done();
        app_.reset();
        // Whatever was posted for the loop is not for the next test.
        while (NextQueued() != "marker") { }
    }

    TMainWindow *Window() const
    {
        // The cast is unchecked. It holds because the probe derives from TMainWindow and the
        // program's own main window is one. The result is null without an application, but Frame
        // and Status dereference it at once, so they may be used only after a start.
        return app_ ? static_cast<TMainWindow *>(app_->MainWindow) : nullptr;
    }
    HWND Frame() const { return Window()->Frame(); }
    std::string Status() const { return Utf8(Window()->StatusLine()->FieldText(STATUS_FIELD)); }

    // Declaration order matters: scope_ takes a reference to boxes_, so boxes_ must be built
    // first. Members are destroyed in reverse, so an application still held by app_ would go
    // before the backend that answers its message boxes.
    pm::ScriptedBackend boxes_;
    pm::ScopedBackend scope_ {boxes_};
    std::unique_ptr<TTestApplication> app_;
    // This flag and statusAtAbout_ are filled in by the hook in Start, because what they describe
    // can be seen only while the about box is open. By the time Start returns that moment is over.
    bool aboutOverVisibleFrame_ = false;
    std::string statusAtAbout_;
};

// Text the status field falls back to once a menu has closed or a button has been released.
// Directly after the start the field is empty instead, so an expected "" and this text are two
// different states.
const char *const kDefaultHint = "Plotan v1.0 Gamma - von den Plotan-Entwicklern";

TEST_F(MainWindowTest, StartUpShowsTheAboutBoxOnceOverTheFinishedWindowWithAnEmptyStatusField)
{
    Start(false);
    // Comparing the whole vector covers "once": a second about box would add a second entry and
    // fail, as would a dialog with another id.
    EXPECT_EQ(Log, (std::vector<std::string> {"dialog 200"}));
    EXPECT_TRUE(aboutOverVisibleFrame_);
    EXPECT_EQ(statusAtAbout_, "");
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(CurrentPanel, StandardPanel);
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(MainWindowTest, RunGoesFromTheAboutBoxToTheMessageLoopAndEndsAtQuit)
{
    Log.clear();
    app_ = std::make_unique<TTestApplication>(false);
    // Start stops short of the message loop, so this test needs its own hook that outlives Run.
    // The quit message is posted rather than sent: it waits in the queue until Run gets to its
    // loop, which then ends at the first fetch. Without it Run would not return.
    pm::ScopedDialogHook hook([](HWND dialog) {
        Log.push_back("dialog " + std::to_string(WinQueryWindowUShort(dialog, QWS_ID)));
        WinSendMsg(WinWindowFromID(dialog, IDB_OK), BM_CLICK, nullptr, nullptr);
        // The message loop ends at once.
        WinPostMsg(NULLHANDLE, WM_QUIT, nullptr, nullptr);
    });
    app_->Run();
    EXPECT_EQ(Log, (std::vector<std::string> {"dialog 200"}));
    EXPECT_EQ(app_->Status, 0);
    // The window object is still there after Run has returned, so its hint table can be asked from
    // outside the loop.
    ASSERT_NE(Window(), nullptr);
    // The hints are registered after the about box: the default one is known now.
    Window()->ShowHint(TFrameWindow::DEFAULT_HINT);
    EXPECT_EQ(Status(), kDefaultHint);
}

TEST_F(MainWindowTest, FramePropertiesAndDefaults)
{
    Start(false);
    TFrameAttributes &a = Window()->Attr;
    EXPECT_EQ(a.Title, "ny Plotan - Plotan");
    EXPECT_EQ(a.FrameFlags, 0xC917u);
    EXPECT_EQ(a.W, 600);
    EXPECT_EQ(a.H, 500);
    // The window is centred on the desktop. On a screen of 1024 by 768, for example, X is (1024 -
    // 600) / 2 = 212 and Y is (768 - 500) / 2 = 134. Taking the size from the system keeps the
    // test independent of the offscreen screen's dimensions.
    EXPECT_EQ(a.X, (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - 600) / 2);
    EXPECT_EQ(a.Y, (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - 500) / 2);
    EXPECT_EQ(a.ResourceId, 1u);
    EXPECT_TRUE(a.HelpEnabled);
    EXPECT_EQ(Utf8(a.HelpTitle), "Hilfe zu Plotan");
    EXPECT_EQ(a.HelpLibrary, "Plotan.HLP");
    EXPECT_EQ(a.ClientBackColor, CLR_BLACK);
    EXPECT_EQ(Window()->OutputTarget, OUTPUT_FULLSCREEN);
    EXPECT_EQ(Window()->GraphWindow, nullptr);
    EXPECT_EQ(DerivFlags, 0);
    EXPECT_EQ(ExportSeparator, ';');
    EXPECT_EQ(ExportCount, 1000);
    EXPECT_EQ(PlotMessageOwner, Window()->Client()); // the plot engine's error boxes
    LONG x, y, cx, cy;
    // Asks the real window, not the attributes: this shows that the requested size survived
    // Create.
    ASSERT_TRUE(WinQueryWindowPos(Frame(), &x, &y, &cx, &cy));
    EXPECT_EQ(cx, 600);
    EXPECT_EQ(cy, 500);
}

TEST_F(MainWindowTest, ToolBarHasNineBitmapButtonsAtTheirOffsets)
{
    Start(false);
    TToolBar *bar = Window()->ToolBar();
    ASSERT_NE(bar, nullptr);
    struct Row {
        USHORT command;
        LONG x;
        const char *text;
    };
    // With buttons 28 wide, the offsets form groups. Inside a pair the gap is 3 (80 + 28 + 3 =
    // 111, 146 + 28 + 3 = 177), between groups it is 7 (10 + 28 + 7 = 45, 111 + 28 + 7 = 146). The
    // help button stands apart at 550 and ends at 578, inside the window's width of 600.
    const Row rows[] = {{CM_EXIT, 10, "#704"}, {CM_DRAW, 45, "#705"}, {CM_MODEFUNCTION, 80, "#708"},
        {CM_MODEPARAM, 111, "#707"}, {CM_OUTPUTWINDOW, 146, "#710"},
        {CM_OUTPUTFULLSCREEN, 177, "#711"}, {CM_SETTINGS, 212, "#706"}, {CM_EXPORT, 247, "#709"},
        {CM_HELPCONTENTS, 550, "#712"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.text);
        HWND button = bar->Button(row.command);
        ASSERT_NE(button, NULLHANDLE);
        LONG x, y, cx, cy;
        WinQueryWindowPos(button, &x, &y, &cx, &cy);
        EXPECT_EQ(x, row.x);
        EXPECT_EQ(y, 3);
        EXPECT_EQ(cx, 28);
        EXPECT_EQ(cy, 24);
        // A bitmap button carries its resource number as window text, "#704" for instance, so the
        // text tells which picture belongs to which command.
        char text[16];
        WinQueryWindowText(button, sizeof text, text);
        EXPECT_STREQ(text, row.text);
    }
    // Tool bar along the top of the frame's interior, status line along its bottom, the client
    // between them.
    RECTL inside;
    // With TRUE the call turns the frame's rectangle into that of its interior, the area left
    // after border, title bar and menu. The three children are then checked against it, so the
    // test needs no assumption about how thick those parts are.
    ASSERT_TRUE(WinCalcFrameRect(Frame(), &inside, TRUE));
    LONG x, y, cx, cy;
    WinQueryWindowPos(bar->HWindow, &x, &y, &cx, &cy);
    // Presentation Manager counts y upwards from the bottom left corner. The bar hangs from the
    // top, so its upper edge y + cy is compared with yTop; the status line further down is
    // compared by y with yBottom.
    EXPECT_EQ((std::vector<LONG> {x, y + cy, cx, cy}),
        (std::vector<LONG> {inside.xLeft, inside.yTop, inside.xRight - inside.xLeft, 30}));
    WinQueryWindowPos(Window()->StatusLine()->HWindow, &x, &y, &cx, &cy);
    EXPECT_EQ((std::vector<LONG> {x, y, cx, cy}),
        (std::vector<LONG> {inside.xLeft, inside.yBottom, inside.xRight - inside.xLeft, 30}));
    // Saved here because the next query overwrites cx, and the field's right edge is measured
    // against the status line's width.
    const LONG statusWidth = cx;
    WinQueryWindowPos(Window()->Client(), &x, &y, &cx, &cy);
    EXPECT_EQ((std::vector<LONG> {y, y + cy}),
        (std::vector<LONG> {inside.yBottom + 30, inside.yTop - 30}));
    WinQueryWindowPos(Window()->StatusLine()->Field(STATUS_FIELD), &x, &y, &cx, &cy);
    EXPECT_EQ(
        (std::vector<LONG> {x, y, x + cx, cy}), (std::vector<LONG> {10, 3, statusWidth - 5, 21}));
}

// One row of a command table: a label for the failure trace, the command id to fire, and the
// single entry the log must then hold.
struct CommandCase {
    const char *name;
    USHORT id;
    const char *handler;
};

// The handler column holds what the probe window writes, which is not derived from the command's
// name: export logs "ExportData", the hotkey list "KeysHelp", and the exit command "CanClose", the
// question it leads to.
const CommandCase kMenuCommands[] = {
    {"About", CM_ABOUT, "CmAbout"},
    {"Oeffnen", CM_OPEN, "CmOpen"},
    {"Speichern", CM_SAVE, "CmSave"},
    {"SpeichernUnter", CM_SAVEAS, "CmSaveAs"},
    {"Funktion", CM_MODEFUNCTION, "CmModeFunction"},
    {"Parameterfunktion", CM_MODEPARAM, "CmModeParam"},
    {"SchaubildZeichnen", CM_DRAW, "CmDraw"},
    {"Nullstellen", CM_ZEROS, "CmZeros"},
    {"Extrempunkte", CM_EXTREMA, "CmExtrema"},
    {"Wendepunkte", CM_INFLECTION, "CmInflection"},
    {"Fehlerliste", CM_ERRORLIST, "CmErrorList"},
    {"FunktionBehalten", CM_KEEPFUNCTION, "CmKeepFunction"},
    {"Funktionsliste", CM_KEPTLIST, "CmKeptList"},
    {"Schnittpunkte", CM_INTERSECTIONS, "CmIntersections"},
    {"Integral", CM_INTEGRAL, "CmIntegral"},
    {"DatenAuslagern", CM_EXPORT, "ExportData"},
    {"Einstellungen", CM_SETTINGS, "CmSettings"},
    {"Vollbildschirm", CM_OUTPUTFULLSCREEN, "CmOutputFullScreen"},
    {"Fenster", CM_OUTPUTWINDOW, "CmOutputWindow"},
    {"Hotkeys", CM_KEYSHELP, "KeysHelp"},
    {"Ende", CM_EXIT, "CanClose"},
};

TEST_F(MainWindowTest, EveryMenuCommandReachesItsHandler)
{
    Start(true);
    // "Speichern" waits for a plot file of the run; here it is enabled as a file would enable it.
    ASSERT_TRUE(Window()->SetMenuItemEnabled(CM_SAVE, true));
    for (const CommandCase &c : kMenuCommands) {
        SCOPED_TRACE(c.name);
        // Each row starts with an empty log, so a command that reaches no handler fails on its own
        // row instead of passing on the entry of the row before.
        Log.clear();
        ASSERT_TRUE(ChooseMenuItem(Frame(), c.id));
        EXPECT_EQ(Log, (std::vector<std::string> {c.handler}));
    }
}

// The command ids of menu and its submenus, in menu order.
void CollectMenuCommands(const MenuTemplate &menu, std::vector<USHORT> &ids)
{
    // Walks depth first, which yields menu order. An item with a submenu contributes the commands
    // below it and not its own id, since choosing it only opens the submenu; separators carry no
    // command and are left out.
    for (const MenuItem &item : menu.items) {
        if (item.submenu)
            CollectMenuCommands(*item.submenu, ids);
        else if ((item.style & MIS_SEPARATOR) == 0)
            ids.push_back(item.id);
    }
}

// Every command of the main window's menu and accelerator table (resource 1) reaches a handler of
// the main window, every command of the graph window's context menu (menu 2) one of the graph
// window.
TEST_F(MainWindowTest, EveryCommandOfTheMenusAndAcceleratorsIsHandledByItsWindow)
{
    Start(false);
    // Built as an object only: the test does not create its window, because HandlesCommand is the
    // single thing asked of it.
    TGraphWindow graph(Frame());
    const MenuTemplate *mainMenu = FindMenu(ID_MAINWINDOW);
    const MenuTemplate *graphMenu = FindMenu(ID_GRAPHMENU);
    const AccelTable *accelerators = FindAccelTable(ID_MAINWINDOW);
    // All three resources are dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(mainMenu && graphMenu && accelerators);
    struct Case {
        const char *name;
        std::vector<USHORT> ids;
        TWindowsObject *window;
    };
    // The id lists start empty and are filled by index right after, so the order of these rows
    // must match cases[0] to cases[2] below.
    Case cases[] = {
        {"menu 1, main window", {}, Window()},
        {"accelerator table 1, main window", {}, Window()},
        {"menu 2, graph window", {}, &graph},
    };
    CollectMenuCommands(*mainMenu, cases[0].ids);
    for (const AccelEntry &e : accelerators->entries)
        cases[1].ids.push_back(e.cmd);
    CollectMenuCommands(*graphMenu, cases[2].ids);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // An empty list would let the loop below pass without checking a single command.
        EXPECT_FALSE(c.ids.empty());
        for (USHORT id : c.ids)
            EXPECT_TRUE(c.window->HandlesCommand(id)) << "command 0x" << std::hex << id;
    }
}

TEST_F(MainWindowTest, PrivateMessagesReachTheirHandlers)
{
    Start(true);
    Log.clear();
    // WinSendMsg returns only after the window has handled the message, so both entries are in the
    // log, in sending order, when it is compared.
    WinSendMsg(Frame(), UM_MINMAX, nullptr, nullptr);
    WinSendMsg(Frame(), UM_GRAPHCLOSED, nullptr, nullptr);
    EXPECT_EQ(Log, (std::vector<std::string> {"UmMinMax", "UmGraphClosed"}));
}

TEST_F(MainWindowTest, HelpCommandsGoToTheHelpInstance)
{
    Start(false);
    struct Case {
        const char *name;
        USHORT id;
        pm::HelpRequestKind kind;
        USHORT panel;
    };
    // The first three requests name no panel and are expected with 0; the hotkey list is an
    // ordinary panel of the help file, number 29. The real window is needed here, because the
    // probe's KeysHelp would log the call without asking for help.
    const Case cases[] = {
        {"Inhalt", CM_HELPCONTENTS, pm::HelpRequestKind::Contents, 0},
        {"Index", CM_HELPINDEX, pm::HelpRequestKind::Index, 0},
        {"HilfeVerwenden", CM_HELPUSING, pm::HelpRequestKind::HelpForHelp, 0},
        {"Hotkeys", CM_KEYSHELP, pm::HelpRequestKind::Panel, 29},
    };
    if (!Window()->HelpInstance())
        GTEST_SKIP() << "no help instance";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The record keeps the last request, so without the reset a menu item that asked for
        // nothing could pass on the request of an earlier row.
        pm::ResetHelpRecord();
        ASSERT_TRUE(ChooseMenuItem(Frame(), c.id));
        pm::HelpRequest request = pm::LastHelpRequest();
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.panel, c.panel);
    }
}

// virtualKey says how key is to be read: true for a VK_ code such as F2, false for a character
// such as 'a'. The modifiers are the KEY_ flags held down with it, 0 for none.
struct KeyCase {
    const char *name;
    USHORT key;
    bool virtualKey;
    unsigned modifiers;
    const char *handler;
};

// Some keys appear twice and differ in their modifier alone: 'x' closes with Alt but finds extrema
// with Ctrl, and F2 draws by itself but switches the output with Ctrl. A lookup that ignored
// modifiers would fail on these rows.
const KeyCase kAccelerators[] = {
    {"CtrlA", 'a', false, KEY_CTRL, "CmAbout"},
    {"AltX", 'x', false, KEY_ALT, "CanClose"},
    {"CtrlF", 'f', false, KEY_CTRL, "CmModeFunction"},
    {"CtrlP", 'p', false, KEY_CTRL, "CmModeParam"},
    {"Ctrl0", '0', false, KEY_CTRL, "CmZeros"},
    {"CtrlX", 'x', false, KEY_CTRL, "CmExtrema"},
    {"CtrlW", 'w', false, KEY_CTRL, "CmInflection"},
    {"CtrlE", 'e', false, KEY_CTRL, "CmErrorList"},
    {"F2", VK_F2, true, 0, "CmDraw"},
    {"F3", VK_F3, true, 0, "ExportData"},
    {"F4", VK_F4, true, 0, "CmSettings"},
    {"CtrlF2", VK_F2, true, KEY_CTRL, "CmOutputFullScreen"},
    {"CtrlF3", VK_F3, true, KEY_CTRL, "CmOutputWindow"},
    {"CtrlB", 'b', false, KEY_CTRL, "CmKeepFunction"},
    {"CtrlL", 'l', false, KEY_CTRL, "CmKeptList"},
    {"CtrlT", 't', false, KEY_CTRL, "CmIntersections"},
    {"CtrlI", 'i', false, KEY_CTRL, "CmIntegral"},
    {"CtrlO", 'o', false, KEY_CTRL, "CmOpen"},
    {"CtrlS", 's', false, KEY_CTRL, "CmSave"},
};

TEST_F(MainWindowTest, EveryAcceleratorReachesItsHandlerBeforeTheFocusedEntryField)
{
    Start(true);
    TFunctionPanel *panel = CurrentInputPanel();
    ASSERT_NE(panel, nullptr);
    HWND field = panel->FunctionEdit->HWindow;
    // The text gives the field something to lose: Ctrl+X and Ctrl+A are editing keys in an entry
    // field as well, so if the field saw them before the accelerator table the content could
    // change.
    WinSetWindowText(field, "x*sin(x)");
    WinSetFocus(HWND_DESKTOP, field);
    // A disabled item does not take its accelerator either, so without this the Ctrl+S row would
    // leave the log empty.
    ASSERT_TRUE(Window()->SetMenuItemEnabled(CM_SAVE, true));
    for (const KeyCase &k : kAccelerators) {
        SCOPED_TRACE(k.name);
        Log.clear();
        PressKey(field, k.key, k.virtualKey, k.modifiers);
        EXPECT_EQ(Log, (std::vector<std::string> {k.handler}));
    }
    // Ctrl+X did not cut and Ctrl+A did not select: the text is untouched.
    char text[64];
    WinQueryWindowText(field, sizeof text, text);
    EXPECT_STREQ(text, "x*sin(x)");
}

TEST_F(MainWindowTest, CtrlF1ShowsTheHelpContents)
{
    Start(false);
    if (!Window()->HelpInstance())
        GTEST_SKIP() << "no help instance";
    pm::ResetHelpRecord();
    PressKey(Frame(), VK_F1, true, KEY_CTRL);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Contents);
}

TEST_F(MainWindowTest, F1ShowsTheHelpOfTheHighlightedMenuItemElseTheExtendedHelp)
{
    Start(false);
    if (!Window()->HelpInstance())
        GTEST_SKIP() << "no help instance";
    struct Case {
        const char *name;
        USHORT submenu, item, panel;
    };
    // Each row names the submenu to open, the item to highlight and the help panel F1 must then
    // ask for, for example 13 for drawing the graph.
    const Case cases[] = {{"Schaubild zeichnen", SM_FUNCTION, CM_DRAW, 13},
        {"Einstellungen", SM_GRAPH, CM_SETTINGS, 17}, {"Ende", SM_PROGRAM, CM_EXIT, 10},
        {"Öffnen", SM_PROGRAM, CM_OPEN, 31}, {"Speichern unter", SM_PROGRAM, CM_SAVEAS, 33}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pm::ResetHelpRecord();
        ASSERT_TRUE(PressKeyInMenu(Frame(), c.submenu, c.item, VK_F1, true));
        EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Panel);
        EXPECT_EQ(pm::LastHelpRequest().panel, c.panel);
    }
    pm::ResetHelpRecord();
    // No menu is open now, so the same key is answered with the extended help of the main window
    // instead of an item's panel.
    PressKey(CurrentInputPanel()->FunctionEdit->HWindow, VK_F1, true, 0);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Panel);
    EXPECT_EQ(pm::LastHelpRequest().panel, PANEL_EXTENDED_MAIN);
}

TEST_F(MainWindowTest, TypingInAnEntryFieldStillTypes)
{
    Start(true);
    HWND field = CurrentInputPanel()->FunctionEdit->HWindow;
    WinSetWindowText(field, "");
    Log.clear();
    // The letter x is an accelerator with Ctrl and with Alt. Typed without either it has to arrive
    // in the field as text, and the log has to stay empty.
    TypeText(field, "2*x");
    char text[16];
    WinQueryWindowText(field, sizeof text, text);
    EXPECT_STREQ(text, "2*x");
    EXPECT_TRUE(Log.empty());
}

TEST_F(MainWindowTest, ADisabledItemTakesNeitherMenuNorAcceleratorNorButton)
{
    Start(true);
    // One command is tried by menu and by accelerator, the other by accelerator and by its button.
    // Both are switched through the menu item, so the button's state shows that it follows the
    // item.
    ASSERT_TRUE(Window()->SetMenuItemEnabled(CM_EXTREMA, false));
    ASSERT_TRUE(Window()->SetMenuItemEnabled(CM_DRAW, false));
    EXPECT_FALSE(Window()->IsMenuItemEnabled(CM_EXTREMA));
    EXPECT_FALSE(WinIsWindowEnabled(Window()->ToolBar()->Button(CM_DRAW)));
    Log.clear();
    EXPECT_FALSE(ChooseMenuItem(Frame(), CM_EXTREMA));
    PressKey(CurrentInputPanel()->FunctionEdit->HWindow, 'x', false, KEY_CTRL);
    PressKey(Frame(), VK_F2, true, 0);
    EXPECT_TRUE(Log.empty());
    // Enabling the items again and pressing the same F2 shows that the silence before came from
    // the disabling, not from a key that fails to arrive.
    ASSERT_TRUE(Window()->SetMenuItemEnabled(CM_EXTREMA, true));
    ASSERT_TRUE(Window()->SetMenuItemEnabled(CM_DRAW, true));
    EXPECT_TRUE(WinIsWindowEnabled(Window()->ToolBar()->Button(CM_DRAW)));
    PressKey(Frame(), VK_F2, true, 0);
    EXPECT_EQ(Log, (std::vector<std::string> {"CmDraw"}));
}

TEST_F(MainWindowTest, InitialCheckMarksAndTheirChanges)
{
    Start(false);
    struct Case {
        const char *name;
        USHORT id;
        bool checked;
    };
    const Case initial[] = {{"Funktion", CM_MODEFUNCTION, true},
        {"Parameterfunktion", CM_MODEPARAM, false}, {"Vollbildschirm", CM_OUTPUTFULLSCREEN, true},
        {"Fenster", CM_OUTPUTWINDOW, false}, {"SchaubildZeichnen", CM_DRAW, false}};
    for (const Case &c : initial) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Window()->IsMenuItemChecked(c.id), c.checked);
        EXPECT_TRUE(Window()->IsMenuItemEnabled(c.id));
    }
    EXPECT_TRUE(Window()->SetMenuItemChecked(CM_OUTPUTWINDOW, true));
    EXPECT_TRUE(Window()->SetMenuItemChecked(CM_OUTPUTFULLSCREEN, false));
    EXPECT_TRUE(Window()->IsMenuItemChecked(CM_OUTPUTWINDOW));
    EXPECT_FALSE(Window()->IsMenuItemChecked(CM_OUTPUTFULLSCREEN));
    // No item has this id, so the call has to report failure instead of success.
    EXPECT_FALSE(Window()->SetMenuItemChecked(0x1234, true));
}

TEST_F(MainWindowTest, StatusLineShowsHintsWhileHighlightedAndTheDefaultAfterwards)
{
    Start(true);
    // One action and the text expected right after it. The steps run on the same window and build
    // on each other, so they cannot be reordered: the field is empty at the start, shows hints
    // while something is highlighted, and holds the default text once a menu has been closed.
    struct Step {
        const char *name;
        std::function<void()> act;
        const char *status;
    };
    // Merely moving the pointer over the bar changes nothing, which is why it is tried twice: once
    // while the field is still empty and once when it holds the default. The item without a hint
    // has to be faked by a direct WM_MENUSELECT, since 0x1234 is not in the menu; it empties the
    // field.
    const Step steps[] = {
        {"start", [] {}, ""},
        {"pointer passes over the bar", [this] { PassOverMenuBar(Frame(), SM_GRAPH); }, ""},
        {"Funktion title", [this] { HighlightMenuItem(Frame(), SM_FUNCTION); },
            "Funktionspezifische Befehle"},
        {"Modus submenu", [this] { HighlightMenuItem(Frame(), SM_MODE); },
            "Funktionsmodus wechseln"},
        {"Schaubild item", [this] { HighlightMenuItem(Frame(), CM_DRAW); }, "Schaubild zeichnen"},
        {"Behalten item", [this] { HighlightMenuItem(Frame(), CM_KEEPFUNCTION); },
            "Aktuelle Funktion in die Funktionsliste aufnehmen"},
        {"Funktionsliste item", [this] { HighlightMenuItem(Frame(), CM_KEPTLIST); },
            "Behaltene Funktionen zeigen, übernehmen und entfernen"},
        {"Schnittpunkte item", [this] { HighlightMenuItem(Frame(), CM_INTERSECTIONS); },
            "Schnittpunkte mit den behaltenen Funktionen"},
        {"Integral item", [this] { HighlightMenuItem(Frame(), CM_INTEGRAL); },
            "Bestimmtes Integral und Fläche berechnen"},
        {"Hotkeys item", [this] { HighlightMenuItem(Frame(), CM_KEYSHELP); }, "Übersicht Hotkeys"},
        {"About item", [this] { HighlightMenuItem(Frame(), CM_ABOUT); }, "Über dieses Programm..."},
        {"Öffnen item", [this] { HighlightMenuItem(Frame(), CM_OPEN); },
            "Plotdatei öffnen: Funktionen, Bereiche und Einstellungen laden"},
        {"Speichern item", [this] { HighlightMenuItem(Frame(), CM_SAVE); },
            "In die zuletzt geöffnete oder gespeicherte Plotdatei speichern"},
        {"Speichern unter item", [this] { HighlightMenuItem(Frame(), CM_SAVEAS); },
            "Funktionen, Bereiche und Einstellungen als Plotdatei speichern"},
        {"menu closes", [this] { OpenAndCloseMenu(Frame(), SM_FUNCTION); }, kDefaultHint},
        {"item without hint",
            [this] { WinSendMsg(Frame(), WM_MENUSELECT, MPFROM2SHORT(0x1234, 0), nullptr); }, ""},
        {"Hilfe title by keyboard", [this] { HighlightMenuItem(Frame(), SM_HELP); },
            "Hilfe zu Plotan"},
        {"keyboard leaves the bar", [this] { LeaveMenuBar(Frame()); }, kDefaultHint},
        {"pointer over the bar after", [this] { PassOverMenuBar(Frame(), SM_PROGRAM); },
            kDefaultHint},
        {"button held", [this] { MouseDown(Window()->ToolBar()->Button(CM_DRAW)); },
            "Schaubild zeichnen"},
        {"button released", [this] { MouseUp(Window()->ToolBar()->Button(CM_DRAW)); },
            kDefaultHint},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(Status(), s.status);
    }
}

TEST_F(MainWindowTest, StatusLineIsEmptyUntilAButtonIsReleased)
{
    Start(true);
    MouseDown(Window()->ToolBar()->Button(CM_SETTINGS));
    EXPECT_EQ(Status(), "Grafeinstellungen");
    // Cleared between press and release, so the single entry expected below proves that the
    // command is sent by the release.
    Log.clear();
    MouseUp(Window()->ToolBar()->Button(CM_SETTINGS));
    EXPECT_EQ(Status(), kDefaultHint);
    EXPECT_EQ(Log, (std::vector<std::string> {"CmSettings"}));
}

TEST_F(MainWindowTest, EveryToolBarButtonSendsItsCommand)
{
    Start(true);
    // Eight of the nine buttons are listed. The help contents button is left out because the probe
    // window overrides no handler for it and the log would stay empty.
    const CommandCase buttons[] = {
        {"Ende", CM_EXIT, "CanClose"},
        {"Zeichnen", CM_DRAW, "CmDraw"},
        {"Funktion", CM_MODEFUNCTION, "CmModeFunction"},
        {"Parameter", CM_MODEPARAM, "CmModeParam"},
        {"Fenster", CM_OUTPUTWINDOW, "CmOutputWindow"},
        {"Vollbild", CM_OUTPUTFULLSCREEN, "CmOutputFullScreen"},
        {"Einstellungen", CM_SETTINGS, "CmSettings"},
        {"Export", CM_EXPORT, "ExportData"},
    };
    for (const CommandCase &c : buttons) {
        SCOPED_TRACE(c.name);
        Log.clear();
        WinSendMsg(Window()->ToolBar()->Button(c.id), BM_CLICK, nullptr, nullptr);
        EXPECT_EQ(Log, (std::vector<std::string> {c.handler}));
    }
}

struct CloseCase {
    const char *name;
    std::function<void(MainWindowTest &)> close;
};

// Runs each closing test once for every way of closing. The parameter is only a word; Close turns
// it into the matching action, and a word it does not know does nothing, so a new way needs a
// branch there as well as an entry in the instantiation.
class CloseTest : public MainWindowTest, public ::testing::WithParamInterface<const char *> {
protected:
    void Close()
    {
        // Copied into a std::string so that == compares the characters; between two const char
        // pointers it would compare addresses.
        std::string how = GetParam();
        if (how == "WM_CLOSE")
            WinSendMsg(Frame(), WM_CLOSE, nullptr, nullptr);
        else if (how == "menu")
            ChooseMenuItem(Frame(), CM_EXIT);
        else if (how == "AltX")
            PressKey(CurrentInputPanel()->FunctionEdit->HWindow, 'x', false, KEY_ALT);
        else if (how == "button")
            WinSendMsg(Window()->ToolBar()->Button(CM_EXIT), BM_CLICK, nullptr, nullptr);
    }
};

// The one box expected for every way of closing: parent, title, text and style are compared
// together. The texts are plain ASCII and need no conversion from code page 850.
const pm::MessageBoxRecord kCloseBox {
    HWND_DESKTOP, "Programm beenden", "Wollen Sie das Programm wirklich verlassen?", 0x4024};

TEST_P(CloseTest, NoKeepsEverything)
{
    Start(false);
    HWND field = CurrentInputPanel()->FunctionEdit->HWindow;
    WinSetWindowText(field, "x^2");
    // The answer has to be scripted before Close, because the box is put up and answered inside
    // that call.
    boxes_.Answer({MBID_NO});
    Close();
    EXPECT_EQ(boxes_.boxes(), (std::vector<pm::MessageBoxRecord> {kCloseBox}));
    EXPECT_TRUE(WinIsWindow(0, Frame()));
    EXPECT_TRUE(WinIsWindowVisible(Frame()));
    char text[16];
    WinQueryWindowText(field, sizeof text, text);
    EXPECT_STREQ(text, "x^2");
    // The marker coming back first means that no quit message was waiting ahead of it: the refusal
    // must not end the message loop later.
    EXPECT_EQ(NextQueued(), "marker");
}

TEST_P(CloseTest, YesEnds)
{
    Start(false);
    // The handle is kept from before the close, so that it can still be asked about once the
    // window is gone.
    HWND frame = Frame();
    boxes_.Answer({MBID_YES});
    Close();
    EXPECT_EQ(boxes_.boxes(), (std::vector<pm::MessageBoxRecord> {kCloseBox}));
    EXPECT_FALSE(WinIsWindow(0, frame));
    EXPECT_EQ(NextQueued(), "WM_QUIT");
}

TEST_F(MainWindowTest, YesEndsAlsoWithAGraphWindowOpen)
{
    Start(false);
    ASSERT_TRUE(ChooseMenuItem(Frame(), CM_OUTPUTWINDOW));
    ASSERT_NE(Window()->GraphWindow, nullptr);
    // Both the handle and the pointer to the graph window are needed after the close, when
    // GraphWindow has become null, so the handle is taken now.
    HWND graph = Window()->GraphWindow->Frame();
    EXPECT_TRUE(WinIsWindowVisible(graph));
    boxes_.Answer({MBID_YES});
    WinSendMsg(Frame(), WM_CLOSE, nullptr, nullptr);
    EXPECT_EQ(boxes_.boxes(), (std::vector<pm::MessageBoxRecord> {kCloseBox}));
    EXPECT_EQ(NextQueued(), "WM_QUIT");
    // The graph window goes with the main window (its object and curves with it).
    EXPECT_FALSE(WinIsWindow(0, graph));
    // The main window's object outlives its frame until the application releases it, so this
    // member can still be read.
    EXPECT_EQ(Window()->GraphWindow, nullptr);
}

TEST_F(MainWindowTest, DoneReleasesAGraphWindowStillOpen)
{
    Start(false);
    ASSERT_TRUE(ChooseMenuItem(Frame(), CM_OUTPUTWINDOW));
    ASSERT_NE(Window()->GraphWindow, nullptr);
    HWND graph = Window()->GraphWindow->Frame();
    // Nothing has been closed by the user here; Done alone has to take the graph window with it.
    // TearDown then calls Done a second time on the same application.
    app_->Done();
    EXPECT_FALSE(WinIsWindow(0, graph));
}

// Four ways times the two tests above make eight runs.
INSTANTIATE_TEST_SUITE_P(Ways, CloseTest, ::testing::Values("WM_CLOSE", "menu", "AltX", "button"));

TEST_F(MainWindowTest, AMainWindowThatCannotBeMadeShowsTheStartUpErrorBox)
{
    Log.clear();
    // Without a window system no window can be created, which forces the failure. The previous one
    // is returned and kept, to be put back for the tests that follow.
    pm::WindowSystem *windows = pm::InstallWindowSystem(nullptr);
    {
        // The inner block destroys the application while the window system is still absent. app_
        // stays empty, so TearDown has no second application to shut down.
        TTestApplication app(false);
        app.Run();
        EXPECT_EQ(app.Status, EM_INVALIDWINDOW);
        app.Done();
    }
    pm::InstallWindowSystem(windows);
    const std::vector<pm::MessageBoxRecord> expected {
        {HWND_DESKTOP, "Fehler", "Fehler beim Initialisieren des Programmfensters", 0x4040}};
    EXPECT_EQ(boxes_.boxes(), expected);
}

// A focused field that goes away with its panel hands the keyboard to its parent, the client,
// not to the next button in the chain: Space after a mode switch must not press "Ende".
TEST_F(MainWindowTest, FocusGoesToTheClientWhenTheFocusedFieldIsDestroyed)
{
    Start(false);
    WinSetActiveWindow(HWND_DESKTOP, Frame());
    Settle();
    struct Case {
        const char *name;
        USHORT command;
    };
    // The program starts in function mode, so switching to parameter mode first and then back
    // makes both rows a real change that replaces the panel.
    const Case cases[] = {{"Parameterfunktion", CM_MODEPARAM}, {"Funktion", CM_MODEFUNCTION}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Fetched anew for each row, since the field of the previous row was destroyed with its
        // panel.
        HWND field = CurrentInputPanel()->FunctionEdit->HWindow;
        WinSetFocus(HWND_DESKTOP, field);
        Settle();
        // Without the focus in the field beforehand, finding it on the client afterwards would
        // prove nothing about the destruction.
        ASSERT_EQ(WinQueryFocus(HWND_DESKTOP), field);
        ASSERT_TRUE(ChooseMenuItem(Frame(), c.command));
        Settle();
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), Window()->Client());
    }
}

// The keyboard where a person expects it: in f(x) once the about box has gone, text selected,
// so what is typed at once replaces it.
TEST_F(MainWindowTest, TypedAtOnceAfterTheStartLandsInTheFunctionField)
{
    Start(false);
    Settle();
    HWND field = CurrentInputPanel()->FunctionEdit->HWindow;
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), Frame());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);
    // No window is named as the target: the text has to find its own way to the field that holds
    // the keyboard. The exact "x*x" below also shows that the selected start text was replaced and
    // not added to.
    TypeText(NULLHANDLE, "x*x");
    char text[16];
    WinQueryWindowText(field, sizeof text, text);
    EXPECT_STREQ(text, "x*x");
}

// Keys pressed while the full-screen picture waits for the pointer are dropped; afterwards the
// main window is active with the keyboard where it was, so Alt+F opens its menu.
TEST_F(MainWindowTest, AfterTheFullScreenPictureAltFOpensFunktionAndNothingIsTyped)
{
    Start(false);
    Settle();
    HWND field = CurrentInputPanel()->XMaxEdit->HWindow;
    WinSetFocus(HWND_DESKTOP, field);
    Settle();
    char before[16], text[16];
    // The start value is remembered rather than written as a literal, so the comparison at the end
    // does not depend on the default range.
    WinQueryWindowText(field, sizeof before, before);
    int polls = 0;
    // Stands in for the mouse while the picture waits. Polls 1 and 2 report x = 10, and from poll
    // 3 on it is 11, which counts as a movement and ends the wait. The keys are queued at poll 2,
    // so they arrive while the picture is still up.
    pm::PointerSource pointer = pm::SetPointerSource([&polls, field] {
        if (++polls == 2) {
            QueueKey(field, 'f');
            QueueKey(field, '7');
        }
        return POINTL {polls < 3 ? 10 : 11, 10};
    });
    // Drawing may bring up a dialog before the picture; the hook confirms it, as there is no user
    // to do so.
    pm::ScopedDialogHook derivatives([](HWND dialog) {
        WinSendMsg(WinWindowFromID(dialog, IDB_OK), BM_CLICK, nullptr, nullptr);
    });
    boxes_.Answer({MBID_OK});
    PressKey(field, VK_F2, true, 0);
    pm::SetPointerSource(std::move(pointer));
    Settle();
    // Fewer than three polls would mean that the wait ended without the movement, and below two
    // the keys would not even have been queued, so the check on the text would be empty.
    EXPECT_GE(polls, 3);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), Frame());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);
    PressKey(NULLHANDLE, 'f', false, KEY_ALT);
    EXPECT_EQ(OpenSubmenu(Frame()), SM_FUNCTION);
    CloseMenus();
    WinQueryWindowText(field, sizeof text, text);
    EXPECT_STREQ(text, before);
}

TEST_F(MainWindowTest, StatusLineFollowsTheKeyboardThroughBarAndMenus)
{
    Start(true);
    Settle();
    HWND field = CurrentInputPanel()->FunctionEdit->HWindow;
    // Each key continues from the highlight the previous one left, so the rows form one walk
    // through the bar. open is 0 while just a title is highlighted or the bar has been left.
    struct Step {
        const char *name;
        USHORT key;
        unsigned modifiers;
        const char *status;
        USHORT open; // the submenu open afterwards
    };
    // Speichern is still disabled because no plot file has been used in this run. The third Down
    // therefore goes from Öffnen straight to Speichern unter; if the item were enabled at the
    // start, this row and the next would shift by one.
    const Step steps[] = {
        {"F10 highlights the first title", VK_F10, 0, "Programmspezifische Befehle", 0},
        {"Down opens it at its first item", VK_DOWN, 0, "Über dieses Programm...", SM_PROGRAM},
        {"Down", VK_DOWN, 0, "Plotdatei öffnen: Funktionen, Bereiche und Einstellungen laden",
            SM_PROGRAM},
        {"Down passes the disabled Speichern", VK_DOWN, 0,
            "Funktionen, Bereiche und Einstellungen als Plotdatei speichern", SM_PROGRAM},
        {"Down again", VK_DOWN, 0, "Programm verlassen", SM_PROGRAM},
        {"Right: the next menu at its first item", VK_RIGHT, 0, "Funktionsmodus wechseln",
            SM_FUNCTION},
        {"Right opens the submenu at its first item", VK_RIGHT, 0,
            "In Standardfunktionsmodus wechseln", SM_MODE},
        {"Down in the submenu", VK_DOWN, 0, "In Parameterfunktionsmodus wechseln", SM_MODE},
        {"Left back to the menu's item", VK_LEFT, 0, "Funktionsmodus wechseln", SM_FUNCTION},
        {"Escape back to the title", VK_ESC, 0, "Funktionspezifische Befehle", 0},
        {"Escape leaves the bar", VK_ESC, 0, kDefaultHint, 0},
        {"a lone Alt highlights the first title", VK_ALT, KEY_ALT, "Programmspezifische Befehle",
            0},
        {"F10 leaves the bar", VK_F10, 0, kDefaultHint, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.name);
        PressKey(NULLHANDLE, s.key, true, s.modifiers);
        Settle();
        EXPECT_EQ(Status(), s.status);
        EXPECT_EQ(OpenSubmenu(Frame()), s.open);
    }
    CloseMenus();
    // The walk through the bar took the keyboard away from the entry field; after it the field has
    // to hold the focus again.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), field);
}

// Without a window manager: the minimise button of the graph window's title bar hides it, its
// icon at the bottom left restores it.
TEST_F(MainWindowTest, TheMinimisedGraphWindowIsAnIconThatRestoresIt)
{
    Start(false);
    ASSERT_TRUE(ChooseMenuItem(Frame(), CM_OUTPUTWINDOW));
    HWND graph = Window()->GraphWindow->Frame();
    Settle();
    // The icon title serves as the test for the icon: the window's title while it is minimised, an
    // empty string once it has been restored.
    ASSERT_TRUE(ClickTitleButton(graph, TitleButtonKind::Minimize));
    Settle();
    EXPECT_FALSE(IsOnScreen(graph));
    EXPECT_EQ(IconTitle(graph), "ny Plotan - Ausgabe");
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), Frame());
    ASSERT_TRUE(DoubleClickIcon(graph));
    Settle();
    EXPECT_TRUE(IsOnScreen(graph));
    EXPECT_EQ(IconTitle(graph), "");
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), graph);
    LONG x, y, cx, cy;
    WinQueryWindowPos(graph, &x, &y, &cx, &cy);
    // Restoring has to bring back the place and size from before the minimising, 600 by 400 at
    // 100, 100, not those of the icon.
    EXPECT_EQ((std::vector<LONG> {x, y, cx, cy}), (std::vector<LONG> {100, 100, 600, 400}));
}

} // namespace
