// The client window's pointer and key messages, popup menus from menu resources, the picture on
// the clipboard, printing, the types of the file dialog, and the desktop while a write waits for
// its reader: the Qt desktop offscreen, with Qt's events sent to the views and the modal loops
// answered from inside them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/desktop.h"
#include "platform/pm.h"
#include "platform/pmcontrols.h"
#include "platform/pmwindow.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/windows.h"
#include "platform/restypes.h"
#include "platform/safefile.h"
#include "tests/common/files.h"
#include "tests/common/tempdir.h"

namespace {

// These ids are what the popup tests compare against: kMenuId reappears in the hook test as the
// literal 9400, and the item ids come back as the first parameter of WM_COMMAND.
constexpr ResId kMenuId = 9400;
constexpr USHORT kSave = 0x3201, kCopy = 0x3202, kGone = 0x3203, kSub = 0x3204, kDeep = 0x3205;

const MenuItem kSubItems[] = {{kDeep, "~Tief", MIS_TEXT, 0}};
const MenuTemplate kSubMenu {kSub, kSubItems};
// The rows cover a plain item, a checked one, a separator, a disabled one and one with a submenu.
// A tilde marks the mnemonic and is expected as an ampersand in Qt's text. The byte 0x81 is
// expected as C3 BC in UTF-8; its escape ends before the n, which is no hexadecimal digit.
const MenuItem kItems[] = {
    {kSave, "Bild ~speichern...", MIS_TEXT, 0},
    {kCopy, "Bild ~kopieren", MIS_TEXT, MIA_CHECKED},
    {0, nullptr, MIS_SEPARATOR, 0},
    {kGone, "~Urspr\x81nglich", MIS_TEXT, MIA_DISABLED},
    {kSub, "~Mehr", MIS_TEXT | MIS_SUBMENU, 0, &kSubMenu},
};
const MenuTemplate kMenu {kMenuId, kItems};
// The constructor runs during static initialisation, so the menu can be found by its id once a
// test starts. No menu is registered under kMenuId + 1, which the popup test needs for its failing
// call.
const MenuRegistration registerMenu(kMenu);

// Every message the test client receives, as "message mp1 mp2" in hexadecimal.
std::vector<std::string> received;
// While set, TestClientProc answers WM_CHAR with TRUE, which counts as taking the key. SetUp
// clears it again for the next test.
bool takeKeys = false;
// Whether the client takes WM_BUTTON2DOWN and WM_BUTTON2UP.
bool takeRightDown = false, takeRightUp = false;
// Runs when the client is painted.
std::function<void()> onPaint;

// Records the listed messages, then decides whether to take them, so a taken message is in
// received too. Messages outside the list pass unrecorded; without that filter, sizing or
// activation would upset the exact comparisons of the tests. WM_PAINT still goes on to the default
// procedure after onPaint has run.
MRESULT TestClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PAINT && onPaint)
        onPaint();
    if (msg == WM_MOUSEMOVE || msg == WM_BUTTON1DOWN || msg == WM_BUTTON1UP ||
        msg == WM_MOUSELEAVE || msg == WM_MOUSEWHEEL || msg == WM_CONTEXTMENU || msg == WM_CHAR ||
        msg == WM_COMMAND || msg == WM_BUTTON2DOWN || msg == WM_BUTTON2UP) {
        char line[64];
        std::snprintf(line, sizeof line, "%04lX %08lX %08lX", static_cast<unsigned long>(msg),
            static_cast<unsigned long>(LONGFROMMP(mp1)),
            static_cast<unsigned long>(LONGFROMMP(mp2)));
        received.push_back(line);
        if ((msg == WM_CHAR && takeKeys) || (msg == WM_BUTTON2DOWN && takeRightDown) ||
            (msg == WM_BUTTON2UP && takeRightUp))
            return MRFROMLONG(TRUE);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Builds the text TestClientProc would record for a message. The two format strings must stay the
// same, because the tests compare expected and received lines as strings.
std::string Line(ULONG msg, ULONG mp1, ULONG mp2)
{
    char line[64];
    std::snprintf(line, sizeof line, "%04lX %08lX %08lX", static_cast<unsigned long>(msg),
        static_cast<unsigned long>(mp1), static_cast<unsigned long>(mp2));
    return line;
}

// Puts lo in the low and hi in the high 16 bits, as message parameters carry pairs. The step
// through USHORT keeps a negative value inside its half: Pack(-7, 40) gives 0x0028FFF9, while a
// sign-extended -7 would fill the upper half with ones and bury the 40.
ULONG Pack(int lo, int hi)
{
    return static_cast<ULONG>(static_cast<USHORT>(static_cast<SHORT>(lo))) |
        (static_cast<ULONG>(static_cast<USHORT>(static_cast<SHORT>(hi))) << 16);
}

// A picture to print and copy: a white field with a red diagonal and a blue frame.
void Draw(HPS hps, const RECTL &rect)
{
    WinFillRect(hps, &rect, CLR_WHITE);
    GpiSetColor(hps, CLR_RED);
    POINTL p {0, 0};
    GpiMove(hps, &p);
    // The right and top edges lie outside the rectangle, so the last point is one less: for 64 by
    // 48 the diagonal ends at (63, 47). The lines start at (0, 0) whatever rect says, so callers
    // pass a rectangle whose lower left corner is the origin.
    p = {rect.xRight - 1, rect.yTop - 1};
    GpiLine(hps, &p);
    GpiSetColor(hps, CLR_BLUE);
    const POINTL frame[] = {
        {0, 0}, {rect.xRight - 1, 0}, {rect.xRight - 1, rect.yTop - 1}, {0, rect.yTop - 1}, {0, 0}};
    // The fifth point repeats the first, so four lines, each starting where the last one ended,
    // close the frame. It is drawn after the diagonal and lies over its ends.
    GpiMove(hps, &frame[0]);
    for (int i = 1; i < 5; ++i)
        GpiLine(hps, &frame[i]);
}

// Gives each test a fresh frame whose client runs TestClientProc, while the desktop and the window
// class last for the whole process. The procedure has no object of its own, so what it records and
// takes lives in globals that SetUp resets. onPaint is not among them: a test that sets it has to
// clear it.
class DesktopServices : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both statics are initialised in this order at the first SetUp and reused afterwards, so
        // the class is registered once, with the desktop already there. The desktop is not deleted
        // between tests.
        static pmqt::QtDesktop *desktop = new pmqt::QtDesktop;
        static const bool registered =
            WinRegisterClass(0, "DesktopServicesTest", TestClientProc, 0, 0) != FALSE;
        ASSERT_TRUE(desktop && registered);
        ULONG flags = FCF_TITLEBAR | FCF_SIZEBORDER;
        frame_ = WinCreateStdWindow(
            HWND_DESKTOP, WS_VISIBLE, &flags, "DesktopServicesTest", "Test", 0, 0, 0, &client_);
        ASSERT_NE(client_, NULLHANDLE);
        // High on the screen, so that a popup menu fits below the point it is shown at.
        WinSetWindowPos(frame_, HWND_TOP, 50, 400, 320, 240, SWP_MOVE | SWP_SIZE | SWP_SHOW);
        // The tests send Qt's events straight to this widget. They and Row use the pointer
        // unchecked, hence the assertion that follows.
        view_ = pmqt::WidgetOf(client_);
        ASSERT_NE(view_, nullptr);
        // Cleared after the window has been created and placed, so that messages caused by the
        // set-up do not count as the test's.
        received.clear();
        takeKeys = false;
        takeRightDown = takeRightUp = false;
    }
    void TearDown() override { WinDestroyWindow(frame_); }

    // The platform row of a widget row.
    int Row(int y) const { return view_->height() - 1 - y; }

    HWND frame_ = NULLHANDLE;
    HWND client_ = NULLHANDLE;
    QWidget *view_ = nullptr;
};

// sendEvent delivers at once, so received holds the messages in the order of the calls, and
// comparing whole vectors also catches one too many. Widget rows count from the top and platform
// rows from the bottom: in a client 100 pixels high, widget row 40 is platform row 59.
TEST_F(DesktopServices, PointerWheelContextMenuAndKeysBecomeTheClientsMessages)
{
    const QPointF at(30, 40);
    const QPointF global = view_->mapToGlobal(at);
    QMouseEvent move(
        QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(view_, &move);
    QMouseEvent press(
        QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(view_, &press);
    // Dragged out of the window to the left: the position goes negative.
    QMouseEvent drag(QEvent::MouseMove, QPointF(-7, 40), view_->mapToGlobal(QPointF(-7, 40)),
        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view_, &drag);
    QMouseEvent release(
        QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view_, &release);
    // The wheel's angle is expected unchanged, sign included, in the low half of the second
    // parameter, with the modifier keys in the high half. So 120 with Shift is Pack(120,
    // KC_SHIFT), and the -240 of the next event appears as FF10.
    QWheelEvent up(at, global, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_, &up);
    QWheelEvent down(at, global, QPoint(), QPoint(0, -240), Qt::NoButton,
        Qt::ControlModifier | Qt::AltModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_, &down);
    // Here the angle sits in x and y is zero. The client is still expected to get an ordinary
    // wheel message, with the 60 taken from x.
    QWheelEvent sideways(at, global, QPoint(), QPoint(60, 0), Qt::NoButton, Qt::AltModifier,
        Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_, &sideways);
    QContextMenuEvent byPointer(
        QContextMenuEvent::Mouse, QPoint(5, 6), view_->mapToGlobal(QPoint(5, 6)));
    QApplication::sendEvent(view_, &byPointer);
    // A request from the keyboard differs from one by the pointer in its second parameter: 0 here,
    // against 1 in the high half for the mouse.
    QContextMenuEvent byKey(
        QContextMenuEvent::Keyboard, QPoint(0, 0), view_->mapToGlobal(QPoint()));
    QApplication::sendEvent(view_, &byKey);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view_, &leave);
    // Home has no text and must arrive as a virtual key, its code in the high half of the second
    // parameter. The letter after it has text and must arrive as a character in the low half, with
    // Shift among the flags.
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(view_, &home);
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"));
    QApplication::sendEvent(view_, &letter);

    const std::vector<std::string> want = {
        Line(WM_MOUSEMOVE, Pack(30, Row(40)), Pack(0, KC_CTRL)),
        Line(WM_BUTTON1DOWN, Pack(30, Row(40)), Pack(0, KC_SHIFT)),
        Line(WM_MOUSEMOVE, Pack(-7, Row(40)), 0),
        Line(WM_BUTTON1UP, Pack(30, Row(40)), 0),
        Line(WM_MOUSEWHEEL, Pack(30, Row(40)), Pack(120, KC_SHIFT)),
        Line(WM_MOUSEWHEEL, Pack(30, Row(40)), Pack(-240, KC_CTRL | KC_ALT)),
        Line(WM_MOUSEWHEEL, Pack(30, Row(40)), Pack(60, KC_ALT)),
        Line(WM_CONTEXTMENU, Pack(5, Row(6)), Pack(0, 1)),
        Line(WM_CONTEXTMENU, Pack(0, Row(0)), 0),
        Line(WM_MOUSELEAVE, 0, 0),
        Line(WM_CHAR, Pack(KC_VIRTUALKEY, 1), Pack(0, VK_HOME)),
        Line(WM_CHAR, Pack(KC_CHAR | KC_SHIFT, 1), Pack('A', 0)),
    };
    EXPECT_EQ(received, want);
}

// Press, release and Qt's own menu request get three different positions, so the position in
// WM_CONTEXTMENU tells which of them caused it: (31, 41) for the request, (50, 60) for the
// release. A client that takes the press must get one menu message, not a second one when Qt's
// request follows.
TEST_F(DesktopServices, AClientThatTakesTheRightButtonGetsItsMenuRequestAtTheReleaseOrNone)
{
    const QPointF down(30, 40), up(50, 60), menu(31, 41);
    const struct {
        const char *name;
        bool takeDown, takeUp;
        std::vector<std::string> want;
    } cases[] = {
        {"not taken: the menu as the pointer asks", false, false,
            {Line(WM_BUTTON2DOWN, Pack(30, Row(40)), 0), Line(WM_BUTTON2UP, Pack(50, Row(60)), 0),
                Line(WM_CONTEXTMENU, Pack(31, Row(41)), Pack(0, 1))}},
        {"the press taken: the menu at the release", true, false,
            {Line(WM_BUTTON2DOWN, Pack(30, Row(40)), 0), Line(WM_BUTTON2UP, Pack(50, Row(60)), 0),
                Line(WM_CONTEXTMENU, Pack(50, Row(60)), Pack(0, 1))}},
        {"the release taken too: no menu", true, true,
            {Line(WM_BUTTON2DOWN, Pack(30, Row(40)), 0), Line(WM_BUTTON2UP, Pack(50, Row(60)), 0)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        received.clear();
        takeRightDown = c.takeDown;
        takeRightUp = c.takeUp;
        QMouseEvent press(QEvent::MouseButtonPress, down, view_->mapToGlobal(down), Qt::RightButton,
            Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view_, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, up, view_->mapToGlobal(up), Qt::RightButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view_, &release);
        // Where the menu request follows the release; before it, it is held back as well.
        QContextMenuEvent request(
            QContextMenuEvent::Mouse, menu.toPoint(), view_->mapToGlobal(menu.toPoint()));
        QApplication::sendEvent(view_, &request);
        EXPECT_EQ(received, c.want);
    }
}

TEST_F(DesktopServices, AKeyTheClientLeavesGoesOnToTheFrameAndOneItTakesStaysThere)
{
    for (bool take : {false, true}) {
        SCOPED_TRACE(take);
        takeKeys = take;
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
        // Key events start out accepted. Clearing that first means the event ends as accepted only
        // if a widget on its way really took it.
        key.setAccepted(false);
        QApplication::sendEvent(view_, &key);
        // An event a widget ignores travels to its parent, and the frame ignores Home as well.
        EXPECT_EQ(key.isAccepted(), take);
    }
}

// WinPopupMenu returns when the menu has closed, so the test cannot act after calling it. The
// choice is queued beforehand and runs inside the menu's own event loop, where it notes what is
// shown and then presses keys.
TEST_F(DesktopServices, PopupMenuShowsTheResourceAndSendsTheChosenCommand)
{
    struct Shown {
        std::vector<std::string> texts; // "text|checked|enabled"
        QPoint topLeft;
    } shown;
    for (const char *pick : {"Bild &kopieren", "", "&Tief"}) {
        SCOPED_TRACE(pick);
        received.clear();
        shown = {};
        // The person looks at the menu, then chooses with the keyboard: the item highlighted
        // and Enter, the submenu opened with Right first; or Escape.
        QMetaObject::invokeMethod(
            qApp,
            [&shown, pick] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                // Without an open menu shown stays empty, and the comparison after the call
                // reports it.
                if (!menu)
                    return;
                shown.topLeft = menu->pos();
                for (QAction *a : menu->actions())
                    shown.texts.push_back(a->text().toStdString() + "|" +
                        (a->isChecked() ? "1" : "0") + "|" + (a->isEnabled() ? "1" : "0"));
                const QString wanted = QString::fromUtf8(pick);
                auto press = [](QMenu *m, int key) {
                    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
                    QApplication::sendEvent(m, &event);
                };
                for (QAction *a : menu->actions()) {
                    // The test for an empty choice matters because the separator's text is empty
                    // too: without it, the round that stands for Escape would match the separator
                    // and press Return.
                    if (!wanted.isEmpty() && a->text() == wanted) {
                        menu->setActiveAction(a);
                        press(menu, Qt::Key_Return);
                        return;
                    }
                    if (QMenu *sub = a->menu())
                        for (QAction *deep : sub->actions())
                            if (!wanted.isEmpty() && deep->text() == wanted) {
                                // The submenu has to be opened from its parent item before its own
                                // item can be highlighted, and Return then goes to the submenu,
                                // not to the outer menu.
                                menu->setActiveAction(a);
                                press(menu, Qt::Key_Right);
                                sub->setActiveAction(deep);
                                press(sub, Qt::Key_Return);
                                return;
                            }
                }
                // Reached when no item matched. The menu must be closed on this path as well, or
                // WinPopupMenu would not return.
                press(menu, Qt::Key_Escape);
            },
            Qt::QueuedConnection);
        // TRUE means that the menu was shown, not that something was chosen: the round with Escape
        // expects it as well.
        EXPECT_TRUE(WinPopupMenu(client_, client_, kMenuId, 10, 20));
        const std::vector<std::string> texts = {"Bild &speichern...|0|1", "Bild &kopieren|1|1",
            "|0|1", "&Urspr\xC3\xBCnglich|0|0", "&Mehr|0|1"};
        EXPECT_EQ(shown.texts, texts);
        EXPECT_EQ(shown.topLeft, view_->mapToGlobal(QPoint(10, Row(20))));
        const std::string pickText = pick;
        const USHORT id = pickText.empty() ? 0 : pickText == "&Tief" ? kDeep : kCopy;
        if (id)
            EXPECT_EQ(
                received, std::vector<std::string> {Line(WM_COMMAND, id, Pack(CMDSRC_MENU, 1))});
        else
            EXPECT_TRUE(received.empty());
    }
    EXPECT_FALSE(WinPopupMenu(client_, client_, kMenuId + 1, 10, 20)) << "no such menu";
}

// With a hook set, no menu opens and the hook's return value is the choice: kSave for the first
// call and 0, nothing chosen, for the second. The first call's owner is the frame, so its command
// goes past the client; the second has no command to send.
TEST_F(DesktopServices, PopupMenuHookAnswersForThePerson)
{
    std::vector<std::string> asked;
    pm::SetPopupMenuHook([&asked](HWND owner, const MenuTemplate &menu, POINTL at) -> USHORT {
        asked.push_back(std::to_string(owner) + " " + std::to_string(menu.id) + " " +
            std::to_string(at.x) + "," + std::to_string(at.y));
        return asked.size() == 1 ? kSave : 0;
    });
    EXPECT_TRUE(WinPopupMenu(client_, frame_, kMenuId, 3, 4));
    EXPECT_TRUE(WinPopupMenu(client_, client_, kMenuId, 5, 6));
    // The hook holds a reference to the local vector and must be gone before the test returns.
    pm::SetPopupMenuHook(nullptr);
    EXPECT_EQ(asked,
        (std::vector<std::string> {
            std::to_string(frame_) + " 9400 3,4", std::to_string(client_) + " 9400 5,6"}));
    // The frame has no procedure of the test's: only the client's commands are seen here.
    EXPECT_TRUE(received.empty());
}

TEST_F(DesktopServices, TheClipboardGetsThePictureTheImageRendererDraws)
{
    // An emptied clipboard keeps a picture left from earlier from passing for the copied one.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(pm::CopyPicture(SIZEL {64, 48}, Draw));
    const QImage copied = QGuiApplication::clipboard()->image();
    const QImage rendered = pmqt::RenderImage(QSize(64, 48), [](HPS hps) {
        Draw(hps, {0, 0, 64, 48});
    });
    ASSERT_EQ(copied.size(), QSize(64, 48));
    // Both images are brought to one format first, so that a difference in pixel format alone does
    // not make them unequal.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
        rendered.convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(pm::CopyPicture(SIZEL {0, 48}, Draw));
}

TEST_F(DesktopServices, PrintingGoesToThePdfTheDialogNamesOrNowhere)
{
    const std::string dir = testutil::MakeTempDir("plotan-print");
    const std::string pdf = dir + "/Bild.pdf";
    std::vector<HWND> owners;
    pm::SetPrintDialogHook([&](HWND owner, std::string &file) {
        // The hook counts its calls through owners: the first names the file, the second cancels.
        owners.push_back(owner);
        if (owners.size() == 2)
            return false; // the person cancels
        file = pdf;
        return true;
    });
    EXPECT_EQ(pm::PrintPicture(frame_, "ny Plotan - Ausgabe", SIZEL {600, 400}, Draw),
        pm::PrintResult::Printed);
    std::ifstream in(pdf, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    // Vector graphics: the page draws lines, no image is embedded.
    EXPECT_EQ(bytes.find("/Subtype /Image"), std::string::npos);
    // Removed so that the check after the cancelled call shows whether that call wrote anything.
    std::filesystem::remove(pdf);
    EXPECT_EQ(pm::PrintPicture(frame_, "ny Plotan - Ausgabe", SIZEL {600, 400}, Draw),
        pm::PrintResult::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    pm::SetPrintDialogHook(nullptr);
    EXPECT_EQ(owners, (std::vector<HWND> {frame_, frame_}));
    // The hook is off and nobody would answer a dialog here, so the picture without height has to
    // fail before one opens.
    EXPECT_EQ(pm::PrintPicture(frame_, "x", SIZEL {600, 0}, Draw), pm::PrintResult::Failed);
    std::filesystem::remove_all(dir);
}

// An existing PDF file is replaced only by a complete one: the document is made in memory and
// goes through the safe writer, which here finds the disk full.
ssize_t DiskFull(int, const void *, std::size_t)
{
    // Reports failure as the system's write call does: -1, with the reason in errno.
    errno = ENOSPC;
    return -1;
}

TEST_F(DesktopServices, PrintingReplacesAPdfOnlyByACompleteOne)
{
    struct Case {
        const char *name;
        bool diskFull;
        pm::PrintResult result;
    };
    const Case cases[] = {{"replaced", false, pm::PrintResult::Printed},
        {"the disk is full", true, pm::PrintResult::Failed}};
    const std::string dir = testutil::MakeTempDir("plotan-print-old");
    const std::string pdf = dir + "/Bild.pdf";
    pm::SetPrintDialogHook([&](HWND, std::string &file) {
        file = pdf;
        return true;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary stream is closed at the end of the statement, so the old bytes are on the
        // disk before printing starts.
        std::ofstream(pdf, std::ios::binary) << "old bytes";
        if (c.diskFull)
            pm::SetFileWriteCallForTests(DiskFull);
        EXPECT_EQ(
            pm::PrintPicture(frame_, "ny Plotan - Ausgabe", SIZEL {600, 400}, Draw), c.result);
        // Put back right after the call, so that the failing writer does not reach the next case
        // or another test.
        pm::SetFileWriteCallForTests(nullptr);
        const std::string bytes = testutil::ReadFile(pdf);
        if (c.diskFull) {
            EXPECT_EQ(bytes, "old bytes");
        } else {
            EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
            // The end marker closes a PDF file, so finding it shows that the document was written
            // to its end.
            EXPECT_NE(bytes.rfind("%%EOF"), std::string::npos);
        }
        // In both cases no temporary file may remain beside the PDF.
        EXPECT_EQ(testutil::FolderNames(dir), std::vector<std::string> {"Bild.pdf"});
    }
    pm::SetPrintDialogHook(nullptr);
    std::filesystem::remove_all(dir);
}

// Records the frame's WM_CLOSE, then lets the frame have it.
int framesClosed = 0;
// The procedure the frame had before, as WinSubclassWindow returned it. CountingFrameProc passes
// every message to it, so it must be set before the frame receives the next one.
PFNWP frameProc = nullptr;
MRESULT CountingFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CLOSE)
        ++framesClosed;
    return frameProc(hwnd, msg, mp1, mp2);
}

// A write into a named pipe whose reader is slow: while it waits, the windows are painted (the
// client's paint reads the pipe here, as a reader catching up), the pointer shows that the
// program is busy, and a request to close does not reach the program. Afterwards the pointer
// is as before.
TEST_F(DesktopServices, WindowsArePaintedWhileAWriteWaitsForItsReader)
{
    const std::string dir = testutil::MakeTempDir("plotan-wait");
    const std::string pipe = dir + "/pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // Without O_NONBLOCK the open would wait for a writer that does not exist yet. It also makes a
    // read from the empty pipe return at once, which ends the loop in readPipe.
    const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // 262144 bytes are more than a pipe holds by default on Linux (65536), so the writer has to
    // wait. The pattern repeats every 23 bytes, which does not divide such block sizes: a lost
    // block of 65536 would shift the letters by 9.
    std::string bytes(1 << 18, ' ');
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>('a' + i % 23);
    std::string got;
    std::vector<bool> busy;
    auto readPipe = [&] {
        char block[65536];
        for (ssize_t n; (n = ::read(reader, block, sizeof block)) > 0;)
            got.append(block, static_cast<std::size_t>(n));
    };
    // The client gets a size of its own: only a window with an area is painted.
    WinSetWindowPos(client_, HWND_TOP, 0, 0, 200, 100, SWP_MOVE | SWP_SIZE | SWP_SHOW);
    // Events left from the set-up are dealt with before onPaint is set, so that a paint outside
    // the write does not enter busy.
    QApplication::processEvents();
    onPaint = [&] {
        const QCursor *pointer = QGuiApplication::overrideCursor();
        busy.push_back(pointer && pointer->shape() == Qt::WaitCursor);
        readPipe();
        // Asks for the next paint from within this one. Otherwise the pipe would be emptied once,
        // fill again and leave the writer waiting for good.
        WinInvalidateRect(client_, nullptr, FALSE);
    };
    framesClosed = 0;
    frameProc = WinSubclassWindow(frame_, CountingFrameProc);
    WinInvalidateRect(client_, nullptr, FALSE);
    // Posted, not sent, so that it is in the queue when the waiting write handles events. Qt's
    // queue owns the event and deletes it.
    QCoreApplication::postEvent(pmqt::WidgetOf(frame_), new QCloseEvent);

    const pm::TFileWriteResult r = pm::WriteFileSafely(pipe, bytes);
    // onPaint refers to locals of this test and must not outlive it. The read after it fetches
    // what the writer left in the pipe when it finished.
    onPaint = nullptr;
    readPipe();
    ::close(reader);
    EXPECT_EQ(r.Outcome, pm::TFileWrite::Written);
    EXPECT_EQ(got.size(), bytes.size());
    EXPECT_TRUE(got == bytes);
    EXPECT_FALSE(busy.empty());
    EXPECT_EQ(std::count(busy.begin(), busy.end(), false), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(framesClosed, 0);
    // A close request that had merely been put off would arrive now.
    QApplication::processEvents();
    EXPECT_EQ(framesClosed, 0) << "the request is not kept for later";
    WinSubclassWindow(frame_, frameProc);
    std::filesystem::remove_all(dir);
}

TEST_F(DesktopServices, TheFileDialogOffersTheTypesAndSaysWhichWasChosen)
{
    const std::string dir = testutil::MakeTempDir("plotan-types");
    std::string png = "PNG-Bild (*.png)", svg = "SVG-Grafik (*.svg)";
    // The list ends with a null pointer. The texts are kept in strings because PSZ points to
    // writable characters.
    PSZ types[] = {png.data(), svg.data(), nullptr};
    for (int chosen : {1, 0}) {
        SCOPED_TRACE(chosen);
        QStringList offered;
        QString preselected;
        // Queued before WinFileDlg, this runs inside the dialog's modal loop and presses Save
        // there. The empty folder keeps a question about overwriting from coming up.
        QMetaObject::invokeMethod(
            qApp,
            [&, chosen] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                offered = dialog->nameFilters();
                preselected = dialog->selectedNameFilter();
                dialog->selectNameFilter(offered.value(chosen));
                dialog->setDirectory(QString::fromStdString(dir));
                dialog->selectFile(QStringLiteral("Bild"));
                dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Save)->click();
            },
            Qt::QueuedConnection);
        FILEDLG fd {};
        fd.fl = FDS_SAVEAS_DIALOG;
        fd.papszITypeList = reinterpret_cast<PAPSZ>(types);
        fd.pszIType = types[0];
        // Starts at a value that is no index, so the 0 expected in the second round must have been
        // written by the dialog.
        fd.sEAType = -1;
        EXPECT_NE(WinFileDlg(HWND_DESKTOP, frame_, &fd), NULLHANDLE);
        EXPECT_EQ(
            offered, (QStringList {QString::fromStdString(png), QString::fromStdString(svg)}));
        EXPECT_EQ(preselected, QString::fromStdString(png));
        EXPECT_EQ(fd.lReturn, static_cast<LONG>(DID_OK));
        EXPECT_EQ(fd.sEAType, chosen);
        // The name comes back as typed: choosing a type adds no extension to it.
        EXPECT_EQ(std::filesystem::path(fd.path).filename(), "Bild");
    }
    std::filesystem::remove_all(dir);
}

} // namespace
