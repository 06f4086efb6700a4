// The export file: the bytes of both parts, the write and its messages.
#include "files/exportfile.h"
#include "parser/parser.h"
#include "tests/common/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <vector>

namespace {

// Curve lists built by the test and owned by it.
class Curves {
public:
    // One point as a test writes it: err 0 stands for a computed value, another number for the
    // error raised there, and pos for the place of that error in the function text.
    struct P {
        double x, y;
        std::uint8_t err;
        double t;
        std::uint8_t pos = 0;
    };
    // Appends a curve with these points to the list and returns the list's first curve, not the
    // new one. tail is the address of the link still to be filled: first c.First, then the Next of
    // the point just added. An empty points list thus leaves First null.
    TCurve *Add(const std::vector<P> &points)
    {
        TCurve &c = curves_.emplace_back(TCurve {nullptr, 4, nullptr});
        TWorldPoint **tail = &c.First;
        for (const P &p : points) {
            TWorldPoint &w =
                points_.emplace_back(TWorldPoint {p.x, p.y, p.err, p.t, nullptr, p.pos});
            *tail = &w;
            tail = &w.Next;
        }
        if (curves_.size() > 1)
            curves_[curves_.size() - 2].Next = &c;
        return &curves_.front();
    }
    TCurve *List() { return curves_.empty() ? nullptr : &curves_.front(); }

private:
    // Deques, because the lists link elements by address and emplace_back on a deque leaves
    // existing elements where they are. A vector would move them when it grows and the links would
    // dangle.
    std::deque<TCurve> curves_;
    std::deque<TWorldPoint> points_;
};

// Ends each line with CR LF, the last one too, so an empty string stands for a blank line.
std::string Lines(std::initializer_list<const char *> lines)
{
    std::string out;
    for (const char *l : lines)
        out += std::string(l) + "\r\n";
    return out;
}

// Day, month, year, hour, minute, second and the value after the comma. The single digits show
// that nothing is padded: 9:5:3, 7.
const TExportTime kTime {7, 3, 1996, 9, 5, 3, 7};

const char *const kHeader[] = {
    "erstellt von : ny Plotan - Plotan", "erstellt am  : 7.3.1996", "Zeit         : 9:5:3, 7", ""};

std::string HeaderFor(const char *fileName)
{
    return Lines({fileName, kHeader[0], kHeader[1], kHeader[2], kHeader[3]});
}

TFunctionDefinition Standard(const char *text, double xmin, double xmax, bool family)
{
    TFunctionDefinition def(MODE_STANDARD);
    def.FunctionText = text;
    def.XMin = xmin;
    def.XMax = xmax;
    // Not derived from the text: the caller has to say whether the columns get a t in their
    // heading.
    def.HasFamilyParameter = family ? 1 : 0;
    return def;
}

TEST(ExportFileText, StandardWorkedExample)
{
    Curves c;
    c.Add({{-1, 1, 0, 1}, {0, 0, 0, 1}, {1, 1, 0, 1}});
    EXPECT_EQ(ExportFileText(
                  "C:\\DATA\\TEST.DAT", Standard("x*x", -1, 1, false), c.List(), 0, kTime, ';'),
        Lines({"C:\\DATA\\TEST.DAT", "erstellt von : ny Plotan - Plotan", "erstellt am  : 7.3.1996",
            "Zeit         : 9:5:3, 7", "", "Funktion:", "f: x |---> f(x)", "f(x) = x*x", "",
            "x-Definitionsbereich", "-1.00000;1.00000", "", "x;f(x)", "-1.00000;1.00000",
            "0.00000;0.00000", "1.00000;1.00000"}));
}

// Curves are set side by side: x is taken from the first, and each curve adds one column headed by
// the t of its points. The second row joins x = 1 with 1 from t = 1 and 2 from t = 2.
TEST(ExportFileText, FamilyWorkedExample)
{
    Curves c;
    c.Add({{0, 0, 0, 1}, {1, 1, 0, 1}});
    c.Add({{0, 0, 0, 2}, {1, 2, 0, 2}});
    EXPECT_EQ(ExportFileText("F.DAT", Standard("t*x", 0, 1, true), c.List(), 0, kTime, ';'),
        HeaderFor("F.DAT") +
            Lines({"Funktion:", "f: x |---> f(x)", "f(x) = t*x", "", "x-Definitionsbereich",
                "0.00000;1.00000", "", "x;f(x,t = 1.00000);f(x,t = 2.00000)",
                "0.00000;0.00000;0.00000", "1.00000;1.00000;2.00000"}));
}

struct FamilyCase {
    const char *name;
    std::vector<std::vector<double>> ys; // member m has points at x = 0, 1, 2, ...
    std::vector<const char *> rows;
};

class ExportFamily : public ::testing::TestWithParam<FamilyCase> { };

TEST_P(ExportFamily, UsedUpColumns)
{
    Curves c;
    for (std::size_t m = 0; m < GetParam().ys.size(); ++m) {
        std::vector<Curves::P> pts;
        for (std::size_t i = 0; i < GetParam().ys[m].size(); ++i)
            pts.push_back({double(i), GetParam().ys[m][i], 0, double(m)});
        c.Add(pts);
    }
    std::string text = ExportFileText("F", Standard("t/x", 0, 2, true), c.List(), 0, kTime, ';');
    std::string expected;
    for (const char *r : GetParam().rows)
        expected += std::string(r) + "\r\n";
    // Without this check a text shorter than the expected rows would make the unsigned subtraction
    // wrap around.
    ASSERT_GE(text.size(), expected.size());
    EXPECT_EQ(text.substr(text.size() - expected.size()), expected);
}

// A member that has run out of points shows " - " in its column while the others go on. As x comes
// from the first member, its end turns x into " - " too, though the later members still have
// values. An empty member has no point to take t from, so the heading says 0.00000 although its
// number is 1.
INSTANTIATE_TEST_SUITE_P(Table, ExportFamily,
    ::testing::Values(FamilyCase {"LaterMemberStopsEarly", {{1, 2, 3}, {4}, {7, 8}},
                          {"x;f(x,t = 0.00000);f(x,t = 1.00000);f(x,t = 2.00000)",
                              "0.00000;1.00000;4.00000;7.00000", "1.00000;2.00000; - ;8.00000",
                              "2.00000;3.00000; - ; - "}},
        FamilyCase {"FirstMemberStopsEarly", {{1}, {4, 5, 6}},
            {"x;f(x,t = 0.00000);f(x,t = 1.00000)", "0.00000;1.00000;4.00000", " - ; - ;5.00000",
                " - ; - ;6.00000"}},
        FamilyCase {"EmptyMemberBesideOthers", {{1, 2}, {}},
            {"x;f(x,t = 0.00000);f(x,t = 0.00000)", "0.00000;1.00000; - ", "1.00000;2.00000; - "}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ExportFileText, FailedPointKeepsItsComputedValue)
{
    Curves c;
    // Error 107 at x = 0 leaves no trace in standard mode: the row shows the stored y, here 0.
    c.Add({{-1, -1, 0, 1}, {0, 0, 107, 1}, {1, 1, 0, 1}});
    std::string text = ExportFileText("F", Standard("1/x", -1, 1, false), c.List(), 0, kTime, ';');
    std::string tail =
        Lines({"", "x;f(x)", "-1.00000;-1.00000", "0.00000;0.00000", "1.00000;1.00000"});
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(ExportFileText, StandardFailureEndsInTheErrorLine)
{
    Curves c;
    // The curve holds a point, but with a failure code of 111 neither the column heading nor a row
    // is written; the error line takes their place.
    c.Add({{0, 0, 0, 1}});
    EXPECT_EQ(ExportFileText("F", Standard("x", -1, 1, false), c.List(), 111, kTime, ';'),
        HeaderFor("F") +
            Lines({"Funktion:", "f: x |---> f(x)", "f(x) = x", "", "x-Definitionsbereich",
                "-1.00000;1.00000", "", "Fehler 111: Rechenfehler"}));
}

TFunctionDefinition Parametric(double tmin, double tmax, double tstep)
{
    TFunctionDefinition def(MODE_PARAMETRIC);
    def.FunctionText = "cos(t)";
    def.YFunctionText = "sin(t)";
    def.TMin = tmin;
    def.TMax = tmax;
    def.TStep = tstep;
    return def;
}

TEST(ExportFileText, ParametricWorkedExample)
{
    Curves c;
    c.Add({{std::cos(0.0), std::sin(0.0), 0, 0.0}, {std::cos(0.5), std::sin(0.5), 0, 0.5},
        {std::cos(1.0), std::sin(1.0), 0, 1.0}});
    EXPECT_EQ(ExportFileText("P", Parametric(0, 1, 0.5), c.List(), 0, kTime, ';'),
        HeaderFor("P") +
            Lines({"Funktion:", "x: t |---> x(t)", "y: t |---> y(t)", "x(t) = cos(t)",
                "y(t) = sin(t)", "", "t-Definitionsbereich", "0.00000;1.00000",
                "Schrittweite:", "0.50000", "", "t;x(t);y(t)", "0.00000;1.00000;0.00000",
                "0.50000;0.87758;0.47943", "1.00000;0.54030;0.84147"}));
}

TEST(ExportFileText, ParametricErrorRowsHoldTAndTheText)
{
    // t is stepped from TMin by the step, whatever the points hold; a failed point has no x, y,
    // and its text shows the position of its own fault.
    ERRORPOS = 99;
    Curves c;
    // With TMin 0.1 and step 0.1 the rows get t = 0.1, 0.2, 0.3, 0.4, though every point here
    // holds 99. The last lies beyond TMax 0.3, so the points decide the number of rows, not the
    // range. The text of error 112 names position 7 from the point and not the 99 in ERRORPOS.
    c.Add({{1, 2, 0, 99}, {0, 0, 111, 99}, {3, 4, 0, 99}, {0, 0, 112, 99, 7}});
    c.Add({{5, 5, 0, 0}}); // only the first curve is written
    std::string text = ExportFileText("P", Parametric(0.1, 0.3, 0.1), c.List(), 0, kTime, ';');
    std::string tail = Lines({"t;x(t);y(t)", "0.10000;1.00000;2.00000",
        "0.20000;Fehler 111: Rechenfehler", "0.30000;3.00000;4.00000",
        "0.40000;Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 7)"});
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(ExportFileText, ParametricFailureEndsInTheErrorLine)
{
    // Unlike in standard mode, the heading t;x(t);y(t) stays in front of the error line. A null
    // curve list is allowed here.
    std::string text = ExportFileText("P", Parametric(0, 1, 0.5), nullptr, 115, kTime, ';');
    std::string tail =
        Lines({"0.50000", "", "t;x(t);y(t)", "Fehler 115: Initialisierungsfehler entdeckt."});
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(ExportFileText, SeparatorEverywhereAndTextsUnchanged)
{
    Curves c;
    c.Add({{0, 1, 0, 1}});
    c.Add({{0, 2, 0, 2}});
    TFunctionDefinition def = Standard("t\t+x", 0, 1, true);
    // The tabs inside the file name and the function text pass through unquoted, beside the tabs
    // that separate the columns.
    EXPECT_EQ(ExportFileText("A\tB", def, c.List(), 0, {1, 12, 2026, 23, 59, 59, 99}, '\t'),
        Lines({"A\tB", "erstellt von : ny Plotan - Plotan", "erstellt am  : 1.12.2026",
            "Zeit         : 23:59:59, 99", "", "Funktion:", "f: x |---> f(x)", "f(x) = t\t+x", "",
            "x-Definitionsbereich", "0.00000\t1.00000", "", "x\tf(x,t = 1.00000)\tf(x,t = 2.00000)",
            "0.00000\t1.00000\t2.00000"}));
    TFunctionDefinition p = Parametric(0, 1, 0.5);
    std::string text = ExportFileText("P", p, nullptr, 0, kTime, ',');
    // With a comma as separator the decimal sign is still a point.
    EXPECT_NE(text.find("\r\n0.00000,1.00000\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nt,x(t),y(t)\r\n"), std::string::npos);
}

// Files for the write test, in a folder of the test's own.
class ExportWrite : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = testutil::MakeTempDir("plotan-export");
        // With an empty folder name Path would give /NEW.DAT, a file in the root folder.
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const char *name) const { return dir_ + "/" + name; }
    static std::string Read(const std::string &path)
    {
        // Binary mode keeps CR LF as it is; a file that cannot be opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::string dir_;
};

TEST_F(ExportWrite, NewFileHoldsTheText)
{
    Curves c;
    c.Add({{-1, 1, 0, 1}, {1, 1, 0, 1}});
    TFunctionDefinition def = Standard("x*x", -1, 1, false);
    std::string path = Path("NEW.DAT");
    // One path serves both as the file to write and as the name in the text's first line.
    ASSERT_EQ(WriteExportFile(path, path, def, c.List(), 0, kTime, ';'), pm::TFileWrite::Written);
    EXPECT_EQ(Read(path), ExportFileText(path, def, c.List(), 0, kTime, ';'));
}

// The messages of a file that was not written (the writer itself is tested with the platform).
TEST(FileWriteFailureText, NamesTheCauseAndTheOldFile)
{
    struct Case {
        pm::TFileWrite outcome;
        const char *text;
    };
    // \x84 is ä in code page 850, the encoding of the messages; the escape ends at the following
    // n, which is no hex digit. Only the last message says that the old content could not be
    // restored; the other two state that an existing file is unchanged.
    const Case cases[] = {
        {pm::TFileWrite::CannotCreate,
            "Datei kann nicht angelegt werden: /d/A.DAT. Eine vorhandene Datei bleibt "
            "unver\x84ndert."},
        {pm::TFileWrite::CannotWrite,
            "Datei kann nicht vollst\x84ndig geschrieben werden: /d/A.DAT. Eine vorhandene Datei "
            "bleibt unver\x84ndert."},
        {pm::TFileWrite::NotRestored,
            "Datei kann nicht vollst\x84ndig geschrieben werden: /d/A.DAT. Der bisherige Inhalt "
            "der Datei konnte nicht wiederhergestellt werden."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileWriteFailureText(c.outcome, "/d/A.DAT"), c.text);
}

} // namespace
