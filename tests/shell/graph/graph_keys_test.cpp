// The graph window's own keys and the main window's keys pressed in it: the command each runs
// (the dialog it opens, the output it chooses, the view's ranges it leaves).
#include "platform/pmcontrols.h"
#include "platform/qt/testdriver.h"
#include "platform/recording_surface.h"
#include "tests/shell/graph/graph_fixture.h"

#include <gtest/gtest.h>

using namespace pmqt::testing;

namespace {

// How one row is pressed: key is a VK_ code when virtualKey is true and a character otherwise, and
// modifiers is a KEY_ mask handed to PressKey unchanged.
struct MainKeyCase {
    const char *name;
    USHORT key;
    bool virtualKey;
    unsigned modifiers;
    ULONG dialog; // the dialog the main window's command opens first, 0: the file dialog
};

const MainKeyCase kMainKeys[] = {
    {"F2", VK_F2, true, 0, DLG_DERIVATIVES},
    {"F3", VK_F3, true, 0, 0},
    {"F4", VK_F4, true, 0, DLG_SETTINGS},
    {"Ctrl0", '0', false, KEY_CTRL, DLG_ZEROLIST},
    {"CtrlX", 'x', false, KEY_CTRL, DLG_EXTREMALIST},
    {"CtrlW", 'w', false, KEY_CTRL, DLG_INFLECTIONLIST},
    {"CtrlE", 'e', false, KEY_CTRL, DLG_ERRORLIST},
    {"CtrlL", 'l', false, KEY_CTRL, DLG_KEPTLIST},
    {"CtrlI", 'i', false, KEY_CTRL, DLG_INTEGRAL},
};

// Desktop services that note what the window hands over.
class NotingServices : public pm::DesktopServices {
public:
    USHORT PopupMenu(HWND, const MenuTemplate &, POINTL) override { return 0; }
    // Keeps the render function instead of running it, so a test can replay it with CallsOf after
    // the command has returned. The size is ignored because the replay passes its own rectangle;
    // whatever the function refers to must still exist by then.
    bool CopyPicture(SIZEL, const pm::RenderFunction &draw) override
    {
        done.push_back("copy");
        picture = draw;
        return true;
    }
    pm::PrintResult PrintPicture(
        HWND, const std::string &, SIZEL, const pm::RenderFunction &) override
    {
        done.push_back("print");
        return pm::PrintResult::Printed;
    }
    std::vector<std::string> done;
    pm::RenderFunction picture; // the last one copied
};

// The calls of a picture drawn for rect.
std::vector<std::string> CallsOf(const pm::RenderFunction &draw, const RECTL &rect)
{
    pm::RecordingSurface surface;
    {
        // The inner scope ends the presentation space before the calls are read, so whatever its
        // closing adds is in the recording.
        pm::PresentationSpace ps(surface);
        draw(ps, rect);
    }
    return surface.calls();
}

// The calls with the colours a picture on white draws: the black background white, and the
// colours of the default settings that hardly show on white darkened.
std::vector<std::string> OnWhite(std::vector<std::string> calls)
{
    // No target colour is also a source, so a call is mapped at most once and the order of the
    // pairs does not matter. A new pair whose target is a later pair's source would be mapped
    // twice.
    const std::pair<std::string, std::string> darker[] = {{"SetColor -2", "SetColor -1"},
        {"SetColor 6", "SetColor 14"}, {"SetColor 4", "SetColor 12"}, {"SetColor 3", "SetColor 11"},
        {"SetColor 5", "SetColor 13"}, {"SetColor 15", "SetColor 8"}};
    for (std::string &c : calls) {
        for (const auto &[from, to] : darker)
            if (c == from)
                c = to;
        // Fills go the other way round from line colours: here a trailing -1 becomes -2, so
        // "FillRect 0 0 9 9 -1" ends in -2. The blank in the compared " -1" makes sure that the
        // whole last number is meant.
        if (c.rfind("FillRect ", 0) == 0 && c.size() > 3 && c.compare(c.size() - 3, 3, " -1") == 0)
            c.replace(c.size() - 2, 2, "-2");
    }
    return calls;
}

// The window system delivers what it queued, then the posted messages are dispatched.
void Deliver()
{
    Settle();
    // The posted message marks the end of the queue: WinGetMsg would wait on an empty queue, so
    // the loop stops at this marker, which is not dispatched itself. Messages posted behind it
    // during the loop stay queued.
    WinPostMsg(NULLHANDLE, WM_USER + 77, nullptr, nullptr);
    QMSG msg;
    while (WinGetMsg(0, &msg, NULLHANDLE, 0, 0) && msg.msg != WM_USER + 77)
        WinDispatchMsg(0, &msg);
}

} // namespace

TEST_F(GraphWindowTest, TheMainWindowsKeysRunItsCommandsFromTheGraphWindow)
{
    for (const MainKeyCase &k : kMainKeys) {
        SCOPED_TRACE(k.name);
        // Both notes are emptied for each key, otherwise front() below would still give the dialog
        // of an earlier row.
        dialogs_.clear();
        fileTitle_.clear();
        PressKey(Client(), k.key, k.virtualKey, k.modifiers);
        Deliver();
        if (k.dialog == 0) {
            EXPECT_TRUE(dialogs_.empty());
            EXPECT_FALSE(fileTitle_.empty());
        } else {
            ASSERT_FALSE(dialogs_.empty());
            // Just the first dialog is compared, since a command may open more after it.
            EXPECT_EQ(dialogs_.front(), k.dialog);
        }
    }
    // Ctrl+B keeps the function.
    const std::size_t kept = KeptFunctions.Count();
    PressKey(Client(), 'b', false, KEY_CTRL);
    Deliver();
    EXPECT_EQ(KeptFunctions.Count(), kept + 1);
    // The list is global and outlives the test, so the function kept here must not reach the next
    // one.
    KeptFunctions.Clear();
    // Ctrl+F2 and Ctrl+F3 choose the output; the window stays, F2 in it draws again.
    PressKey(Client(), VK_F2, true, KEY_CTRL);
    Deliver();
    EXPECT_TRUE(main_->IsMenuItemChecked(CM_OUTPUTFULLSCREEN));
    EXPECT_FALSE(main_->IsMenuItemChecked(CM_OUTPUTWINDOW));
    PressKey(Client(), VK_F3, true, KEY_CTRL);
    Deliver();
    EXPECT_TRUE(main_->IsMenuItemChecked(CM_OUTPUTWINDOW));
    // The curves are read through graph_ below, so it must still be the main window's graph window
    // after both changes of the output.
    ASSERT_EQ(main_->GraphWindow, graph_);
    Type(Panel().FunctionEdit, "x*x");
    // F2 opens the derivatives dialog first, so its answer (no derivatives, confirmed) has to be
    // ready before the key is pressed.
    derivAnswers_ = {{0, true}};
    PressKey(Client(), VK_F2, true, 0);
    Deliver();
    EXPECT_EQ(graph_->Curves->First->Next->Y,
        graph_->Curves->First->Next->X * graph_->Curves->First->Next->X);
}

TEST_F(GraphWindowTest, TheKeysOfTheContextMenuSaveCopyAndPrintThePicture)
{
    NotingServices spy;
    // The previous services are remembered and put back before spy, a local object, goes out of
    // scope.
    pm::DesktopServices *previous = pm::InstallDesktopServices(&spy);
    PressKey(Client(), 'c', false, KEY_CTRL);
    PressKey(Client(), 'd', false, KEY_CTRL);
    EXPECT_EQ(spy.done, (std::vector<std::string> {"copy", "print"}));
    pm::InstallDesktopServices(previous);
    fileTitle_.clear();
    // Saving is seen by the title of the file dialog, not by the services, so it is tested after
    // the spy is removed.
    PressKey(Client(), 'g', false, KEY_CTRL);
    EXPECT_EQ(fileTitle_, pm::LoadString(IDS_PICTURE_SAVE_TITLE));
    EXPECT_TRUE(dialogs_.empty());
}

TEST_F(GraphWindowTest, AKeyTheMainMenuHasDisabledIsNotSentFromTheGraphWindow)
{
    ASSERT_TRUE(main_->SetMenuItemEnabled(CM_SETTINGS, false));
    dialogs_.clear();
    PressKey(Client(), VK_F4, true, 0);
    // Without this the check could pass merely because a command was still waiting in the queue.
    Deliver();
    EXPECT_TRUE(dialogs_.empty());
    ASSERT_TRUE(main_->SetMenuItemEnabled(CM_SETTINGS, true));
}

TEST_F(GraphWindowTest, F2BringsTheGraphWindowToTheFront)
{
    WinSetActiveWindow(HWND_DESKTOP, main_->Frame());
    Deliver();
    // Makes sure the graph window is not active beforehand; otherwise the last check would hold
    // without F2 doing anything.
    ASSERT_EQ(WinQueryActiveWindow(HWND_DESKTOP), main_->Frame());
    derivAnswers_ = {{0, true}};
    Command(CM_DRAW);
    Deliver();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), graph_->Frame());
}

TEST_F(GraphWindowTest, PlusMinusZoomAroundTheMiddleAndCtrlArrowsMoveByATenth)
{
    const TViewRanges start = Shown();
    const double z = WHEEL_ZOOM_PER_NOTCH;
    const double w = start.XMax - start.XMin, h = start.YMax - start.YMin;
    const double cx = (start.XMin + start.XMax) / 2, cy = (start.YMin + start.YMax) / 2;
    struct Case {
        const char *name;
        USHORT flags, ch, vk;
        TViewRanges expected;
    };
    // Zooming scales the half width about the middle; moving shifts both ends by a tenth and keeps
    // the width. For a view from -6 to 6 and a factor of 1.25, "+" gives -4.8 to 4.8, "-" gives
    // -7.5 to 7.5 and Ctrl+Right gives -4.8 to 7.2.
    const Case cases[] = {
        {"+", KC_CHAR, '+', 0, {cx - w / 2 / z, cx + w / 2 / z, cy - h / 2 / z, cy + h / 2 / z}},
        {"-", KC_CHAR, '-', 0, {cx - w / 2 * z, cx + w / 2 * z, cy - h / 2 * z, cy + h / 2 * z}},
        {"Ctrl++ only x", KC_CHAR | KC_CTRL, '+', 0,
            {cx - w / 2 / z, cx + w / 2 / z, start.YMin, start.YMax}},
        {"Shift++ only y", KC_CHAR | KC_SHIFT, '+', 0,
            {start.XMin, start.XMax, cy - h / 2 / z, cy + h / 2 / z}},
        {"Ctrl+Right", KC_VIRTUALKEY | KC_CTRL, 0, VK_RIGHT,
            {start.XMin + w / 10, start.XMax + w / 10, start.YMin, start.YMax}},
        {"Ctrl+Left", KC_VIRTUALKEY | KC_CTRL, 0, VK_LEFT,
            {start.XMin - w / 10, start.XMax - w / 10, start.YMin, start.YMax}},
        {"Ctrl+Up", KC_VIRTUALKEY | KC_CTRL, 0, VK_UP,
            {start.XMin, start.XMax, start.YMin + h / 10, start.YMax + h / 10}},
        {"Ctrl+Down", KC_VIRTUALKEY | KC_CTRL, 0, VK_DOWN,
            {start.XMin, start.XMax, start.YMin - h / 10, start.YMax - h / 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Home brings back the start ranges, so the cases do not build on each other and their
        // order is free.
        Key(VK_HOME);
        ASSERT_EQ(Shown(), start);
        // The message is sent directly because its result is needed: nonzero says that the window
        // took the key. Characters travel in ch, the arrows in vk, and the flags say which one
        // counts.
        const MRESULT taken =
            WinSendMsg(Client(), WM_CHAR, MPFROMSH2CH(c.flags, 1, 0), MPFROM2SHORT(c.ch, c.vk));
        EXPECT_TRUE(LONGFROMMR(taken));
        const TViewRanges v = Shown();
        EXPECT_NEAR(v.XMin, c.expected.XMin, 1e-9);
        EXPECT_NEAR(v.XMax, c.expected.XMax, 1e-9);
        EXPECT_NEAR(v.YMin, c.expected.YMin, 1e-9);
        EXPECT_NEAR(v.YMax, c.expected.YMax, 1e-9);
        EXPECT_EQ(Fields(), FieldsOf(v)) << "the panel follows";
    }
}

TEST_F(GraphWindowTest, WhiteBackgroundCopiesSavesAndPrintsOnWhiteWhileTheScreenKeepsItsColours)
{
    // A kept function of the first kept colour beside the function.
    ASSERT_TRUE(KeptFunctions.Add(Panel()));
    derivAnswers_ = {{0, true}};
    Command(CM_DRAW);
    ASSERT_EQ(graph_->KeptCurves.size(), 1u);
    NotingServices spy;
    pm::DesktopServices *previous = pm::InstallDesktopServices(&spy);
    const std::vector<std::string> screen = PaintCalls();
    ContextMenu({10, 10}, CM_PICTURECOPY);
    ASSERT_TRUE(spy.picture);
    // With the white background off, the copied picture must be call for call what the screen
    // paints.
    EXPECT_EQ(CallsOf(spy.picture, ClientRect()), screen);

    ContextMenu({10, 10}, CM_WHITEBACKGROUND);
    ContextMenu({10, 10}, CM_PICTURECOPY);
    const std::vector<std::string> white = CallsOf(spy.picture, ClientRect());
    EXPECT_NE(white, screen);
    // The second copy has replaced spy.picture, so this compares the same drawing before and after
    // the switch, with nothing but the colours changed.
    EXPECT_EQ(white, OnWhite(screen));
    EXPECT_EQ(PaintCalls(), screen) << "the screen keeps its colours";
    // The menu shows the entry checked while it is on.
    ContextMenu({10, 10}, CM_WHITEBACKGROUND);
    ContextMenu({10, 10}, 0);
    // One menu for each ContextMenu call: copy, switch on, copy, switch off, close. A menu shows
    // the state at its opening, so the one that switches still shows the old state: menus_[1] is
    // unchecked, menus_[2] and menus_[3] are checked, menus_[4] is unchecked again.
    ASSERT_EQ(menus_.size(), 5u);
    EXPECT_EQ(menus_[1].substr(0, 4), "1 2 ");
    EXPECT_EQ(menus_[2].substr(0, 4), "1 3 ");
    EXPECT_EQ(menus_[3].substr(0, 4), "1 3 ");
    EXPECT_EQ(menus_[4].substr(0, 4), "1 2 ");
    for (const auto &[id, attributes] :
        {std::pair {ID_GRAPHMENU, 0}, std::pair {ID_GRAPHMENU_WHITE, int {MIA_CHECKED}}}) {
        const MenuTemplate *menu = FindMenu(id);
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->items.size(), 6u);
        // Template texts are in code page 850 and are converted for the comparison. The literal is
        // split after \x9F because the following "e" would otherwise be read as another hex digit
        // of the escape.
        EXPECT_EQ(pm::Cp850ToUtf8(menu->items[3].text),
            "~Wei\xC3\x9F"
            "er Hintergrund");
        EXPECT_EQ(menu->items[3].attributes, attributes);
    }
    pm::InstallDesktopServices(previous);
    KeptFunctions.Clear();
}
