// The kept functions' list, the intersections list and the integral dialog, offscreen through the
// seams: what each shows, and what a person's hand on its controls does.
#include "dialogs/integraldialog.h"
#include "dialogs/keptlist.h"
#include "dialogs/lists.h"

#include "desk.h"
#include "platform/fw/application.h"
#include "platform/help.h"
#include "platform/stringtable.h"
#include "resources/resids.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Box() writes the style into the compared string as a number, so these must match the flags a
// dialog passes to its message box bit for bit.
const ULONG kErrorStyle = MB_OK | MB_ERROR | MB_MOVEABLE;
const ULONG kInfoStyle = MB_OK | MB_INFORMATION | MB_MOVEABLE;

// KeptFunctions is one global list shared by every test in the program, so this fixture empties it
// on both sides of a test. The helpers below fill the list, read controls through window messages
// and turn the desk's recorded boxes into comparable strings.
class KeptDesk : public DialogDesk {
protected:
    void SetUp() override
    {
        DialogDesk::SetUp();
        KeptFunctions.Clear();
    }
    void TearDown() override
    {
        KeptFunctions.Clear();
        DialogDesk::TearDown();
    }

    // Keeps a function of x (a family when it has t) or a parametric pair.
    static void Keep(const char *f, double tMin = -1, double tMax = 1, double tStep = 1)
    {
        // HasFamilyParameter is derived from the text, so "T*X" becomes a family and "X*X" does
        // not; the t arguments are stored either way. A failed ASSERT here returns from Keep only:
        // the test is marked failed but still runs on.
        TFunctionDefinition d(MODE_STANDARD);
        d.FunctionText = f;
        d.HasFamilyParameter = FamilyParameterTest(f);
        d.TMin = tMin;
        d.TMax = tMax;
        d.TStep = tStep;
        ASSERT_TRUE(KeptFunctions.Add(d));
    }
    static void KeepParametric(const char *x, const char *y)
    {
        // TMin, TMax and TStep are left as the constructor sets them; the line for g3 in the first
        // test shows those defaults, -3.141593 to 3.141593 in steps of 0.01.
        TFunctionDefinition d(MODE_PARAMETRIC);
        d.FunctionText = x;
        d.YFunctionText = y;
        ASSERT_TRUE(KeptFunctions.Add(d));
    }
    // List lines come out of the controls in code page 850 while the expected literals are UTF-8,
    // so text with umlauts compares equal only after this conversion. Plain ASCII lines are the
    // same in both.
    static std::vector<std::string> Utf8(const std::vector<std::string> &lines)
    {
        std::vector<std::string> out;
        for (const std::string &line : lines)
            out.push_back(pm::Cp850ToUtf8(line));
        return out;
    }
    // {caption | text | style} of every box so far, in UTF-8.
    std::vector<std::string> Boxes() const
    {
        // Comparing the whole vector checks the number and order of the boxes as well as their
        // wording, so an extra box fails a test too.
        std::vector<std::string> out;
        for (const auto &box : boxes_.boxes())
            out.push_back(pm::Cp850ToUtf8(box.caption) + " | " + pm::Cp850ToUtf8(box.text) + " | " +
                std::to_string(box.style));
        return out;
    }
    static std::string Box(const char *caption, const std::string &text, ULONG style)
    {
        return std::string(caption) + " | " + text + " | " + std::to_string(style);
    }
    static bool Enabled(HWND dialog, USHORT id)
    {
        return WinIsWindowEnabled(WinWindowFromID(dialog, id)) != FALSE;
    }
    static int Selection(HWND dialog, USHORT id)
    {
        // The reply carries the row as an unsigned 16-bit value. Casting it to SHORT turns "no
        // selection", 0xFFFF, into -1, which is why the tests start their row variables at -2:
        // that value can mean neither a row nor an empty selection.
        return static_cast<SHORT>(SHORT1FROMMR(WinSendDlgItemMsg(
            dialog, id, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), 0)));
    }
    static void Select(HWND dialog, USHORT id, int row)
    {
        // TRUE selects the row, FALSE would deselect it. The tests rely on the dialog reacting to
        // this message as it does to a click, so that its other controls are up to date when the
        // call returns.
        WinSendDlgItemMsg(
            dialog, id, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(row)), MPFROMSHORT(TRUE));
    }
    static bool Checked(HWND dialog, USHORT id)
    {
        return SHORT1FROMMR(WinSendDlgItemMsg(dialog, id, BM_QUERYCHECK, 0, 0)) != 0;
    }
};

// ---- The line of a kept function ---------------------------------------------------------------

TEST_F(KeptDesk, EachKeptFunctionIsOneLineWithItsNameTextTValuesAndColour)
{
    // Colours are handed out in the order of keeping: white, pink, cyan, brown. SetVisible and
    // SetColor take zero-based places, so index 1 is g2 and index 0 is g1. The t values show at
    // least two decimals and more where needed: 0.5 gives 0.50, 0.125 stays 0.125.
    Keep("X*X");
    Keep("T*X", -1, 1, 0.5);
    KeepParametric("SIN(T)", "COS(T)");
    Keep("T*X", 0.125, 2, 0.001);
    ASSERT_TRUE(KeptFunctions.SetVisible(1, false));
    ASSERT_TRUE(KeptFunctions.SetColor(0, CLR_DARKGREEN));
    const Lines want {
        "g1: f(x) = X*X [Dunkelgrün]",
        "g2: f(x) = T*X; t = -1.00 bis 1.00, Delta t = 0.50 [Pink, verborgen]",
        "g3: x(t) = SIN(T); y(t) = COS(T); t = -3.141593 bis 3.141593, Delta t = 0.01 [Cyan]",
        "g4: f(x) = T*X; t = 0.125 bis 2.00, Delta t = 0.001 [Braun]",
    };
    Lines got;
    // The index is passed along with the definition because the name comes from the place in the
    // list: place 0 gives g1.
    for (std::size_t i = 0; i < KeptFunctions.Count(); ++i)
        got.push_back(pm::Cp850ToUtf8(KeptFunctionLine(KeptFunctions[i], i)));
    EXPECT_EQ(got, want);
}

// ---- The list dialog ----------------------------------------------------------------------------

TEST_F(KeptDesk, TheListShowsTheKeptOnesWithTheFirstSelected)
{
    Keep("X*X");
    Keep("X+2");
    Lines lines, colors;
    bool visible = false;
    int colorRow = -2;
    // The controls can be read only while the dialog is open, so the handler copies them into
    // locals and most checks follow once ShowKeptList has returned.
    OnDialogs({[&](HWND d) {
        lines = Utf8(ListLines(d, IDK_LIST));
        colors = Utf8(ListLines(d, IDK_COLORS));
        visible = Checked(d, IDK_VISIBLE);
        colorRow = Selection(d, IDK_COLORS);
        EXPECT_EQ(Selection(d, IDK_LIST), 0);
        EXPECT_EQ(Title(d), "Funktionsliste");
        Press(d, IDB_OK);
    }});
    // 99 is no valid place here; finding it unchanged afterwards proves that OK leaves the
    // caller's variable alone.
    std::size_t taken = 99;
    EXPECT_EQ(ShowKeptList(HWND_DESKTOP, &taken), IDB_OK);
    EXPECT_EQ(taken, 99u);
    EXPECT_EQ(lines, (Lines {"g1: f(x) = X*X [Weiss]", "g2: f(x) = X+2 [Pink]"}));
    EXPECT_EQ(colors,
        (Lines {"Weiss", "Pink", "Cyan", "Braun", "Dunkelgrau", "Dunkelcyan", "Dunkelgrün",
            "Fahlgrau", "Dunkelpink"}));
    EXPECT_TRUE(visible);
    EXPECT_EQ(colorRow, 0);
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(KeptDesk, VisibleAndColourChangeTheSelectedOneAndItsLine)
{
    Keep("X*X");
    Keep("X+2");
    Lines afterHide, afterColour;
    bool shownForSecond = false, shownForFirst = true;
    int colourForFirst = -2;
    OnDialogs({[&](HWND d) {
        // The check box and the colour list belong to the selected row, so the row is chosen
        // before either is touched.
        Select(d, IDK_LIST, 1);
        shownForSecond = Checked(d, IDK_VISIBLE);
        Press(d, IDK_VISIBLE); // off
        afterHide = Utf8(ListLines(d, IDK_LIST));
        // Rows count from 0 in the colour list, so 6 is the seventh entry, "Dunkelgrün".
        Select(d, IDK_COLORS, 6); // dark green
        afterColour = Utf8(ListLines(d, IDK_LIST));
        // Going back to the first row shows that the controls follow the selection: the box must
        // be checked again and the colour row must go from 6 back to 0.
        Select(d, IDK_LIST, 0);
        shownForFirst = Checked(d, IDK_VISIBLE);
        colourForFirst = Selection(d, IDK_COLORS);
        Press(d, IDB_OK);
    }});
    ShowKeptList(HWND_DESKTOP, nullptr);
    EXPECT_TRUE(shownForSecond);
    EXPECT_EQ(afterHide, (Lines {"g1: f(x) = X*X [Weiss]", "g2: f(x) = X+2 [Pink, verborgen]"}));
    EXPECT_EQ(
        afterColour, (Lines {"g1: f(x) = X*X [Weiss]", "g2: f(x) = X+2 [Dunkelgrün, verborgen]"}));
    EXPECT_TRUE(shownForFirst);
    EXPECT_EQ(colourForFirst, 0);
    // The changes must have reached the global list itself and not just the dialog's lines.
    EXPECT_TRUE(KeptFunctions[0].Visible);
    EXPECT_FALSE(KeptFunctions[1].Visible);
    EXPECT_EQ(KeptFunctions[1].Color, CLR_DARKGREEN);
}

TEST_F(KeptDesk, RemovingTakesTheSelectedOneOrAllAndLeavesNothingToActOn)
{
    Keep("X*X");
    Keep("X+2");
    Keep("2-X");
    Lines afterRemove, afterLastRemove, afterAll;
    int selectedAfterRemove = -2, selectedAfterLast = -2;
    std::vector<bool> enabledEmpty;
    OnDialogs({[&](HWND d) {
        // Row 1 of three is removed first, so "2-X" moves up into row 1 and stays selected.
        // Removing again takes what is now the last row, and the selection falls back to row 0.
        Select(d, IDK_LIST, 1);
        Press(d, IDK_REMOVE);
        afterRemove = Utf8(ListLines(d, IDK_LIST));
        selectedAfterRemove = Selection(d, IDK_LIST);
        Press(d, IDK_REMOVE);
        afterLastRemove = Utf8(ListLines(d, IDK_LIST));
        selectedAfterLast = Selection(d, IDK_LIST);
        Press(d, IDK_REMOVEALL);
        afterAll = ListLines(d, IDK_LIST);
        // The order of these ids is the order of the expected flags below; only the last one, OK,
        // may still be enabled once the list is empty.
        for (USHORT id : {IDK_TAKE, IDK_REMOVE, IDK_REMOVEALL, IDK_VISIBLE, IDK_COLORS, IDB_OK})
            enabledEmpty.push_back(Enabled(d, id));
        Press(d, IDK_TAKE); // disabled: nothing happens
        EXPECT_TRUE(IsOpen(d));
        Press(d, IDB_OK);
    }});
    EXPECT_EQ(ShowKeptList(HWND_DESKTOP, nullptr), IDB_OK);
    // The later ones move up and take the names of their new places.
    EXPECT_EQ(afterRemove, (Lines {"g1: f(x) = X*X [Weiss]", "g2: f(x) = 2-X [Cyan]"}));
    EXPECT_EQ(selectedAfterRemove, 1);
    EXPECT_EQ(afterLastRemove, (Lines {"g1: f(x) = X*X [Weiss]"}));
    EXPECT_EQ(selectedAfterLast, 0);
    EXPECT_TRUE(afterAll.empty());
    EXPECT_EQ(enabledEmpty, (std::vector<bool> {false, false, false, false, false, true}));
    EXPECT_TRUE(KeptFunctions.Empty());
}

TEST_F(KeptDesk, TakeEndsTheListWithTheSelectedOne)
{
    Keep("X*X");
    Keep("X+2");
    OnDialogs({[&](HWND d) {
        Select(d, IDK_LIST, 1);
        Press(d, IDK_TAKE);
    }});
    std::size_t taken = 99;
    EXPECT_EQ(ShowKeptList(HWND_DESKTOP, &taken), IDK_TAKE);
    // The result is the zero-based row, so 1 stands for g2. Taking a function does not remove it,
    // hence the count of 2 afterwards.
    EXPECT_EQ(taken, 1u);
    EXPECT_EQ(KeptFunctions.Count(), 2u);
}

// ---- The intersections ------------------------------------------------------------------------

struct Seen {
    std::string title;
    Lines lines;
    std::string text;
};

class Intersections : public KeptDesk {
protected:
    // Runs the command once and closes each dialog it opens with OK. The hook has to be set before
    // the command, which opens the dialog itself. An empty seen_ afterwards means that no list
    // appeared.
    void Run()
    {
        seen_.clear();
        reads_ = 0;
        pm::SetDialogHook([this](HWND dialog) {
            seen_.push_back(
                {Title(dialog), ListLines(dialog, IDL_LIST), ItemText(dialog, IDL_TEXT)});
            Press(dialog, IDB_OK);
        });
        CmIntersections(HWND_DESKTOP, [this] {
            // Counts how often the command asks for the current input to be read; returning true
            // reports success and lets it go on.
            ++reads_;
            return true;
        });
    }
    std::vector<Seen> seen_;
    int reads_ = 0;
};

TEST_F(Intersections, AParabolaAndALineMeetTwice)
{
    Standard("X*X", -6, 6);
    Keep("X+2");
    // A derivative display is switched on beforehand to check that the command leaves the flags as
    // they were.
    DerivFlags = DERIV_F2;
    Run();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].title, "2 Schnittpunkte");
    // X*X = X+2 gives x = -1 and x = 2, with y = 1 and y = 4. Each point takes two lines: a
    // heading with x rounded to two decimals and the partner's name, then the coordinates in full.
    EXPECT_EQ(seen_[0].lines,
        (Lines {"Nr. 1: x = -1.00; mit g1", "  x = -1; y = 1", "Nr. 2: x = 2.00; mit g1",
            "  x = 2; y = 4"}));
    EXPECT_EQ(seen_[0].text, "X*X");
    EXPECT_EQ(reads_, 1);
    EXPECT_EQ(DerivFlags, DERIV_F2);
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(Intersections, FamiliesMeetMemberByMemberWithTheirTValues)
{
    Standard("T*X", -6, 6);
    Keep("1+0*X");
    Run();
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].title, "2 Schnittpunkte");
    // T*X = 1 is solved by x = 1/t, so t = -1 meets the line at -1 and t = 1 meets it at 1. A
    // member with t = 0 stays on y = 0 and adds no point.
    EXPECT_EQ(seen_[0].lines,
        (Lines {"Nr. 1: x = -1.00; t = -1.00; mit g1", "  x = -1; y = 1",
            "Nr. 2: x = 1.00; t = 1.00; mit g1", "  x = 1; y = 1"}));
}

TEST_F(Intersections, NothingToIntersectIsABoxAndNoList)
{
    struct Case {
        const char *name;
        bool parametric;
        bool keepLine;
        bool hideIt;
        const char *text;
    };
    // The last case keeps a visible line on purpose, so that the parametric current function is
    // the only thing in the way. A case with hideIt needs keepLine as well, since hiding works on
    // entry 0.
    const Case cases[] = {
        {"nothing kept", false, false, false,
            "Keine sichtbare behaltene Funktion f(x). Schnittpunkte werden mit den sichtbaren "
            "behaltenen Funktionen f(x) bestimmt; Parameterkurven nehmen nicht teil."},
        {"the kept one hidden", false, true, true,
            "Keine sichtbare behaltene Funktion f(x). Schnittpunkte werden mit den sichtbaren "
            "behaltenen Funktionen f(x) bestimmt; Parameterkurven nehmen nicht teil."},
        {"the current one parametric", true, true, false,
            "Die aktuelle Funktion ist eine Parameterkurve. Schnittpunkte werden nur zwischen "
            "Funktionen f(x) bestimmt."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run within one fixture, so the kept functions and boxes of the previous case
        // have to go before the next begins.
        KeptFunctions.Clear();
        boxes_.ClearBoxes();
        if (c.parametric)
            Parametric("SIN(T)", "COS(T)", -3, 3, 0.1);
        else
            Standard("X*X", -6, 6);
        if (c.keepLine)
            Keep("X+2");
        if (c.hideIt)
            KeptFunctions.SetVisible(0, false);
        Run();
        EXPECT_TRUE(seen_.empty());
        // These boxes carry the information style, unlike the refusal of a parametric curve by the
        // integral command, which is an error box.
        EXPECT_EQ(Boxes(), (std::vector<std::string> {Box("Schnittpunkte", c.text, kInfoStyle)}));
    }
}

TEST_F(Intersections, HelpShowsPanel28AndTheListStaysOpen)
{
    TApplication app("Plotan");
    ASSERT_TRUE(CreateHelpMainWindow(app));
    Standard("X*X", -6, 6);
    Keep("X+2");
    bool openAfterHelp = false;
    // Run() is not used here because its hook goes straight to OK; this one has to press Help
    // first and look at the dialog before closing it.
    pm::SetDialogHook([&](HWND dialog) {
        Press(dialog, IDB_HELP);
        openAfterHelp = IsOpen(dialog);
        Press(dialog, IDB_OK);
    });
    CmIntersections(HWND_DESKTOP, [] { return true; });
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(pm::LastHelpRequest().panel, 28);
    app.Done();
}

// ---- The integral ------------------------------------------------------------------------------

struct Computed {
    double a, b;
    std::vector<TIntegralOutcome> outcomes;
};

class IntegralDialog : public KeptDesk {
protected:
    // Opens the dialog through the command; step acts on it, then OK closes it.
    void Run(const std::function<void(HWND)> &step)
    {
        // Everything recorded is reset first, so a test may call Run several times, as the pole
        // cases do.
        computed_.clear();
        bounds_.clear();
        dialogsSeen_ = 0;
        pm::SetDialogHook([this, step](HWND dialog) {
            ++dialogsSeen_;
            // The fields are read before step runs, so bounds_ holds what the dialog offered on
            // opening and not what the test typed.
            bounds_ = {ItemText(dialog, IDI_A), ItemText(dialog, IDI_B)};
            text_ = ItemText(dialog, IDI_TEXT);
            step(dialog);
            Press(dialog, IDB_OK);
        });
        CmIntegral(
            HWND_DESKTOP, [] { return true; },
            [this](const TFunctionDefinition &, double a, double b,
                const std::vector<TIntegral> &results) {
                Computed c {a, b, {}};
                for (const TIntegral &r : results)
                    c.outcomes.push_back(r.Outcome);
                computed_.push_back(c);
            });
    }
    static Lines Compute(HWND dialog, const std::string &a, const std::string &b)
    {
        // Both bounds are replaced before computing. The returned lines are empty when the
        // computation was refused or failed.
        Type(dialog, IDI_A, a);
        Type(dialog, IDI_B, b);
        Press(dialog, IDI_COMPUTE);
        return Utf8(ListLines(dialog, IDI_RESULTS));
    }
    std::vector<Computed> computed_;
    Lines bounds_;
    std::string text_;
};

TEST_F(IntegralDialog, SineOverZeroToPiIsTwo)
{
    Standard("SIN(X)", -6, 6);
    Lines lines;
    Run([&](HWND d) { lines = Compute(d, "0", "3.141592653589793"); });
    // The bounds offered on opening are the x range of the current function, -6 to 6.
    EXPECT_EQ(bounds_, (Lines {"-6", "6"}));
    EXPECT_EQ(text_, "SIN(X)");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Integral = 2");
    // Only the beginning of the line is checked, since the size of the error estimate depends on
    // the numerics. The area equals the integral because the sine is not negative between 0 and
    // pi.
    EXPECT_EQ(lines[1].rfind("Fehlerschätzung = ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2], "Fläche = 2");
    ASSERT_EQ(computed_.size(), 1u);
    EXPECT_EQ(computed_[0].a, 0);
    EXPECT_EQ(computed_[0].b, 3.141592653589793);
    EXPECT_TRUE(boxes_.boxes().empty());
}

// What cannot be a number is a box with the engine's text or the pole, and the x where it lies.
TEST_F(IntegralDialog, APoleOrAFailedPointInsideIsABoxWithItsX)
{
    struct Case {
        const char *name;
        const char *f, *a, *b;
        TIntegralOutcome outcome;
        const char *text;
    };
    // From -1 to 1 the midpoint is exactly 0, and evaluating 1/X there fails with the engine's
    // division error. From -1 to 2 the pole lies a third of the way along and is reported as a
    // pole instead; its x is printed with the minus sign, as -0.00. SQRT(X) already fails at the
    // lower bound, -1.
    const Case cases[] = {
        {"a sample on the pole", "1/X", "-1", "1", TIntegralOutcome::PointError,
            "Fehler 107: Teilen durch 0 (Zeichen 3) bei x = 0.00"},
        {"a sign change through the pole", "1/X", "-1", "2", TIntegralOutcome::Pole,
            "Das Integral konvergiert nicht: Polstelle bei x = -0.00"},
        {"a domain gap", "SQRT(X)", "-1", "1", TIntegralOutcome::PointError,
            "Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 6) bei x = -1.00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes_.ClearBoxes();
        Standard(c.f, -6, 6);
        // The placeholder makes the check for an empty list meaningful: it passes only if the
        // handler ran and replaced it.
        Lines lines {"unchanged"};
        Run([&](HWND d) { lines = Compute(d, c.a, c.b); });
        EXPECT_TRUE(lines.empty());
        EXPECT_EQ(Boxes(), (std::vector<std::string> {Box("Integral", c.text, kErrorStyle)}));
        // A failed integral still reaches the callback, which is told the outcome; only the result
        // list stays empty.
        ASSERT_EQ(computed_.size(), 1u);
        EXPECT_EQ(computed_[0].outcomes, (std::vector {c.outcome}));
    }
}

TEST_F(IntegralDialog, ABoundThatIsNoNumberIsAnInputErrorAndKeepsItsValue)
{
    Standard("X", 0, 2);
    Lines first, second;
    Run([&](HWND d) {
        // A decimal comma is not accepted, so "1,5" is refused before anything is computed. The
        // second call in the same dialog shows that it remains usable.
        first = Compute(d, "1,5", "2");
        second = Compute(d, "0", "2");
    });
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(Boxes(),
        (std::vector<std::string> {
            Box("Eingabefehler", "Falsches Zahlenformat im Feld 'a'", kErrorStyle)}));
    // Just the valid attempt reached the callback, and its a is 0. The integral of X from 0 to 2
    // is 2.
    ASSERT_EQ(computed_.size(), 1u);
    EXPECT_EQ(computed_[0].a, 0);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0], "Integral = 2");
}

TEST_F(IntegralDialog, AFamilyHasABlockPerMember)
{
    Standard("T*X", -6, 6);
    // The range gives the three members t = -1, 0 and 1.
    CurrentPanel->TMin = -1;
    CurrentPanel->TMax = 1;
    CurrentPanel->TStep = 1;
    Lines lines;
    Run([&](HWND d) { lines = Compute(d, "0", "2"); });
    // Each member has four lines: its t value, the integral, the error estimate and the area, so
    // the blocks start at 0, 4 and 8. The integral of t*X from 0 to 2 is 2t, which gives -2, 0 and
    // 2.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], "t = -1.00");
    EXPECT_EQ(lines[1], "Integral = -2");
    EXPECT_EQ(lines[4], "t = 0.00");
    EXPECT_EQ(lines[5], "Integral = 0");
    EXPECT_EQ(lines[7], "Fläche = 0");
    EXPECT_EQ(lines[8], "t = 1.00");
    EXPECT_EQ(lines[9], "Integral = 2");
    EXPECT_EQ(lines[11], "Fläche = 2");
}

TEST_F(IntegralDialog, AParametricCurveHasNoIntegral)
{
    Parametric("SIN(T)", "COS(T)", -3, 3, 0.1);
    // The step does nothing because no dialog may open; the counter in the hook proves that, and
    // the refusal arrives as a box.
    Run([](HWND) {});
    EXPECT_EQ(dialogsSeen_, 0);
    EXPECT_EQ(Boxes(),
        (std::vector<std::string> {Box("Integral",
            "Das Integral wird nur für Funktionen f(x) berechnet, nicht für Parameterkurven.",
            kErrorStyle)}));
}

TEST_F(IntegralDialog, HelpShowsPanel30AndTheDialogStaysOpen)
{
    TApplication app("Plotan");
    ASSERT_TRUE(CreateHelpMainWindow(app));
    Standard("X", -6, 6);
    bool open = false;
    // Run presses OK only after this step, so the state read here is the one right after Help.
    Run([&](HWND d) {
        Press(d, IDB_HELP);
        open = IsOpen(d);
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(pm::LastHelpRequest().panel, 30);
    app.Done();
}

TEST_F(KeptDesk, ListHelpShowsPanel27AndStaysOpen)
{
    TApplication app("Plotan");
    ASSERT_TRUE(CreateHelpMainWindow(app));
    Keep("X");
    bool open = false;
    // The handler must still press OK itself: unlike the Run helpers, OnDialogs gets the complete
    // sequence from the test.
    OnDialogs({[&](HWND d) {
        Press(d, IDB_HELP);
        open = IsOpen(d);
        Press(d, IDB_OK);
    }});
    ShowKeptList(HWND_DESKTOP, nullptr);
    EXPECT_TRUE(open);
    EXPECT_EQ(pm::LastHelpRequest().panel, 27);
    app.Done();
}

} // namespace
