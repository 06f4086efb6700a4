// The help-instance registry without a viewer: requests are checked and recorded, a missing
// library is reported once, and the help table gives the panel of a menu item.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/help.h"
#include "platform/scripted_backend.h"
#include "resources/resids.h"

namespace {

// Sends HM_ messages to help instances made by library file name and checks what each request
// leaves behind: the reply, the recorded panel and request kind, and the message boxes. A null
// reply means that the request was served, a non-null one that it was not. The record and the
// library directory are global to pm, so SetUp resets the first and points the second at the built
// library, and TearDown clears the directory for later tests. Boxes go to a scripted desktop,
// where the tests count and compare them.
class HelpInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pm::ResetHelpRecord();
        pm::SetHelpLibraryDirectoryForTests(
            std::filesystem::path(PLOTAN_HELP_LIBRARY).parent_path().string());
    }
    void TearDown() override { pm::SetHelpLibraryDirectoryForTests(""); }

    HWND Create(const char *library)
    {
        HELPINIT init {sizeof(HELPINIT), 1, "Hilfe zu Plotan", library};
        return pm::CreateHelpInstance(init);
    }
    // The id goes in mp1 and HM_RESOURCEID in mp2 says how it is given. Requests without a panel
    // leave mp1 at 0.
    static MRESULT Send(HWND h, ULONG msg, ULONG mp1 = 0)
    {
        return pm::HelpInstanceMessage(h, msg, MPFROMLONG(mp1), MPFROMSHORT(HM_RESOURCEID));
    }
    // desktop has to stand before scoped: members are destroyed in reverse order, so scoped is
    // gone before the desktop it was given.
    pm::ScriptedBackend desktop;
    pm::ScopedBackend scoped {desktop};
};

TEST_F(HelpInstanceTest, ShowsPanelsAndRecordsThem)
{
    HWND help = Create("Plotan.HLP");
    ASSERT_TRUE(pm::IsHelpInstance(help));
    EXPECT_EQ(Send(help, HM_DISPLAY_HELP, 103), nullptr);
    EXPECT_EQ(pm::LastShownHelpPanel(), 103);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Panel);

    EXPECT_NE(Send(help, HM_DISPLAY_HELP, 4711), nullptr) << "unknown panel";
    EXPECT_EQ(pm::LastShownHelpPanel(), 103) << "only shown panels count";

    EXPECT_EQ(Send(help, HM_HELP_CONTENTS), nullptr);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Contents);
    EXPECT_EQ(Send(help, HM_HELP_INDEX), nullptr);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Index);
    // Panel id 0 is not an unknown panel: it asks for help on using help and gets a request kind
    // of its own.
    EXPECT_EQ(Send(help, HM_DISPLAY_HELP, 0), nullptr);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::HelpForHelp);

    EXPECT_NE(Send(help, HM_KEYS_HELP), nullptr) << "no keys panel set";
    pm::SetKeysHelpPanel(help, PANEL_KEYS);
    EXPECT_EQ(Send(help, HM_KEYS_HELP), nullptr);
    EXPECT_EQ(pm::LastShownHelpPanel(), 29);

    // The two refused requests above put up no box; that is kept for a library that cannot be
    // read.
    EXPECT_TRUE(desktop.boxes().empty());
    EXPECT_TRUE(pm::DestroyHelpInstance(help));
    EXPECT_FALSE(pm::IsHelpInstance(help));
    EXPECT_NE(Send(help, HM_DISPLAY_HELP, 103), nullptr);
}

TEST_F(HelpInstanceTest, MissingLibraryIsReportedOnceThenNoHelp)
{
    HWND help = Create("Fehlt.HLP");
    // The associated frame, 77, comes back as the first field of the expected box.
    pm::AssociateHelpInstance(help, 77);
    EXPECT_TRUE(desktop.boxes().empty()) << "nothing is reported before help is asked for";
    EXPECT_NE(Send(help, HM_DISPLAY_HELP, 103), nullptr);
    EXPECT_NE(Send(help, HM_HELP_CONTENTS), nullptr);
    EXPECT_NE(Send(help, HM_HELP_INDEX), nullptr);
    ASSERT_EQ(desktop.boxes().size(), 1u);
    // \x84 and \x81 are the umlauts in the PC code page, not UTF-8. The literal is split after
    // \x84 because the d that follows is a hex digit and would become part of the escape.
    const pm::MessageBoxRecord expected {77, "Hilfe",
        "Die Hilfedatei \"Fehlt.HLP\" wurde nicht gefunden oder ist besch\x84"
        "digt. Die Online-Hilfe "
        "steht nicht zur Verf\x81gung.",
        MB_OK | MB_ERROR | MB_MOVEABLE};
    EXPECT_EQ(desktop.boxes()[0], expected);
    EXPECT_EQ(pm::LastShownHelpPanel(), 0);
    pm::DestroyHelpInstance(help);
}

// The library cut short, as an interrupted copy leaves it, is damaged: the same box, no help.
TEST_F(HelpInstanceTest, ALibraryCutShortIsReportedAsDamaged)
{
    namespace fs = std::filesystem;
    std::ifstream in(PLOTAN_HELP_LIBRARY, std::ios::binary);
    const std::string built((std::istreambuf_iterator<char>(in)), {});
    // Guards the cut below: a library that could not be read would give an empty string, and half
    // of it would prove nothing.
    ASSERT_GT(built.size(), 1000u);
    const fs::path dir =
        fs::temp_directory_path() / ("plotan-help-cut-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Kurz.HLP", std::ios::binary) << built.substr(0, built.size() / 2);
    // Replaces the directory that SetUp chose; TearDown clears it again.
    pm::SetHelpLibraryDirectoryForTests(dir.string());
    HWND help = Create("Kurz.HLP");
    EXPECT_NE(Send(help, HM_DISPLAY_HELP, 50), nullptr);
    EXPECT_NE(Send(help, HM_HELP_CONTENTS), nullptr);
    ASSERT_EQ(desktop.boxes().size(), 1u);
    EXPECT_EQ(desktop.boxes()[0].text,
        "Die Hilfedatei \"Kurz.HLP\" wurde nicht gefunden oder ist besch\x84"
        "digt. Die Online-Hilfe steht nicht zur Verf\x81gung.");
    EXPECT_EQ(pm::LastShownHelpPanel(), 0);
    pm::DestroyHelpInstance(help);
    fs::remove_all(dir);
}

TEST_F(HelpInstanceTest, FindsTheHelpTablePanelOfAMenuItem)
{
    HWND help = Create("Plotan.HLP");
    pm::AssociateHelpInstance(help, 42);
    EXPECT_EQ(pm::HelpInstanceOfFrame(42), help);
    EXPECT_EQ(pm::HelpInstanceOfFrame(43), NULLHANDLE);
    struct Case {
        std::uint16_t item, panel;
    };
    // The last item, 0x1234, has no entry in the help table and gives panel 0.
    for (Case c : {Case {0x3064, 8}, Case {0x3073, 15}, Case {0x3016, 25}, Case {0x1234, 0}})
        EXPECT_EQ(pm::HelpPanelForItem(help, c.item), c.panel) << std::hex << c.item;
    pm::DestroyHelpInstance(help);
}

} // namespace
