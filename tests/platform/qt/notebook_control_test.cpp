// The notebook control of the Qt window system, driven by its BKM_* messages only.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/pmcontrols.h"
#include "platform/pmgpi.h"
#include "platform/pmnotebook.h"
#include "platform/pmwindow.h"
#include "platform/qt/windows.h"
#include "platform/winsys.h"

namespace {

// Gives each test a Qt window system of its own and an empty notebook in it. The helpers pack
// their arguments into messages, so the tests see the control just as a program using the platform
// API does.
class NotebookControl : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = pm::InstallWindowSystem(windows_.get());
        book_ = WinCreateWindow(HWND_DESKTOP, WC_NOTEBOOK, "", BKS_MAJORTABRIGHT, 0, 0, 600, 400,
            NULLHANDLE, HWND_TOP, 100, nullptr, nullptr);
        ASSERT_NE(book_, NULLHANDLE);
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the notebook goes while its window system is still
        // installed. A test that destroys the notebook itself must set book_ to NULLHANDLE first.
        WinDestroyWindow(book_);
        pm::InstallWindowSystem(previous_);
    }

    // Narrows the reply to a ULONG, which suits ids, counts, lengths and flags. A reply that is a
    // window handle needs WinSendMsg directly.
    ULONG Send(ULONG msg, MPARAM mp1 = MPVOID, MPARAM mp2 = MPVOID)
    {
        return LONGFROMMR(WinSendMsg(book_, msg, mp1, mp2));
    }
    // Returns the id of the new page, or 0 if the notebook refuses it. The order is relative to
    // the page after for BKA_NEXT and BKA_PREV; the tests pass 0 with BKA_FIRST and BKA_LAST.
    ULONG Insert(ULONG after, USHORT style, USHORT order)
    {
        return Send(BKM_INSERTPAGE, MPFROMLONG(after), MPFROM2SHORT(style, order));
    }
    ULONG Query(ULONG page, USHORT order)
    {
        return Send(BKM_QUERYPAGEID, MPFROMLONG(page), MPFROM2SHORT(order, 0));
    }
    // Walks the pages from the first by BKA_NEXT until the reply is 0, so it also checks that the
    // chain of pages ends.
    std::vector<ULONG> Order()
    {
        std::vector<ULONG> pages;
        for (ULONG id = Query(0, BKA_FIRST); id; id = Query(id, BKA_NEXT))
            pages.push_back(id);
        return pages;
    }

    std::unique_ptr<pm::WindowSystem> windows_ = pmqt::CreateQtWindowSystem();
    // Not owned; kept just to be installed again in TearDown.
    pm::WindowSystem *previous_ = nullptr;
    HWND book_ = NULLHANDLE;
};

TEST_F(NotebookControl, InsertionOrdersAndQueries)
{
    // The order grows from a to a b, then a c b, and at last d a c b.
    const ULONG a = Insert(0, BKA_MAJOR, BKA_FIRST);
    const ULONG b = Insert(0, BKA_MAJOR, BKA_LAST);
    const ULONG c = Insert(a, BKA_MINOR, BKA_NEXT);
    const ULONG d = Insert(a, BKA_MAJOR, BKA_PREV);
    // No page has this id, so nothing may be inserted; the order and the count of 4 below confirm
    // it.
    EXPECT_EQ(Insert(9999, BKA_MAJOR, BKA_NEXT), 0u);

    EXPECT_EQ(Order(), (std::vector<ULONG> {d, a, c, b}));
    EXPECT_EQ(Query(0, BKA_LAST), b);
    EXPECT_EQ(Query(a, BKA_PREV), d);
    EXPECT_EQ(Query(d, BKA_PREV), 0u);
    EXPECT_EQ(Send(BKM_QUERYPAGECOUNT), 4u);
    EXPECT_EQ(Send(BKM_QUERYPAGESTYLE, MPFROMLONG(c)), static_cast<ULONG>(BKA_MINOR));

    // The first page inserted is shown; later insertions keep it.
    EXPECT_EQ(Query(0, BKA_TOP), a);
    EXPECT_EQ(Send(BKM_TURNTOPAGE, MPFROMLONG(b)), static_cast<ULONG>(TRUE));
    EXPECT_EQ(Query(0, BKA_TOP), b);
    EXPECT_EQ(Send(BKM_TURNTOPAGE, MPFROMLONG(9999)), static_cast<ULONG>(FALSE));

    // BKA_SINGLE takes out c alone. The shown page b is another one and must stay on top.
    EXPECT_EQ(
        Send(BKM_DELETEPAGE, MPFROMLONG(c), MPFROMSHORT(BKA_SINGLE)), static_cast<ULONG>(TRUE));
    EXPECT_EQ(Order(), (std::vector<ULONG> {d, a, b}));
    EXPECT_EQ(Query(0, BKA_TOP), b);
    Send(BKM_DELETEPAGE, MPVOID, MPFROMSHORT(BKA_ALL));
    EXPECT_EQ(Send(BKM_QUERYPAGECOUNT), 0u);
    EXPECT_EQ(Query(0, BKA_TOP), 0u);
}

TEST_F(NotebookControl, TextsRoundTripAndAreCutToTheBuffer)
{
    const ULONG page = Insert(0, BKA_MAJOR | BKA_STATUSTEXTON, BKA_FIRST);
    Send(BKM_SETTABTEXT, MPFROMLONG(page), MPFROMP("Schar~kurven & mehr"));
    Send(BKM_SETSTATUSLINETEXT, MPFROMLONG(page), MPFROMP("Seite 2 von 3"));

    char buffer[64] = "";
    BOOKTEXT text {buffer, sizeof buffer};
    // The reply is the length without the closing zero; the tilde counts as a character, which
    // makes 19.
    EXPECT_EQ(Send(BKM_QUERYTABTEXT, MPFROMLONG(page), &text), 19u);
    EXPECT_STREQ(buffer, "Schar~kurven & mehr");
    EXPECT_EQ(Send(BKM_QUERYSTATUSLINETEXT, MPFROMLONG(page), &text), 13u);
    EXPECT_STREQ(buffer, "Seite 2 von 3");

    char small[6] = "";
    BOOKTEXT cut {small, sizeof small};
    // Six bytes hold five characters and the closing zero. The reply is still the full length of
    // 13, from which a caller can tell that the text was cut.
    EXPECT_EQ(Send(BKM_QUERYSTATUSLINETEXT, MPFROMLONG(page), &cut), 13u);
    EXPECT_STREQ(small, "Seite");
}

TEST_F(NotebookControl, DimensionsAndPageColour)
{
    struct Case {
        const char *name;
        ULONG msg;
        MPARAM mp1, mp2;
        ULONG result;
    };
    const std::vector<Case> cases = {
        {"MajorTab", BKM_SETDIMENSIONS, MPFROM2SHORT(120, 25), MPFROMSHORT(BKA_MAJORTAB), TRUE},
        {"MinorTab", BKM_SETDIMENSIONS, MPFROM2SHORT(150, 25), MPFROMSHORT(BKA_MINORTAB), TRUE},
        {"PageButton", BKM_SETDIMENSIONS, MPFROM2SHORT(30, 20), MPFROMSHORT(BKA_PAGEBUTTON), TRUE},
        {"UnknownDimension", BKM_SETDIMENSIONS, MPFROM2SHORT(30, 20), MPFROMSHORT(0x4000), FALSE},
        {"PaleGrayPage", BKM_SETNOTEBOOKCOLORS, MPFROMLONG(CLR_PALEGRAY),
            MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX), TRUE},
        {"NoColourIndex", BKM_SETNOTEBOOKCOLORS, MPFROMLONG(99),
            MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX), FALSE},
    };
    // The cases share one notebook, and a failed one does not stop those after it.
    for (const Case &c : cases)
        EXPECT_EQ(Send(c.msg, c.mp1, c.mp2), c.result) << c.name;
}

// An attached page window becomes the notebook's child and goes with it.
TEST_F(NotebookControl, PageWindowBelongsToTheNotebook)
{
    const ULONG page = Insert(0, BKA_MAJOR, BKA_FIRST);
    const HWND window = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "Seite", SS_TEXT, 0, 0, 100, 50,
        NULLHANDLE, HWND_TOP, 7, nullptr, nullptr);
    ASSERT_NE(window, NULLHANDLE);
    EXPECT_EQ(Send(BKM_SETPAGEWINDOWHWND, MPFROMLONG(page), MPFROMHWND(window)),
        static_cast<ULONG>(TRUE));
    EXPECT_EQ(reinterpret_cast<HWND>(
                  WinSendMsg(book_, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(page), MPVOID)),
        window);
    // The window was created under the desktop, so this parent comes from attaching it.
    EXPECT_EQ(WinQueryWindow(window, QW_PARENT), book_);
    WinDestroyWindow(book_);
    EXPECT_FALSE(WinIsWindow(0, window));
    // Keeps TearDown from destroying the same handle a second time.
    book_ = NULLHANDLE;
}

} // namespace
