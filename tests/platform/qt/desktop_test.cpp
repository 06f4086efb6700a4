// The Qt window system on the desktop, offscreen: the decoration of a window manager (the seam
// decides whether one runs) with the client kept in its place, the active window and the
// keyboard, minimising to an icon without a manager, the desktop lock of the full-screen
// picture, mnemonics in dialogs, and dialog units from the dialog font.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/fw/dialog.h"
#include "platform/fw/frame.h"
#include "platform/pm.h"
#include "platform/pmcontrols.h"
#include "platform/qt/activation.h"
#include "platform/qt/display.h"
#include "platform/qt/minimized.h"
#include "platform/qt/notebook_widget.h"
#include "platform/qt/testdriver.h"
#include "platform/qt/views.h"
#include "platform/qt/window_table.h"
#include "platform/qt/windows.h"
#include "platform/restypes.h"
#include "platform/scripted_backend.h"

using namespace pmqt::testing;

namespace {

constexpr ResId kDialogId = 9300;
constexpr USHORT kGrid = 100, kEntry = 101, kLabel = 102;
constexpr USHORT kOk = 0x3024, kCancel = 0x3025;
const char *const kLabelText = "Skalierung der Achsen";

// Positions and sizes are in dialog units from the lower left corner. The mnemonics G, O and A
// differ, so a letter names one button at most, and z names none; the mnemonic test relies on
// both.
const ControlTemplate kControls[] = {
    {WC_BUTTON, "~Gitter", kGrid, 10, 40, 60, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {WC_ENTRYFIELD, "", kEntry, 10, 25, 60, 8, ES_MARGIN | WS_TABSTOP},
    {WC_STATIC, kLabelText, kLabel, 65, 40, 80, 8, SS_TEXT},
    {WC_BUTTON, "~OK", kOk, 10, 4, 30, 12, BS_PUSHBUTTON | BS_DEFAULT},
    {WC_BUTTON, "~Abbruch", kCancel, 45, 4, 40, 12, BS_PUSHBUTTON},
};
// The outer size of 150 by 70 units and the label's 80 by 8 are repeated as numbers in the dialog
// font test, so they have to change together.
const DialogTemplate kTemplate {
    kDialogId, "Achsen", FS_DLGBORDER, FCF_TITLEBAR | FCF_SYSMENU, 0, 0, 150, 70, kControls};
const DialogRegistration registerTemplate(kTemplate);

// The two sets differ in border, maximise button and task list entry. The decoration test expects
// the manager to offer a maximise button for the first and none for the second.
constexpr ULONG kSizeable =
    FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_TASKLIST;
constexpr ULONG kFixed = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINBUTTON | FCF_DLGBORDER;

// A frame with a tool bar button (which Qt's own first pick would give the keyboard) and a
// client holding a label, two entry fields and a push button.
class TTestFrame : public TFrameWindow {
public:
    TTestFrame(const char *title, ULONG flags, LONG x, LONG y) : TFrameWindow(nullptr, title)
    {
        // The attributes have to be filled in before Create, which makes the window from them. The
        // place and size give the numbers the tests expect, such as 300 by 200.
        Attr.FrameFlags = flags;
        Attr.X = x, Attr.Y = y, Attr.W = 300, Attr.H = 200;
    }
    void SetupWindow() override
    {
        TFrameWindow::SetupWindow();
        if (TToolBar *bar = CreateToolBar(30, CLR_PALEGRAY))
            bar->AddButton(10, 704, 0x300B);
    }
    bool CreateClient() override
    {
        // The base class makes the client first, because the controls are created as its children.
        // If that fails, no control is attempted and the failure is passed on.
        if (!TFrameWindow::CreateClient())
            return false;
        Label = Control(WC_STATIC, "Wert", SS_TEXT, 10);
        First = Control(WC_ENTRYFIELD, "x", ES_MARGIN, 40);
        Second = Control(WC_ENTRYFIELD, "", ES_MARGIN, 70);
        Button = Control(WC_BUTTON, "MinMax", BS_PUSHBUTTON, 100);
        return true;
    }
    HWND Control(ULONG atom, const char *text, ULONG style, LONG y)
    {
        // The row y also serves as the control's id, so controls of one frame need different rows;
        // here the ids are 10, 40, 70 and 100.
        return WinCreateWindow(Client(), atom, text, WS_VISIBLE | style, 10, y, 120, 20, Client(),
            HWND_TOP, static_cast<ULONG>(y), nullptr, nullptr);
    }
    HWND Label = NULLHANDLE, First = NULLHANDLE, Second = NULLHANDLE, Button = NULLHANDLE;
};

// One desktop serves the whole suite, while the frames belong to the single test. A test chooses
// with SetWindowManagerRuns whether a manager is there, and this has to happen before NewFrame,
// since a frame gets its decoration when it is created.
class DesktopTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static pmqt::QtDesktop *desktop = new pmqt::QtDesktop;
        (void)desktop;
    }
    void TearDown() override
    {
        // The frames go first, while the manager setting they were used with still holds; then the
        // setting is withdrawn so that it does not leak into the next test.
        frames_.clear();
        pmqt::SetWindowManagerRuns(std::nullopt);
        Settle();
    }
    // The reference stays good when more frames are added, because the vector moves the pointers
    // and not the frames. It ends with frames_.clear() or pop_back(). A failed Create is an EXPECT
    // because the fatal assertions of GoogleTest need a function returning void.
    TTestFrame &NewFrame(const char *title, ULONG flags = kSizeable, LONG x = 100, LONG y = 300)
    {
        frames_.push_back(std::make_unique<TTestFrame>(title, flags, x, y));
        EXPECT_TRUE(frames_.back()->Create());
        Settle();
        return *frames_.back();
    }
    static void Activate(const TFrameWindow &frame)
    {
        WinSetActiveWindow(HWND_DESKTOP, frame.Frame());
        Settle();
    }
    // The widget's rectangle in Qt's screen coordinates, which count down from the top. Pos gives
    // the platform's own, which count up from the bottom, so the two are not to be mixed.
    static QRect GlobalRect(HWND hwnd)
    {
        QWidget *w = pmqt::WidgetOf(hwnd);
        return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    static std::vector<LONG> Pos(HWND hwnd)
    {
        LONG x = 0, y = 0, cx = 0, cy = 0;
        WinQueryWindowPos(hwnd, &x, &y, &cx, &cy);
        return {x, y, cx, cy};
    }

    pm::ScriptedBackend boxes_;
    // Built from boxes_, so it must be declared after it; it is then also destroyed before it.
    pm::ScopedBackend scope_ {boxes_};
    std::vector<std::unique_ptr<TTestFrame>> frames_;
};

// Makes the same frame twice in the same place, once without and once with a manager, and compares
// them. What the manager draws must not show in the platform's positions, nor move the client or
// its controls on the screen.
TEST_F(DesktopTest, UnderAWindowManagerFramesWearItsDecorationAndClientsKeepTheirPlaces)
{
    struct Case {
        const char *name;
        ULONG flags;
        Qt::WindowFlags wanted, unwanted;
    };
    const Case cases[] = {
        {"sizeable", kSizeable,
            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
            Qt::FramelessWindowHint},
        {"dialog border, no maximise button", kFixed,
            Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint,
            Qt::FramelessWindowHint | Qt::WindowMaximizeButtonHint},
        {"no system menu", FCF_TITLEBAR | FCF_DLGBORDER, Qt::WindowTitleHint,
            Qt::FramelessWindowHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pmqt::SetWindowManagerRuns(false);
        TTestFrame &own = NewFrame("Eigen", c.flags);
        pmqt::SetWindowManagerRuns(true);
        TTestFrame &managed = NewFrame("Verwaltet", c.flags);
        QWidget *widget = pmqt::WidgetOf(managed.Frame());
        // Comparing with the whole mask demands each wanted flag; the next check demands that none
        // of the unwanted ones is set.
        EXPECT_EQ(widget->windowFlags() & c.wanted, c.wanted);
        EXPECT_EQ(widget->windowFlags() & c.unwanted, Qt::WindowFlags());
        EXPECT_TRUE(pmqt::WidgetOf(own.Frame())->windowFlags() & Qt::FramelessWindowHint);
        // No title bar of the platform's under the manager's: the widget begins below it.
        EXPECT_EQ(pmqt::FrameOf(*pmqt::FindWindow(managed.Frame()))->titleBar, nullptr);
        EXPECT_NE(pmqt::FrameOf(*pmqt::FindWindow(own.Frame()))->titleBar, nullptr);
        // The frame's lower left corner is at (100, 300), so with a screen 768 pixels high its top
        // is at 768 - 300 - 200 = 268 in Qt's rows. The managed widget leaves out 2 pixels at the
        // sides and the bottom and 24 at the top, which makes it 296 by 174.
        const QRect frame(100, pmqt::ScreenPixels().height() - 300 - 200, 300, 200);
        EXPECT_EQ(widget->geometry(), frame.adjusted(2, 24, -2, -2));
        // The platform's positions and the client on the screen are the same either way.
        EXPECT_EQ(Pos(managed.Frame()), Pos(own.Frame()));
        EXPECT_EQ(Pos(managed.Client()), Pos(own.Client()));
        EXPECT_EQ(GlobalRect(managed.Client()), GlobalRect(own.Client()));
        EXPECT_EQ(GlobalRect(managed.First), GlobalRect(own.First));
        // Both frames go before the next case, so that each case starts with an empty screen.
        frames_.clear();
    }
}

TEST_F(DesktopTest, WhatTheManagerDoesToAFrameReachesTheWindowAndItsClient)
{
    pmqt::SetWindowManagerRuns(true);
    TTestFrame &f = NewFrame("Verwaltet");
    QWidget *widget = pmqt::WidgetOf(f.Frame());
    const std::vector<LONG> client = Pos(f.Client());
    // The manager moves the window 40 pixels right and 30 up, and makes it 100 by 50 larger.
    widget->setGeometry(widget->geometry().translated(40, -30).adjusted(0, -50, 100, 0));
    Settle();
    EXPECT_EQ(Pos(f.Frame()), (std::vector<LONG> {140, 330, 400, 250}));
    EXPECT_EQ(Pos(f.Client()),
        (std::vector<LONG> {client[0], client[1], client[2] + 100, client[3] + 50}));
    // Minimising is the manager's: no icon of the platform's.
    pmqt::Minimize(*pmqt::FindWindow(f.Frame()));
    EXPECT_TRUE(widget->isMinimized());
    EXPECT_EQ(IconTitle(f.Frame()), "");
}

TEST_F(DesktopTest, DialogsBoxesAndTheHelpWindowWearTheManagersDecoration)
{
    for (bool manager : {false, true}) {
        SCOPED_TRACE(manager ? "manager" : "none");
        pmqt::SetWindowManagerRuns(manager);
        Qt::WindowFlags shown;
        bool ownTitleBar = false;
        // The hook runs while the dialog is up, which is the time to read its flags and title bar:
        // once Execute has returned, they are taken from the copies.
        pm::ScopedDialogHook hook([&](HWND d) {
            shown = pmqt::WidgetOf(d)->windowFlags();
            const pmqt::Window *w = pmqt::FindWindow(d);
            ownTitleBar = pmqt::FrameOf(*w)->titleBar != nullptr;
        });
        TDialog dialog(HWND_DESKTOP, kDialogId);
        dialog.Execute();
        // Exactly one side draws the title: a frameless dialog has the platform's own bar, and a
        // decorated one has none.
        EXPECT_EQ(bool(shown & Qt::FramelessWindowHint), !manager);
        EXPECT_EQ(ownTitleBar, !manager);
        if (manager) {
            const Qt::WindowFlags wanted = Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
            EXPECT_EQ(shown & wanted, wanted);
            EXPECT_FALSE(shown & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        }
        EXPECT_EQ(MessageBoxCaption("Fehler", "Text", MB_OK | MB_MOVEABLE),
            manager ? "none" : "Fehler, moveable");
    }
}

TEST_F(DesktopTest, WithoutAManagerAMinimisedFrameIsAnIconAtTheBottomLeftUntilRestored)
{
    TTestFrame &a = NewFrame("Erstes Fenster");
    TTestFrame &b = NewFrame("Zweites", kSizeable, 150, 250);
    ASSERT_TRUE(ClickTitleButton(a.Frame(), TitleButtonKind::Minimize));
    ASSERT_TRUE(ClickTitleButton(b.Frame(), TitleButtonKind::Minimize));
    Settle();
    // The two checks differ on purpose: the frame's picture has left the screen, yet to the
    // program the window still counts as visible.
    EXPECT_FALSE(IsOnScreen(a.Frame()));
    EXPECT_TRUE(WinIsWindowVisible(a.Frame())); // shown, as an icon
    EXPECT_EQ(IconTitle(a.Frame()), "Erstes Fenster");
    struct Place {
        HWND frame;
        LONG x, y;
    };
    using pmqt::kIconGap, pmqt::kIconWidth;
    // Icons stand in a row from the left with a gap before each, so the second begins after gap,
    // icon and gap: 2 * kIconGap + kIconWidth.
    for (const Place &p : {Place {a.Frame(), kIconGap, kIconGap},
             Place {b.Frame(), 2 * kIconGap + kIconWidth, kIconGap}}) {
        LONG x = -1, y = -1;
        ASSERT_TRUE(IconPosition(p.frame, x, y));
        EXPECT_EQ((std::vector<LONG> {x, y}), (std::vector<LONG> {p.x, p.y}));
    }
    ASSERT_TRUE(DoubleClickIcon(a.Frame()));
    Settle();
    EXPECT_TRUE(IsOnScreen(a.Frame()));
    EXPECT_EQ(IconTitle(a.Frame()), "");
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a.Frame());
    // The place a restored frame leaves is the next one taken.
    ASSERT_TRUE(ClickTitleButton(a.Frame(), TitleButtonKind::Minimize));
    // The second frame is still an icon in the second place, so a return to the first shows that
    // gaps are filled before the row grows.
    LONG x = -1, y = -1;
    ASSERT_TRUE(IconPosition(a.Frame(), x, y));
    EXPECT_EQ(x, kIconGap);
    ASSERT_TRUE(PressEnterOnIcon(b.Frame()));
    Settle();
    EXPECT_TRUE(IsOnScreen(b.Frame()));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b.Frame());
    // Restoring brings back the place and size from before minimising.
    EXPECT_EQ(Pos(b.Frame()), (std::vector<LONG> {150, 250, 300, 200}));
}

TEST_F(DesktopTest, AnActiveFrameGivesTheKeyboardToItsFirstControlThenToTheOneChosenLast)
{
    TTestFrame &a = NewFrame("A");
    // The tool bar's button comes first in Qt's focus chain; the client's first entry field
    // takes the keyboard, its text selected.
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a.First);
    EXPECT_EQ(static_cast<QLineEdit *>(pmqt::WidgetOf(a.First))->selectedText(), "x");
    // The x in the field is selected, so typing replaces it. Were it not, the text would come out
    // longer than x*x.
    TypeText(NULLHANDLE, "x*x");
    char text[16];
    WinQueryWindowText(a.First, sizeof text, text);
    EXPECT_STREQ(text, "x*x");
    // The choice made here must survive while B is active: when A is activated again, the second
    // field gets the keyboard, not the first one as on creation.
    WinSetFocus(HWND_DESKTOP, a.Second);
    TTestFrame &b = NewFrame("B", kSizeable, 450, 300);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b.Frame());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), b.First);
    Activate(a);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a.Second);
}

TEST_F(DesktopTest, WhenADialogOrABoxGoesTheWindowThatHadTheKeyboardHasItAgain)
{
    TTestFrame &a = NewFrame("A");
    WinSetFocus(HWND_DESKTOP, a.Second);
    Settle();
    {
        // The check inside the hook shows that the dialog really took the activation, without
        // which the return to the frame afterwards would prove nothing.
        pm::ScopedDialogHook hook([](HWND d) {
            Settle();
            EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), d);
        });
        TDialog dialog(a.Client(), kDialogId);
        dialog.Execute();
    }
    Settle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a.Frame());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a.Second);
    {
        // Remembers the active window when it is built and gives the activation back at the end of
        // the block. B still exists then, so the return is not merely the result of its window
        // going away.
        pmqt::ReturnActivation back;
        NewFrame("B", kSizeable, 450, 300);
        EXPECT_NE(WinQueryActiveWindow(HWND_DESKTOP), a.Frame());
    }
    Settle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a.Frame());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a.Second);
    // A destroyed frame hands the activation on as well.
    frames_.pop_back();
    Settle();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a.Frame());
}

TEST_F(DesktopTest, TheFileAndPrintDialogsGiveTheActivationBackToTheirOwner)
{
    // A click's command may open the dialog before the activation the click asked for arrived:
    // the window still reported active is not the one to return to.
    struct Case {
        const char *name;
        std::function<void(HWND owner)> run;
    };
    const Case cases[] = {
        {"file dialog",
            [](HWND owner) {
                FILEDLG fd {};
                fd.fl = FDS_SAVEAS_DIALOG;
                // The call succeeds even though the person cancels; that is told by lReturn, so
                // both are checked.
                EXPECT_NE(WinFileDlg(HWND_DESKTOP, owner, &fd), NULLHANDLE);
                EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_CANCEL));
            }},
        {"print dialog",
            [](HWND owner) {
                EXPECT_EQ(
                    pm::PrintPicture(owner, "Ausgabe", SIZEL {60, 40}, [](HPS, const RECTL &) {}),
                    pm::PrintResult::Cancelled);
            }},
    };
    pmqt::SetWindowManagerRuns(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTestFrame &a = NewFrame("A");
        TTestFrame &b = NewFrame("B", kSizeable, 450, 300);
        ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b.Frame());
        HWND shownOwner = NULLHANDLE;
        // Queued so that it runs inside the dialog's modal loop. It notes the window the dialog
        // belongs to and then dismisses it, which lets the blocking call return.
        QMetaObject::invokeMethod(
            qApp,
            [&shownOwner] {
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    shownOwner = pmqt::WindowOf(dialog->parentWidget());
                    dialog->reject();
                }
            },
            Qt::QueuedConnection);
        // No Settle follows, unlike in Activate: the dialog opens while the change of activation
        // may still be under way, with B as the window last known to be active.
        WinSetActiveWindow(HWND_DESKTOP, a.Frame());
        c.run(a.Frame());
        Settle();
        EXPECT_EQ(shownOwner, a.Frame());
        EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a.Frame());
        frames_.clear();
        Settle();
    }
}

TEST_F(DesktopTest, AClickActivatesAWindowOnlyWhereNoManagerDoes)
{
    for (bool manager : {false, true}) {
        SCOPED_TRACE(manager ? "manager" : "none");
        pmqt::SetWindowManagerRuns(manager);
        TTestFrame &a = NewFrame("A");
        TTestFrame &b = NewFrame("B", kSizeable, 450, 300);
        ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b.Frame());
        MouseDown(a.Client());
        MouseUp(a.Client());
        Settle();
        // With a manager the click changes nothing here, because activating is left to the manager
        // and none acts in this test. Without one the platform does it itself.
        EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), manager ? b.Frame() : a.Frame());
        frames_.clear();
    }
}

TEST_F(DesktopTest, KeysTypedWhileTheDesktopIsLockedGoNowhere)
{
    TTestFrame &a = NewFrame("A");
    WinSetFocus(HWND_DESKTOP, a.Second);
    Settle();
    HPS hps = WinGetScreenPS(HWND_DESKTOP);
    ASSERT_NE(hps, NULLHANDLE);
    WinLockWindowUpdate(HWND_DESKTOP, HWND_DESKTOP);
    WinReleasePS(hps); // the picture is up
    // The keys are queued while the lock holds but events are not handled until Settle, after the
    // unlock. They still must not reach the fields: x and the empty text stay as they were.
    QueueKey(a.Second, 'q');
    QueueKey(a.First, 'w');
    WinLockWindowUpdate(HWND_DESKTOP, NULLHANDLE);
    WinInvalidateRect(HWND_DESKTOP, nullptr, TRUE);
    Settle();
    char first[16], second[16];
    WinQueryWindowText(a.First, sizeof first, first);
    WinQueryWindowText(a.Second, sizeof second, second);
    EXPECT_STREQ(first, "x");
    EXPECT_STREQ(second, "");
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a.Frame());
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a.Second);
    // Typing works again after the lock, and in the field that had the keyboard before it.
    TypeText(NULLHANDLE, "ab");
    WinQueryWindowText(a.Second, sizeof second, second);
    EXPECT_STREQ(second, "ab");
}

TEST_F(DesktopTest, AMnemonicLetterPressesItsButtonWhileAButtonHasTheKeyboard)
{
    struct Case {
        const char *name;
        USHORT focus;
        char key;
        bool dismissed, checked;
        const char *typed;
    };
    // The letters are found without regard to case: a presses Abbruch and G ticks Gitter, each
    // while another button has the keyboard. In the entry field the same a is text, so the dialog
    // stays and nothing is pressed.
    const Case cases[] = {
        {"check box has it, a for Abbruch", kGrid, 'a', true, false, ""},
        {"OK has it, G for Gitter", kOk, 'G', false, true, ""},
        {"entry field has it: typed", kEntry, 'a', false, false, "a"},
        {"no such mnemonic", kGrid, 'z', false, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool dismissed = false, checked = false;
        std::string typed;
        pm::ScopedDialogHook hook([&](HWND d) {
            WinSetFocus(HWND_DESKTOP, WinWindowFromID(d, c.focus));
            PressKey(WinWindowFromID(d, c.focus), c.key, false, 0);
            // Read at once, before the hook closes the dialog itself, so that it tells what the
            // key alone did.
            dismissed = !WinIsWindowVisible(d);
            checked = WinSendDlgItemMsg(d, kGrid, BM_QUERYCHECK, nullptr, nullptr) != nullptr;
            char text[16] = "";
            WinQueryDlgItemText(d, kEntry, sizeof text, text);
            typed = text;
            // A dialog the key left open is cancelled here. Execute therefore gives kCancel in
            // every case, and dismissed is what tells them apart.
            if (!dismissed)
                WinSendDlgItemMsg(d, kCancel, BM_CLICK, nullptr, nullptr);
        });
        TDialog dialog(HWND_DESKTOP, kDialogId);
        EXPECT_EQ(dialog.Execute(), kCancel);
        EXPECT_EQ(dismissed, c.dismissed);
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(typed, c.typed);
    }
}

TEST_F(DesktopTest, DialogUnitsFollowTheDialogFontSoALargerFontClipsNothing)
{
    // Kept because the font belongs to the whole application; it is set back right after Execute,
    // before the checks.
    const QFont normal = QApplication::font();
    struct Case {
        const char *name;
        int pixels; // of DejaVu Sans; 0 the default font
    };
    for (const Case &c : {Case {"default font", 0}, Case {"18 pixels", 18}, Case {"24", 24}}) {
        SCOPED_TRACE(c.name);
        if (c.pixels) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(c.pixels);
            QApplication::setFont(font);
        }
        pm::CharCell cell;
        QSize label;
        int labelText = 0;
        pm::ScopedDialogHook hook([&](HWND d) {
            // The cell is the measure for dialog units: a unit is a quarter of its width and an
            // eighth of its height. With the default cell of 8 by 20, the dialog's 150 by 70 units
            // make 300 by 175 pixels, and the label's 80 by 8 make 160 by 20.
            cell = pmqt::DialogCell(*pmqt::FindWindow(d));
            QWidget *l = pmqt::WidgetOf(WinWindowFromID(d, kLabel));
            label = l->size();
            // Measured with the label's own font while the dialog exists, to be compared with the
            // label's width after it has closed.
            labelText = l->fontMetrics().horizontalAdvance(QString::fromLatin1(kLabelText));
            EXPECT_EQ(Pos(d)[2], pm::DialogUnitsToPixelsX(150, cell));
            EXPECT_EQ(Pos(d)[3], pm::DialogUnitsToPixelsY(70, cell));
        });
        TDialog dialog(HWND_DESKTOP, kDialogId);
        dialog.Execute();
        QApplication::setFont(normal);
        if (!c.pixels) {
            EXPECT_EQ(cell.width, 8.0);
            EXPECT_EQ(cell.height, 20.0);
        } else {
            EXPECT_GT(cell.width, 8.0);
            EXPECT_GT(cell.height, 20.0);
        }
        EXPECT_EQ(
            label, QSize(pm::DialogUnitsToPixelsX(80, cell), pm::DialogUnitsToPixelsY(8, cell)));
        EXPECT_GE(label.width(), labelText);
        EXPECT_GE(label.height(), QFontMetrics(QApplication::font()).height());
    }
}

TEST_F(DesktopTest, NotebookTabsGrowWhereTheirTextWouldNotFit)
{
    pmqt::NotebookWidget book(nullptr);
    book.SetDimensions(BKA_MAJORTAB, 120, 25);
    // InsertPage returns the id of the new page, under which the text is set.
    book.SetTabText(book.InsertPage(0, BKA_MAJOR, BKA_LAST), QStringLiteral("&Beschriftung"));
    auto *bar = book.findChild<pmqt::NotebookTabBar *>();
    ASSERT_NE(bar, nullptr);
    // In the default font the text fits, so the size asked for is kept exactly. That makes the
    // growth checked further down an effect of the larger font alone.
    EXPECT_EQ(bar->TabSize(), QSize(120, 25));
    QFont large(QStringLiteral("DejaVu Sans"));
    large.setPixelSize(24);
    bar->setFont(large);
    // With TextShowMnemonic the ampersand is not counted as a character, so the measure is that of
    // the text as it is drawn.
    const QSize text =
        QFontMetrics(large).size(Qt::TextShowMnemonic, QStringLiteral("&Beschriftung"));
    EXPECT_GT(bar->TabSize().width(), 120);
    EXPECT_GE(bar->TabSize().width(), text.width());
    EXPECT_GE(bar->TabSize().height(), text.height());
}

} // namespace
