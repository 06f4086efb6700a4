// F2 and the mode and output commands through the main window, as a person uses them: the
// dialogs and boxes on the way, what reaches the screen or the graph window, the repaint.
#include "draw_fixture.h"
#include "platform/numtext.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include <ostream>

namespace {

// Styles are compared as whole numbers, so a box that gains or loses a single flag fails its case.
constexpr ULONG kInfoStyle = MB_OKCANCEL | MB_INFORMATION; // 0x31, not moveable
constexpr ULONG kErrorStyle = MB_OK | MB_ERROR | MB_MOVEABLE;
const char *const kInfoText = "Maus bewegen um Graf zu beenden";

// Captions and texts are written in UTF-8. The recorded boxes hold code page 850, so the tests
// convert them before comparing, which matters for words such as "muß größer".
struct ExpectedBox {
    const char *caption;
    const char *text; // nullptr: any text
    ULONG style;
};

// Two pointer readings belong to the default script of the fixture, {5, 5} then {6, 5}: the first
// sets the reference, the second differs and ends the wait. The screen space is released before
// the wait starts, while the window lock and the hidden pointer last until after it.
const std::vector<std::string> kFullScreenLog = {"GetScreenPS", "ShowPointer 0",
    "LockWindowUpdate desktop", "ReleasePS", "QueryPointerPos", "QueryPointerPos",
    "LockWindowUpdate 0", "ShowPointer 1", "InvalidateRect desktop 0 0 1920 1080 1"};
// This is left when the drawing was started but nothing went to the screen directly: a text that
// does not parse, and the draws into the graph window, whether they succeed or fail. A draw
// stopped by a cancelled dialog or a bad field leaves an empty log instead.
const std::vector<std::string> kRepaintOnly = {"InvalidateRect desktop 0 0 1920 1080 1"};

// One row holds the start state, the person's input and what must be seen afterwards. An answer
// may be scripted although it must stay unused: StandardBadFieldStopsFirst offers one for the
// derivatives dialog and expects no dialog at all.
struct DrawCase {
    const char *name;
    TFunctionMode mode;
    TOutputTarget target;
    const char *function;
    const char *xMax;                // typed into Max x
    std::vector<DerivAnswer> derivs; // derivatives dialog answers
    std::vector<ULONG> answers;      // message box answers
    std::vector<ULONG> dialogs;      // dialogs shown
    std::vector<ExpectedBox> boxes;  // boxes shown
    std::vector<std::string> log;    // desktop calls
    std::uint8_t derivFlags;         // afterwards (0 before)
    // Compared only for OUTPUT_WINDOW; the full-screen rows carry false without its being looked
    // at.
    bool windowGetsCurves;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const DrawCase &c, std::ostream *os) { *os << c.name; }

// The rows pin the order of the road: fields are read first, then the derivatives dialog runs,
// then the information box is shown, then the drawing starts. With F3 checked and the information
// box cancelled, derivFlags is DERIV_F3 and the log is empty, so the choice is stored before that
// box. With the dialog itself cancelled the flags stay 0. The Max x of "-7" fails because Min x
// still holds -6.
const DrawCase kDraws[] = {
    {"StandardFullScreen", MODE_STANDARD, OUTPUT_FULLSCREEN, "x", "6", {{DERIV_F1, true}},
        {MBID_OK}, {DLG_DERIVATIVES}, {{"Graf Information", kInfoText, kInfoStyle}}, kFullScreenLog,
        DERIV_F1, false},
    {"StandardFullScreenDerivativesCancelled", MODE_STANDARD, OUTPUT_FULLSCREEN, "x", "6",
        {{DERIV_F2, false}}, {}, {DLG_DERIVATIVES}, {}, {}, 0, false},
    {"StandardFullScreenInformationCancelled", MODE_STANDARD, OUTPUT_FULLSCREEN, "x", "6",
        {{DERIV_F3, true}}, {MBID_CANCEL}, {DLG_DERIVATIVES},
        {{"Graf Information", kInfoText, kInfoStyle}}, {}, DERIV_F3, false},
    {"StandardBadFieldStopsFirst", MODE_STANDARD, OUTPUT_FULLSCREEN, "x", "sechs",
        {{DERIV_F1, true}}, {}, {},
        {{"Eingabefehler", "Falsches Zahlenformat im Feld 'X-Max'", kErrorStyle}}, {}, 0, false},
    {"StandardTextThatDoesNotParse", MODE_STANDARD, OUTPUT_FULLSCREEN, "x+", "6", {{0, true}},
        {MBID_OK}, {DLG_DERIVATIVES},
        {{"Graf Information", kInfoText, kInfoStyle}, {"Fehler", nullptr, kErrorStyle}},
        kRepaintOnly, 0, false},
    {"ParametricFullScreenAsksNoDerivatives", MODE_PARAMETRIC, OUTPUT_FULLSCREEN, "sin(t)", "6", {},
        {MBID_OK}, {}, {{"Graf Information", kInfoText, kInfoStyle}}, kFullScreenLog, 0, false},
    {"ParametricFullScreenInformationCancelled", MODE_PARAMETRIC, OUTPUT_FULLSCREEN, "sin(t)", "6",
        {}, {MBID_CANCEL}, {}, {{"Graf Information", kInfoText, kInfoStyle}}, {}, 0, false},
    {"ParametricBadFieldStopsFirst", MODE_PARAMETRIC, OUTPUT_FULLSCREEN, "sin(t)", "-7", {}, {}, {},
        {{"Eingabefehler", "'Max x' muß größer als 'Min x' sein !", kErrorStyle}}, {}, 0, false},
    {"StandardWindow", MODE_STANDARD, OUTPUT_WINDOW, "x", "6", {{DERIV_F1 | DERIV_F2, true}}, {},
        {DLG_DERIVATIVES}, {}, kRepaintOnly, DERIV_F1 | DERIV_F2, true},
    {"StandardWindowDerivativesCancelled", MODE_STANDARD, OUTPUT_WINDOW, "x", "6",
        {{DERIV_F1, false}}, {}, {DLG_DERIVATIVES}, {}, {}, 0, false},
    {"StandardWindowComputationFails", MODE_STANDARD, OUTPUT_WINDOW, "x+y", "6", {{0, true}}, {},
        {DLG_DERIVATIVES}, {{"Rechenfehler", nullptr, kErrorStyle}}, kRepaintOnly, 0, false},
    {"ParametricWindow", MODE_PARAMETRIC, OUTPUT_WINDOW, "sin(t)", "6", {}, {}, {}, {},
        kRepaintOnly, 0, true},
    {"ParametricWindowBadField", MODE_PARAMETRIC, OUTPUT_WINDOW, "sin(t)", "", {}, {}, {},
        {{"Eingabefehler", "Falsches Zahlenformat im Feld 'X-Max'", kErrorStyle}}, {}, 0, false},
};

class DrawCommandTest : public DrawTest, public ::testing::WithParamInterface<DrawCase> { };

// The mode and target are chosen before anything is typed, since a mode command replaces the
// controls and with them the edit fields. CM_DRAW then runs to its end inside Command, with the
// dialogs and boxes answered from the scripts, so the checks can follow directly.
TEST_P(DrawCommandTest, GoesTheWholeRoadOrStopsWhereThePersonSaysSo)
{
    const DrawCase &c = GetParam();
    if (c.mode == MODE_PARAMETRIC)
        Command(CM_MODEPARAM);
    if (c.target == OUTPUT_WINDOW)
        Command(CM_OUTPUTWINDOW);
    // Rows in the standard mode or with full-screen output send no command for it, so this also
    // checks the state in which the program starts.
    ASSERT_EQ(Panel().Mode, c.mode);
    ASSERT_EQ(main_->OutputTarget, c.target);
    // Drops the desktop calls of the set-up commands, because the log is compared as a whole
    // further down.
    spy_->log.clear();
    Type(Panel().FunctionEdit, c.function);
    Type(Panel().XMaxEdit, c.xMax);
    derivAnswers_.assign(c.derivs.begin(), c.derivs.end());
    for (ULONG a : c.answers)
        boxes_.Answer({a});

    Command(CM_DRAW);

    EXPECT_EQ(dialogs_, c.dialogs);
    // A fatal check, since the loop below uses one index for both lists.
    ASSERT_EQ(boxes_.boxes().size(), c.boxes.size()) << ::testing::PrintToString(Boxes());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
        const auto &got = boxes_.boxes()[i];
        EXPECT_EQ(pm::Cp850ToUtf8(got.caption), c.boxes[i].caption);
        if (c.boxes[i].text) {
            EXPECT_EQ(pm::Cp850ToUtf8(got.text), c.boxes[i].text);
        }
        EXPECT_EQ(got.style, c.boxes[i].style);
    }
    // The owner is no part of ExpectedBox and is compared here for the information box alone,
    // which comes first in the rows that have one.
    if (!c.boxes.empty() && std::string(c.boxes[0].caption) == "Graf Information") {
        EXPECT_EQ(boxes_.boxes()[0].owner, main_->Client());
    }
    // Equality of the whole log also catches extra calls and a changed order, for example a
    // pointer shown again before the windows are unlocked.
    EXPECT_EQ(spy_->log, c.log);
    EXPECT_EQ(DerivFlags, c.derivFlags);
    if (c.target == OUTPUT_WINDOW) {
        ASSERT_NE(main_->GraphWindow, nullptr);
        EXPECT_EQ(main_->GraphWindow->Curves != nullptr, c.windowGetsCurves);
    }
}

// The row's name becomes the end of the test's name, so it must be unique in the table and consist
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DrawCommandTest, ::testing::ValuesIn(kDraws),
    [](const auto &info) { return std::string(info.param.name); });

// ---- Full screen -----------------------------------------------------------------------------

// F2 to the graph window with a function that stops at one sample only: the first, a middle or
// the last one of an evaluation block. The draw shows the "Rechenfehler" box and no curves.
TEST_F(DrawTest, AStopOnAnyPointOfABlockFailsTheDrawing)
{
    Command(CM_OUTPUTWINDOW);
    RECTL desktop {};
    WinQueryWindowRect(HWND_DESKTOP, &desktop);
    const int samples = desktop.xRight - desktop.xLeft;
    // Both ends of -6 to 6 are samples, hence the division by one less than their number. A
    // desktop 1920 wide gives 12 / 1919, about 0.006253.
    const double dx = 12.0 / (samples - 1);
    // With blocks of 128 samples these are the first, a middle and the last sample of the second
    // block, and the last one of the third.
    for (const int at : {128, 64 + 128, 255, 3 * 128 - 1}) {
        SCOPED_TRACE("stop at sample " + std::to_string(at));
        // The sample's abscissa as the sampling forms it; the bounds lie between its neighbours.
        double x = -6.0;
        // The step is added repeatedly rather than multiplied, so that the rounding error grows as
        // it does in the sampling. Sample 128 comes to about -5.199583, and the text then gets the
        // bounds -5.202710 and -5.196456. The product under the root is positive between them and
        // negative at the neighbours, so just this sample gets as far as the unknown A.
        for (int i = 0; i < at; ++i)
            x += dx;
        // With a point whatever the locale of the process.
        const std::string text =
            pm::Format("SQRT((X-(%.9f))*((%.9f)-X))^A", x - dx / 2, x + dx / 2);
        // The loop runs within one fixture, so the boxes of the previous round would otherwise be
        // counted again.
        boxes_.ClearBoxes();
        Type(Panel().FunctionEdit, text);
        Type(Panel().XMaxEdit, "6");
        // Each draw in standard mode takes one answer from the queue; with none left the dialog
        // would count as cancelled and nothing would be computed.
        derivAnswers_.assign({{0, true}});
        Command(CM_DRAW);
        ASSERT_EQ(boxes_.boxes().size(), 1u) << ::testing::PrintToString(Boxes());
        EXPECT_EQ(pm::Cp850ToUtf8(boxes_.boxes()[0].caption), "Rechenfehler");
        EXPECT_EQ(
            pm::Cp850ToUtf8(boxes_.boxes()[0].text), "Fehler 101: Variable nicht gefunden: \"A\"");
        ASSERT_NE(main_->GraphWindow, nullptr);
        EXPECT_EQ(main_->GraphWindow->Curves, nullptr);
    }
}

TEST_F(DrawTest, FullScreenSamplesOneColumnPerPixelAndDrawsTheFrameThenTheCurve)
{
    // The size is changed after the main window was made. The fill of 800 by 600 below therefore
    // shows that the desktop is measured when the drawing starts.
    boxes_.SetScreenSize({800, 600});
    derivAnswers_ = {{0, true}};
    boxes_.Answer({MBID_OK});
    Command(CM_DRAW);
    const auto &calls = spy_->screen.calls();
    ASSERT_FALSE(calls.empty());
    // Background over the whole desktop first, the curve (green, x from -6 at column 0) last.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "FillRect 0 0 800 600 -1"), calls.end());
    // The search takes the first switch to the curve's colour, and the count below runs from there
    // to the end of the calls. It stays right only as long as nothing is drawn after the curve.
    auto move = std::find(calls.begin(), calls.end(), "SetColor 4");
    ASSERT_NE(move, calls.end());
    ASSERT_NE(move + 1, calls.end());
    EXPECT_EQ(move[1].rfind("Move ", 0), 0u) << move[1];
    // y = x is visible for |x| <= 4.5: 600 of the 800 samples, plus the one beyond each end.
    const long vertices = std::count_if(move, calls.end(),
        [](const std::string &s) { return s.rfind("Line ", 0) == 0 || s.rfind("Move ", 0) == 0; });
    // The step is 12 / 799, so samples 100 to 699 lie within 4.5 of zero. These 600 and one
    // neighbour at each end make about 602 vertices; the limits leave room for clipping at the
    // border.
    EXPECT_GT(vertices, 590);
    EXPECT_LT(vertices, 610);
    EXPECT_EQ(spy_->log.back(), "InvalidateRect desktop 0 0 800 600 1");
}

// The reads of a row count up to and including the first position that differs from the starting
// one.
struct WaitCase {
    const char *name;
    std::vector<POINTL> pointer;
    int reads;
};
void PrintTo(const WaitCase &c, std::ostream *os) { *os << c.name; }

// Movements of one pixel along either axis and in either direction must end the wait. The last
// position repeats without end, so a wait that overlooks the movement would hang rather than fail.
// Window coordinates grow upwards, which makes 100 to 101 a step up.
const WaitCase kWaits[] = {
    {"MovedAtOnce", {{5, 5}, {6, 5}}, 2},
    {"StillForAWhileThenRight", {{5, 5}, {5, 5}, {5, 5}, {5, 5}, {6, 5}}, 5},
    {"OnePixelUp", {{100, 100}, {100, 100}, {100, 101}}, 3},
    {"OnePixelLeft", {{0, 0}, {0, 0}, {0, 0}, {-1, 0}}, 4},
};

class FullScreenWaitTest : public DrawTest, public ::testing::WithParamInterface<WaitCase> { };

TEST_P(FullScreenWaitTest, EndsAtTheFirstPointerMovementAndThenEveryWindowRepaints)
{
    const WaitCase &c = GetParam();
    ScriptPointer(c.pointer);
    derivAnswers_ = {{0, true}};
    boxes_.Answer({MBID_OK});
    Command(CM_DRAW);
    EXPECT_EQ(pointerReads_, c.reads);
    std::vector<std::string> want = {
        "GetScreenPS", "ShowPointer 0", "LockWindowUpdate desktop", "ReleasePS"};
    for (int i = 0; i < c.reads; ++i)
        want.push_back("QueryPointerPos");
    want.insert(want.end(),
        {"LockWindowUpdate 0", "ShowPointer 1", "InvalidateRect desktop 0 0 1920 1080 1"});
    // The log was not cleared before the draw, so this comparison also requires that creating the
    // main window leaves nothing in it.
    EXPECT_EQ(spy_->log, want);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullScreenWaitTest, ::testing::ValuesIn(kWaits),
    [](const auto &info) { return std::string(info.param.name); });

// The request for the screen fails after the information box was confirmed. The pointer must then
// be neither hidden nor waited for and the windows not locked, because no later step would undo
// it, yet the closing repaint still comes.
TEST_F(DrawTest, NoScreenPresentationSpaceShowsItsBoxDrawsNothingAndStillRepaints)
{
    spy_->screenAvailable = false;
    derivAnswers_ = {{0, true}};
    boxes_.Answer({MBID_OK});
    Command(CM_DRAW);
    EXPECT_EQ(Boxes(),
        (std::vector<std::string> {Box("Graf Information", kInfoText, kInfoStyle),
            Box("Fehler", "Fehler beim Beantragen der Presentation Space", kErrorStyle)}));
    EXPECT_EQ(spy_->log,
        (std::vector<std::string> {"GetScreenPS", "InvalidateRect desktop 0 0 1920 1080 1"}));
    EXPECT_EQ(pointerReads_, 0);
    // A line from Boxes() has no owner in it, hence the separate look at the second box.
    EXPECT_EQ(boxes_.boxes()[1].owner, main_->Client());
}

// ---- Graph window ----------------------------------------------------------------------------

struct Painted {
    // Drawing calls in the order they were made, as text.
    std::vector<std::string> calls;
    // The client rectangle at the time of painting, from which the expected fill and axis are
    // formed.
    RECTL client;
};

// Calls the window's Paint directly on a recording surface instead of waiting for a paint message.
// Without an update rectangle the whole client is painted.
Painted Paint(TGraphWindow &w, std::optional<RECTL> update = std::nullopt)
{
    Painted p {};
    WinQueryWindowRect(w.Client(), &p.client);
    pm::RecordingSurface surface;
    {
        // The inner block ends the presentation space before the calls are copied and before the
        // surface it refers to goes away.
        pm::PresentationSpace ps(surface);
        w.Paint(ps, update.value_or(p.client));
    }
    p.calls = surface.calls();
    return p;
}

// Gives the recorder's form of a fill, with the corners in the order left, bottom, right, top: {3,
// 4, 50, 60} becomes "FillRect 3 4 50 60" and the colour.
std::string Fill(const RECTL &r, LONG color)
{
    return "FillRect " + std::to_string(r.xLeft) + " " + std::to_string(r.yBottom) + " " +
        std::to_string(r.xRight) + " " + std::to_string(r.yTop) + " " + std::to_string(color);
}

TEST_F(DrawTest, ANewGraphWindowSaysThatNoFunctionIsActive)
{
    Command(CM_OUTPUTWINDOW);
    ASSERT_NE(main_->GraphWindow, nullptr);
    TGraphWindow &w = *main_->GraphWindow;
    char title[64] = {};
    WinQueryWindowText(w.Frame(), sizeof title, title);
    EXPECT_STREQ(title, "ny Plotan - Ausgabe");
    EXPECT_TRUE(WinIsWindowVisible(w.Frame()));
    LONG x = 0, y = 0, cx = 0, cy = 0;
    WinQueryWindowPos(w.Frame(), &x, &y, &cx, &cy);
    EXPECT_EQ((std::vector<LONG> {x, y, cx, cy}), (std::vector<LONG> {100, 100, 600, 400}));
    // Smaller than the client on purpose: the fill must keep to the update rectangle, while the
    // text stays at 10 10 wherever the update lies.
    const RECTL update {3, 4, 50, 60};
    EXPECT_EQ(Paint(w, update).calls,
        (std::vector<std::string> {
            Fill(update, CLR_WHITE), "CharStringAt 10 10 \"Keine Funktion aktiv.\""}));
}

TEST_F(DrawTest, ResizedWindowRepaintsTheKeptCurvesWithTheSnapshotOfItsDrawing)
{
    Command(CM_OUTPUTWINDOW);
    derivAnswers_ = {{0, true}};
    Command(CM_DRAW);
    TGraphWindow &w = *main_->GraphWindow;
    ASSERT_NE(w.Curves, nullptr);
    // Remembered to show at the end that the resize painted the same curves again and computed no
    // new ones.
    const TCurve *kept = w.Curves.get();

    // New settings and ranges after the drawing reach the window only with the next F2.
    PlotSettings.BackColor = CLR_BROWN;
    PlotSettings.FamilyColor1 = CLR_PINK;
    Type(Panel().YMaxEdit, "100");
    // Carries the 100 from the field into the panel's stored range; without this only the text of
    // the control would differ and the check of YMax below would prove little.
    Panel().ReadFields();
    // SWP_SIZE alone applies the 900 by 300 and ignores the position and the place in the window
    // order.
    WinSetWindowPos(w.Frame(), HWND_TOP, 0, 0, 900, 300, SWP_SIZE);

    const Painted p = Paint(w);
    EXPECT_EQ(p.client.xLeft, 0);
    EXPECT_GT(p.client.xRight, 600);
    EXPECT_LT(p.client.yTop, 300);
    EXPECT_NE(std::find(p.calls.begin(), p.calls.end(), Fill(p.client, CLR_BLACK)), p.calls.end());
    EXPECT_EQ(std::find(p.calls.begin(), p.calls.end(), Fill(p.client, CLR_BROWN)), p.calls.end());
    // Colour 3 is the CLR_PINK set above as the new family colour; colour 4 is the green in force
    // when the curve was drawn.
    EXPECT_EQ(std::find(p.calls.begin(), p.calls.end(), "SetColor 3"), p.calls.end());
    EXPECT_NE(std::find(p.calls.begin(), p.calls.end(), "SetColor 4"), p.calls.end());
    // The y axis at x = 0 runs over the new height: the frame was drawn for the new client.
    const std::string axis =
        "Line " + std::to_string((p.client.xRight + 1) / 2) + " " + std::to_string(p.client.yTop);
    // The range -6 to 6 is symmetric, so x = 0 falls on half the client width, rounded up: an
    // xRight of 891 would give column 446.
    EXPECT_NE(std::find(p.calls.begin(), p.calls.end(), axis), p.calls.end()) << axis;
    EXPECT_EQ(w.Curves.get(), kept);
    EXPECT_DOUBLE_EQ(w.DrawParams.YMax, 4.5);
    EXPECT_EQ(w.DrawParams.BackColor, CLR_BLACK);
}

// The second draw asks for a derivative, so its result is a list of two curves. Had the first
// drawing been kept as well, Points would return three entries.
TEST_F(DrawTest, TwoDrawingsInARowShowOnlyTheSecond)
{
    Command(CM_OUTPUTWINDOW);
    derivAnswers_ = {{0, true}, {DERIV_F1, true}};
    Type(Panel().FunctionEdit, "x");
    Command(CM_DRAW);
    Type(Panel().FunctionEdit, "2*x");
    Type(Panel().XMinEdit, "-3");
    Command(CM_DRAW);
    TGraphWindow &w = *main_->GraphWindow;
    ASSERT_NE(w.Curves, nullptr);
    // The function has one point for each of the 1920 columns, the derivative two fewer. The first
    // point is 2 * -3 = -6 at the new Min x.
    EXPECT_EQ(Points(w.Curves.get()), (std::vector<std::string> {"1920", "1918"}));
    EXPECT_DOUBLE_EQ(w.Curves->First->X, -3.0);
    EXPECT_DOUBLE_EQ(w.Curves->First->Y, -6.0);
    EXPECT_DOUBLE_EQ(w.DrawParams.XMin, -3.0);
}

TEST_F(DrawTest, ClosingTheGraphWindowMovesTheCheckMarkBackToFullScreen)
{
    EXPECT_TRUE(main_->IsMenuItemChecked(CM_OUTPUTFULLSCREEN));
    EXPECT_FALSE(main_->IsMenuItemChecked(CM_OUTPUTWINDOW));
    Command(CM_OUTPUTWINDOW);
    EXPECT_FALSE(main_->IsMenuItemChecked(CM_OUTPUTFULLSCREEN));
    EXPECT_TRUE(main_->IsMenuItemChecked(CM_OUTPUTWINDOW));
    ASSERT_NE(main_->GraphWindow, nullptr);
    // Kept because GraphWindow is null once the window has closed, and the handle is still needed
    // to see that the frame is gone.
    const HWND frame = main_->GraphWindow->Frame();

    WinSendMsg(frame, WM_CLOSE, MPVOID, MPVOID);

    EXPECT_FALSE(WinIsWindow(0, frame));
    EXPECT_EQ(main_->GraphWindow, nullptr);
    EXPECT_EQ(main_->OutputTarget, OUTPUT_FULLSCREEN);
    EXPECT_TRUE(main_->IsMenuItemChecked(CM_OUTPUTFULLSCREEN));
    EXPECT_FALSE(main_->IsMenuItemChecked(CM_OUTPUTWINDOW));

    // The next F2 draws over the whole screen.
    derivAnswers_ = {{0, true}};
    boxes_.Answer({MBID_OK});
    // Opening and closing the graph window may have left desktop calls; only those of the next
    // draw are to be compared.
    spy_->log.clear();
    Command(CM_DRAW);
    EXPECT_EQ(spy_->log, kFullScreenLog);
}

TEST_F(DrawTest, OutputCommandsFollowTheirStateTable)
{
    Command(CM_OUTPUTWINDOW);
    // The address stands for the identity of the window: it must stay the same until the window is
    // closed.
    TGraphWindow *first = main_->GraphWindow;
    ASSERT_NE(first, nullptr);
    Command(CM_OUTPUTWINDOW); // the current target: nothing
    EXPECT_EQ(main_->GraphWindow, first);
    Command(CM_OUTPUTFULLSCREEN);
    EXPECT_EQ(main_->OutputTarget, OUTPUT_FULLSCREEN);
    EXPECT_EQ(main_->GraphWindow, first); // stays open
    EXPECT_TRUE(WinIsWindowVisible(first->Frame()));
    EXPECT_TRUE(main_->IsMenuItemChecked(CM_OUTPUTFULLSCREEN));
    EXPECT_FALSE(main_->IsMenuItemChecked(CM_OUTPUTWINDOW));

    // Full screen while the graph window is open: the window keeps its (empty) picture.
    derivAnswers_ = {{0, true}};
    boxes_.Answer({MBID_OK});
    Command(CM_DRAW);
    EXPECT_EQ(first->Curves, nullptr);

    Command(CM_OUTPUTWINDOW); // reused
    EXPECT_EQ(main_->GraphWindow, first);
    EXPECT_EQ(main_->OutputTarget, OUTPUT_WINDOW);

    // Closing it while full screen is chosen changes only GraphWindow.
    Command(CM_OUTPUTFULLSCREEN);
    // The close destroys the frame, so first must not be used from here on.
    WinSendMsg(first->Frame(), WM_CLOSE, MPVOID, MPVOID);
    EXPECT_EQ(main_->GraphWindow, nullptr);
    EXPECT_EQ(main_->OutputTarget, OUTPUT_FULLSCREEN);
    EXPECT_TRUE(main_->IsMenuItemChecked(CM_OUTPUTFULLSCREEN));

    Command(CM_OUTPUTWINDOW); // a new one
    EXPECT_NE(main_->GraphWindow, nullptr);
}

// ---- Modes and MinMax ------------------------------------------------------------------------

TEST_F(DrawTest, ModeCommandsSwitchPanelsAndTheCurrentModeDoesNothing)
{
    Type(Panel().FunctionEdit, "x*x");
    Type(Panel().YMinEdit, "abc");
    // A switch would read the fields and complain about "abc", so the missing box shows that the
    // command returns before that.
    Command(CM_MODEFUNCTION); // current mode: nothing, not even a reading
    EXPECT_TRUE(boxes_.boxes().empty());
    EXPECT_EQ(TextOf(Panel().YMinEdit), "abc");

    // Leaving a panel reads its fields. The bad Min y brings its box but does not hold up the
    // switch.
    Command(CM_MODEPARAM);
    EXPECT_EQ(Panel().Mode, MODE_PARAMETRIC);
    EXPECT_EQ(Boxes(),
        (std::vector<std::string> {
            Box("Eingabefehler", "Falsches Zahlenformat im Feld 'Y-Min'", kErrorStyle)}));
    EXPECT_TRUE(main_->IsMenuItemChecked(CM_MODEPARAM));
    EXPECT_FALSE(main_->IsMenuItemEnabled(CM_ZEROS));
    Command(CM_MODEPARAM);
    EXPECT_EQ(Panel().Mode, MODE_PARAMETRIC);

    Command(CM_MODEFUNCTION);
    EXPECT_EQ(Panel().Mode, MODE_STANDARD);
    EXPECT_EQ(TextOf(Panel().FunctionEdit), "x*x");
    // The "abc" was never stored, so the rebuilt field shows the old value again, with six
    // decimals.
    EXPECT_EQ(TextOf(Panel().YMinEdit), "-4.500000");
    EXPECT_TRUE(main_->IsMenuItemChecked(CM_MODEFUNCTION));
    EXPECT_TRUE(main_->IsMenuItemEnabled(CM_ZEROS));
}

// The button must read the fields before it computes. The typed "-0.5" comes back as "-0.500000",
// which shows that it was stored and written out again together with the new y range.
TEST_F(DrawTest, TheMinMaxButtonFitsTheYRangeAndReshowsTheFields)
{
    Type(Panel().FunctionEdit, "x*x");
    Type(Panel().TMinEdit, "-0.5");
    WinSendMsg(Panel().MinMaxButton->HWindow, WM_BUTTON1CLICK, MPVOID, MPVOID);
    EXPECT_TRUE(boxes_.boxes().empty());
    // No sample hits zero exactly: with steps of 12 / 999 the closest ones are at about -0.006006
    // and 0.006006, whose square is 0.000036.
    EXPECT_EQ(TextOf(Panel().YMinEdit), "0.000036");
    EXPECT_EQ(TextOf(Panel().YMaxEdit), "36.000000");
    EXPECT_EQ(TextOf(Panel().TMinEdit), "-0.500000");
    EXPECT_EQ(TextOf(Panel().FunctionEdit), "x*x");
}

} // namespace
