// The graph window as a person uses it with the mouse and the keys: the wheel, dragging, Home,
// the pointer's trace and the context menu, each through the messages the platform delivers;
// its saved, copied and printed pictures against plotan-cli render of the same drawing.
#include "graph_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

namespace {

// Desktop services that keep what the graph window asks of them; the pictures it hands over are
// written as PNG files with the program's image writer.
class SpyServices : public pm::DesktopServices {
public:
    USHORT PopupMenu(HWND, const MenuTemplate &, POINTL) override { return 0; }
    bool CopyPicture(SIZEL size, const pm::RenderFunction &draw) override
    {
        copied.push_back(size);
        return pm::RenderImageFile(copyFile, size, draw) && copyWorks;
    }
    pm::PrintResult PrintPicture(
        HWND owner, const std::string &title, SIZEL size, const pm::RenderFunction &) override
    {
        printed.push_back(std::to_string(owner) + " " + pm::Cp850ToUtf8(title) + " " +
            std::to_string(size.cx) + "x" + std::to_string(size.cy));
        return printResult;
    }
    std::string copyFile;
    bool copyWorks = true;
    pm::PrintResult printResult = pm::PrintResult::Printed;
    std::vector<SIZEL> copied;
    std::vector<std::string> printed;
};

TEST_F(GraphWindowTest, ANotchUpAtTheCentreNarrowsTheRangesByAQuarterAsIfTyped)
{
    ASSERT_NE(graph_->Curves, nullptr);
    Wheel(At(0, 0), 120);
    EXPECT_EQ(
        Fields(), (std::vector<std::string> {"-4.800000", "4.800000", "-3.600000", "3.600000"}));
    EXPECT_EQ(Stored(), (TViewRanges {-4.8, 4.8, -3.6, 3.6}));
    EXPECT_EQ(Shown(), Stored());
    // Drawn anew from the definition with the drawing's sample count: the samples start at the
    // new minimum (the last may fall beyond the maximum by rounding). No derivatives question,
    // no box.
    EXPECT_EQ(graph_->Curves->First->X, -4.8);
    EXPECT_GE(Length(graph_->Curves.get()), 1919);
    EXPECT_LE(Length(graph_->Curves.get()), 1920);
    EXPECT_TRUE(dialogs_.empty());
    EXPECT_TRUE(Boxes().empty());
    // The panel reads back what it shows.
    EXPECT_TRUE(Panel().ReadFields());
    EXPECT_EQ(Stored(), (TViewRanges {-4.8, 4.8, -3.6, 3.6}));

    // A notch down there undoes it; two at once are a zoom of 1.25 squared.
    Wheel(At(0, 0), -120);
    EXPECT_EQ(
        Fields(), (std::vector<std::string> {"-6.000000", "6.000000", "-4.500000", "4.500000"}));
    Wheel(At(0, 0), -240);
    EXPECT_EQ(Fields(), FieldsOf({-6 * 1.5625, 6 * 1.5625, -4.5 * 1.5625, 4.5 * 1.5625}));
}

TEST_F(GraphWindowTest, TheLastDerivativeChoiceIsDrawnAgain)
{
    derivAnswers_ = {{DERIV_F1 | DERIV_F3, true}};
    Command(CM_DRAW);
    dialogs_.clear();
    Wheel(At(0, 0), 120);
    EXPECT_TRUE(dialogs_.empty());
    // The members, then f' and f''': two and six samples fewer.
    const std::vector<std::string> lengths = Points(graph_->Curves.get());
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_EQ(std::stoi(lengths[0]) - std::stoi(lengths[1]), 2);
    EXPECT_EQ(std::stoi(lengths[0]) - std::stoi(lengths[2]), 6);
}

TEST_F(GraphWindowTest, CtrlZoomsOnlyXAndShiftOnlyYAndTheOtherFieldsKeepWhatWasTyped)
{
    const POINTL at = At(2, 1);
    double x = 0, y = 0;
    World(at, x, y);
    Type(Panel().YMaxEdit, "7");
    Wheel(at, 120, KC_CTRL);
    const TViewRanges narrow = ZoomRanges({-6, 6, -4.5, 4.5}, x, y, 1.25, 1, kUnits).Ranges;
    EXPECT_EQ(narrow.XMin, x - (x + 6) / 1.25);
    EXPECT_EQ(Fields(),
        (std::vector<std::string> {FieldsOf(narrow)[0], FieldsOf(narrow)[1], "-4.500000", "7"}));
    EXPECT_EQ(Stored(), narrow);
    World(at, x, y);
    Type(Panel().XMinEdit, "-1");
    Wheel(at, 120, KC_SHIFT);
    const TViewRanges low = ZoomRanges(narrow, x, y, 1, 1.25, kUnits).Ranges;
    EXPECT_EQ(low.XMin, narrow.XMin);
    EXPECT_EQ(Fields(),
        (std::vector<std::string> {"-1", FieldsOf(low)[1], FieldsOf(low)[2], FieldsOf(low)[3]}));
    EXPECT_EQ(Stored(), low);
}

TEST_F(GraphWindowTest, TheZoomGoesAsFarAsTheFieldsAndDoublesAllowAndThenSaysWhyNot)
{
    int taken = 0;
    for (int i = 0; i < 100; ++i) {
        const TViewRanges before = Shown();
        Wheel(At(0, 0), -120);
        taken += Shown() != before;
        for (const std::string &text : Fields()) {
            double v = 0;
            EXPECT_TRUE(text.size() <= 10 && ParseFieldNumber(text, v)) << text;
        }
    }
    // -6 * 1.25^84 is -8.1e8; one notch more would need a field of eleven characters.
    EXPECT_EQ(taken, 84);
    const TViewRanges wide = Stored();
    EXPECT_NEAR(wide.XMin / (-6 * std::pow(1.25, 84)), 1, 1e-13);
    EXPECT_EQ(Fields()[0], pm::RangeFieldText(wide.XMin));
    EXPECT_EQ(Status(), "Zoom nicht möglich: Werte zu groß für die Eingabefelder");
    Wheel(At(0, 0), -120, KC_CTRL);
    EXPECT_EQ(Stored(), wide);
    EXPECT_EQ(Shown(), wide);

    // In from the drawing's ranges, until a notch would make x narrower than doubles resolve
    // at 0.3 across the desktop's samples.
    Key(VK_HOME);
    EXPECT_EQ(Status(), "");
    for (int i = 0; i < 200; ++i) {
        Wheel(At(0.3, 0.7), 120);
        const TViewRanges r = Stored();
        ASSERT_TRUE(r.XMin < r.XMax && r.YMin < r.YMax);
    }
    EXPECT_EQ(Status(), "Zoom nicht möglich: Bereich zu klein");
    const TViewRanges narrow = Stored();
    EXPECT_LT(narrow.XMax - narrow.XMin, 1e-12);
    EXPECT_TRUE(Boxes().empty());
    // The fields show the same text for both ends and still read back as the view.
    EXPECT_EQ(Fields()[0], Fields()[1]);
    EXPECT_TRUE(Panel().ReadFields());
    EXPECT_EQ(Stored(), narrow);
}

TEST_F(GraphWindowTest, DraggingWithTheLeftButtonMovesThePicture)
{
    const TScale scale = Scale();
    const POINTL start = At(0, 0);
    Mouse(WM_BUTTON1DOWN, start);
    Mouse(WM_MOUSEMOVE, {start.x + 20, start.y + 10});
    Mouse(WM_MOUSEMOVE, {start.x + 60, start.y - 30});
    Mouse(WM_BUTTON1UP, {start.x + 60, start.y - 30});
    const double dx = -60 / scale.SX, dy = 30 / scale.SY;
    EXPECT_EQ(Fields(), FieldsOf({-6 + dx, 6 + dx, -4.5 + dy, 4.5 + dy}));
    EXPECT_EQ(Shown(), Stored());
    // With the button up the pointer only moves the trace.
    const TViewRanges after = Stored();
    Mouse(WM_MOUSEMOVE, {start.x - 100, start.y});
    EXPECT_EQ(Stored(), after);
    EXPECT_TRUE(graph_->Tracing());
}

TEST_F(GraphWindowTest, HomeAndTheMenuBringBackTheRangesOfTheDrawing)
{
    Wheel(At(1, 1), 240);
    Mouse(WM_BUTTON1DOWN, At(0, 0));
    Mouse(WM_MOUSEMOVE, {At(0, 0).x + 33, At(0, 0).y});
    Mouse(WM_BUTTON1UP, {At(0, 0).x + 33, At(0, 0).y});
    ASSERT_NE(Stored(), (TViewRanges {-6, 6, -4.5, 4.5}));
    EXPECT_FALSE(LONGFROMMR(Key(VK_HOME, KC_CTRL))) << "Ctrl+Home is not taken";
    EXPECT_TRUE(LONGFROMMR(Key(VK_HOME)));
    EXPECT_EQ(
        Fields(), (std::vector<std::string> {"-6.000000", "6.000000", "-4.500000", "4.500000"}));
    EXPECT_EQ(Stored(), (TViewRanges {-6, 6, -4.5, 4.5}));
    EXPECT_EQ(Shown(), Stored());

    Wheel(At(0, 0), 120, KC_SHIFT);
    ContextMenu(At(0, 0), CM_ORIGINALVIEW);
    EXPECT_EQ(Stored(), (TViewRanges {-6, 6, -4.5, 4.5}));

    // A new drawing is the new original.
    Type(Panel().XMaxEdit, "2");
    derivAnswers_ = {{0, true}};
    Command(CM_DRAW);
    Wheel(At(0, 0), 120);
    Key(VK_HOME);
    EXPECT_EQ(Stored(), (TViewRanges {-6, 2, -4.5, 4.5}));
}

TEST_F(GraphWindowTest, TheContextMenuOffersTheFourCommandsOnlyForAPicture)
{
    ContextMenu({40, 50}, 0);
    ASSERT_EQ(menus_.size(), 1u);
    EXPECT_EQ(menus_[0],
        std::to_string(1) + " " + std::to_string(ID_GRAPHMENU) +
            " 40,50 Bild ~speichern...\tCtrl+G|Bild "
            "~kopieren\tCtrl+C|~Drucken...\tCtrl+D|~Wei\xC3\x9F"
            "er Hintergrund||"
            "~Urspr\xC3\xBCnglicher Ausschnitt\tHome|");
    EXPECT_EQ(Stored(), (TViewRanges {-6, 6, -4.5, 4.5}));

    graph_->SetGraphData(graph_->DrawParams, nullptr);
    ContextMenu({40, 50}, CM_PICTURESAVE);
    EXPECT_EQ(menus_.size(), 1u);
    EXPECT_TRUE(fileTypes_.empty());
}

TEST_F(GraphWindowTest, ThePointerLeavesATraceThatNoPictureKeeps)
{
    const std::vector<std::string> plain = PaintCalls();
    const POINTL at = At(1.5, -2);
    Mouse(WM_MOUSEMOVE, at);
    ASSERT_TRUE(graph_->Tracing());
    EXPECT_EQ(graph_->TracePoint().x, at.x);
    const std::vector<std::string> traced = PaintCalls();
    ASSERT_GT(traced.size(), plain.size());
    EXPECT_TRUE(std::equal(plain.begin(), plain.end(), traced.begin()));
    const TScale scale = Scale();
    double x = 0, y = 0;
    World(at, x, y);
    const std::string first = "\"x = " + pm::FormatFixed(x, TraceDecimals(scale.SX)) +
        "; y = " + pm::FormatFixed(y, TraceDecimals(scale.SY)) + "\"";
    auto shows = [&traced](const std::string &text) {
        return std::any_of(traced.begin(), traced.end(),
            [&text](const std::string &call) { return call.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows(first)) << first;
    const TWorldPoint *nearest = graph_->Curves->First;
    for (const TWorldPoint *p = nearest; p; p = p->Next)
        if (std::fabs(p->X - x) < std::fabs(nearest->X - x))
            nearest = p;
    EXPECT_TRUE(shows("\"f(x) = " + pm::FormatFixed(nearest->Y, TraceDecimals(scale.SY)) + "\""));
    EXPECT_TRUE(
        shows("Line " + std::to_string(at.x) + " " + std::to_string(ClientRect().yTop - 1)));

    // While the trace is shown the saved picture is the renderer's.
    chosenFile_ = dir_ + "/traced.png";
    ContextMenu(at, CM_PICTURESAVE);
    EXPECT_EQ(Bytes(chosenFile_), Rendered("traced-cli.png"));

    Mouse(WM_MOUSELEAVE, {0, 0});
    EXPECT_FALSE(graph_->Tracing());
    EXPECT_EQ(PaintCalls(), plain);
}

// The picture is drawn once for each change of what it shows and kept; a paint for the pointer
// copies it and draws the trace over it. A surface that keeps no pictures gets the same calls.
TEST_F(GraphWindowTest, ThePictureIsDrawnOnceForEachChangeAndKeptForThePointer)
{
    struct WithoutImages : pm::RecordingSurface {
        std::unique_ptr<pm::Image> MakeImage(SIZEL) override { return nullptr; }
    };
    auto paintWithoutImages = [this] {
        WithoutImages surface;
        {
            pm::PresentationSpace ps(surface);
            graph_->Paint(ps, ClientRect());
        }
        return surface.calls();
    };
    const Paint first = Painted();
    ASSERT_NE(first.picture, 0u);
    EXPECT_EQ(paintWithoutImages(), first.calls);
    const Paint again = Painted();
    EXPECT_EQ(again.picture, first.picture);
    EXPECT_EQ(again.calls, first.calls);

    Mouse(WM_MOUSEMOVE, At(1.5, -2));
    const Paint traced = Painted();
    EXPECT_EQ(traced.picture, first.picture);
    ASSERT_GT(traced.calls.size(), first.calls.size());
    EXPECT_TRUE(std::equal(first.calls.begin(), first.calls.end(), traced.calls.begin()));
    EXPECT_EQ(paintWithoutImages(), traced.calls);
    Mouse(WM_MOUSEMOVE, At(-1, 1));
    EXPECT_EQ(Painted().picture, first.picture);
    Mouse(WM_MOUSELEAVE, {0, 0});

    // The picture as the shared painting draws it for the client as it is now.
    auto shared = [this] {
        pm::RecordingSurface surface;
        {
            pm::PresentationSpace ps(surface);
            PaintPicture(*PlotEngine, graph_->DrawParams,
                PictureCurves(graph_->KeptCurves, graph_->Curves.get()), ClientRect(), ps);
        }
        return surface.calls();
    };

    const POINTL middle {ClientRect().xRight / 2, ClientRect().yTop / 2};
    const struct {
        const char *name;
        std::function<void()> change;
    } changes[] = {
        {"a notch of the wheel", [&] { Wheel(middle, 120); }},
        {"a drag",
            [&] {
                Mouse(WM_BUTTON1DOWN, middle);
                Mouse(WM_MOUSEMOVE, {middle.x + 30, middle.y});
                Mouse(WM_BUTTON1UP, {middle.x + 30, middle.y});
                Mouse(WM_MOUSELEAVE, {0, 0});
            }},
        {"Home", [&] { Key(VK_HOME); }},
        {"a new size",
            [&] { WinSetWindowPos(graph_->Frame(), HWND_TOP, 0, 0, 700, 450, SWP_SIZE); }},
        {"a shaded integral",
            [&] { ASSERT_TRUE(graph_->ShadeIntegral(Panel(), 0, 2, {graph_->Curves->First->T})); }},
        {"F2",
            [&] {
                derivAnswers_ = {{0, true}};
                Command(CM_DRAW);
            }},
    };
    std::uint64_t before = first.picture;
    for (const auto &c : changes) {
        SCOPED_TRACE(c.name);
        c.change();
        const Paint changed = Painted();
        EXPECT_GT(changed.picture, before);
        EXPECT_EQ(paintWithoutImages(), changed.calls);
        if (!graph_->Shading) {
            EXPECT_EQ(changed.calls, shared());
        }
        const Paint kept = Painted();
        EXPECT_EQ(kept.picture, changed.picture);
        EXPECT_EQ(kept.calls, changed.calls);
        before = changed.picture;
    }
    EXPECT_EQ(graph_->Shading, nullptr);
}

TEST_F(GraphWindowTest, SavedPicturesAreTheRenderersPixelForPixel)
{
    Wheel(At(1, 0), 120);
    struct SaveCase {
        const char *chosen;
        SHORT type;
        const char *written;
    } cases[] = {
        {"Bild", 0, "Bild.png"},
        {"Vektor", 1, "Vektor.svg"},
        {"Name.svg", 0, "Name.svg"},
        {"Gross.PNG", 0, "Gross.PNG.png"},
    };
    for (const SaveCase &c : cases) {
        SCOPED_TRACE(c.chosen);
        chosenFile_ = dir_ + "/" + c.chosen;
        chosenType_ = c.type;
        ContextMenu({10, 10}, CM_PICTURESAVE);
        const std::string written = dir_ + "/" + c.written;
        const bool svg = std::string(c.written).ends_with(".svg");
        EXPECT_EQ(Bytes(written), Rendered(svg ? "cli.svg" : "cli.png"));
    }
    EXPECT_EQ(fileTypes_, (std::vector<std::string> {"PNG-Bild (*.png)", "SVG-Grafik (*.svg)"}));
    EXPECT_EQ(fileTitle_, "Bild speichern");
    EXPECT_TRUE(Boxes().empty());

    // An existing file: replaced only when the person says yes.
    chosenFile_ = dir_ + "/Bild.png";
    chosenType_ = 0;
    std::ofstream(chosenFile_) << "alt";
    boxes_.Answer({MBID_NO, MBID_YES});
    ContextMenu({10, 10}, CM_PICTURESAVE);
    EXPECT_EQ(Bytes(chosenFile_), "alt");
    ContextMenu({10, 10}, CM_PICTURESAVE);
    EXPECT_EQ(Bytes(chosenFile_), Rendered("cli.png"));
    const std::string question = "Bild speichern - " + chosenFile_ + " | " +
        pm::Cp850ToUtf8(pm::LoadString(IDS_FILE_EXISTS)) + " | " +
        std::to_string(MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(Boxes(), (std::vector<std::string> {question, question}));

    // A folder that cannot take it: the message, nothing written. Cancelled: nothing at all.
    boxes_.ClearBoxes();
    chosenFile_ = dir_ + "/fehlt/Bild.png";
    ContextMenu({10, 10}, CM_PICTURESAVE);
    EXPECT_EQ(Boxes(),
        (std::vector<std::string> {Box("Bild speichern - Fehler",
            "Datei kann nicht angelegt werden: " + chosenFile_ +
                ". Eine vorhandene Datei bleibt unverändert.",
            MB_OK | MB_ERROR | MB_MOVEABLE)}));
    boxes_.ClearBoxes();
    chosenFile_.clear();
    ContextMenu({10, 10}, CM_PICTURESAVE);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(GraphWindowTest, CopyAndPrintHandOverThePictureOfTheClientsSize)
{
    SpyServices spy;
    spy.copyFile = dir_ + "/copied.png";
    pm::DesktopServices *previous = pm::InstallDesktopServices(&spy);
    const RECTL r = ClientRect();
    Mouse(WM_MOUSEMOVE, At(0, 0)); // a trace that must not be copied
    ContextMenu({10, 10}, CM_PICTURECOPY);
    ContextMenu({10, 10}, CM_PICTUREPRINT);
    ASSERT_EQ(spy.copied.size(), 1u);
    EXPECT_EQ(spy.copied[0].cx, r.xRight);
    EXPECT_EQ(spy.copied[0].cy, r.yTop);
    EXPECT_EQ(Bytes(spy.copyFile), Rendered("cli.png"));
    EXPECT_EQ(spy.printed,
        (std::vector<std::string> {std::to_string(graph_->Frame()) + " ny Plotan - Ausgabe " +
            std::to_string(r.xRight) + "x" + std::to_string(r.yTop)}));
    EXPECT_TRUE(Boxes().empty());

    spy.copyWorks = false;
    spy.printResult = pm::PrintResult::Failed;
    ContextMenu({10, 10}, CM_PICTURECOPY);
    ContextMenu({10, 10}, CM_PICTUREPRINT);
    spy.printResult = pm::PrintResult::Cancelled;
    ContextMenu({10, 10}, CM_PICTUREPRINT);
    constexpr ULONG style = MB_OK | MB_ERROR | MB_MOVEABLE;
    EXPECT_EQ(Boxes(),
        (std::vector<std::string> {
            Box("Fehler", "Das Bild kann nicht in die Zwischenablage gelegt werden.", style),
            Box("Fehler", "Das Bild kann nicht gedruckt werden.", style)}));
    pm::InstallDesktopServices(previous);
}

} // namespace
