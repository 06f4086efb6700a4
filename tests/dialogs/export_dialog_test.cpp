// The export command and its options dialog, offscreen through the seams.
#include "dialogs/exportdialog.h"
#include "tests/common/files.h"
#include "tests/common/tempdir.h"

#include "desk.h"
#include "parser/parser.h"
#include "platform/fw/application.h"
#include "platform/help.h"
#include "platform/restypes.h"
#include "resources/resids.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// The style is part of the compared box record, so a box with the right text but other buttons or
// another icon fails too.
const ULONG kInputErrorStyle = MB_OK | MB_ERROR | MB_MOVEABLE;

// ---- The options dialog ----------------------------------------------------------------------

struct OptionsCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char *name;
    const char *separator; // typed into field 101
    const char *count;     // typed into field 103
    char expectSeparator;
    std::int32_t expectCount;
    // The boxes expected, in order; empty when both fields are accepted.
    std::vector<pm::MessageBoxRecord> boxes;
};

// DialogDesk already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Options : public DialogDesk, public ::testing::WithParamInterface<OptionsCase> { };

const pm::MessageBoxRecord kFormatBox {
    HWND_DESKTOP, "Eingabefehler", "Falsches Zahlenformat im Feld 'Anzahl'", kInputErrorStyle};
// The program's texts are in code page 850, so an expected text with umlauts or "ß" has to go
// through Cp before it can match.
const pm::MessageBoxRecord kRangeBox {HWND_DESKTOP, "Eingabefehler",
    Cp("Wert außerhalb des Bereichs 2 bis 32768 im Feld 'Anzahl'"), kInputErrorStyle};

// The two fields are judged apart: with "," and "zehn" the separator is stored, ExportCount stays
// 1000, one box appears, and the result is still IDB_OK.
TEST_P(Options, OkStoresWhatIsValid)
{
    // These settings are globals that outlive a test, so they are set here to known values, which
    // also serve as the old ones a refused entry must keep.
    ExportSeparator = ';';
    ExportCount = 1000;
    std::string shownSeparator, shownCount;
    // The step reads the fields before typing, because typing replaces what the dialog showed at
    // first. Capturing the locals by reference works because the dialog is modal: the step runs
    // inside ShowExportOptions.
    OnDialogs({[&](HWND d) {
        shownSeparator = ItemText(d, IDE_SEPARATOR);
        shownCount = ItemText(d, IDE_COUNT);
        Type(d, IDE_SEPARATOR, GetParam().separator);
        Type(d, IDE_COUNT, GetParam().count);
        Press(d, IDB_OK);
    }});
    EXPECT_EQ(ShowExportOptions(HWND_DESKTOP), IDB_OK);
    EXPECT_EQ(shownSeparator, ";");
    EXPECT_EQ(shownCount, "1000");
    EXPECT_EQ(ExportSeparator, GetParam().expectSeparator);
    EXPECT_EQ(ExportCount, GetParam().expectCount);
    EXPECT_EQ(boxes_.boxes(), GetParam().boxes);
}

// The counts 2 and 32768 are the two ends of the range, with 1 and 32769 just outside. "$100" is
// read as hexadecimal, 256. An empty count is read as 0 and so gets the range box, while blanks
// alone are no number and get the format box. An empty separator keeps the old one without a box.
INSTANTIATE_TEST_SUITE_P(Table, Options,
    ::testing::Values(OptionsCase {"BothValid", ",", "500", ',', 500, {}},
        OptionsCase {"SmallestCount", "\t", "2", '\t', 2, {}},
        OptionsCase {"LargestCount", "|", "32768", '|', 32768, {}},
        OptionsCase {"HexadecimalCount", ";", "$100", ';', 256, {}},
        OptionsCase {"EmptySeparatorKeepsTheOld", "", "3", ';', 3, {}},
        OptionsCase {"NotANumber", ",", "zehn", ',', 1000, {kFormatBox}},
        OptionsCase {"BlanksOnly", ",", "   ", ',', 1000, {kFormatBox}},
        OptionsCase {"CountOne", ",", "1", ',', 1000, {kRangeBox}},
        OptionsCase {"CountAboveRange", ",", "32769", ',', 1000, {kRangeBox}},
        OptionsCase {"NegativeCount", ",", "-5", ',', 1000, {kRangeBox}},
        OptionsCase {"EmptyCountReadsZero", ",", "", ',', 1000, {kRangeBox}}),
    [](const auto &info) { return std::string(info.param.name); });

// Both typed values would be accepted by OK, so it is Cancel alone that keeps the old ones.
TEST_F(DialogDesk, OptionsShowTheCurrentValuesAndCancelKeepsThem)
{
    ExportSeparator = '#';
    ExportCount = 77;
    std::string shownSeparator, shownCount;
    OnDialogs({[&](HWND d) {
        shownSeparator = ItemText(d, IDE_SEPARATOR);
        shownCount = ItemText(d, IDE_COUNT);
        Type(d, IDE_SEPARATOR, ",");
        Type(d, IDE_COUNT, "5");
        Press(d, IDB_CANCEL);
    }});
    EXPECT_EQ(ShowExportOptions(HWND_DESKTOP), IDB_CANCEL);
    EXPECT_EQ(shownSeparator, "#");
    EXPECT_EQ(shownCount, "77");
    EXPECT_EQ(ExportSeparator, '#');
    EXPECT_EQ(ExportCount, 77);
}

TEST_F(DialogDesk, OptionsHelpShowsPanel15AndStaysOpen)
{
    TApplication app("Plotan");
    // Also clears the help record, so the request checked at the end can only come from the button
    // pressed here.
    ASSERT_TRUE(CreateHelpMainWindow(app));
    bool open = false;
    OnDialogs({[&](HWND d) {
        Press(d, IDB_HELP);
        // Has to be asked between Help and Cancel, while the step still runs; after Cancel the
        // dialog is closed in any case.
        open = IsOpen(d);
        Press(d, IDB_CANCEL);
    }});
    EXPECT_EQ(ShowExportOptions(HWND_DESKTOP), IDB_CANCEL);
    EXPECT_TRUE(open);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Panel);
    EXPECT_EQ(pm::LastHelpRequest().panel, 15);
    app.Done();
}

TEST(ExportTemplate, Controls)
{
    const DialogTemplate *t = FindDialogTemplate(219);
    // The checks below dereference t, so a missing template has to end the test here.
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t->title, "Daten auslagern");
    EXPECT_EQ(t->cx, 142);
    EXPECT_EQ(t->cy, 65);
    EXPECT_EQ(t->frameFlags, FCF_TITLEBAR | FCF_SYSMENU);
    struct ExpectedControl {
        std::uint32_t windowClass;
        USHORT id;
        std::string text;
    };
    const std::vector<ExpectedControl> expected {{WC_STATIC, 100, "Trenner:"},
        {WC_ENTRYFIELD, 101, ";"}, {WC_STATIC, 102, Cp("Stützwerte:")},
        {WC_ENTRYFIELD, 103, "1000"}, {WC_BUTTON, 12324, "~OK"}, {WC_BUTTON, 12325, "~Abbruch"},
        {WC_BUTTON, 12304, "~Hilfe"}};
    // Stops the test on a different count, since the loop indexes both lists. The comparison goes
    // by position, so the order of the controls is checked too.
    ASSERT_EQ(t->controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(t->controls[i].windowClass, expected[i].windowClass);
        EXPECT_EQ(t->controls[i].id, expected[i].id);
        EXPECT_EQ(t->controls[i].text, expected[i].text);
    }
    // Index 4 is the OK button in the list above.
    EXPECT_TRUE(t->controls[4].style & BS_DEFAULT);
}

// ---- The export command ----------------------------------------------------------------------

using testutil::CrlfLines;
using testutil::ReadFile;

// Runs ExportData without a person. FileDialog and OptionsDialog script the answers and have to be
// called before Run, because the export asks while it runs. Header and SquareBody build the bytes
// the file should then hold.
class Export : public DialogDesk {
protected:
    void SetUp() override
    {
        DialogDesk::SetUp();
        dir_ = testutil::MakeTempDir("plotan-export-dialog");
        // With an empty dir_ the tests would build names such as "/TEST.DAT" in the root folder. A
        // fatal failure in SetUp keeps the test body from running.
        ASSERT_FALSE(dir_.empty());
        // The header of the file holds the date and the time, so the clock is fixed; Header
        // expects exactly this moment, its time written as "9:5:3, 7" without leading zeros.
        boxes_.SetNow(DATETIME {9, 5, 3, 7, 7, 3, 1996, -1, 4});
        ExportSeparator = ';';
        ExportCount = 1000;
        // A known value that the tests compare after the export, which must leave the flags as it
        // found them.
        DerivFlags = DERIV_F2;
    }
    void TearDown() override
    {
        std::filesystem::remove_all(dir_);
        DialogDesk::TearDown();
    }

    // The file dialog answers with the path name, in file-system bytes (DID_OK), or is cancelled
    // (nullptr).
    void FileDialog(const char *name)
    {
        fileDialogs_ = 0;
        // A std::string must not be built from nullptr, so the cancelled case gets an empty name
        // and ok carries the difference. Name and ok are captured as copies because the hook runs
        // after this function has returned.
        pm::SetFileDialogHook([this, name = name ? std::string(name) : std::string(),
                                  ok = name != nullptr](HWND, FILEDLG &d) {
            ++fileDialogs_;
            // The request is recorded before the answer is written into the same record. Copying
            // the record copies only the pointers to title and drive, so their texts are kept in
            // strings of their own.
            asked_ = d;
            askedTitle_ = d.pszTitle ? d.pszTitle : "";
            askedDrive_ = d.pszIDrive ? d.pszIDrive : "";
            askedName_ = d.szFullFile;
            d.lReturn = ok ? DID_OK : DID_CANCEL;
            d.path = name;
            // True means that the dialog was shown, even when it was cancelled; the NoDialog case
            // of ExportEnds returns false instead.
            return true;
        });
    }
    // The options dialog: OK with the count typed in, or Cancel (nullptr).
    void OptionsDialog(const char *count)
    {
        // Only the pointer is captured, so the text has to live until the dialog has run; the
        // callers pass literals. The separator field is left alone and keeps the current
        // ExportSeparator.
        OnDialogs({[count](HWND d) {
            if (!count) {
                Press(d, IDB_CANCEL);
                return;
            }
            Type(d, IDE_COUNT, count);
            Press(d, IDB_OK);
        }});
    }
    // The callback stands in for reading the panel into the definition. Its result decides whether
    // the export goes on, and reads_ counts how often it was asked.
    void Run(bool readResult = true)
    {
        reads_ = 0;
        ExportData(HWND_DESKTOP, [this, readResult] {
            ++reads_;
            return readResult;
        });
    }
    // The name is expected as the export shows it, in code page 850, so a caller with other than
    // ASCII characters converts it first. The last, empty entry gives the blank line before the
    // body.
    std::string Header(const std::string &file) const
    {
        return CrlfLines({file, "erstellt von : ny Plotan - Plotan", "erstellt am  : 7.3.1996",
            "Zeit         : 9:5:3, 7", ""});
    }
    // A function left in the engine: after a reset the next one gets handle 1 again.
    static void LeaveAFunction()
    {
        // Two handles are taken, so the next function gets handle 1 only if the engine was reset
        // in between.
        std::int32_t h = 0;
        INITFUNCTION("x", h);
        INITFUNCTION("x", h);
    }
    static bool EngineWasReset()
    {
        // Finds out by making a function and looking at its handle, then resets the engine itself.
        // A second call would therefore report a reset whatever the export did, so ask once, after
        // Run.
        std::int32_t h = 0;
        INITFUNCTION("x", h);
        RESETPARSER();
        return h == 1;
    }

    std::string dir_;
    int reads_ = 0;
    int fileDialogs_ = 0;
    FILEDLG asked_ {};
    std::string askedTitle_, askedDrive_, askedName_;
};

const std::string kSquare = "x*x";

// What follows the header for x*x from -1 to 1 with 3 points and ";" as separator. The distance
// between points is (1 - (-1)) / (3 - 1) = 1, which gives x = -1, 0 and 1.
std::string SquareBody()
{
    return CrlfLines({"Funktion:", "f: x |---> f(x)", "f(x) = x*x", "", "x-Definitionsbereich",
        "-1.00000;1.00000", "", "x;f(x)", "-1.00000;1.00000", "0.00000;0.00000",
        "1.00000;1.00000"});
}

TEST_F(Export, WritesTheFileOfThePanel)
{
    Standard("x*x", -1, 1);
    const std::string file = dir_ + "/TEST.DAT";
    FileDialog(file.c_str());
    OptionsDialog("3");
    LeaveAFunction();
    Run();
    // Compares the whole file byte for byte, line ends included.
    EXPECT_EQ(ReadFile(file), Header(file) + SquareBody());
    EXPECT_EQ(askedTitle_, "Daten auslagern");
    EXPECT_EQ(askedDrive_, "c:");
    EXPECT_EQ(askedName_, "*.DAT");
    EXPECT_EQ(asked_.fl, FDS_SAVEAS_DIALOG | FDS_CENTER);
    EXPECT_TRUE(boxes_.boxes().empty());
    // The count typed for this export stays as the setting for the next one.
    EXPECT_EQ(ExportCount, 3);
    EXPECT_EQ(DerivFlags, DERIV_F2);
    EXPECT_TRUE(EngineWasReset());
}

// The parametric table follows the step, not the count: from 0 to 1 by 0.5 gives three rows
// although ExportCount is still 1000. The new separator already applies to this file, in the range
// line and the column titles as well as in the rows.
TEST_F(Export, ParametricFileAndTheNewSeparator)
{
    Parametric("cos(t)", "sin(t)", 0, 1, 0.5);
    const std::string file = dir_ + "/P.DAT";
    FileDialog(file.c_str());
    OnDialogs({[](HWND d) {
        Type(d, IDE_SEPARATOR, ",");
        Press(d, IDB_OK);
    }});
    Run();
    EXPECT_EQ(ReadFile(file),
        Header(file) +
            CrlfLines({"Funktion:", "x: t |---> x(t)", "y: t |---> y(t)", "x(t) = cos(t)",
                "y(t) = sin(t)", "", "t-Definitionsbereich", "0.00000,1.00000",
                "Schrittweite:", "0.50000", "", "t,x(t),y(t)", "0.00000,1.00000,0.00000",
                "0.50000,0.87758,0.47943", "1.00000,0.54030,0.84147"}));
    EXPECT_EQ(ExportSeparator, ',');
}

TEST_F(Export, BareNameIsWrittenWithItsFullPath)
{
    Standard("x*x", -1, 1);
    // The current folder belongs to the whole process, so it is put back before the checks and
    // before TearDown deletes the folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
    FileDialog("BARE.DAT");
    OptionsDialog("3");
    Run();
    std::filesystem::current_path(before);
    // The temporary folder may be reached through a link, while the path of the current folder is
    // reported without links, so dir_ is resolved before the names are compared.
    const std::string full = std::filesystem::canonical(dir_).string() + "/BARE.DAT";
    EXPECT_EQ(ReadFile(full), Header(full) + SquareBody());
}

// Ways the export ends before it writes anything: the reading of the panel fails (nothing else
// happens then, not even the reset), the file dialog is cancelled or cannot be shown, the options
// are cancelled, or replacing the existing file is refused. Each asks only what comes before it.
struct EndCase {
    const char *name;
    bool read; // what reading the panel gives
    enum class File { Chosen, Cancelled, NoDialog } file;
    bool optionsOk;     // the options dialog: OK with count 3, else Cancel
    bool existing;      // OUT.DAT holds "old bytes"; replacing it is refused
    int fileDialogs;    // how often the file dialog was asked for
    int optionsDialogs; // how many options dialogs were shown
    std::int32_t count; // ExportCount afterwards
    // False only when reading the panel fails; the other early ends still reset the engine.
    bool engineReset;
};

class ExportEnds : public Export, public ::testing::WithParamInterface<EndCase> { };

// The dialogs are scripted even where the export should stop before them, so the counters show
// whether it went on too far.
TEST_P(ExportEnds, WritesNothingAndAsksNoFurther)
{
    const EndCase &c = GetParam();
    Standard("x*x", -1, 1);
    const std::string file = dir_ + "/OUT.DAT";
    if (c.existing)
        std::ofstream(file, std::ios::binary) << "old bytes";
    switch (c.file) {
    case EndCase::File::Chosen: FileDialog(file.c_str()); break;
    case EndCase::File::Cancelled: FileDialog(nullptr); break;
    case EndCase::File::NoDialog:
        fileDialogs_ = 0;
        // Returning false tells the export that no dialog could be shown, which is not the same as
        // a dialog the user cancelled.
        pm::SetFileDialogHook([this](HWND, FILEDLG &) {
            ++fileDialogs_;
            return false;
        });
        break;
    }
    OptionsDialog(c.optionsOk ? "3" : nullptr);
    if (c.existing)
        boxes_.Answer({MBID_NO});
    // Without a function left behind, the engine would look reset in the case that must not reset
    // it.
    LeaveAFunction();
    Run(c.read);
    EXPECT_EQ(reads_, 1);
    EXPECT_EQ(fileDialogs_, c.fileDialogs);
    EXPECT_EQ(dialogsSeen_, c.optionsDialogs);
    std::vector<pm::MessageBoxRecord> boxes;
    if (c.existing)
        boxes.push_back({HWND_DESKTOP, "Daten auslagern - " + file,
            Cp("Datei existiert bereits. Überschreiben ?"), MB_YESNO | MB_ICONQUESTION});
    EXPECT_EQ(boxes_.boxes(), boxes);
    // Lists the whole folder, so a leftover partial or temporary file is noticed as well.
    EXPECT_EQ(testutil::FolderNames(dir_),
        c.existing ? std::vector<std::string> {"OUT.DAT"} : std::vector<std::string> {});
    if (c.existing) {
        EXPECT_EQ(ReadFile(file), "old bytes");
    }
    EXPECT_EQ(ExportCount, c.count);
    EXPECT_EQ(DerivFlags, DERIV_F2);
    EXPECT_EQ(EngineWasReset(), c.engineReset);
}

// The numbers tell how far each case gets. Cancelling the options keeps the count at 1000, whereas
// refusing to replace the file comes after OK, so the count is already 3 although nothing is
// written.
INSTANTIATE_TEST_SUITE_P(Table, ExportEnds,
    ::testing::Values(
        EndCase {"ReadingThatFails", false, EndCase::File::Chosen, true, false, 0, 0, 1000, false},
        EndCase {
            "CancelledFileDialog", true, EndCase::File::Cancelled, true, false, 1, 0, 1000, true},
        EndCase {"FileDialogThatCannotBeShown", true, EndCase::File::NoDialog, true, false, 1, 0,
            1000, true},
        EndCase {"CancelledOptions", true, EndCase::File::Chosen, false, false, 1, 1, 1000, true},
        EndCase {"ExistingFileAndNo", true, EndCase::File::Chosen, true, true, 1, 1, 3, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Export, ExistingFileAndYesReplacesIt)
{
    Standard("x*x", -1, 1);
    const std::string file = dir_ + "/OLD.DAT";
    // The temporary stream closes at the end of the statement, so the old bytes are in the file
    // before the export starts.
    std::ofstream(file, std::ios::binary) << "old bytes";
    FileDialog(file.c_str());
    OptionsDialog("3");
    boxes_.Answer({MBID_YES});
    Run();
    EXPECT_EQ(ReadFile(file), Header(file) + SquareBody());
    EXPECT_EQ(boxes_.boxes().size(), 1u);
}

struct CalcCase {
    const char *name;
    ULONG deleteAnswer;
    bool fileRemains;
    const char *file; // in the test's folder, file-system bytes
};

class ExportCalc : public Export, public ::testing::WithParamInterface<CalcCase> { };

// The standard function knows only x here, so "x+y" fails in the calculation, after the header and
// the definition have been written.
TEST_P(ExportCalc, ErrorLineBoxesAndTheDeleteQuestion)
{
    Standard("x+y", -6, 6);
    const std::string file = dir_ + "/" + GetParam().file;
    // The boxes and the header show the name in code page 850, while the file itself is found
    // under its file-system bytes.
    const std::string shown = pm::Utf8ToCp850(file);
    FileDialog(file.c_str());
    OptionsDialog("3");
    // Answers are used up in the order of the boxes: the calculation error, the notice that the
    // export stopped, then the question whether to delete the file.
    boxes_.Answer({MBID_OK, MBID_OK, GetParam().deleteAnswer});
    Run();
    const std::string text = "Fehler 101: Variable nicht gefunden: \"Y\"";
    EXPECT_EQ(boxes_.boxes(),
        (std::vector<pm::MessageBoxRecord> {
            {HWND_DESKTOP, "Rechenfehler", text, MB_OK | MB_ERROR | MB_MOVEABLE},
            {HWND_DESKTOP, "Daten auslagern - Rechenfehler", text + "Berechnung abgebrochen.",
                MB_OK | MB_ERROR},
            {HWND_DESKTOP, Cp("Daten auslagern - Datei löschen"), Cp("Lösche ") + shown + " ?",
                MB_YESNO | MB_ICONQUESTION}}));
    EXPECT_EQ(std::filesystem::exists(file), GetParam().fileRemains);
    // A file that is kept ends with the error line, which stands where the column titles and the
    // table would have been.
    if (GetParam().fileRemains) {
        EXPECT_EQ(ReadFile(file),
            Header(shown) +
                CrlfLines({"Funktion:", "f: x |---> f(x)", "f(x) = x+y", "", "x-Definitionsbereich",
                    "-6.00000;6.00000", "", text}));
    }
    EXPECT_EQ(DerivFlags, DERIV_F2);
}

// The euro case deletes by the chosen bytes: the question shows "?CALC.DAT", and no file has that
// name. Its literal is split because C and A are hexadecimal digits and would otherwise be read as
// part of the escape before them.
INSTANTIATE_TEST_SUITE_P(Table, ExportCalc,
    ::testing::Values(CalcCase {"KeepTheFile", MBID_NO, true, "CALC.DAT"},
        CalcCase {"DeleteTheFile", MBID_YES, false, "CALC.DAT"},
        CalcCase {"DeleteTheEuroFile", MBID_YES, false,
            "\xE2\x82\xAC"
            "CALC.DAT"}),
    [](const auto &info) { return std::string(info.param.name); });

// "Lösche ... ?" deletes the file the failed export is in: the file a link leads to, not the link.
// A device or a named pipe holds no file of it: nothing is asked and nothing is deleted.
TEST_F(Export, CalculationErrorDeletesOnlyTheFileWritten)
{
    enum class Kind { Link, Pipe, Device };
    struct Case {
        const char *name;
        Kind kind;
    };
    const Case cases[] = {{"a link to a file", Kind::Link},
        {"a named pipe with a reader", Kind::Pipe}, {"a device node", Kind::Device}};
    const std::string text = "Fehler 101: Variable nicht gefunden: \"Y\"";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind == Kind::Device && ::geteuid() != 0)
            continue; // only root makes device nodes
        // The cases share the name OUT.DAT, and symlink, mkfifo and mknod fail on a name that
        // exists, so the folder is made anew.
        std::filesystem::remove_all(dir_);
        ASSERT_TRUE(std::filesystem::create_directory(dir_));
        const std::string file = dir_ + "/OUT.DAT";
        const std::string target = dir_ + "/TARGET.DAT";
        int reader = -1;
        switch (c.kind) {
        case Kind::Link:
            std::ofstream(target, std::ios::binary) << "old bytes";
            // The relative target is looked up in the link's own folder, so the link leads to the
            // file just written.
            ASSERT_EQ(::symlink("TARGET.DAT", file.c_str()), 0);
            break;
        case Kind::Pipe:
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
            // Opening a pipe for reading would normally wait for a writer; O_NONBLOCK returns at
            // once. The reader has to be open before the export, which refuses a pipe without one.
            reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
            break;
        case Kind::Device: // the null device, 1:3
            ASSERT_EQ(::mknod(file.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
            break;
        }
        Standard("x+y", -6, 6);
        FileDialog(file.c_str());
        OptionsDialog("3");
        // The recorded boxes pile up over the loop, so those of the case before are dropped.
        boxes_.ClearBoxes();
        // Yes to replacing, then OK for the two error boxes. Only the link gets a fourth answer,
        // as only there a file can be deleted.
        boxes_.Answer({MBID_YES, MBID_OK, MBID_OK});
        if (c.kind == Kind::Link)
            boxes_.Answer({MBID_YES});
        Run();
        // An answer left over would mean that a question was not asked, and it would also be taken
        // by the next case.
        EXPECT_EQ(boxes_.pendingAnswers(), 0u);
        std::vector<pm::MessageBoxRecord> expected {
            {HWND_DESKTOP, "Daten auslagern - " + file,
                Cp("Datei existiert bereits. Überschreiben ?"), MB_YESNO | MB_ICONQUESTION},
            {HWND_DESKTOP, "Rechenfehler", text, MB_OK | MB_ERROR | MB_MOVEABLE},
            {HWND_DESKTOP, "Daten auslagern - Rechenfehler", text + "Berechnung abgebrochen.",
                MB_OK | MB_ERROR}};
        if (c.kind == Kind::Link)
            expected.push_back({HWND_DESKTOP, Cp("Daten auslagern - Datei löschen"),
                Cp("Lösche ") + file + " ?", MB_YESNO | MB_ICONQUESTION});
        EXPECT_EQ(boxes_.boxes(), expected);
        struct stat st { };
        // lstat looks at the name itself. stat would follow the link, whose target is gone by now,
        // and report that nothing is there.
        const bool stays = ::lstat(file.c_str(), &st) == 0;
        EXPECT_TRUE(stays) << "what was chosen stays";
        switch (c.kind) {
        case Kind::Link:
            EXPECT_TRUE(stays && S_ISLNK(st.st_mode));
            // TARGET.DAT has been deleted and the link to it remains.
            EXPECT_EQ(testutil::FolderNames(dir_), std::vector<std::string> {"OUT.DAT"});
            break;
        case Kind::Pipe: {
            EXPECT_TRUE(stays && S_ISFIFO(st.st_mode));
            char buffer[512] = {};
            // Reads one byte less than the zeroed buffer holds, so the text stays terminated. What
            // the export wrote waits in the pipe because the reader has been open all along.
            const ssize_t n = ::read(reader, buffer, sizeof buffer - 1);
            EXPECT_GT(n, 0);
            EXPECT_NE(std::string(buffer).find(text), std::string::npos);
            break;
        }
        case Kind::Device:
            EXPECT_TRUE(stays && S_ISCHR(st.st_mode));
            // The same device number shows that the node was not replaced by another one.
            EXPECT_EQ(st.st_rdev, ::makedev(1, 3));
            break;
        }
        if (reader >= 0)
            ::close(reader);
        EXPECT_EQ(DerivFlags, DERIV_F2);
    }
}

// The names of the file system as they are: a character code page 850 lacks ("€", which it shows
// as "?"), umlauts, and a path of 250 bytes, longer than the dialog record's text of 259.
struct NameCase {
    const char *name;
    std::string file;  // under the test's folder
    std::string shown; // line 1 and the question, code page 850, under the test's folder
};

class ExportNames : public Export, public ::testing::WithParamInterface<NameCase> {
protected:
    // The test's folder, and then a file name that makes the path pathBytes long.
    std::string PathOfLength(std::size_t pathBytes) const
    {
        // The 4 is the length of ".DAT": with a folder part of 40 bytes, 250 gives 206 letters and
        // 40 + 206 + 4 = 250. The subtraction is unsigned, so pathBytes must be at least the
        // folder's length plus 4.
        const std::string folder = dir_ + "/";
        return folder + std::string(pathBytes - folder.size() - 4, 'n') + ".DAT";
    }
    std::string Resolve(const std::string &name) const
    {
        // The table is built before a test has its folder, so the long name stands there as a
        // marker and is worked out here.
        return name == "<250 bytes>" ? PathOfLength(250) : dir_ + "/" + name;
    }
    std::vector<std::string> Entries() const { return testutil::FolderNames(dir_); }
};

TEST_P(ExportNames, WrittenUnderExactlyTheChosenBytes)
{
    // Leaves room for the letters that PathOfLength adds.
    ASSERT_LT(dir_.size(), 200u);
    Standard("x*x", -1, 1);
    // The name as the code page shows it belongs to another file, which stays as it is.
    const std::string other = Resolve(GetParam().shown);
    if (GetParam().shown != GetParam().file)
        std::ofstream(other, std::ios::binary) << "other";
    const std::string file = Resolve(GetParam().file);
    FileDialog(file.c_str());
    OptionsDialog("3");
    Run();
    const std::string shown = pm::Utf8ToCp850(file);
    EXPECT_EQ(ReadFile(file), Header(shown) + SquareBody());
    EXPECT_TRUE(boxes_.boxes().empty());
    std::vector<std::string> expected {file.substr(dir_.size() + 1)};
    if (GetParam().shown != GetParam().file) {
        EXPECT_EQ(ReadFile(other), "other");
        expected.push_back(other.substr(dir_.size() + 1));
    }
    // FolderNames returns sorted names, so the expected ones have to be in the same order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(), expected);
}

TEST_P(ExportNames, ExistingFileIsNamedInTheQuestionAndReplaced)
{
    Standard("x*x", -1, 1);
    const std::string file = Resolve(GetParam().file);
    std::ofstream(file, std::ios::binary) << "old bytes";
    FileDialog(file.c_str());
    OptionsDialog("3");
    boxes_.Answer({MBID_YES});
    Run();
    const std::string shown = pm::Utf8ToCp850(file);
    // The title names the file in code page 850, yet the file replaced is the one with the chosen
    // bytes, as the folder's only entry shows.
    EXPECT_EQ(boxes_.boxes(),
        (std::vector<pm::MessageBoxRecord> {{HWND_DESKTOP, "Daten auslagern - " + shown,
            Cp("Datei existiert bereits. Überschreiben ?"), MB_YESNO | MB_ICONQUESTION}}));
    EXPECT_EQ(ReadFile(file), Header(shown) + SquareBody());
    EXPECT_EQ(Entries(), std::vector<std::string> {file.substr(dir_.size() + 1)});
}

// Some literals are split after an escape because the "b" that follows is a hexadecimal digit and
// would be taken into it.
INSTANTIATE_TEST_SUITE_P(Table, ExportNames,
    ::testing::Values(NameCase {"Euro", "\xE2\x82\xACuro.dat", "?uro.dat"},
        NameCase {"Umlauts",
            "\xC3\x9C"
            "bung \xC3\xA4\xC3\xB6.DAT",
            "\x9A"
            "bung \x84\x94.DAT"},
        NameCase {"LongPath", "<250 bytes>", "<250 bytes>"}),
    [](const auto &info) { return std::string(info.param.name); });

// Names of 255 characters with their path are kept, longer ones refused before the options are
// asked; characters, not bytes, count ("€" is three bytes).
struct LengthCase {
    const char *name;
    // Counts the whole path, the folder included.
    std::size_t characters;
    std::size_t euros; // how many of them are "€"
    bool written;
};

class ExportNameLength : public Export, public ::testing::WithParamInterface<LengthCase> { };

TEST_P(ExportNameLength, LongestNameIsKeptLongerIsRefused)
{
    // Keeps the unsigned subtraction below from wrapping: a folder part of at most 200 leaves 255
    // - 200 - 10 = 45 letters.
    ASSERT_LT(dir_.size(), 200u);
    Standard("x*x", -1, 1);
    const std::string folder = dir_ + "/";
    std::string name;
    for (std::size_t i = 0; i < GetParam().euros; ++i)
        name += "\xE2\x82\xAC";
    // Fills up to the wanted number of characters. The folder's bytes count as characters here,
    // which is right for an ASCII path.
    name += std::string(GetParam().characters - folder.size() - GetParam().euros, 'l');
    const std::string file = folder + name;
    FileDialog(file.c_str());
    OptionsDialog("3");
    LeaveAFunction();
    Run();
    if (GetParam().written) {
        EXPECT_EQ(ReadFile(file), Header(pm::Utf8ToCp850(file)) + SquareBody());
        EXPECT_EQ(dialogsSeen_, 1);
        EXPECT_TRUE(boxes_.boxes().empty());
    } else {
        // A name that is too long ends the export before the options are asked, so no dialog is
        // seen and the folder stays empty.
        EXPECT_TRUE(std::filesystem::is_empty(dir_));
        EXPECT_EQ(dialogsSeen_, 0);
        EXPECT_EQ(boxes_.boxes(),
            (std::vector<pm::MessageBoxRecord> {{HWND_DESKTOP, "Daten auslagern - Fehler",
                Cp("Der Dateiname ist zu lang: mit Pfad sind höchstens 255 Zeichen möglich. "
                   "Es wurde nichts geschrieben."),
                MB_OK | MB_ERROR | MB_MOVEABLE}}));
    }
    EXPECT_EQ(DerivFlags, DERIV_F2);
    EXPECT_TRUE(EngineWasReset());
}

// Euros255 is the case that tells characters from bytes: 245 single bytes and 10 times 3 make 275
// bytes, and it is still written.
INSTANTIATE_TEST_SUITE_P(Table, ExportNameLength,
    ::testing::Values(LengthCase {"Ascii255", 255, 0, true}, LengthCase {"Ascii256", 256, 0, false},
        LengthCase {"Euros255", 255, 10, true}, LengthCase {"Euros256", 256, 10, false},
        LengthCase {"Ascii400", 400, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Files that cannot be written: the error box names the cause and the file, what was there stays
// as it was, and the engine is reset. Where something exists, replacing it is asked first.
struct WriteFailureCase {
    const char *name;
    enum class Target {
        BelowAFile,                  // a folder that is a plain file
        ExistingFileUnderASizeLimit, // the file-size limit stands in for a disk that fills up
        NamedPipeWithoutAReader,     // refused at once instead of waiting for a reader
        FullDevice,
    } target;
    const char *cause; // the start of the box's text
};

class ExportWriteFailure : public Export,
                           public ::testing::WithParamInterface<WriteFailureCase> { };

TEST_P(ExportWriteFailure, IsReportedAndKeepsWhatWasThere)
{
    using Target = WriteFailureCase::Target;
    const WriteFailureCase &c = GetParam();
    Standard("x*x", -1, 1);
    std::string file;
    switch (c.target) {
    case Target::BelowAFile:
        std::ofstream(dir_ + "/plain", std::ios::binary) << "keep";
        // A plain file cannot hold an entry, so opening this path fails.
        file = dir_ + "/plain/OUT.DAT";
        break;
    case Target::ExistingFileUnderASizeLimit:
        file = dir_ + "/OLD.DAT";
        std::ofstream(file, std::ios::binary) << "old bytes";
        break;
    case Target::NamedPipeWithoutAReader:
        file = dir_ + "/PIPE.DAT";
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        break;
    // Opening this device works and writing to it fails for lack of space. It lies outside the
    // test's folder, which therefore stays empty.
    case Target::FullDevice: file = "/dev/full"; break;
    }
    // Below a plain file nothing can exist, so there the question about replacing is not expected
    // and gets no answer.
    const bool exists = c.target != Target::BelowAFile;
    FileDialog(file.c_str());
    OptionsDialog("3");
    if (exists)
        boxes_.Answer({MBID_YES});
    LeaveAFunction();
    if (c.target == Target::ExistingFileUnderASizeLimit) {
        // Going over the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
        // the write fail with an error instead.
        auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previous {};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        rlimit limited = previous;
        // The header alone is longer than 64 bytes, so the write must fail. Only the soft limit is
        // lowered, which a process may raise again without privileges. The limit holds for the
        // whole process, so it is put back right after Run.
        limited.rlim_cur = 64;
        ::setrlimit(RLIMIT_FSIZE, &limited);
        Run();
        ::setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousSignal);
    } else {
        Run();
    }
    std::vector<pm::MessageBoxRecord> boxes;
    if (exists)
        boxes.push_back({HWND_DESKTOP, "Daten auslagern - " + file,
            Cp("Datei existiert bereits. Überschreiben ?"), MB_YESNO | MB_ICONQUESTION});
    boxes.push_back({HWND_DESKTOP, "Daten auslagern - Fehler",
        Cp(c.cause) + file + "." + Cp(" Eine vorhandene Datei bleibt unverändert."),
        MB_OK | MB_ERROR | MB_MOVEABLE});
    EXPECT_EQ(boxes_.boxes(), boxes);
    // Besides the old contents, the folder's entries are compared, so a half-written helper file
    // left beside the target would be noticed.
    switch (c.target) {
    case Target::BelowAFile:
        EXPECT_EQ(ReadFile(dir_ + "/plain"), "keep");
        EXPECT_EQ(testutil::FolderNames(dir_), std::vector<std::string> {"plain"});
        break;
    case Target::ExistingFileUnderASizeLimit:
        EXPECT_EQ(ReadFile(file), "old bytes");
        EXPECT_EQ(testutil::FolderNames(dir_), std::vector<std::string> {"OLD.DAT"});
        break;
    case Target::NamedPipeWithoutAReader: {
        struct stat st { };
        EXPECT_TRUE(::lstat(file.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
        EXPECT_EQ(testutil::FolderNames(dir_), std::vector<std::string> {"PIPE.DAT"});
        break;
    }
    case Target::FullDevice: EXPECT_TRUE(std::filesystem::is_empty(dir_)); break;
    }
    EXPECT_EQ(DerivFlags, DERIV_F2);
    // The engine has to be reset on failure too, or the functions of this export would stay in it.
    EXPECT_TRUE(EngineWasReset());
}

// The cause tells the stage: a pipe without a reader fails on opening, like the path below a plain
// file, while the size limit and the full device fail only during writing.
INSTANTIATE_TEST_SUITE_P(Table, ExportWriteFailure,
    ::testing::Values(
        WriteFailureCase {"FileThatCannotBeCreated", WriteFailureCase::Target::BelowAFile,
            "Datei kann nicht angelegt werden: "},
        WriteFailureCase {"DiskFullWhileWriting",
            WriteFailureCase::Target::ExistingFileUnderASizeLimit,
            "Datei kann nicht vollständig geschrieben werden: "},
        WriteFailureCase {"NamedPipeWithoutAReader",
            WriteFailureCase::Target::NamedPipeWithoutAReader,
            "Datei kann nicht angelegt werden: "},
        WriteFailureCase {"FullDisk", WriteFailureCase::Target::FullDevice,
            "Datei kann nicht vollständig geschrieben werden: "}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
