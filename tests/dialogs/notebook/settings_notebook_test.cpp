// The settings notebook, run through the dialog seam on the real (offscreen) Qt window system:
// each test acts on the pages with the program's own calls, presses a button and checks the
// message boxes shown and the settings stored afterwards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "dialogs/notebook.h"
#include "platform/cp850.h"
#include "platform/fw/application.h"
#include "platform/fw/msgbox.h"
#include "platform/fw/window.h"
#include "platform/help.h"
#include "platform/pmnotebook.h"
#include "platform/qt/testdriver.h"
#include "platform/qt/windows.h"
#include "platform/restypes.h"
#include "platform/scripted_backend.h"
#include "platform/winsys.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "tests/dialogs/desk.h"

namespace {

// Checks what the settings notebook shows, stores and refuses, by comparing the global
// PlotSettings with an expected copy before and after a run. The fixture resets that global, then
// Run hooks the dialog and hands the test a small Notebook view, through which controls are found
// by page position and id. Edits live in the page windows until OK applies them page by page, with
// a message box for a refused field; Cancel and Escape drop them. The parameterized suites cover
// OK, field texts, colour pages and Escape, and the last tests look at the dialog templates
// without opening a window.
constexpr ULONG BoxStyle = MB_OK | MB_ERROR | MB_MOVEABLE;

// Turns the settings into a tuple, so that one EXPECT_EQ compares them field by field. A field
// added to TPlotSettings has to be added here too, or a change in it goes unnoticed. The steps are
// compared exactly, without a tolerance.
auto Tie(const TPlotSettings &s)
{
    return std::make_tuple(s.GridTypeX, s.GridTypeY, s.ShowLabels, int(s.Decimals),
        int(s.ScaleMode), s.StepX, s.StepY, s.CountX, s.CountY, s.BackColor, s.AxesColor,
        s.ScaleColor, s.LabelColor, s.FamilyColor1, s.FamilyColor2, s.FamilyColor3, s.FamilyColor4,
        s.FamilyColorRest, s.DerivColor1, s.DerivColor2, s.DerivColor3);
}

// A box as the program shows it; caption and text given as UTF-8.
pm::MessageBoxRecord Box(const char *caption, const char *text)
{
    // The recorded boxes hold code page 850 text, so "muß größer" written in UTF-8 here would not
    // match without the conversion.
    return {ProgramBoxOwner(), pm::Utf8ToCp850(caption), pm::Utf8ToCp850(text), BoxStyle};
}

// The order is that of the pages in the notebook: the values count steps in PageId and index
// TPageResources, so a new page must be entered at its real position.
enum Page { Grid, Labels, Scale, AxesColors, FamilyColors, DerivColors };

// The running notebook as a test sees it: its pages and their controls.
struct Notebook {
    HWND dialog;

    // 100 is the id of the notebook control within the dialog; the template test at the end looks
    // for the same id.
    HWND Control() const { return WinWindowFromID(dialog, 100); }
    // The notebook hands out page ids itself, so a page is found by walking from the first one:
    // Scale (2) takes BKA_FIRST and then two BKA_NEXT steps. The walk stops early when an id comes
    // back as 0.
    ULONG PageId(int page) const
    {
        ULONG id =
            LONGFROMMR(WinSendMsg(Control(), BKM_QUERYPAGEID, MPVOID, MPFROM2SHORT(BKA_FIRST, 0)));
        for (int i = 0; i < page && id; ++i)
            id = LONGFROMMR(
                WinSendMsg(Control(), BKM_QUERYPAGEID, MPFROMLONG(id), MPFROM2SHORT(BKA_NEXT, 0)));
        return id;
    }
    // Gives the dialog window attached to the page, or NULLHANDLE for a page that has none, as
    // when its template could not be found.
    HWND PageWindow(int page) const
    {
        return reinterpret_cast<HWND>(
            WinSendMsg(Control(), BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(PageId(page)), MPVOID));
    }
    // Looks in the page's own window, not in the notebook dialog, because pages reuse ids: 101 is
    // a list on Grid but a check box on Labels.
    HWND Item(int page, ULONG id) const { return WinWindowFromID(PageWindow(page), id); }

    // Replaces the whole text of the field. The field's text limit still applies, so typing "12"
    // into the decimals field leaves "1".
    void Type(int page, ULONG field, const std::string &text) const
    {
        WinSetWindowText(Item(page, field), text.c_str());
    }
    // Returns at most 255 characters, since the buffer also holds the closing zero.
    std::string Text(int page, ULONG field) const
    {
        char buffer[256];
        WinQueryWindowText(Item(page, field), sizeof buffer, buffer);
        return buffer;
    }
    // The message is sent, not posted, so the button has handled the click when the call returns
    // and the next step can rely on it.
    void Click(int page, ULONG button) const
    {
        WinSendMsg(Item(page, button), BM_CLICK, MPFROMSHORT(FALSE), MPVOID);
    }
    // Rows count from 0. A row is a place in the list and need not equal the stored value: row 6
    // of the colour list stores colour 5.
    void Choose(int page, ULONG list, int row) const
    {
        WinSendMsg(Item(page, list), LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(row)),
            MPFROMSHORT(TRUE));
    }
    int Selection(int page, ULONG list) const
    {
        // The cast to SHORT keeps the sign, so "nothing selected" comes back as -1 and not as
        // 65535.
        return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(Item(page, list), LM_QUERYSELECTION,
            MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), MPVOID)));
    }
    // Serves both the tab text and the status line query, which fill the same BOOKTEXT structure.
    // The buffer starts empty, so a page without a text yields "".
    std::string BookText(ULONG msg, int page) const
    {
        char buffer[256] = "";
        BOOKTEXT text {buffer, sizeof buffer};
        WinSendMsg(Control(), msg, MPFROMLONG(PageId(page)), &text);
        return buffer;
    }
    // OK, Cancel and Help belong to the notebook dialog and not to a page, hence the lookup in
    // dialog instead of Item.
    void Press(ULONG button) const
    {
        WinSendMsg(WinWindowFromID(dialog, button), BM_CLICK, MPFROMSHORT(FALSE), MPVOID);
    }
};

class SettingsNotebookTest : public BoxDesk {
protected:
    void SetUp() override
    {
        BoxDesk::SetUp();
        // The pages find their list rows through the style tables, and a value without a row
        // selects nothing, so the tables must be filled before a notebook opens.
        FillStyleTables();
        // PlotSettings is global and outlives a test; starting from the defaults keeps the tests
        // independent of their order.
        PlotSettings = DefaultPlotSettings();
    }

    // Runs the notebook; act plays the person at the screen. Returns the dismiss code.
    ULONG Run(const std::function<void(const Notebook &)> &act,
        const TSettingsNotebook::TPageResources &pages = TSettingsNotebook::DefaultPageResources)
    {
        // The hook has to be in place before Execute, which returns only with the dismiss code, so
        // act must run while the dialog is open. The hook ends with this call and does not reach a
        // later dialog.
        pm::ScopedDialogHook hook([&](HWND dialog) { act(Notebook {dialog}); });
        TSettingsNotebook notebook(HWND_DESKTOP, pages);
        return notebook.Execute();
    }
};

// ---- OK without changes ----------------------------------------------------------------

struct KeepCase {
    // Becomes part of the test name, where gtest accepts only letters, digits and underscores.
    const char *name;
    std::function<void(TPlotSettings &)> before; // applied to the defaults
    std::function<void(TPlotSettings &)> after;  // what OK changes, applied to `before`
    // Caption and text of the expected boxes, in the order in which they appear.
    std::vector<std::pair<const char *, const char *>> boxes;
};

// gtest finds this overload by name and prints the case name; without it, a failure would show the
// raw bytes of the structure.
void PrintTo(const KeepCase &c, std::ostream *out) { *out << c.name; }

class OkWithoutChanges : public SettingsNotebookTest,
                         public testing::WithParamInterface<KeepCase> { };

TEST_P(OkWithoutChanges, KeepsTheSettings)
{
    const KeepCase &c = GetParam();
    c.before(PlotSettings);
    // The copy is taken after before has run and ahead of Run, because OK writes to PlotSettings
    // itself.
    TPlotSettings expected = PlotSettings;
    c.after(expected);

    EXPECT_EQ(Run([](const Notebook &book) { book.Press(IDB_OK); }), IDB_OK);

    EXPECT_EQ(Tie(PlotSettings), Tie(expected));
    std::vector<pm::MessageBoxRecord> boxes;
    for (auto [caption, text] : c.boxes)
        boxes.push_back(Box(caption, text));
    // Compares the whole list, so a missing box, an extra box and a wrong order all fail.
    EXPECT_EQ(boxes_.boxes(), boxes);
}

// Leaves the settings alone: as before it means plain defaults, as after it means that OK must
// change nothing.
const auto Nothing = [](TPlotSettings &) {};

INSTANTIATE_TEST_SUITE_P(Cases, OkWithoutChanges,
    testing::Values(KeepCase {"Defaults", Nothing, Nothing, {}},
        KeepCase {"EveryFieldChanged",
            [](TPlotSettings &s) {
                s.GridTypeX = 1;
                s.GridTypeY = 6;
                s.ShowLabels = false;
                s.Decimals = 0;
                s.ScaleMode = 1;
                // Both steps have one decimal at most, so they survive being shown and read back:
                // 2.5 appears as " 2.5" and reads as 2.5.
                s.StepX = 2.5;
                s.StepY = 0.5;
                // 999 is the largest count that fits the three characters of the field, 1 the
                // smallest that is accepted.
                s.CountX = 999;
                s.CountY = 1;
                s.BackColor = -2;
                s.AxesColor = 13;
                s.ScaleColor = 5;
                s.LabelColor = 9;
                s.FamilyColor1 = 10;
                s.FamilyColor2 = 11;
                s.FamilyColor3 = 12;
                s.FamilyColor4 = 8;
                s.FamilyColorRest = 1;
                s.DerivColor1 = 14;
                s.DerivColor2 = 15;
                s.DerivColor3 = 4;
            },
            Nothing, {}},
        KeepCase {"CountMode", [](TPlotSettings &s) { s.ScaleMode = 2; }, Nothing, {}},
        KeepCase {"StepsRoundedToOneDecimal",
            [](TPlotSettings &s) {
                // OK stores what the field shows, not the value it came from: 0.25 is shown as "
                // 0.3" and 1.26 as " 1.3", so pressing OK alone changes both settings.
                s.StepX = 0.25;
                s.StepY = 1.26;
            },
            [](TPlotSettings &s) {
                s.StepX = 0.3;
                s.StepY = 1.3;
            },
            {}},
        KeepCase {"StepsBelowOneTwentiethRejected",
            [](TPlotSettings &s) {
                // 0.04 is shown as " 0.0" and reads back as 0, which is refused. The setting then
                // keeps 0.04, as does 0.01 for Y, so Nothing is expected to change.
                s.StepX = 0.04;
                s.StepY = 0.01;
            },
            Nothing,
            {{"Fehler", "'Schrittweite X' muß größer als 0 sein !"},
                {"Fehler", "'Schrittweite Y' muß größer als 0 sein !"}}},
        // A step as wide as "1000.0" is shown whole, so it reads back unchanged.
        KeepCase {"WideStepsShownWhole",
            [](TPlotSettings &s) {
                // "1000.0" has six characters and "12345.0" seven, more than the five a person can
                // type. If the limit cut the shown text as well, 12345 would lose its end on the
                // way back.
                s.StepX = 1000;
                s.StepY = 12345;
            },
            Nothing, {}},
        // Values without a row in the style tables select nothing and stay as they are.
        KeepCase {"ValuesOutsideTheTables",
            [](TPlotSettings &s) {
                s.GridTypeX = 0;
                s.BackColor = 7;
                s.FamilyColor1 = 0;
            },
            Nothing, {}}),
    [](const testing::TestParamInfo<KeepCase> &info) { return info.param.name; });

// ---- Rejected fields ---------------------------------------------------------------------

struct FieldCase {
    const char *name;
    // The texts typed into the five number fields, in the order in which OK reads them.
    const char *decimals, *stepX, *stepY, *countX, *countY;
    std::function<void(TPlotSettings &)> after;
    std::vector<std::pair<const char *, const char *>> boxes;
};

void PrintTo(const FieldCase &c, std::ostream *out) { *out << c.name; }

class FieldReading : public SettingsNotebookTest, public testing::WithParamInterface<FieldCase> { };

TEST_P(FieldReading, StoresOrRejectsEachField)
{
    const FieldCase &c = GetParam();
    // The fixture has already set the defaults, so a refused field must still hold its default
    // afterwards.
    TPlotSettings expected = PlotSettings;
    c.after(expected);

    Run([&](const Notebook &book) {
        // All five fields are overwritten, so a case that wants a field unchanged has to type its
        // default, such as "12" for CountX.
        book.Type(Labels, 103, c.decimals);
        book.Type(Scale, 108, c.stepX);
        book.Type(Scale, 109, c.stepY);
        book.Type(Scale, 113, c.countX);
        book.Type(Scale, 114, c.countY);
        book.Press(IDB_OK);
    });

    EXPECT_EQ(Tie(PlotSettings), Tie(expected));
    std::vector<pm::MessageBoxRecord> boxes;
    for (auto [caption, text] : c.boxes)
        boxes.push_back(Box(caption, text));
    EXPECT_EQ(boxes_.boxes(), boxes);
}

// A refused field keeps its old value, and reading goes on with the next one, so one OK can show
// five boxes. Wrong formats in the decimals and step X fields are captioned "Eingabefehler"; the
// other messages use "Fehler". An empty text reads as 0, which is fine for the decimals but out of
// range for a count.
INSTANTIATE_TEST_SUITE_P(Cases, FieldReading,
    testing::Values(
        FieldCase {"FormatAndRangeErrorsInApplyOrder", "-", "1,5", "0", "0", "-3", Nothing,
            {{"Eingabefehler", "Falsches Zahlenformat im Feld 'Nachkommastellen'"},
                {"Eingabefehler", "Falsches Zahlenformat im Feld 'Schrittweite X'"},
                {"Fehler", "'Schrittweite Y' muß größer als 0 sein !"},
                {"Fehler", "'Anzahl X' muß größer als 0 sein !"},
                {"Fehler", "'Anzahl Y' muß größer als 0 sein !"}}},
        FieldCase {"TheOtherMessages", " ", "0", "abc", "x", "", Nothing,
            {{"Eingabefehler", "Falsches Zahlenformat im Feld 'Nachkommastellen'"},
                {"Fehler", "'Schrittweite X' muß größer als 0 sein !"},
                {"Fehler", "Falsches Zahlenformat im Feld 'Schrittweite Y'"},
                {"Fehler", "Falsches Zahlenformat im Feld 'Anzahl X'"},
                {"Fehler", "'Anzahl Y' muß größer als 0 sein !"}}},
        FieldCase {"EmptyDecimalsReadZero", "", "1.0", "1.0", "12", "9",
            [](TPlotSettings &s) { s.Decimals = 0; }, {}},
        FieldCase {"NegativeStepAndCount", "2", "-1", "1.0", "-1", "9", Nothing,
            {{"Fehler", "'Schrittweite X' muß größer als 0 sein !"},
                {"Fehler", "'Anzahl X' muß größer als 0 sein !"}}},
        FieldCase {"LargestAndSmallestCounts", "7", "2.5", "1e1", "999", "1",
            [](TPlotSettings &s) {
                s.Decimals = 7;
                s.StepX = 2.5;
                // "1e1" is a valid step because the step fields accept an exponent: 1 times 10 is
                // 10.
                s.StepY = 10;
                s.CountX = 999;
                s.CountY = 1;
            },
            {}},
        FieldCase {"HexCountAndBlanks", "3", " 0.5", "+2", "$1F", " 4 ",
            [](TPlotSettings &s) {
                // Blanks and signs follow different rules in the two kinds of field: steps allow
                // leading blanks and a plus sign, counts allow blanks on both sides and
                // hexadecimal digits after a dollar, so "$1F" is 16 + 15 = 31.
                s.Decimals = 3;
                s.StepX = 0.5;
                s.StepY = 2;
                s.CountX = 31;
                s.CountY = 4;
            },
            {}}),
    [](const testing::TestParamInfo<FieldCase> &info) { return info.param.name; });

// ---- Pages shown when the notebook opens ----------------------------------------------------

TEST_F(SettingsNotebookTest, PagesShowTheCurrentSettings)
{
    PlotSettings.GridTypeX = 3; // StrichPunkt, row 4
    PlotSettings.ShowLabels = false;
    PlotSettings.Decimals = 5;
    PlotSettings.ScaleMode = 2;
    // Has two decimals on purpose: the field must show it rounded, as " 0.3", padded to a width of
    // four.
    PlotSettings.StepX = 0.25;
    PlotSettings.StepY = 12.5;
    PlotSettings.CountX = 7;
    PlotSettings.CountY = 100;
    Run([](const Notebook &book) {
        EXPECT_EQ(book.Selection(Grid, 101), 4);
        // GridTypeY was left at its default, which is the first row; this shows that the two lists
        // are filled independently.
        EXPECT_EQ(book.Selection(Grid, 102), 0);
        EXPECT_EQ(
            LONGFROMMR(WinSendMsg(book.Item(Labels, 101), BM_QUERYCHECK, MPVOID, MPVOID)), 0u);
        EXPECT_EQ(book.Text(Labels, 103), "5");
        EXPECT_EQ(LONGFROMMR(WinSendMsg(book.Item(Scale, 103), BM_QUERYCHECK, MPVOID, MPVOID)), 1u);
        EXPECT_EQ(book.Text(Scale, 108), " 0.3");
        EXPECT_EQ(book.Text(Scale, 109), "12.5");
        EXPECT_EQ(book.Text(Scale, 113), "7");
        EXPECT_EQ(book.Text(Scale, 114), "100");
        // The text limits: one, five and three characters.
        book.Type(Labels, 103, "12");
        // One character more than the field takes; the start of the text is kept and the rest
        // dropped.
        book.Type(Scale, 108, "123456");
        book.Type(Scale, 113, "1234");
        EXPECT_EQ(book.Text(Labels, 103), "1");
        EXPECT_EQ(book.Text(Scale, 108), "12345");
        EXPECT_EQ(book.Text(Scale, 113), "123");
    });
}

struct TabRow {
    // The tilde marks the shortcut letter and is part of the text that the notebook returns.
    const char *tab;
    const char *status;
    USHORT style;
};

TEST_F(SettingsNotebookTest, TabsStatusLinesAndStyles)
{
    // A major page opens a section, and the minor pages after it belong to that section. The three
    // colour pages form one: "~Farben" is major, the other two are minor, which is why their
    // status lines count to 3.
    constexpr USHORT Major = BKA_AUTOPAGESIZE | BKA_STATUSTEXTON | BKA_MAJOR;
    constexpr USHORT Minor = BKA_AUTOPAGESIZE | BKA_STATUSTEXTON | BKA_MINOR;
    // Row i describes page i, so the rows must stay in the order of the Page values.
    const std::vector<TabRow> expected = {
        {"~Raster", "", Major},
        {"~Beschriftung", "", Major},
        {"~Skalierung", "", Major},
        {"~Farben", "Achsenkreuz - Seite 1 von 3", Major},
        {"Schar~kurven", "Scharkurven - Seite 2 von 3", Minor},
        {"~Ableitungen", "Ableitungen - Seite 3 von 3", Minor},
    };
    Run([&](const Notebook &book) {
        EXPECT_EQ(LONGFROMMR(WinSendMsg(book.Control(), BKM_QUERYPAGECOUNT, MPVOID, MPVOID)), 6u);
        for (int page = 0; page < 6; ++page) {
            // Adds the page number to a failure message, which would otherwise not tell the six
            // rounds apart.
            SCOPED_TRACE(page);
            EXPECT_EQ(book.BookText(BKM_QUERYTABTEXT, page), expected[page].tab);
            EXPECT_EQ(book.BookText(BKM_QUERYSTATUSLINETEXT, page), expected[page].status);
            EXPECT_EQ(SHORT1FROMMR(WinSendMsg(book.Control(), BKM_QUERYPAGESTYLE,
                          MPFROMLONG(book.PageId(page)), MPVOID)),
                expected[page].style);
            EXPECT_NE(book.PageWindow(page), NULLHANDLE);
        }
    });
}

// ---- Colour pages --------------------------------------------------------------------------

TEST_F(SettingsNotebookTest, ColoursPickedForAxesAndScaleAreBothStored)
{
    TPlotSettings expected = PlotSettings;
    expected.AxesColor = 13; // Dunkelcyan
    // Picked below as row 6: in this list the row number and the colour value differ for some
    // entries, while row 13 does store 13.
    expected.ScaleColor = 5; // Cyan
    Run([](const Notebook &book) {
        // Buttons 102 (axes) and 103 (scale) share the list 107, so the page has to remember a
        // pick when the other button is clicked.
        book.Click(AxesColors, 102);
        book.Choose(AxesColors, 107, 13);
        book.Click(AxesColors, 103);
        book.Choose(AxesColors, 107, 6);
        book.Click(AxesColors, 102);
        EXPECT_EQ(book.Selection(AxesColors, 107), 13);
        // OK is pressed with the scale checked, so the axes colour can only come from the
        // remembered pick and not from the list.
        book.Click(AxesColors, 103);
        book.Press(IDB_OK);
    });
    EXPECT_EQ(Tie(PlotSettings), Tie(expected));
    EXPECT_TRUE(boxes_.boxes().empty());
}

struct ColorPageCase {
    const char *name;
    int page;
    ULONG list;
    std::vector<int> defaultRows; // row of each element's default colour, in button order
    // The setting behind the first button, the one that is checked when the page opens.
    std::int32_t TPlotSettings::*first;
};

void PrintTo(const ColorPageCase &c, std::ostream *out) { *out << c.name; }

class ColorSwitching : public SettingsNotebookTest,
                       public testing::WithParamInterface<ColorPageCase> { };

// The list always shows the working colour of the checked element; a pick changes only it.
TEST_P(ColorSwitching, ListShowsEachElementsWorkingColour)
{
    const ColorPageCase &c = GetParam();
    Run([&](const Notebook &book) {
        // Read before any click, so this also proves that the first element is checked from the
        // start.
        EXPECT_EQ(book.Selection(c.page, c.list), c.defaultRows[0]);
        book.Choose(c.page, c.list, 9); // Dunkelblau for the first element
        for (std::size_t i = 1; i < c.defaultRows.size(); ++i) {
            // The buttons are numbered from 101 in element order: element 3 of the axes page is
            // button 104.
            book.Click(c.page, 101 + static_cast<ULONG>(i));
            EXPECT_EQ(book.Selection(c.page, c.list), c.defaultRows[i]) << "element " << i;
        }
        // Going back shows that the pick survived the visits to the other elements, whose own rows
        // the loop found unchanged.
        book.Click(c.page, 101);
        EXPECT_EQ(book.Selection(c.page, c.list), 9);
        book.Press(IDB_OK);
    });
    // Built from fresh defaults with one field replaced, so a pick that leaked into another
    // element fails here.
    TPlotSettings expected = DefaultPlotSettings();
    expected.*c.first = 9;
    EXPECT_EQ(Tie(PlotSettings), Tie(expected));
}

// The pages have four, five and three elements, and the derivatives page has its list under 106
// instead of 107.
INSTANTIATE_TEST_SUITE_P(Pages, ColorSwitching,
    testing::Values(
        ColorPageCase {"Axes", AxesColors, 107, {1, 2, 7, 3}, &TPlotSettings::BackColor},
        ColorPageCase {
            "Family", FamilyColors, 107, {5, 4, 6, 14, 15}, &TPlotSettings::FamilyColor1},
        ColorPageCase {"Derivatives", DerivColors, 106, {3, 7, 2}, &TPlotSettings::DerivColor1}),
    [](const testing::TestParamInfo<ColorPageCase> &info) { return info.param.name; });

// ---- Cancel, Help, missing page ---------------------------------------------------------------

TEST_F(SettingsNotebookTest, CancelAfterEditsChangesNothing)
{
    // Touches all six pages and includes texts that OK would refuse, "x" and "0". That no box
    // appears shows that Cancel does not read the fields.
    const TPlotSettings before = PlotSettings;
    EXPECT_EQ(Run([](const Notebook &book) {
        book.Choose(Grid, 101, 2);
        book.Click(Labels, 101);
        book.Type(Labels, 103, "x");
        book.Click(Scale, 102);
        book.Type(Scale, 108, "7");
        book.Type(Scale, 113, "0");
        book.Click(AxesColors, 103);
        book.Choose(AxesColors, 107, 0);
        book.Choose(FamilyColors, 107, 0);
        book.Click(DerivColors, 103);
        book.Choose(DerivColors, 106, 0);
        book.Press(IDB_CANCEL);
    }),
        IDB_CANCEL);
    EXPECT_EQ(Tie(PlotSettings), Tie(before));
    EXPECT_TRUE(boxes_.boxes().empty());
}

// Escape with the keyboard focus on any control of the notebook, a page's controls included, ends
// the whole notebook as Cancel does: the page stays in place and no edit is stored.
struct EscapeCase {
    const char *name;
    int page; // -1: a control of the notebook dialog itself
    // Id of the control that gets the focus, looked up in the page or, for page -1, in the dialog.
    ULONG control;
};

void PrintTo(const EscapeCase &c, std::ostream *out) { *out << c.name; }

class EscapeInNotebook : public SettingsNotebookTest,
                         public testing::WithParamInterface<EscapeCase> { };

TEST_P(EscapeInNotebook, CancelsTheNotebook)
{
    const EscapeCase &c = GetParam();
    const TPlotSettings before = PlotSettings;
    HWND page = NULLHANDLE;
    bool pageShown = false;
    // 0 is not the expected code, so the test also fails if the steps below end before Escape is
    // pressed.
    ULONG afterEscape = 0;
    EXPECT_EQ(Run([&](const Notebook &book) {
        book.Choose(Grid, 101, 2);
        book.Type(Labels, 103, "7");
        book.Type(Scale, 108, "4.5");
        book.Click(AxesColors, 103);
        book.Choose(AxesColors, 107, 0);
        book.Choose(DerivColors, 106, 0);
        page = c.page < 0 ? book.dialog : book.PageWindow(c.page);
        const HWND control = WinWindowFromID(page, c.control);
        // Leaves only the lambda, not the test; afterEscape and pageShown then keep their failing
        // start values.
        ASSERT_NE(control, NULLHANDLE);
        WinSetFocus(HWND_DESKTOP, control);
        pmqt::testing::PressKey(control, VK_ESC, true, 0);
        // Asked right after the key, while the dialog window still exists, to tie the result to
        // Escape itself.
        afterEscape = pm::CurrentWindowSystem()->DismissResult(book.dialog);
        // DID_ERROR here means "not dismissed yet". A page is a dialog window of its own, so
        // Escape could end just the page and leave the notebook open around a gap; this must not
        // happen.
        pageShown = c.page < 0 || pm::CurrentWindowSystem()->DismissResult(page) == DID_ERROR;
    }),
        DID_CANCEL);
    EXPECT_EQ(afterEscape, DID_CANCEL);
    EXPECT_TRUE(pageShown);
    EXPECT_EQ(Tie(PlotSettings), Tie(before));
    EXPECT_TRUE(boxes_.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Controls, EscapeInNotebook,
    testing::Values(EscapeCase {"GridList", Grid, 101}, EscapeCase {"LabelsCheckBox", Labels, 101},
        EscapeCase {"DecimalsField", Labels, 103}, EscapeCase {"ScaleRadioButton", Scale, 103},
        EscapeCase {"StepField", Scale, 108}, EscapeCase {"CountField", Scale, 114},
        EscapeCase {"AxesColorList", AxesColors, 107},
        EscapeCase {"FamilyRadioButton", FamilyColors, 102},
        EscapeCase {"DerivColorList", DerivColors, 106}, EscapeCase {"NotebookTabs", -1, 100},
        EscapeCase {"OkButton", -1, IDB_OK}),
    [](const testing::TestParamInfo<EscapeCase> &info) { return info.param.name; });

TEST_F(SettingsNotebookTest, PageWithoutTemplateStaysEmptyAndOkSkipsIt)
{
    // A copy, so that the shared default table stays as it is for the other tests.
    TSettingsNotebook::TPageResources pages = TSettingsNotebook::DefaultPageResources;
    // No template has this id, so the page gets its tab but no window.
    pages[Labels] = 9999;
    TPlotSettings expected = PlotSettings;
    expected.StepX = 2.5;
    EXPECT_EQ(
        Run(
            [](const Notebook &book) {
                EXPECT_EQ(
                    LONGFROMMR(WinSendMsg(book.Control(), BKM_QUERYPAGECOUNT, MPVOID, MPVOID)), 6u);
                EXPECT_EQ(book.PageWindow(Labels), NULLHANDLE);
                EXPECT_EQ(book.BookText(BKM_QUERYTABTEXT, Labels), "~Beschriftung");
                // The Scale page comes after the empty one, so its stored step proves that OK
                // carries on past the gap.
                book.Type(Scale, 108, "2.5");
                book.Press(IDB_OK);
            },
            pages),
        IDB_OK);
    EXPECT_EQ(Tie(PlotSettings), Tie(expected));
    EXPECT_TRUE(boxes_.boxes().empty());
}

TEST_F(SettingsNotebookTest, HelpShowsPanel17AndTheNotebookStaysOpen)
{
    TApplication app("Plotan");
    // The help window needs the application object, and without the window the rest of the test
    // has nothing to check, hence the ASSERT.
    ASSERT_TRUE(CreateHelpMainWindow(app));
    bool open = false;
    EXPECT_EQ(Run([&](const Notebook &book) {
        book.Press(IDB_HELP);
        // Must be read between the two presses: after Cancel the dialog is dismissed in any case.
        open = pm::CurrentWindowSystem()->DismissResult(book.dialog) == DID_ERROR;
        book.Press(IDB_CANCEL);
    }),
        IDB_CANCEL);
    EXPECT_TRUE(open);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Panel);
    EXPECT_EQ(pm::LastHelpRequest().panel, 17);
    app.Done();
}

TEST_F(SettingsNotebookTest, ShowSettingsReturnsTheDismissCode)
{
    // ShowSettings creates the notebook itself, so Run cannot be used and the hook is set by hand.
    pm::ScopedDialogHook hook([](HWND dialog) {
        WinSendMsg(WinWindowFromID(dialog, IDB_CANCEL), BM_CLICK, MPFROMSHORT(FALSE), MPVOID);
    });
    EXPECT_EQ(ShowSettings(HWND_DESKTOP), IDB_CANCEL);
}

// ---- Templates -----------------------------------------------------------------------------

struct TemplateSize {
    const char *name;
    ULONG id;
    // Width and height in dialog units, not pixels.
    std::int16_t cx, cy;
};

void PrintTo(const TemplateSize &c, std::ostream *out) { *out << c.name; }

class SettingsTemplateSizes : public testing::TestWithParam<TemplateSize> { };

TEST_P(SettingsTemplateSizes, Size)
{
    const DialogTemplate *t = FindDialogTemplate(GetParam().id);
    // Stops the test before a null template is dereferenced.
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->cx, GetParam().cx);
    EXPECT_EQ(t->cy, GetParam().cy);
}

// The notebook frame is 10 units higher than its controls need, since the title bar covers the
// top 10 units of the dialog window: no tab and no group title of a page lies under it.
INSTANTIATE_TEST_SUITE_P(Table, SettingsTemplateSizes,
    testing::Values(TemplateSize {"Notebook", DLG_SETTINGS, 342, 178},
        TemplateSize {"Grid", DLG_GRIDPAGE, 190, 90},
        TemplateSize {"Labels", DLG_LABELSPAGE, 200, 90},
        TemplateSize {"Scale", DLG_SCALEPAGE, 200, 90},
        TemplateSize {"AxesColors", DLG_AXESCOLORSPAGE, 200, 90},
        TemplateSize {"FamilyColors", DLG_FAMILYCOLORSPAGE, 200, 90},
        TemplateSize {"DerivColors", DLG_DERIVCOLORSPAGE, 200, 90}),
    [](const testing::TestParamInfo<TemplateSize> &info) { return info.param.name; });

TEST(SettingsTemplate, NotebookLiesBelowTheTitleBar)
{
    const DialogTemplate *t = FindDialogTemplate(DLG_SETTINGS);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->title, "Graf - Einstellungen");
    const ControlTemplate *notebook = nullptr;
    for (const ControlTemplate &c : t->controls)
        if (c.id == 100)
            notebook = &c;
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->windowClass, WC_NOTEBOOK);
    // Positions count from the bottom edge, so y = 30 leaves the strip below the notebook for the
    // buttons.
    EXPECT_EQ(std::make_tuple(notebook->x, notebook->y, notebook->cx, notebook->cy),
        std::make_tuple(2, 30, 340, 137));
    constexpr int TitleBarUnits = 10; // 24 pixels of title bar and border, 2.5 pixels a unit
    // 30 + 137 + 10 = 177, which fits the frame height of 178. Raising or enlarging the notebook
    // by more than one unit needs a higher frame.
    EXPECT_LE(notebook->y + notebook->cy + TitleBarUnits, t->cy);
}

} // namespace
