// The result list dialogs and their commands, offscreen through the seams.
#include "dialogs/lists.h"

#include "desk.h"
#include "platform/fw/application.h"
#include "platform/help.h"
#include "platform/restypes.h"
#include "resources/resids.h"

#include <string_view>

namespace {

// What one dialog showed while it was open. The texts are copies, so a test can check them after
// OK has been pressed and the command has returned.
struct Seen {
    std::string title;
    std::vector<std::string> lines;
    std::string text;  // static 102
    std::string ytext; // static 104 (template 220)
};

// Fixture that runs a list command without a user: a dialog hook records the dialog and presses OK
// from inside the command, so Run returns with the dialogs in seen_ and the number of panel
// readings in reads_. An empty seen_ means that no dialog came up.
class Lists : public DialogDesk {
protected:
    // Runs command with a panel reading that is counted; records the dialog it opens.
    void Run(void (*command)(HWND, const std::function<bool()> &), bool readResult = true)
    {
        reads_ = 0;
        seen_.clear();
        // The hook has to be in place before the command is called, since it answers the dialog
        // while the command is still running.
        pm::SetDialogHook([this](HWND dialog) {
            Seen s {Title(dialog), ListLines(dialog, IDL_LIST), ItemText(dialog, IDL_TEXT), ""};
            if (CurrentPanel->Mode == MODE_PARAMETRIC)
                s.ytext = ItemText(dialog, IDL_YTEXT);
            seen_.push_back(s);
            Press(dialog, IDB_OK);
        });
        command(HWND_DESKTOP, [this, readResult] {
            // Counts the calls so that a test can tell one reading from none or two; readResult
            // plays a reading that failed.
            ++reads_;
            return readResult;
        });
    }

    int reads_ = 0;
    std::vector<Seen> seen_;
};

using Command = void (*)(HWND, const std::function<bool()> &);

struct ListCase {
    const char *name;
    Command command;
    const char *function;
    double xmin, xmax;
    double tmin, tmax, tstep;
    // Sets how finely x is sampled, with both ends included. Width 5 on -2 to 2 gives -2, -1, 0,
    // 1, 2, so the zeros of x*x-1 are hit exactly; width 4 on 0 to 3 gives the four failing
    // points.
    int screenWidth;
    const char *title;
    std::vector<std::string> lines;
};

class ListCases : public Lists, public ::testing::WithParamInterface<ListCase> { };

TEST_P(ListCases, TitleAndLines)
{
    const ListCase &c = GetParam();
    TFunctionDefinition &def = Standard(c.function, c.xmin, c.xmax);
    def.TMin = c.tmin;
    def.TMax = c.tmax;
    def.TStep = c.tstep;
    boxes_.SetScreenSize({c.screenWidth, 600});
    // With one flag clear and two set, a command that left the flags all set or all cleared would
    // fail the check at the end.
    DerivFlags = DERIV_F1 | DERIV_F3;
    Run(c.command);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].title, c.title);
    EXPECT_EQ(seen_[0].lines, c.lines);
    EXPECT_EQ(seen_[0].text, c.function);
    EXPECT_EQ(reads_, 1);
    EXPECT_EQ(DerivFlags, DERIV_F1 | DERIV_F3);
    EXPECT_TRUE(boxes_.boxes().empty());
}

// Each error takes two lines, the point and this indented message, so four errors fill eight
// lines. The position counts from 1 and points at the divisor, which starts at the third character
// in 1/(x-x), t/x and 1/t alike.
const std::string kDiv0 = "  Fehler 107: Teilen durch 0 (Zeichen 3)";

// At width 1920 the range -6 to 6 has an even number of points, so x = 0 falls between two of them
// and has to be found from a sign change. The function 1/x changes sign there too but must not be
// counted. For x-t the values t = -1, 0, 1 give one zero each. The slope of the cube touches 0
// without changing sign, so x = 0 is an inflection point but no extremum.
INSTANTIATE_TEST_SUITE_P(Table, ListCases,
    ::testing::Values(ListCase {"ZeroOfXAsSignChange", CmZeros, "x", -6, 6, -1, 1, 1, 1920,
                          "1 Nullstellen", {"Nr. 1: x = 0.00;"}},
        ListCase {"ZerosOfAFamily", CmZeros, "x-t", -6, 6, -1, 1, 1, 1920, "3 Nullstellen",
            {"Nr. 1: x = -1.00; t = -1.00", "Nr. 2: x = 0.00; t = 0.00",
                "Nr. 3: x = 1.00; t = 1.00"}},
        ListCase {"ExactZeros", CmZeros, "x*x-1", -2, 2, -1, 1, 1, 5, "2 Nullstellen",
            {"Nr. 1: x = -1.00", "Nr. 2: x = 1.00"}},
        ListCase {"NoZero", CmZeros, "x*x+1", -6, 6, -1, 1, 1, 1920, "0 Nullstellen", {}},
        ListCase {"PoleIsNoZero", CmZeros, "1/x", -6, 6, -1, 1, 1, 1920, "0 Nullstellen", {}},
        ListCase {"ExtremumOfParabola", CmExtrema, "x*x", -6, 6, -1, 1, 1, 1920, "1 Extrempunkte",
            {"Nr. 1: x = 0.00;"}},
        ListCase {
            "NoExtremumOfCube", CmExtrema, "x*x*x", -6, 6, -1, 1, 1, 1920, "0 Extrempunkte", {}},
        ListCase {"InflectionOfCube", CmInflection, "x*x*x", -6, 6, -1, 1, 1, 1920, "1 Wendepunkte",
            {"Nr. 1: x = 0.00;"}},
        ListCase {"EveryPointFails", CmErrorList, "1/(x-x)", 0, 3, -1, 1, 1, 4, "4 Fehler",
            {"Nr. 1: x = 0.00", kDiv0, "Nr. 2: x = 1.00", kDiv0, "Nr. 3: x = 2.00", kDiv0,
                "Nr. 4: x = 3.00", kDiv0}},
        ListCase {"ErrorsOfAFamilyWithT", CmErrorList, "t/x", -1, 1, 1, 2, 1, 3, "2 Fehler",
            {"Nr. 1: x = 0.00; t = 1.00", kDiv0, "Nr. 2: x = 0.00; t = 2.00", kDiv0}},
        ListCase {"NoErrors", CmErrorList, "x", -6, 6, -1, 1, 1, 1920, "0 Fehler", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Lists, ParametricErrorListUsesTAndShowsBothTexts)
{
    // The parameter runs through -1, 0 and 1; only 1/t at t = 0 fails, so one error is listed, by
    // its t and not by an x.
    Parametric("1/t", "t", -1, 1, 1);
    DerivFlags = DERIV_F2;
    Run(CmErrorList);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].title, "1 Fehler");
    EXPECT_EQ(seen_[0].lines, (std::vector<std::string> {"Nr. 1: t = 0.00", kDiv0}));
    EXPECT_EQ(seen_[0].text, "1/t");
    EXPECT_EQ(seen_[0].ytext, "t");
    EXPECT_EQ(DerivFlags, DERIV_F2);
}

TEST_F(Lists, FailedReadingDoesNotStopTheCommand)
{
    Standard("x", -6, 6);
    // The reading reports failure, yet it is not repeated and the dialog still opens.
    Run(CmZeros, false);
    EXPECT_EQ(reads_, 1);
    EXPECT_EQ(seen_.size(), 1u);
}

struct FailCase {
    const char *name;
    Command command;
    const char *function;
    pm::MessageBoxRecord box;
};

class ListFailures : public Lists, public ::testing::WithParamInterface<FailCase> { };

// A failure has to show before a dialog opens: one message box, no entry in seen_. Comparing the
// whole box list also catches a second box, and the flags must survive this early way out as well.
TEST_P(ListFailures, NoDialogAndDerivFlagsKept)
{
    Standard(GetParam().function, -6, 6);
    DerivFlags = DERIV_F1 | DERIV_F2 | DERIV_F3;
    Run(GetParam().command);
    EXPECT_TRUE(seen_.empty());
    EXPECT_EQ(boxes_.boxes(), std::vector<pm::MessageBoxRecord> {GetParam().box});
    EXPECT_EQ(DerivFlags, DERIV_F1 | DERIV_F2 | DERIV_F3);
}

const ULONG kErrorStyle = MB_OK | MB_ERROR | MB_MOVEABLE;

// A text that does not parse is reported under the title Fehler, an unknown variable under
// Rechenfehler with its name in capitals (y becomes Y). Positions count from 1: in "x)" the fault
// is the second character, in "(x" it is position 3, one past the end, where the bracket is
// missing.
INSTANTIATE_TEST_SUITE_P(Table, ListFailures,
    ::testing::Values(FailCase {"ZerosOfAnUnknownVariable", CmZeros, "x+y",
                          {HWND_DESKTOP, "Rechenfehler",
                              "Fehler 101: Variable nicht gefunden: \"Y\"", kErrorStyle}},
        FailCase {"ExtremaOfATextThatDoesNotParse", CmExtrema, "x)",
            {HWND_DESKTOP, "Fehler", "Fehler 105: \"(\" erwartet (Zeichen 2)", kErrorStyle}},
        FailCase {"InflectionOfATextThatDoesNotParse", CmInflection, "(x",
            {HWND_DESKTOP, "Fehler", "Fehler 106: \")\" erwartet (Zeichen 3)", kErrorStyle}},
        FailCase {"ErrorListOfAnUnknownVariable", CmErrorList, "q",
            {HWND_DESKTOP, "Rechenfehler", "Fehler 101: Variable nicht gefunden: \"Q\"",
                kErrorStyle}}),
    [](const auto &info) { return std::string(info.param.name); });

// The help button of every list shows panel 14 and leaves the dialog open.
class ListHelp : public Lists, public ::testing::WithParamInterface<Command> { };

TEST_P(ListHelp, ShowsPanel14AndStaysOpen)
{
    TApplication app("Plotan");
    ASSERT_TRUE(CreateHelpMainWindow(app));

    Standard("x*x*x-x", -6, 6);
    bool openAfterHelp = false;
    // Used instead of Run, since help has to be pressed before OK. The hook writes to a local
    // variable by reference, so it may run only while this test body is active.
    pm::SetDialogHook([&](HWND dialog) {
        Press(dialog, IDB_HELP);
        openAfterHelp = IsOpen(dialog);
        Press(dialog, IDB_OK);
    });
    GetParam()(HWND_DESKTOP, [] { return true; });
    EXPECT_TRUE(openAfterHelp);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Panel);
    EXPECT_EQ(pm::LastHelpRequest().panel, 14);
    app.Done();
}

INSTANTIATE_TEST_SUITE_P(
    All, ListHelp, ::testing::Values(CmErrorList, CmZeros, CmExtrema, CmInflection));

// The templates: title, and each control's class, id, text and font.
struct ControlSpec {
    std::uint32_t windowClass;
    USHORT id;
    std::string_view text;
    std::string_view font; // "" for the system font
};

struct TemplateCase {
    const char *name;
    ResId id;
    const char *title;
    std::vector<ControlSpec> controls;
};

class ListTemplates : public ::testing::TestWithParam<TemplateCase> { };

TEST_P(ListTemplates, Controls)
{
    const DialogTemplate *t = FindDialogTemplate(GetParam().id);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->title, GetParam().title);
    std::vector<ControlSpec> found;
    for (const ControlTemplate &c : t->controls) {
        // Stays empty when the control has no PP_FONTNAMESIZE entry, which is how a case states
        // the system font.
        std::string_view font;
        for (const PresParam &p : c.presParams)
            if (p.id == PP_FONTNAMESIZE)
                font = p.text;
        found.push_back({c.windowClass, c.id, c.text, font});
    }
    // Must stop the test on a mismatch, because the loop indexes both lists with one counter.
    // Controls are compared by position, so their order in the template counts too.
    ASSERT_EQ(found.size(), GetParam().controls.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        const ControlSpec &e = GetParam().controls[i];
        EXPECT_EQ(found[i].windowClass, e.windowClass) << "control " << e.id;
        EXPECT_EQ(found[i].id, e.id);
        EXPECT_EQ(found[i].text, e.text) << "control " << e.id;
        EXPECT_EQ(found[i].font, e.font) << "control " << e.id;
    }
}

// The five controls the one-function lists share. The label is a parameter because its spacing
// differs: " f(x)=" in template 206, " f(x) =" in 207 to 209 and 223.
const std::vector<ControlSpec> StandardControls(std::string_view label)
{
    return {{WC_LISTBOX, 100, "", ""}, {WC_BUTTON, 12324, "~OK", ""},
        {WC_BUTTON, 12304, "~Hilfe", ""}, {WC_STATIC, 101, label, "15.Game-Italic"},
        {WC_STATIC, 102, "", "15.Game-Italic"}};
}

// The ids are plain numbers here, so renumbering a resource makes its case fail.
INSTANTIATE_TEST_SUITE_P(Table, ListTemplates,
    ::testing::Values(TemplateCase {"ErrorList", 206, "", StandardControls(" f(x)=")},
        TemplateCase {"ParametricErrorList", 220, "",
            {{WC_LISTBOX, 100, "", ""}, {WC_BUTTON, 12324, "~OK", ""},
                {WC_BUTTON, 12304, "~Hilfe", ""}, {WC_STATIC, 101, "x(t) =", "15.Game-Italic"},
                {WC_STATIC, 102, "", "15.Game-Italic"},
                {WC_STATIC, 103, "y(t) = ", "15.Game-Italic"},
                {WC_STATIC, 104, "", "15.Game-Italic"}}},
        TemplateCase {"Zeros", 207, "Nullstellenliste", StandardControls(" f(x) =")},
        TemplateCase {"Extrema", 208, "Extrempunkte", StandardControls(" f(x) =")},
        TemplateCase {"Inflection", 209, "Wendepunkte", StandardControls(" f(x) =")},
        TemplateCase {"Intersections", 223, "Schnittpunkte", StandardControls(" f(x) =")}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
