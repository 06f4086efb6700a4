// The entry field of the Qt window system holds one line, whatever comes in: a text pasted with
// Ctrl+V through the clipboard, or set by the program. Each line break (CR LF, CR, LF and the
// other Unicode line breaks) becomes one blank; a tab stays; other control characters are left
// out. The paste is the user's edit: one EN_CHANGE, and EM_QUERYCHANGED says so.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

#include "platform/pmcontrols.h"
#include "platform/pmwindow.h"
#include "platform/qt/testdriver.h"
#include "platform/qt/windows.h"
#include "platform/winsys.h"

namespace {

constexpr USHORT kEntry = 101;

// The entry fields' notifications the owner receives, as their codes.
std::vector<USHORT> notified;

MRESULT OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_CONTROL && SHORT1FROMMP(mp1) == kEntry)
        notified.push_back(SHORT2FROMMP(mp1));
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class EntryField : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = pm::InstallWindowSystem(windows_.get());
        ASSERT_TRUE(WinRegisterClass(0, "EntryFieldTestOwner", OwnerProc, 0, 0));
        owner_ = WinCreateWindow(HWND_DESKTOP, "EntryFieldTestOwner", "", WS_VISIBLE, 0, 0, 300,
            100, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
        entry_ = WinCreateWindow(owner_, WC_ENTRYFIELD, "", ES_MARGIN | WS_VISIBLE, 10, 10, 200, 20,
            owner_, HWND_TOP, kEntry, nullptr, nullptr);
        ASSERT_NE(entry_, NULLHANDLE);
    }
    void TearDown() override
    {
        WinDestroyWindow(owner_);
        pm::InstallWindowSystem(previous_);
    }

    // The field's text in code page 850.
    std::string Text() const
    {
        char text[64];
        WinQueryWindowText(entry_, sizeof text, text);
        return text;
    }
    bool QueryChanged() const
    {
        return LONGFROMMR(WinSendMsg(entry_, EM_QUERYCHANGED, nullptr, nullptr)) != 0;
    }

    std::unique_ptr<pm::WindowSystem> windows_ = pmqt::CreateQtWindowSystem();
    pm::WindowSystem *previous_ = nullptr;
    HWND owner_ = NULLHANDLE;
    HWND entry_ = NULLHANDLE;
};

struct LineCase {
    const char *name;
    const char *text; // UTF-8 on the clipboard; code page 850 for WinSetWindowText
    const char *expect;
};

const LineCase kCases[] = {
    {"CR LF is one blank", "SIN(X)\r\n+1", "SIN(X) +1"},
    {"LF", "X\n-1", "X -1"},
    {"CR", "X\r-1", "X -1"},
    {"each line break is a blank", "X\n\r\n\rY", "X   Y"},
    {"a line break at the end", "X*X\r\n", "X*X "},
    {"a tab stays", "1\t2", "1\t2"},
    {"vertical tab and form feed", "1\v2\f3", "1 2 3"},
    {"other control characters are left out", "\x01X\x1b+1\x7f\x08", "X+1"},
};

TEST_F(EntryField, APasteWithLineBreaksIsOneLine)
{
    const LineCase unicode[] = {
        {"next line, line and paragraph separators", "G\xC2\x85H\xE2\x80\xA8I\xE2\x80\xA9J",
            "G H I J"},
        {"a C1 control character is left out", "G\xC2\x9BH", "GH"},
        {"umlauts stay", "Gr\xC3\xB6\xC3\x9F\r\n", "Gr\x94\xE1 "},
    };
    std::vector<LineCase> cases(std::begin(kCases), std::end(kCases));
    cases.insert(cases.end(), std::begin(unicode), std::end(unicode));
    for (const LineCase &c : cases) {
        SCOPED_TRACE(c.name);
        WinSetWindowText(entry_, "");
        QueryChanged();
        notified.clear();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
        pmqt::testing::PressKey(entry_, 'V', false, pmqt::testing::KEY_CTRL);
        EXPECT_EQ(Text(), c.expect);
        EXPECT_EQ(notified, std::vector<USHORT> {EN_CHANGE});
        EXPECT_TRUE(QueryChanged());
    }
}

TEST_F(EntryField, ASetTextWithLineBreaksIsOneLine)
{
    for (const LineCase &c : kCases) {
        SCOPED_TRACE(c.name);
        notified.clear();
        WinSetWindowText(entry_, c.text);
        EXPECT_EQ(Text(), c.expect);
        EXPECT_EQ(notified, std::vector<USHORT> {});
        EXPECT_FALSE(QueryChanged());
    }
}

// Pasted into the middle of a text, the rest stays where it was and the cursor stands after the
// pasted part.
TEST_F(EntryField, APasteInTheMiddleKeepsTheRestAndTheCursor)
{
    WinSetWindowText(entry_, "SIN(X)");
    WinSendMsg(entry_, EM_SETSEL, MPFROM2SHORT(4, 4), nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("2*\r\n"));
    pmqt::testing::PressKey(entry_, 'V', false, pmqt::testing::KEY_CTRL);
    pmqt::testing::TypeText(entry_, "Y");
    EXPECT_EQ(Text(), "SIN(2* YX)");
}

} // namespace
