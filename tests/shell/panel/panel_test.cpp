// The input panels on the offscreen desktop: controls, reading with its boxes, formats, mode
// switches and menu state, MinMax.
#include "panel_fixture.h"

#include "platform/pmcontrols.h"

#include <optional>

#include <ostream>

namespace {

// Shared by the boxes for a bad number and for a wrong order of two limits.
constexpr const char *kCaption = "Eingabefehler";

// Names a field without pointing to it, so the tables can be built before a panel or its controls
// exist. EditOf turns the name into the control.
enum class F { Function, YFunction, TMin, TMax, TStep, XMin, XMax, YMin, YMax };

// Looks the control up at the time of the call, since the pointers change whenever a panel makes
// or removes its controls.
TEdit *EditOf(TFunctionPanel &panel, F field)
{
    switch (field) {
    case F::Function: return panel.FunctionEdit;
    // The cast is unchecked: this name may be used only with a panel that really is a TParamPanel.
    case F::YFunction: return static_cast<TParamPanel &>(panel).YFunctionEdit;
    case F::TMin: return panel.TMinEdit;
    case F::TMax: return panel.TMaxEdit;
    case F::TStep: return panel.TStepEdit;
    case F::XMin: return panel.XMinEdit;
    case F::XMax: return panel.XMaxEdit;
    case F::YMin: return panel.YMinEdit;
    case F::YMax: return panel.YMaxEdit;
    }
    // Reached only for a value outside the enumeration; Type reports the null pointer as a test
    // failure.
    return nullptr;
}

// What a panel has stored, as opposed to what its fields show. The two differ after a refused
// input, and the reading tests check both.
struct Stored {
    std::string function;
    double tMin, tMax, tStep, xMin, xMax, yMin, yMax;
    int family;
};

// The values are listed by position, so their order here must follow the members of Stored; two
// swapped limits would still compile.
Stored StoredOf(const TFunctionPanel &p)
{
    return {p.FunctionText, p.TMin, p.TMax, p.TStep, p.XMin, p.XMax, p.YMin, p.YMax,
        p.HasFamilyParameter};
}

void ExpectStored(const Stored &want, const TFunctionPanel &panel)
{
    const Stored got = StoredOf(panel);
    EXPECT_EQ(got.function, want.function);
    EXPECT_DOUBLE_EQ(got.tMin, want.tMin);
    EXPECT_DOUBLE_EQ(got.tMax, want.tMax);
    EXPECT_DOUBLE_EQ(got.tStep, want.tStep);
    EXPECT_DOUBLE_EQ(got.xMin, want.xMin);
    EXPECT_DOUBLE_EQ(got.xMax, want.xMax);
    EXPECT_DOUBLE_EQ(got.yMin, want.yMin);
    EXPECT_DOUBLE_EQ(got.yMax, want.yMax);
    EXPECT_EQ(got.family, want.family);
}

// ---- Controls --------------------------------------------------------------------------------

TEST_F(PanelTest, StandardControlsSitAtTheirPlacesWithTheirTexts)
{
    // The name serves the trace message, so that a failure in the loop tells which control it
    // concerns.
    struct Row {
        const char *name;
        const TControl *control;
        ULONG classAtom;
        ULONG style;
        const char *text;
        LONG x, y, cx, cy;
    };
    TFunctionPanel &p = *standard_;
    const ULONG entry = ES_AUTOSCROLL | ES_MARGIN;
    // Positions count from the lower left corner of the client, so a larger y lies higher: Min x
    // at 220 stands above Max x at 180. Both lie inside their group, which reaches from 170 to
    // 265.
    const Row rows[] = {
        {"FunctionLabel", p.FunctionLabel, WC_STATIC, SS_TEXT, "f(x) =", 40, 340, 60, 20},
        {"FunctionEdit", p.FunctionEdit, WC_ENTRYFIELD, entry, "x", 120, 340, 430, 20},
        {"TGroup", p.TGroup, WC_STATIC, SS_GROUPBOX, "t-Werte", 330, 130, 220, 135},
        {"TMinLabel", p.TMinLabel, WC_STATIC, SS_TEXT, "Min t", 340, 220, 60, 20},
        {"TMinEdit", p.TMinEdit, WC_ENTRYFIELD, entry, "-1.000000", 420, 220, 120, 20},
        {"TMaxLabel", p.TMaxLabel, WC_STATIC, SS_TEXT, "Max t", 340, 180, 60, 20},
        {"TMaxEdit", p.TMaxEdit, WC_ENTRYFIELD, entry, "1.000000", 420, 180, 120, 20},
        {"TStepLabel", p.TStepLabel, WC_STATIC, SS_TEXT, "Delta t", 340, 140, 60, 20},
        {"TStepEdit", p.TStepEdit, WC_ENTRYFIELD, entry, "1.000000", 420, 140, 120, 20},
        {"XGroup", p.XGroup, WC_STATIC, SS_GROUPBOX, "x-Grenzen", 30, 170, 220, 95},
        {"XMinEdit", p.XMinEdit, WC_ENTRYFIELD, entry, "-6.000000", 120, 220, 120, 20},
        {"XMaxEdit", p.XMaxEdit, WC_ENTRYFIELD, entry, "6.000000", 120, 180, 120, 20},
        {"YGroup", p.YGroup, WC_STATIC, SS_GROUPBOX, "y-Grenzen", 30, 15, 220, 150},
        {"YMinEdit", p.YMinEdit, WC_ENTRYFIELD, entry, "-4.500000", 120, 120, 120, 20},
        {"YMaxEdit", p.YMaxEdit, WC_ENTRYFIELD, entry, "4.500000", 120, 80, 120, 20},
        {"XMinLabel", p.XMinLabel, WC_STATIC, SS_TEXT, "Min x", 40, 220, 60, 20},
        {"XMaxLabel", p.XMaxLabel, WC_STATIC, SS_TEXT, "Max x", 40, 180, 60, 20},
        {"YMinLabel", p.YMinLabel, WC_STATIC, SS_TEXT, "Min y", 40, 120, 60, 20},
        {"YMaxLabel", p.YMaxLabel, WC_STATIC, SS_TEXT, "Max y", 40, 80, 60, 20},
        {"MinMaxButton", p.MinMaxButton, WC_BUTTON, BS_PUSHBUTTON, "MinMax", 70, 25, 150, 35},
        {"LogoBitmap", p.LogoBitmap, WC_STATIC, SS_BITMAP | SS_AUTOSIZE, "#701", 420, 40, 100, 50},
    };
    // The standard panel has no second function; the pointer must be null rather than stale.
    EXPECT_EQ(p.YFunctionLabel, nullptr);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.control, nullptr);
        ASSERT_TRUE(WinIsWindow(0, r.control->HWindow));
        EXPECT_EQ(WinQueryWindow(r.control->HWindow, QW_PARENT), window_->Client());
        EXPECT_EQ(r.control->ClassAtom, r.classAtom);
        // Visibility is masked out, so the table needs to name just the bits that belong to the
        // kind of control.
        EXPECT_EQ(r.control->Style & ~WS_VISIBLE, r.style);
        // The controls have no ids of their own and cannot be told apart by them; the tests reach
        // them through the panel's pointers.
        EXPECT_EQ(WinQueryWindowUShort(r.control->HWindow, QWS_ID), 0);
        // An entry field is asked for its window text, which is what the person sees. For the
        // others the text held by the control object counts, such as "#701" for the bitmap.
        if (r.classAtom == WC_ENTRYFIELD)
            EXPECT_EQ(TextOf(r.control), r.text);
        else
            EXPECT_EQ(r.control->Text, r.text);
        LONG x = 0, y = 0, cx = 0, cy = 0;
        ASSERT_TRUE(WinQueryWindowPos(r.control->HWindow, &x, &y, &cx, &cy));
        EXPECT_EQ(x, r.x);
        EXPECT_EQ(y, r.y);
        EXPECT_EQ(cx, r.cx);
        EXPECT_EQ(cy, r.cy);
    }
}

// The child windows of parent in the order they were made.
std::vector<HWND> ChildrenOf(HWND parent)
{
    // Walks down the window order from the topmost child. This equals the order of creation as
    // long as each new control is placed behind its siblings.
    std::vector<HWND> children;
    for (HWND h = WinQueryWindow(parent, QW_TOP); h != NULLHANDLE; h = WinQueryWindow(h, QW_NEXT))
        children.push_back(h);
    return children;
}

// The panel owns its controls: they are made in their order, and removing them deletes every
// one, its window with it, also the two only the parametric panel makes.
TEST_F(PanelTest, ControlsAreMadeInTheirOrderAndAllGoWhenRemoved)
{
    TParamPanel &p = *param_;
    // A lambda rather than a list, because the pointers must be read anew: they are null before
    // the controls are made, set afterwards and null again at the end.
    const auto controls = [&p] {
        return std::vector<const TControl *> {p.FunctionLabel, p.FunctionEdit, p.TGroup,
            p.TMinLabel, p.TMinEdit, p.TMaxLabel, p.TMaxEdit, p.TStepLabel, p.TStepEdit, p.XGroup,
            p.XMinEdit, p.XMaxEdit, p.YGroup, p.YMinEdit, p.YMaxEdit, p.XMinLabel, p.XMaxLabel,
            p.YMinLabel, p.YMaxLabel, p.MinMaxButton, p.LogoBitmap, p.YFunctionEdit,
            p.YFunctionLabel};
    };
    // The fixture has already made the standard controls in the same client; they must go first or
    // they would be counted among the parametric ones.
    standard_->DestroyControls(false);
    EXPECT_TRUE(ChildrenOf(window_->Client()).empty());
    param_->CreateControls();
    // The handles are kept apart from the controls, since after the removal there is no control
    // left to ask for its window.
    std::vector<HWND> made;
    for (const TControl *c : controls()) {
        ASSERT_NE(c, nullptr);
        made.push_back(c->HWindow);
    }
    EXPECT_EQ(ChildrenOf(window_->Client()), made);

    param_->DestroyControls(false);
    EXPECT_TRUE(ChildrenOf(window_->Client()).empty());
    for (HWND h : made)
        EXPECT_FALSE(WinIsWindow(0, h));
    for (const TControl *c : controls())
        EXPECT_EQ(c, nullptr);
    EXPECT_FALSE(param_->HasControls());
}

TEST_F(PanelTest, FieldsTakeAtMostTheirLimits)
{
    // Longer than the field takes, so the text must be cut at 253 characters. The number with its
    // 14 characters is cut to 10 and still reads as -1. The limits therefore also hold for text
    // set by a call and not typed key by key.
    const std::string longText(300, 'x');
    Type(standard_->FunctionEdit, longText);
    Type(standard_->XMinEdit, "-1.00000000000");
    EXPECT_EQ(TextOf(standard_->FunctionEdit), std::string(253, 'x'));
    EXPECT_EQ(TextOf(standard_->XMinEdit), "-1.0000000");
    EXPECT_TRUE(standard_->ReadFields());
    EXPECT_EQ(standard_->FunctionText, std::string(253, 'x'));
    EXPECT_DOUBLE_EQ(standard_->XMin, -1.0);
}

// ---- Reading ---------------------------------------------------------------------------------

struct ReadCase {
    const char *name;
    // Fields that are not named keep the text they were created with.
    std::vector<std::pair<F, const char *>> typed;
    std::vector<const char *> messages; // in the order shown, caption "Eingabefehler"
    // The complete state after reading, including the values that had to stay as they were.
    Stored stored;
    bool result;
};
void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.name; }

// A bad number leaves its stored value in place, and that value then takes part in the order
// check. With Min t "5" and Max t "x" the stored 1 is compared with 5, so a second box follows and
// neither limit is stored. With Max x "-7" beside an empty Min x the stored -6 does the same.
// Equal limits are refused too. Leading blanks are accepted, a trailing one is not. A t counts as
// the family parameter only as a name of its own, in either case, not inside "tan" or "sqrt".
const ReadCase kStandardReads[] = {
    {"AllValid",
        {{F::Function, "t*sin(x)"}, {F::TMin, "-2"}, {F::TMax, "2.5"}, {F::TStep, "0.25"},
            {F::XMin, "-1e1"}, {F::XMax, "+10"}, {F::YMin, "  -3"}, {F::YMax, "3E0"}},
        {}, {"t*sin(x)", -2, 2.5, 0.25, -10, 10, -3, 3, 1}, true},
    {"UntouchedFieldsReadBackTheirValues", {}, {}, {"x", -1, 1, 1, -6, 6, -4.5, 4.5, 0}, true},
    {"DecimalCommaInMinT", {{F::TMin, "1,5"}, {F::TMax, "0.5"}, {F::XMin, "-2"}},
        {"Falsches Zahlenformat im Feld 'Min t'"}, {"x", -1, 0.5, 1, -2, 6, -4.5, 4.5, 0}, false},
    {"EmptyMaxX", {{F::XMin, "-3"}, {F::XMax, ""}}, {"Falsches Zahlenformat im Feld 'X-Max'"},
        {"x", -1, 1, 1, -3, 6, -4.5, 4.5, 0}, false},
    {"TrailingBlankInMaxY", {{F::YMax, "2 "}, {F::YMin, "-1"}},
        {"Falsches Zahlenformat im Feld 'Y-Max'"}, {"x", -1, 1, 1, -6, 6, -1, 4.5, 0}, false},
    {"LettersInDeltaTKeepTheStoredStep", {{F::TStep, "abc"}},
        {"Falsches Zahlenformat im Feld 'Delta t'"}, {"x", -1, 1, 1, -6, 6, -4.5, 4.5, 0}, false},
    {"MinXEqualsMaxX", {{F::XMin, "3"}, {F::XMax, "3"}}, {"'Max x' muß größer als 'Min x' sein !"},
        {"x", -1, 1, 1, -6, 6, -4.5, 4.5, 0}, false},
    {"ZeroDeltaT", {{F::TStep, "0"}}, {"'Delta t' muß größer als 0 sein !"},
        {"x", -1, 1, 1, -6, 6, -4.5, 4.5, 0}, false},
    {"NegativeDeltaT", {{F::TStep, "-0.5"}}, {"'Delta t' muß größer als 0 sein !"},
        {"x", -1, 1, 1, -6, 6, -4.5, 4.5, 0}, false},
    {"BadMaxTIsOrderedWithTheStoredOne", {{F::TMin, "5"}, {F::TMax, "x"}},
        {"Falsches Zahlenformat im Feld 'Max t'", "'Max t' muß größer als 'Min t' sein !"},
        {"x", -1, 1, 1, -6, 6, -4.5, 4.5, 0}, false},
    {"BothOfAPairBadAndAnOrderWithTheStoredValue",
        {{F::XMin, "a"}, {F::XMax, "b"}, {F::YMin, "7"}, {F::YMax, "q"}},
        {"Falsches Zahlenformat im Feld 'X-Min'", "Falsches Zahlenformat im Feld 'X-Max'",
            "Falsches Zahlenformat im Feld 'Y-Max'", "'Max y' muß größer als 'Min y' sein !"},
        {"x", -1, 1, 1, -6, 6, -4.5, 4.5, 0}, false},
    {"OneBoxPerFailedCheckInOrder",
        {{F::TMin, "1,5"}, {F::TMax, "-3"}, {F::TStep, "x"}, {F::XMin, ""}, {F::XMax, "-7"},
            {F::YMin, "0"}, {F::YMax, "y"}},
        {"Falsches Zahlenformat im Feld 'Min t'", "'Max t' muß größer als 'Min t' sein !",
            "Falsches Zahlenformat im Feld 'Delta t'", "Falsches Zahlenformat im Feld 'X-Min'",
            "'Max x' muß größer als 'Min x' sein !", "Falsches Zahlenformat im Feld 'Y-Max'"},
        {"x", -1, 1, 1, -6, 6, 0, 4.5, 0}, false},
    {"FunctionTextIsNotExamined", {{F::Function, "sqrt(t"}}, {},
        {"sqrt(t", -1, 1, 1, -6, 6, -4.5, 4.5, 1}, true},
    {"NamesWithTAreNoFamily", {{F::Function, "tan(x)+arctan(x)+sqrt(x)+int(x)"}}, {},
        {"tan(x)+arctan(x)+sqrt(x)+int(x)", -1, 1, 1, -6, 6, -4.5, 4.5, 0}, true},
    {"UpperCaseTIsTheFamilyParameter", {{F::Function, "SIN(X+T)"}}, {},
        {"SIN(X+T)", -1, 1, 1, -6, 6, -4.5, 4.5, 1}, true},
};

class StandardReadTest : public PanelTest, public ::testing::WithParamInterface<ReadCase> { };

// Reading goes on after a failed check, so one call can bring several boxes and still store the
// fields that passed. Boxes() also checks that each box belongs to the main window's client.
TEST_P(StandardReadTest, ShowsItsBoxesAndStoresWhatIsValid)
{
    const ReadCase &c = GetParam();
    for (const auto &[field, text] : c.typed)
        Type(EditOf(*standard_, field), text);
    // The result is false as soon as one check failed, even if other values were stored.
    EXPECT_EQ(standard_->ReadFields(), c.result);
    std::vector<ExpectedBox> want;
    for (const char *m : c.messages)
        want.push_back({kCaption, m, kErrorBox});
    // The list is compared in order, which fixes the sequence t, x, y in which the fields are
    // examined.
    EXPECT_EQ(Boxes(), Expect(want));
    ExpectStored(c.stored, *standard_);
    // The controls keep what was typed.
    for (const auto &[field, text] : c.typed)
        EXPECT_EQ(TextOf(EditOf(*standard_, field)), text);
}

INSTANTIATE_TEST_SUITE_P(Cases, StandardReadTest, ::testing::ValuesIn(kStandardReads),
    [](const auto &info) { return std::string(info.param.name); });

// ---- The parametric panel and the mode switch ------------------------------------------------

void SwitchTo(TFunctionPanel *from, TFunctionPanel *to)
{
    // The argument true has the fields read before the controls go, so that the texts survive the
    // switch. A bad field shows its box here, and the switch still goes on.
    from->DestroyControls(true);
    // Set before the new controls are made, so that calls that work on the current panel, such as
    // MinMaxCurrentPanel, find the one whose fields are visible.
    CurrentPanel = to;
    to->CreateControls();
}

TEST_F(PanelTest, ParametricPanelShowsTFieldsRightAlignedAndReadsBothTexts)
{
    SwitchTo(standard_, param_);
    // The fields of the panel that was left are gone, so its pointers have to be null.
    EXPECT_EQ(standard_->FunctionEdit, nullptr);
    EXPECT_EQ(TextOf(param_->FunctionLabel), "x(t) =");
    EXPECT_EQ(TextOf(param_->YFunctionLabel), "y(t) =");
    EXPECT_EQ(TextOf(param_->FunctionEdit), "sin(t)");
    EXPECT_EQ(TextOf(param_->YFunctionEdit), "cos(t)");
    // The t fields are filled up with blanks on the left to ten characters; the x and y fields are
    // not. Reading accepts leading blanks, so the padded texts can be read back.
    EXPECT_EQ(TextOf(param_->TMinEdit), " -3.141593");
    EXPECT_EQ(TextOf(param_->TMaxEdit), "  3.141593");
    EXPECT_EQ(TextOf(param_->TStepEdit), "  0.010000");
    EXPECT_EQ(TextOf(param_->XMinEdit), "-6.000000");
    EXPECT_EQ(TextOf(param_->YMaxEdit), "4.500000");
    LONG x = 0, y = 0, cx = 0, cy = 0;
    WinQueryWindowPos(param_->YFunctionEdit->HWindow, &x, &y, &cx, &cy);
    EXPECT_EQ((std::vector<LONG> {x, y, cx, cy}), (std::vector<LONG> {120, 310, 430, 20}));
    WinQueryWindowPos(param_->YFunctionLabel->HWindow, &x, &y, &cx, &cy);
    EXPECT_EQ((std::vector<LONG> {x, y, cx, cy}), (std::vector<LONG> {40, 310, 60, 20}));

    Type(param_->FunctionEdit, "cos(2*t)");
    Type(param_->YFunctionEdit, "sin(3*t)");
    Type(param_->TStepEdit, "0");
    // The zero step alone makes the reading fail; both function texts are stored all the same.
    EXPECT_FALSE(param_->ReadFields());
    EXPECT_EQ(Boxes(), Expect({{kCaption, "'Delta t' muß größer als 0 sein !", kErrorBox}}));
    // The limits are -3.141593 and not the full value of pi, because reading replaces the stored
    // number by the six decimals shown in the field. The step keeps its 0.01, as the typed 0 was
    // refused.
    ExpectStored({"cos(2*t)", -3.141593, 3.141593, 0.01, -6, 6, -4.5, 4.5, 1}, *param_);
    // Stored has no place for the second function, so it is compared on its own.
    EXPECT_EQ(param_->YFunctionText, "sin(3*t)");
}

// The first two members are check marks, the other four tell whether a command is enabled. The
// tests fill them by position.
struct MenuState {
    bool function, param, zeros, extrema, inflection, errors;
};

MenuState MenuOf(const TFrameWindow &w)
{
    return {w.IsMenuItemChecked(CM_MODEFUNCTION), w.IsMenuItemChecked(CM_MODEPARAM),
        w.IsMenuItemEnabled(CM_ZEROS), w.IsMenuItemEnabled(CM_EXTREMA),
        w.IsMenuItemEnabled(CM_INFLECTION), w.IsMenuItemEnabled(CM_ERRORLIST)};
}

// Compares member by member, so a failure names the menu item concerned.
void ExpectMenu(const MenuState &want, const TFrameWindow &w)
{
    const MenuState got = MenuOf(w);
    EXPECT_EQ(got.function, want.function);
    EXPECT_EQ(got.param, want.param);
    EXPECT_EQ(got.zeros, want.zeros);
    EXPECT_EQ(got.extrema, want.extrema);
    EXPECT_EQ(got.inflection, want.inflection);
    EXPECT_EQ(got.errors, want.errors);
}

TEST_F(PanelTest, EachPanelMarksItsModeAndTheParametricOneDisablesTheAnalysis)
{
    // The fixture has made the standard controls but sent no command, so the marks must come from
    // creating the controls.
    ExpectMenu({true, false, true, true, true, true}, *window_);
    SwitchTo(standard_, param_);
    // The error list stays available in both modes; the three analysis commands are disabled as
    // long as the parametric panel is shown.
    ExpectMenu({false, true, false, false, false, true}, *window_);
    SwitchTo(param_, standard_);
    ExpectMenu({true, false, true, true, true, true}, *window_);
}

TEST_F(PanelTest, SwitchingModesKeepsEachPanelsTextsAndRanges)
{
    Type(standard_->FunctionEdit, "x^2");
    Type(standard_->XMinEdit, "-3");
    Type(standard_->TStepEdit, "0.5");
    SwitchTo(standard_, param_);
    EXPECT_TRUE(Boxes().empty());
    // Each panel has ranges of its own: the -3 typed into the standard panel must not appear here.
    EXPECT_EQ(TextOf(param_->XMinEdit), "-6.000000");
    Type(param_->YFunctionEdit, "t");
    Type(param_->YMaxEdit, "9");
    Type(param_->XMaxEdit, "nix"); // read with its box, and the switch goes on
    SwitchTo(param_, standard_);
    EXPECT_EQ(Boxes(), Expect({{kCaption, "Falsches Zahlenformat im Feld 'X-Max'", kErrorBox}}));

    EXPECT_EQ(TextOf(standard_->FunctionEdit), "x^2");
    // The text was read as a number and written anew, so "-3" returns with six decimals.
    EXPECT_EQ(TextOf(standard_->XMinEdit), "-3.000000");
    EXPECT_EQ(TextOf(standard_->TStepEdit), "0.500000");
    EXPECT_EQ(TextOf(standard_->YMaxEdit), "4.500000");

    SwitchTo(standard_, param_);
    EXPECT_EQ(TextOf(param_->FunctionEdit), "sin(t)");
    EXPECT_EQ(TextOf(param_->YFunctionEdit), "t");
    EXPECT_EQ(TextOf(param_->YMaxEdit), "9.000000");
    // The "nix" was refused and the stored 6 is shown again, while the 9 typed beside it was kept.
    EXPECT_EQ(TextOf(param_->XMaxEdit), "6.000000");
    EXPECT_EQ(TextOf(param_->TStepEdit), "  0.010000");
}

// ---- MinMax ----------------------------------------------------------------------------------

struct MinMaxCase {
    const char *name;
    const char *function;
    // Set for the duration of the call. The curves of the chosen derivatives count towards the
    // range as well.
    std::uint8_t derivFlags;
    // Only the number of boxes and their captions are compared, so the empty text and the style
    // are not checked.
    std::vector<ExpectedBox> boxes;
    std::optional<std::pair<double, double>> range; // none: unchanged
    const char *yMinText;
    const char *yMaxText;
};
void PrintTo(const MinMaxCase &c, std::ostream *os) { *os << c.name; }

// The expected limits follow from the samples. For the parabola the lower one is its derivative 2
// * x at the second sample, x = -5.987988, which gives -11.975976; the upper one is 36 at x = -6.
// The root starts at the first positive sample, 0.006006, with 0.077498. A constant has equal
// limits and so yields no range, and the old one stays.
const MinMaxCase kMinMax[] = {
    // 1000 samples from -6 by 12/999: the last one falls just short of 6.
    {"Line", "x", 0, {}, std::pair {-6.0, 5.987988}, "-6.000000", "5.987988"},
    {"ParabolaWithItsDerivative", "x*x", DERIV_F1, {}, std::pair {-11.975976, 36.0}, "-11.975976",
        "36.000000"},
    {"HalfUndefinedSkipsFailedPoints", "sqrt(x)", 0, {}, std::pair {0.077498, 2.447037}, "0.077498",
        "2.447037"},
    {"Constant", "2", 0, {}, std::nullopt, "-4.500000", "4.500000"},
    // exp(1000) overflows to an infinity (code 0) from x = 2 on: no bound, the finite values are.
    {"InfiniteOrdinatesAreNoBound", "exp(1000*int(x/2))", 0, {}, std::pair {0.0, 1.0}, "0.000000",
        "1.000000"},
    // ln(0) at the first sample, x = -6, is not a finite number (code 0).
    {"NonFiniteFirstOrdinateIsSkipped", "x+0*ln(x+6)", 0, {}, std::pair {-5.987988, 5.987988},
        "-5.987988", "5.987988"},
    {"NotComputable", "x+y", 0, {{"Rechenfehler", "", MB_OK | MB_ERROR | MB_MOVEABLE}},
        std::nullopt, "-4.500000", "4.500000"},
    // Only x = -4.474474 (sample 127, the last of the first block) and x = -2.936937 (sample
    // 255, the last of the second) reach the undefined A: the stop there is seen.
    {"StopOnTheLastPointOfTheFirstBlock", "SQRT((X+4.48)*(-4.47-X))^A", 0,
        {{"Rechenfehler", "", MB_OK | MB_ERROR | MB_MOVEABLE}}, std::nullopt, "-4.500000",
        "4.500000"},
    {"StopOnTheLastPointOfTheSecondBlock", "SQRT((X+2.94)*(-2.93-X))^A", 0,
        {{"Rechenfehler", "", MB_OK | MB_ERROR | MB_MOVEABLE}}, std::nullopt, "-4.500000",
        "4.500000"},
};

class MinMaxTest : public PanelTest, public ::testing::WithParamInterface<MinMaxCase> { };

// Drives the fit as a whole: the fields are read, the curves sampled, the range stored and the
// fields written again. Hence both the stored numbers and the shown texts are checked, also where
// the fit fails and the old range must still be on show.
TEST_P(MinMaxTest, FitsTheYRangeToTheValidOrdinates)
{
    const MinMaxCase &c = GetParam();
    DerivFlags = c.derivFlags;
    Type(standard_->FunctionEdit, c.function);
    Type(standard_->XMinEdit, "-6");
    MinMaxCurrentPanel();
    // DerivFlags is global and outlives the fixture. It is reset before the first fatal check,
    // which could otherwise leave the test with the flags still set for the next one.
    DerivFlags = 0;
    // Fatal, because the captions are then read with the index of the expected list.
    ASSERT_EQ(boxes_.boxes().size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i)
        EXPECT_EQ(pm::Cp850ToUtf8(boxes_.boxes()[i].caption), c.boxes[i].caption);
    if (c.range) {
        // The expected limits are written with six decimals, hence the tolerance; the unchanged
        // range below is compared without one.
        EXPECT_NEAR(standard_->YMin, c.range->first, 1e-6);
        EXPECT_NEAR(standard_->YMax, c.range->second, 1e-6);
    } else {
        EXPECT_DOUBLE_EQ(standard_->YMin, -4.5);
        EXPECT_DOUBLE_EQ(standard_->YMax, 4.5);
    }
    EXPECT_EQ(TextOf(standard_->YMinEdit), c.yMinText);
    EXPECT_EQ(TextOf(standard_->YMaxEdit), c.yMaxText);
    // The fit must leave the x range alone, although the last sample lies short of 6.
    EXPECT_DOUBLE_EQ(standard_->XMin, -6.0);
    EXPECT_DOUBLE_EQ(standard_->XMax, 6.0);
    // The typed function is stored even when it cannot be computed.
    EXPECT_EQ(standard_->FunctionText, c.function);
}

INSTANTIATE_TEST_SUITE_P(Cases, MinMaxTest, ::testing::ValuesIn(kMinMax),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PanelTest, MinMaxInParametricModeFitsToYOfT)
{
    SwitchTo(standard_, param_);
    // This field exists only after the switch, as the standard panel does not make it.
    Type(param_->YFunctionEdit, "2*sin(t)");
    MinMaxCurrentPanel();
    // The x function sin(t) would give -1 and 1, so these limits can come only from y(t). The
    // samples need not hit the peaks: one that lies 0.01 beside them still gives 2 * cos(0.01) =
    // 1.9999, well within the tolerance.
    EXPECT_NEAR(param_->YMin, -2.0, 1e-3);
    EXPECT_NEAR(param_->YMax, 2.0, 1e-3);
    EXPECT_DOUBLE_EQ(param_->TMin, -3.141593);
    // The fields are written again after the fit, and the t fields must get their padding back.
    EXPECT_EQ(TextOf(param_->TMinEdit), " -3.141593");
    EXPECT_EQ(TextOf(param_->YFunctionEdit), "2*sin(t)");
}

} // namespace
