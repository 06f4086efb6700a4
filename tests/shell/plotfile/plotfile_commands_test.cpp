// The plot file commands of the main window, offscreen through the seams: "Speichern unter" and
// "Öffnen" round trip through the file dialogs, "Speichern", the questions and failures of saving,
// damaged files refused with their box and the running state unchanged, the exact values of an
// opened file drawn by F2, and a plot file named at the start.
#include "tests/common/definitions.h"
#include "tests/common/files.h"
#include "tests/common/tempdir.h"
#include "tests/shell/panel/draw_fixture.h"

#include "files/plotfile.h"
#include "platform/numtext.h"
#include "platform/pmgpi.h"

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using testutil::ReadFile;

using testutil::Definition;

// A document unlike the defaults in every part, with values whose six-decimal texts are not
// them: thirds, a tenth of a millionth, pi and its thousandth.
TPlotDocument Document()
{
    TPlotDocument d;
    d.Mode = MODE_PARAMETRIC;
    d.Standard = Definition(
        MODE_STANDARD, "SIN(T*X)", "", {-1.0 / 3, 2.0 / 3, -1e-7, 0.1, 1.0 / 3, 1.5, 0.25});
    d.Parametric = Definition(
        MODE_PARAMETRIC, "cos(3*t)", "sin(2*t)", {-1.5, 1.5, -2, 2, -M_PI, M_PI, M_PI / 1000});
    d.DerivFlags = DERIV_F1 | DERIV_F3;
    d.OutputTarget = PLOT_OUTPUT_WINDOW;
    TPlotSettings &s = d.Settings;
    s.GridTypeX = LINETYPE_DOT;
    s.GridTypeY = LINETYPE_LONGDASH;
    s.ShowLabels = false;
    s.Decimals = 5;
    s.ScaleMode = SCALE_MODE_COUNT;
    s.StepX = 0.5;
    s.StepY = 2.5;
    s.CountX = 20;
    s.CountY = 7;
    s.BackColor = CLR_WHITE;
    s.AxesColor = CLR_DARKBLUE;
    d.Kept.push_back(
        {Definition(MODE_STANDARD, "x*x", "", {-1, 1, -3, 3, -1, 1, 1}), CLR_BROWN, true});
    d.Kept.push_back(
        {Definition(MODE_PARAMETRIC, "t", "t*t", {-4, 4, -4, 4, -2, 2, 0.5}), CLR_DARKPINK, false});
    return d;
}

std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// What the person asked the file dialog and what it answered.
struct AskedDialog {
    std::string title; // UTF-8
    ULONG flags;
    std::vector<std::string> types; // UTF-8
    std::string proposed;           // szFullFile on entry, UTF-8
    bool operator==(const AskedDialog &) const = default;
};

std::ostream &operator<<(std::ostream &out, const AskedDialog &a)
{
    out << "{" << a.title << ", 0x" << std::hex << a.flags << std::dec << ", [";
    for (const std::string &t : a.types)
        out << t << ";";
    return out << "], " << a.proposed << "}";
}

class PlotFileCommands : public DrawTest {
protected:
    PlotFileCommands()
    {
        KeptFunctions.Clear();
        dir_ = testutil::MakeTempDir("plotan-plotfile-commands");
        previousFile_ = pm::SetFileDialogHook([this](HWND, FILEDLG &fd) {
            std::vector<std::string> types;
            for (PSZ *type = fd.papszITypeList ? *fd.papszITypeList : nullptr; type && *type;
                 ++type)
                types.push_back(pm::Cp850ToUtf8(*type));
            asked_.push_back({pm::Cp850ToUtf8(fd.pszTitle ? fd.pszTitle : ""), fd.fl, types,
                pm::Cp850ToUtf8(fd.szFullFile)});
            const std::string answer = answers_.empty() ? std::string() : answers_.front();
            if (!answers_.empty())
                answers_.pop_front();
            fd.lReturn = answer.empty() ? DID_CANCEL : DID_OK;
            fd.path = answer;
            return true;
        });
    }
    ~PlotFileCommands() override
    {
        pm::SetFileDialogHook(std::move(previousFile_));
        std::filesystem::remove_all(dir_);
        KeptFunctions.Clear();
    }

    // The file dialog answers with path (file-system bytes); an empty one cancels it.
    void Choose(const std::string &path) { answers_.push_back(path); }
    std::string File(const std::string &name) const { return dir_ + "/" + name; }
    void Write(const std::string &path, const std::string &bytes) const
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Everything of the running state a plot file holds or the window shows of it.
    struct State {
        std::string document; // the bytes of the captured state's file
        std::vector<std::string> fields;
        std::vector<bool> menu; // mode and output check marks, "Speichern" enabled
        std::string plotFile, status;
        bool operator==(const State &) const = default;
        friend std::ostream &operator<<(std::ostream &out, const State &s)
        {
            out << s.document << "\nfields";
            for (const std::string &f : s.fields)
                out << " [" << f << "]";
            out << "\nmenu";
            for (bool m : s.menu)
                out << " " << m;
            return out << "\nfile " << s.plotFile << "\nstatus " << s.status;
        }
    };
    State Now()
    {
        TFunctionPanel &p = Panel();
        State s;
        s.document = PlotFileText(CaptureDocument(main_->OutputTarget));
        const TEdit *edits[] = {p.FunctionEdit, p.YFunctionEdit, p.TMinEdit, p.TMaxEdit,
            p.TStepEdit, p.XMinEdit, p.XMaxEdit, p.YMinEdit, p.YMaxEdit};
        for (const TEdit *e : edits)
            s.fields.push_back(e ? TextOf(e) : "-");
        s.menu = {main_->IsMenuItemChecked(CM_MODEFUNCTION), main_->IsMenuItemChecked(CM_MODEPARAM),
            main_->IsMenuItemChecked(CM_OUTPUTFULLSCREEN),
            main_->IsMenuItemChecked(CM_OUTPUTWINDOW), main_->IsMenuItemEnabled(CM_SAVE)};
        s.plotFile = main_->PlotFile();
        s.status = pm::Cp850ToUtf8(main_->StatusLine()->FieldText(STATUS_FIELD));
        return s;
    }

    std::string dir_;
    std::deque<std::string> answers_;
    std::vector<AskedDialog> asked_;

private:
    pm::FileDialogHook previousFile_;
};

const AskedDialog kOpenDialog {"Plotdatei öffnen", FDS_OPEN_DIALOG | FDS_CENTER,
    {"Plotdatei (*.plotan)", "Alle Dateien (*)"}, ""};
AskedDialog SaveDialog(const std::string &proposed)
{
    return {
        "Plotdatei speichern", FDS_SAVEAS_DIALOG | FDS_CENTER, {"Plotdatei (*.plotan)"}, proposed};
}

constexpr ULONG kErrorStyle = MB_OK | MB_ERROR | MB_MOVEABLE;

// What the person types and sets, then "Speichern unter" and "Öffnen" give it back: the file
// holds exactly that state, and opening it in a changed program shows it again in every part.
TEST_F(PlotFileCommands, SaveAsThenOpenGivesTheStateBack)
{
    EXPECT_FALSE(main_->IsMenuItemEnabled(CM_SAVE));
    Command(CM_OUTPUTWINDOW);
    Type(Panel().FunctionEdit, "SIN(T*X)");
    Type(Panel().XMinEdit, "-2.5");
    Type(Panel().TStepEdit, "0.25");
    derivAnswers_ = {{DERIV_F1 | DERIV_F3, true}};
    Command(CM_DRAW);
    Command(CM_KEEPFUNCTION);
    PlotSettings.GridTypeX = LINETYPE_DOT;
    PlotSettings.BackColor = CLR_WHITE;
    Command(CM_MODEPARAM);
    Type(Panel().FunctionEdit, "cos(3*t)");
    Type(Panel().YMaxEdit, "7");

    const std::string file = File("Kurve.plotan");
    Choose(File("Kurve"));
    Command(CM_SAVEAS);
    EXPECT_EQ(asked_, (std::vector<AskedDialog> {SaveDialog("")}));
    TPlotDocument expected;
    expected.Mode = MODE_PARAMETRIC;
    expected.Standard.FunctionText = "SIN(T*X)";
    expected.Standard.XMin = -2.5;
    expected.Standard.TStep = 0.25;
    expected.Parametric.FunctionText = "cos(3*t)";
    expected.Parametric.YMax = 7;
    expected.DerivFlags = DERIV_F1 | DERIV_F3;
    expected.OutputTarget = PLOT_OUTPUT_WINDOW;
    expected.Settings.GridTypeX = LINETYPE_DOT;
    expected.Settings.BackColor = CLR_WHITE;
    expected.Kept.push_back({expected.Standard, CLR_WHITE, true});
    // The parametric panel's t values are those its fields show: read, as drawing reads them.
    expected.Parametric.TMin = -3.141593;
    expected.Parametric.TMax = 3.141593;
    EXPECT_EQ(ReadFile(file), PlotFileText(expected));
    EXPECT_EQ(testutil::FolderNames(dir_), std::vector<std::string> {"Kurve.plotan"});
    EXPECT_TRUE(Boxes().empty());
    const State saved = Now();
    EXPECT_EQ(saved.plotFile, file);
    EXPECT_EQ(saved.status, "Gespeichert: " + file);
    EXPECT_TRUE(main_->IsMenuItemEnabled(CM_SAVE));

    // Another state: the other mode, other texts, settings, kept functions and output.
    Command(CM_MODEFUNCTION);
    Type(Panel().FunctionEdit, "x");
    Command(CM_OUTPUTFULLSCREEN);
    SetDefaultPlotSettings();
    KeptFunctions.Clear();
    ASSERT_NE(Now().document, saved.document);

    asked_.clear();
    Choose(file);
    Command(CM_OPEN);
    EXPECT_EQ(asked_, std::vector<AskedDialog> {kOpenDialog});
    EXPECT_TRUE(Boxes().empty());
    State opened = Now();
    EXPECT_EQ(opened.status, "Geöffnet: " + file);
    // The fields show the values as the panel shows what it holds; "7" was typed.
    EXPECT_EQ(opened.fields,
        (std::vector<std::string> {"cos(3*t)", "cos(t)", " -3.141593", "  3.141593", "  0.010000",
            "-6.000000", "6.000000", "-4.500000", "7.000000"}));
    opened.status = saved.status;
    opened.fields = saved.fields;
    EXPECT_EQ(opened, saved);
    EXPECT_EQ(main_->OutputTarget, OUTPUT_WINDOW);
    EXPECT_NE(main_->GraphWindow, nullptr);
    char title[64] = {};
    WinQueryWindowText(main_->Frame(), sizeof title, title);
    EXPECT_STREQ(title, "ny Plotan - Plotan"); // the title line names no file
    EXPECT_EQ(CurrentInputPanel()->Mode, MODE_PARAMETRIC);
    EXPECT_FALSE(main_->IsMenuItemEnabled(CM_ZEROS)); // as the mode command leaves it
    EXPECT_EQ(KeptFunctions.Count(), 1u);
    EXPECT_EQ(KeptFunctions[0].Definition.HasFamilyParameter, 1);

    // "Speichern" writes into it at once, asking nothing; "Speichern unter" proposes it.
    Type(Panel().XMinEdit, "-4");
    asked_.clear();
    Command(CM_SAVE);
    EXPECT_TRUE(asked_.empty());
    expected.Parametric.XMin = -4;
    EXPECT_EQ(ReadFile(file), PlotFileText(expected));
    EXPECT_EQ(Now().status, "Gespeichert: " + file);
    Choose("");
    Command(CM_SAVEAS);
    EXPECT_EQ(asked_, (std::vector<AskedDialog> {SaveDialog(file)}));
    EXPECT_TRUE(Boxes().empty());
}

// The fields show six decimals, F2 after opening draws the file's very values, in both panels,
// until a field is changed; the next saving keeps them too.
TEST_F(PlotFileCommands, AnOpenedFileIsDrawnWithItsExactValues)
{
    const TPlotDocument doc = Document();
    const std::string file = File("genau.plotan");
    Write(file, PlotFileText(doc));
    Choose(file);
    Command(CM_OPEN);
    ASSERT_TRUE(Boxes().empty());
    EXPECT_EQ(TextOf(Panel().TMinEdit), " -3.141593");
    EXPECT_EQ(TextOf(Panel().TStepEdit), "  0.003142");
    Command(CM_DRAW);
    ASSERT_TRUE(Boxes().empty());
    const TDrawParams &shown = main_->GraphWindow->DrawParams;
    EXPECT_EQ((std::vector<double> {shown.XMin, shown.XMax, shown.YMin, shown.YMax}),
        (std::vector<double> {-1.5, 1.5, -2, 2}));
    EXPECT_EQ(CaptureDocument(main_->OutputTarget), doc);

    Command(CM_MODEFUNCTION);
    EXPECT_EQ(TextOf(Panel().XMinEdit), "-0.333333");
    EXPECT_EQ(TextOf(Panel().YMinEdit), "-0.000000");
    derivAnswers_ = {{DERIV_F1 | DERIV_F3, true}};
    Command(CM_DRAW);
    ASSERT_TRUE(Boxes().empty());
    EXPECT_EQ((std::vector<double> {shown.XMin, shown.XMax, shown.YMin, shown.YMax}),
        (std::vector<double> {-1.0 / 3, 2.0 / 3, -1e-7, 0.1}));
    TPlotDocument back = doc;
    back.Mode = MODE_STANDARD;
    EXPECT_EQ(CaptureDocument(main_->OutputTarget), back);
    Command(CM_SAVE);
    EXPECT_EQ(ReadFile(file), PlotFileText(back));

    // A field typed anew is read as typed.
    Type(Panel().XMinEdit, "-0.25");
    Command(CM_SAVE);
    back.Standard.XMin = -0.25;
    EXPECT_EQ(ReadFile(file), PlotFileText(back));
}

// "Speichern unter": the suffix, the question before replacing a file, cancelling, a field that
// does not read, a file that cannot be written: each ends with its box or none, and what was
// there stays.
TEST_F(PlotFileCommands, SaveAsAsksBeforeReplacingAndReportsWhatFails)
{
    const std::string text = PlotFileText(CaptureDocument(OUTPUT_FULLSCREEN));
    const std::string question = "Datei existiert bereits. Überschreiben ?";
    struct Case {
        const char *name;
        std::string chosen, written; // written: "" when nothing is
        std::vector<ULONG> answers;
        std::vector<std::string> boxes;
    };
    const std::string old = File("alt.plotan");
    const std::string missing = File("fehlt/neu.plotan");
    const Case cases[] = {
        {"a name with a suffix keeps it", File("Kurve.json"), File("Kurve.json"), {}, {}},
        {"a name with a point in a folder only gets the suffix", File("a.b/c"),
            File("a.b/c.plotan"), {}, {}},
        {"an existing file, No", old, "", {MBID_NO},
            {Box(("Plotdatei speichern - " + old).c_str(), question, MB_YESNO | MB_ICONQUESTION)}},
        {"an existing file, Yes", old, old, {MBID_YES},
            {Box(("Plotdatei speichern - " + old).c_str(), question, MB_YESNO | MB_ICONQUESTION)}},
        {"an existing file named without its suffix", File("alt"), "", {MBID_NO},
            {Box(("Plotdatei speichern - " + old).c_str(), question, MB_YESNO | MB_ICONQUESTION)}},
        {"cancelled", "", "", {}, {}},
        {"a folder that is not there", missing, "", {},
            {Box("Plotdatei speichern - Fehler",
                "Datei kann nicht angelegt werden: " + missing +
                    ". Eine vorhandene Datei bleibt unverändert.",
                kErrorStyle)}},
    };
    std::filesystem::create_directory(File("a.b"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Write(old, "alte Bytes");
        std::filesystem::remove(File("Kurve.json"));
        std::filesystem::remove(File("a.b/c.plotan"));
        boxes_.ClearBoxes();
        for (ULONG a : c.answers)
            boxes_.Answer({a});
        const State before = Now();
        Choose(c.chosen);
        Command(CM_SAVEAS);
        EXPECT_EQ(Boxes(), c.boxes);
        if (!c.written.empty()) {
            EXPECT_EQ(ReadFile(c.written), text);
            State after = Now();
            EXPECT_EQ(after.plotFile, c.written);
            EXPECT_EQ(after.status, "Gespeichert: " + c.written);
            continue;
        }
        EXPECT_EQ(Now(), before);
        EXPECT_EQ(ReadFile(old), "alte Bytes");
    }

    // A field that does not read: its box, and nothing is written.
    Type(Panel().XMaxEdit, "zwei");
    boxes_.ClearBoxes();
    const State before = Now();
    Choose(File("nie.plotan"));
    Command(CM_SAVEAS);
    EXPECT_EQ(Boxes(),
        (std::vector<std::string> {
            Box("Eingabefehler", "Falsches Zahlenformat im Feld 'X-Max'", kErrorStyle)}));
    EXPECT_FALSE(std::filesystem::exists(File("nie.plotan")));
    EXPECT_EQ(Now(), before);

    // A text the program took but a plot file cannot hold: the reason, nothing written.
    Type(Panel().XMaxEdit, "6");
    Type(Panel().FunctionEdit, "x\t+1");
    boxes_.ClearBoxes();
    Choose(File("nie.plotan"));
    Command(CM_SAVEAS);
    EXPECT_EQ(Boxes(),
        (std::vector<std::string> {Box("Plotdatei speichern - Fehler",
            "Plotdatei wird nicht geschrieben: " + File("nie.plotan") +
                ". Der Text enthält ein Steuerzeichen (Element /standard/function, Zeichen 2)."
                " Eine vorhandene Datei bleibt unverändert.",
            kErrorStyle)}));
    EXPECT_FALSE(std::filesystem::exists(File("nie.plotan")));
}

// Damaged and refused files: each gets the box with its cause and place, and nothing of the
// running state changes, not even a text typed and not read yet.
TEST_F(PlotFileCommands, ARefusedFileChangesNothing)
{
    const std::string good = File("gut.plotan");
    const std::string text = PlotFileText(Document());
    Write(good, text);
    Choose(good);
    Command(CM_OPEN);
    ASSERT_TRUE(Boxes().empty());
    Type(Panel().FunctionEdit, "getippt, nicht gelesen");

    const std::string folder = File("ordner.plotan");
    std::filesystem::create_directory(folder);
    struct Case {
        const char *name;
        std::string bytes; // the file's; the file is not made for "missing" and "folder"
        std::string cause;
    };
    const Case cases[] = {
        {"empty", "", "Die Datei ist leer."},
        {"cut short", text.substr(0, text.find("\"standard\"")),
            "Die Datei ist unvollständig: der JSON-Text endet vorzeitig (Zeile 6, Spalte 3)."},
        {"not JSON", "Plotdatei\n",
            "Die Datei ist beschädigt: kein gültiger JSON-Text (Zeile 1, Spalte 1)."},
        {"not UTF-8", Replaced(text, "SIN(T*X)", "SIN(T*X)\xFF"),
            "Die Datei ist kein UTF-8-Text (Zeile 7, Spalte 26)."},
        {"another format", Replaced(text, "\"plotan-plot\"", "\"gnuplot\""),
            "Die Datei ist keine Plotdatei von Plotan: ihr Element \"format\" muß "
            "\"plotan-plot\" sein."},
        {"version 2", Replaced(text, "\"version\": 1", "\"version\": 2"),
            "Die Plotdatei hat die Version 2; dieses Programm liest Plotdateien der Version 1."},
        {"a member missing", Replaced(text, "    \"stepY\": 2.5,\n", ""),
            "Das Element fehlt (Element /settings/stepY)."},
        {"a member of another type", Replaced(text, "\"countX\": 20", "\"countX\": \"20\""),
            "Falscher Typ: erwartet wird eine ganze Zahl (Element /settings/countX)."},
        {"a range out of order", Replaced(text, "\"xMax\": 1.5", "\"xMax\": -2"),
            "'Max x' muß größer als 'Min x' sein ! (Element /parametric/xMax)."},
        {"a text too long", Replaced(text, "\"x*x\"", "\"" + std::string(254, 'x') + "\""),
            "Der Text ist länger als 253 Zeichen (Element /kept/0/function)."},
        {"a character outside code page 850", Replaced(text, "sin(2*t)", "sin(2*t)\u20AC"),
            "Der Text enthält ein Zeichen, das die Codepage 850 nicht hat (Element "
            "/parametric/yFunction, Zeichen 9: U+20AC)."},
        {"a setting refused", Replaced(text, "\"countY\": 7", "\"countY\": 1000"),
            "Wert außerhalb des Bereichs 1 bis 999 im Feld 'Anzahl Y' (Element /settings/countY)."},
        {"missing", "", "Die Datei existiert nicht."},
        {"folder", "",
            "Der Name bezeichnet keine Datei, sondern einen Ordner, ein Gerät oder eine "
            "Pipe."},
    };
    const State before = Now();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        const std::string path =
            name == "folder" ? folder : File(name == "missing" ? "fehlt.plotan" : "kaputt.plotan");
        if (name != "folder" && name != "missing")
            Write(path, c.bytes);
        boxes_.ClearBoxes();
        Choose(path);
        Command(CM_OPEN);
        EXPECT_EQ(Boxes(),
            (std::vector<std::string> {Box("Plotdatei öffnen - Fehler",
                "Plotdatei kann nicht geöffnet werden: " + path + ". " + c.cause +
                    " Eingaben und Einstellungen bleiben unverändert.",
                kErrorStyle)}));
        EXPECT_EQ(Now(), before);
        std::filesystem::remove(File("kaputt.plotan"));
    }
    EXPECT_EQ(TextOf(Panel().FunctionEdit), "getippt, nicht gelesen");
    // Cancelled: nothing at all.
    boxes_.ClearBoxes();
    Choose("");
    Command(CM_OPEN);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Now(), before);
}

// plotan FILE: the application opens it once the main window is up, after the about box; a file
// the reader refuses gets its box, and the program runs on with its defaults.
class PlotFileStart : public PanelDesk {
protected:
    PlotFileStart() { KeptFunctions.Clear(); }
    ~PlotFileStart() override
    {
        std::filesystem::remove_all(dir_);
        KeptFunctions.Clear();
    }

    // Runs the application with the start file up to its message loop, which ends at once; what
    // the person saw when the about box came is recorded.
    void Run(const std::string &startFile)
    {
        app_.SetStartFile(startFile);
        pm::ScopedDialogHook hook([this](HWND dialog) {
            boxesAtAbout_ = boxes_.boxes().size();
            WinDismissDlg(dialog, IDB_OK);
            WinPostMsg(NULLHANDLE, WM_QUIT, nullptr, nullptr);
        });
        app_.Run();
        ASSERT_EQ(app_.Status, 0);
    }
    TMainWindow &Window() { return *static_cast<TMainWindow *>(app_.MainWindow); }

    std::string dir_ = testutil::MakeTempDir("plotan-plotfile-start");
    pm::ScriptedBackend boxes_;
    pm::ScopedBackend scope_ {boxes_};
    TPlotApplication app_ {"ny Plotan - Plotan"};
    std::size_t boxesAtAbout_ = 99;
};

TEST_F(PlotFileStart, AFileGivenAtTheStartIsOpened)
{
    const std::string file = dir_ + "/start.plotan";
    std::ofstream(file, std::ios::binary) << PlotFileText(Document());
    Run(file);
    EXPECT_TRUE(boxes_.boxes().empty());
    EXPECT_EQ(CaptureDocument(Window().OutputTarget), Document());
    EXPECT_EQ(Window().PlotFile(), file);
    EXPECT_EQ(pm::Cp850ToUtf8(Window().StatusLine()->FieldText(STATUS_FIELD)), "Geöffnet: " + file);
    EXPECT_TRUE(Window().IsMenuItemChecked(CM_MODEPARAM));
    EXPECT_TRUE(Window().IsMenuItemChecked(CM_OUTPUTWINDOW));
    EXPECT_NE(Window().GraphWindow, nullptr);
    EXPECT_TRUE(Window().IsMenuItemEnabled(CM_SAVE));
    EXPECT_EQ(TextOf(CurrentInputPanel()->FunctionEdit), "cos(3*t)");
    app_.Done();
}

TEST_F(PlotFileStart, ARefusedFileAtTheStartLeavesTheDefaults)
{
    const std::string file = dir_ + "/kaputt.plotan";
    std::ofstream(file, std::ios::binary) << "{\n";
    Run(file);
    EXPECT_EQ(boxesAtAbout_, 0u); // the box comes after the about box, over the window
    ASSERT_EQ(boxes_.boxes().size(), 1u);
    const pm::MessageBoxRecord &box = boxes_.boxes()[0];
    EXPECT_EQ(box.owner, Window().Frame());
    EXPECT_EQ(pm::Cp850ToUtf8(box.caption), "Plotdatei öffnen - Fehler");
    EXPECT_EQ(pm::Cp850ToUtf8(box.text),
        "Plotdatei kann nicht geöffnet werden: " + file +
            ". Die Datei ist unvollständig: der JSON-Text endet vorzeitig (Zeile 2, Spalte 1). "
            "Eingaben und Einstellungen bleiben unverändert.");
    EXPECT_EQ(box.style, MB_OK | MB_ERROR | MB_MOVEABLE);
    EXPECT_EQ(CaptureDocument(Window().OutputTarget), TPlotDocument {});
    EXPECT_EQ(Window().PlotFile(), "");
    EXPECT_FALSE(Window().IsMenuItemEnabled(CM_SAVE));
    EXPECT_EQ(TextOf(CurrentInputPanel()->FunctionEdit), "x");
    app_.Done();
}

} // namespace
