// The about box and the derivatives dialog on the Qt desktop, acted on through the dialog seam.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "dialogs/about.h"
#include "dialogs/derivatives.h"
#include "platform/fw/application.h"
#include "platform/help.h"
#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/qt/helpwindow.h"
#include "platform/qt/windows.h"
#include "platform/scripted_backend.h"
#include "platform/winsys.h"
#include "plot/settings.h"
#include "resources/resids.h"

namespace {

// Installs a Qt window system and scripted message boxes around each test, so that dialogs run
// without a person and a box that appears is recorded in boxes_. What was installed before is kept
// and put back.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows_ = pmqt::CreateQtWindowSystem();
        previousWindows_ = pm::InstallWindowSystem(windows_.get());
        previousBackend_ = pm::InstallBackend(&boxes_);
        // The macro names the library file; the help code is given the folder that holds it.
        pm::SetHelpLibraryDirectoryForTests(
            std::filesystem::path(PLOTAN_HELP_LIBRARY).parent_path().string());
        pm::ResetHelpRecord();
    }
    void TearDown() override
    {
        // A hook left over from a test would act on the dialogs of the next one.
        pm::SetDialogHook(nullptr);
        pm::SetHelpLibraryDirectoryForTests("");
        pm::InstallBackend(previousBackend_);
        // windows_ is destroyed with the fixture, after TearDown, so it must no longer be the
        // installed window system by then.
        pm::InstallWindowSystem(previousWindows_);
    }

    static void Press(HWND dialog, USHORT id)
    {
        // WinSendMsg returns after the click has been handled, so a hook can look at the effect on
        // its next line.
        WinSendMsg(WinWindowFromID(dialog, id), BM_CLICK, MPFROMLONG(FALSE), 0);
    }
    static bool Checked(HWND dialog, USHORT id)
    {
        return LONGFROMMR(WinSendDlgItemMsg(dialog, id, BM_QUERYCHECK, 0, 0)) != 0;
    }
    static void SetChecked(HWND dialog, USHORT id, bool on)
    {
        WinSendDlgItemMsg(dialog, id, BM_SETCHECK, MPFROMSHORT(on ? 1 : 0), 0);
    }
    static bool IsOpen(HWND dialog)
    {
        // DID_ERROR is the result of a dialog that nobody has dismissed yet.
        return pm::CurrentWindowSystem()->DismissResult(dialog) == DID_ERROR;
    }
    static std::string Text(HWND window)
    {
        char buf[256];
        WinQueryWindowText(window, sizeof buf, buf);
        return buf;
    }

    pm::ScriptedBackend boxes_;

private:
    std::unique_ptr<pm::WindowSystem> windows_;
    pm::WindowSystem *previousWindows_ = nullptr;
    pm::Backend *previousBackend_ = nullptr;
};

// The flags before, what is done to the boxes, and the dialog result and flags expected after. Bit
// i of the flags belongs to box i.
struct DerivCase {
    const char *name;
    std::uint8_t before;
    bool check[3]; // the boxes as the person leaves them
    USHORT button; // IDB_OK or IDB_CANCEL
    ULONG result;
    std::uint8_t after;
};

class Derivatives : public DialogTest, public ::testing::WithParamInterface<DerivCase> { };

TEST_P(Derivatives, BoxesShowAndSetDerivFlags)
{
    const DerivCase &c = GetParam();
    DerivFlags = c.before;
    // Filled inside the hook, while the dialog exists, and compared after it has ended.
    bool shown[3] = {};
    pm::ScopedDialogHook hook([&](HWND dialog) {
        EXPECT_EQ(Text(dialog), "Ableitungen");
        // The three boxes have consecutive ids. They are read before the next loop changes them,
        // so shown holds what the dialog made of DerivFlags.
        for (int i = 0; i < 3; ++i)
            shown[i] = Checked(dialog, static_cast<USHORT>(IDC_DERIV1 + i));
        for (int i = 0; i < 3; ++i)
            SetChecked(dialog, static_cast<USHORT>(IDC_DERIV1 + i), c.check[i]);
        Press(dialog, c.button);
    });
    EXPECT_EQ(ShowDerivatives(HWND_DESKTOP), c.result);
    // Only the low three bits matter here: for 0xF2 they are 010, so just the middle box is
    // checked.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shown[i], (c.before >> i & 1) != 0) << "box " << i;
    EXPECT_EQ(DerivFlags, c.after);
    EXPECT_TRUE(boxes_.boxes().empty());
}

// First and third box give 1 + 4 = 5. OK builds the flags from the boxes alone, so 0xF2 with the
// middle box checked becomes 2 and the high bits are lost. Cancel leaves the old flags whatever
// the boxes show.
INSTANTIATE_TEST_SUITE_P(All, Derivatives,
    ::testing::Values(DerivCase {"OkWithNoBoxes", 0, {false, false, false}, IDB_OK, IDB_OK, 0},
        DerivCase {"OkWithFirstAndThird", 0, {true, false, true}, IDB_OK, IDB_OK, 5},
        DerivCase {"OkWithAll", 2, {true, true, true}, IDB_OK, IDB_OK, 7},
        DerivCase {"OkClearsEverything", 7, {false, false, false}, IDB_OK, IDB_OK, 0},
        DerivCase {"OkDropsUnusedBits", 0xF2, {false, true, false}, IDB_OK, IDB_OK, 2},
        DerivCase {"CancelKeepsFlags", 3, {false, false, true}, IDB_CANCEL, IDB_CANCEL, 3},
        DerivCase {"CancelKeepsZero", 0, {true, true, true}, IDB_CANCEL, IDB_CANCEL, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// The help request needs a main window with help enabled, so this test builds an application and
// frame first. The viewer is declared before them and outlives the dialog.
TEST_F(DialogTest, DerivativesHelpShowsPanel103AndStaysOpen)
{
    pmqt::ScopedQtHelpViewer viewer;
    TApplication app("Plotan");
    auto *frame = new TFrameWindow(nullptr, "Plotan");
    frame->Attr.HelpEnabled = true;
    frame->Attr.HelpTitle = "Hilfe zu Plotan";
    frame->Attr.HelpLibrary = "Plotan.HLP";
    app.MainWindow = frame;
    ASSERT_TRUE(frame->Create());

    DerivFlags = 2;
    bool openAfterHelp = false;
    bool boxesAfterHelp[3] = {};
    pm::ScopedDialogHook hook([&](HWND dialog) {
        // A change not yet confirmed: with flags 2 the boxes now read on, on, off. Seeing the same
        // after Help proves the dialog was neither closed nor filled again.
        SetChecked(dialog, IDC_DERIV1, true);
        Press(dialog, IDB_HELP);
        openAfterHelp = IsOpen(dialog);
        for (int i = 0; i < 3; ++i)
            boxesAfterHelp[i] = Checked(dialog, static_cast<USHORT>(IDC_DERIV1 + i));
        EXPECT_TRUE(viewer.Viewer().IsWindowShown(frame->HelpInstance()));
        // Cancel drops the box set above, which is why DerivFlags is still 2 at the end.
        Press(dialog, IDB_CANCEL);
    });
    EXPECT_EQ(ShowDerivatives(HWND_DESKTOP), IDB_CANCEL);
    EXPECT_TRUE(viewer.Viewer().IsWindowShown(frame->HelpInstance()))
        << "the help window outlives the dialog";
    EXPECT_TRUE(viewer.Viewer().IsWindowTopLevel(frame->HelpInstance()));
    EXPECT_TRUE(openAfterHelp);
    EXPECT_TRUE(boxesAfterHelp[0]);
    EXPECT_TRUE(boxesAfterHelp[1]);
    EXPECT_FALSE(boxesAfterHelp[2]);
    EXPECT_EQ(pm::LastShownHelpPanel(), PANEL_DERIVATIVES);
    EXPECT_EQ(DerivFlags, 2);
    EXPECT_TRUE(boxes_.boxes().empty()) << "the library was found";
    app.Done();
}

TEST_F(DialogTest, AboutShowsItsTextsAndEndsWithOk)
{
    // Copied out while the dialog is open, since its windows cannot be asked after ShowAbout
    // returns.
    std::string title, version, platform, credit;
    pm::ScopedDialogHook hook([&](HWND dialog) {
        title = Text(dialog);
        version = Text(WinWindowFromID(dialog, 103));
        platform = Text(WinWindowFromID(dialog, 14298));
        credit = Text(WinWindowFromID(dialog, 2011));
        Press(dialog, IDB_OK);
    });
    EXPECT_EQ(ShowAbout(HWND_DESKTOP), IDB_OK);
    EXPECT_EQ(title, "Plotan v1.0 Info");
    EXPECT_EQ(version, "v1.0 Gamma");
    EXPECT_EQ(platform, "for OS/2 Warp");
    EXPECT_EQ(credit, "by Plotan-Team");
}

// Closing yields DID_CANCEL, so a caller can tell it from the OK button's IDB_OK.
TEST_F(DialogTest, AboutClosedFromTheSystemMenuIsCancelled)
{
    pm::ScopedDialogHook hook([](HWND dialog) { WinSendMsg(dialog, WM_CLOSE, 0, 0); });
    EXPECT_EQ(ShowAbout(HWND_DESKTOP), DID_CANCEL);
}

} // namespace
