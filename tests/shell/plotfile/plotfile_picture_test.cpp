// A plot file saved from the desktop program holds the picture the graph window showed: plotan-cli
// render of the file's document gives its pixels, and opening the file in a changed program and
// drawing with F2 gives them again.
#include "tests/shell/graph/graph_fixture.h"

#include "definition/kept.h"
#include "files/plotfile.h"
#include "platform/cp850.h"
#include "platform/pmgpi.h"

#include <string>
#include <vector>

namespace {

class PlotFilePicture : public GraphWindowTest {
protected:
    PlotFilePicture() { KeptFunctions.Clear(); }
    ~PlotFilePicture() override { KeptFunctions.Clear(); }

    // The graph window's picture as "Bild speichern" writes it (PNG).
    std::string SavedPicture(const std::string &name)
    {
        chosenFile_ = dir_ + "/" + name;
        chosenType_ = 0;
        ContextMenu({10, 10}, CM_PICTURESAVE);
        return Bytes(chosenFile_);
    }

    // plotan-cli render of doc, by the options that say what it holds, at the window's client
    // size with the drawing's sample count. The kept functions are functions f(x) with the
    // current t values, visible, each in the colour the k-th kept one takes, as --also keeps them.
    std::string RenderedDocument(const TPlotDocument &doc, const std::string &name)
    {
        const TFunctionDefinition &def =
            doc.Mode == MODE_PARAMETRIC ? doc.Parametric : doc.Standard;
        auto exact = [](double value) { return pm::Format("%.17g", value); };
        const RECTL r = ClientRect();
        RECTL desktop {};
        WinQueryWindowRect(HWND_DESKTOP, &desktop);
        const std::string path = dir_ + "/" + name;
        std::vector<std::string> args {"render"};
        if (doc.Mode == MODE_PARAMETRIC)
            args.insert(args.end(), {"--param", "--yt", pm::Cp850ToUtf8(def.YFunctionText)});
        args.insert(args.end(),
            {"--f", pm::Cp850ToUtf8(def.FunctionText), "--xmin", exact(def.XMin), "--xmax",
                exact(def.XMax), "--ymin", exact(def.YMin), "--ymax", exact(def.YMax), "--tmin",
                exact(def.TMin), "--tmax", exact(def.TMax), "--tstep", exact(def.TStep), "--deriv",
                std::to_string(doc.DerivFlags), "--samples", std::to_string(desktop.xRight),
                "--size", std::to_string(r.xRight) + "x" + std::to_string(r.yTop), "-o", path});
        const TPlotSettings &s = doc.Settings;
        const std::pair<const char *, std::int32_t> settings[] = {
            {"GridTypeX", s.GridTypeX},
            {"GridTypeY", s.GridTypeY},
            {"ShowLabels", s.ShowLabels},
            {"Decimals", s.Decimals},
            {"ScaleMode", s.ScaleMode},
            {"CountX", s.CountX},
            {"CountY", s.CountY},
            {"BackColor", s.BackColor},
            {"AxesColor", s.AxesColor},
            {"ScaleColor", s.ScaleColor},
            {"LabelColor", s.LabelColor},
            {"FamilyColor1", s.FamilyColor1},
            {"FamilyColor2", s.FamilyColor2},
            {"FamilyColor3", s.FamilyColor3},
            {"FamilyColor4", s.FamilyColor4},
            {"FamilyColorRest", s.FamilyColorRest},
            {"DerivColor1", s.DerivColor1},
            {"DerivColor2", s.DerivColor2},
            {"DerivColor3", s.DerivColor3},
        };
        for (const auto &[field, value] : settings)
            args.insert(args.end(), {"--set", std::string(field) + "=" + std::to_string(value)});
        args.insert(
            args.end(), {"--set", "StepX=" + exact(s.StepX), "--set", "StepY=" + exact(s.StepY)});
        for (std::size_t k = 0; k < doc.Kept.size(); ++k) {
            const TKeptFunction &kept = doc.Kept[k];
            EXPECT_TRUE(kept.Definition.Mode == MODE_STANDARD && kept.Visible &&
                kept.Color == KeptColors[k] && kept.Definition.TMin == def.TMin &&
                kept.Definition.TMax == def.TMax && kept.Definition.TStep == def.TStep)
                << "kept function " << k << " is not one --also keeps";
            args.insert(args.end(), {"--also", pm::Cp850ToUtf8(kept.Definition.FunctionText)});
        }
        const testutil::CliResult result = testutil::RunCli(PLOTAN_CLI_PATH, args);
        EXPECT_EQ(result.status, 0) << result.err;
        return Bytes(path);
    }
};

TEST_F(PlotFilePicture, ASavedFileRendersAsTheGraphWindowShowedIt)
{
    // A family with f' and f''', two kept functions, settings of its own and a zoomed view, whose
    // ranges the fields show rounded.
    TFunctionPanel &p = Panel();
    // The kept functions share the current t values, as plotan-cli's --also keeps them.
    Type(p.TStepEdit, "0.5");
    Type(p.FunctionEdit, "X*X/4-1");
    Command(CM_KEEPFUNCTION);
    Type(p.FunctionEdit, "0.5*X+T");
    Command(CM_KEEPFUNCTION);
    Type(p.FunctionEdit, "SIN(T*X)");
    PlotSettings.GridTypeX = LINETYPE_DOT;
    PlotSettings.GridTypeY = LINETYPE_SHORTDASH;
    PlotSettings.Decimals = 3;
    PlotSettings.ScaleMode = SCALE_MODE_COUNT;
    PlotSettings.CountX = 7;
    PlotSettings.CountY = 5;
    PlotSettings.BackColor = CLR_DARKBLUE;
    PlotSettings.FamilyColor2 = CLR_YELLOW;
    PlotSettings.DerivColor3 = CLR_PALEGRAY;
    derivAnswers_ = {{DERIV_F1 | DERIV_F3, true}};
    Command(CM_DRAW);
    Wheel(At(1, 0.5), 120);
    Wheel(At(-2, 1), 120);
    ASSERT_TRUE(Boxes().empty());
    const std::string window = SavedPicture("fenster.png");

    const std::string file = dir_ + "/bild.plotan";
    chosenFile_ = file;
    Command(CM_SAVEAS);
    ASSERT_TRUE(Boxes().empty());
    TPlotDocument doc;
    TPlotFileError error;
    ASSERT_TRUE(ReadPlotFile(file, doc, error)) << error.Text;
    const TViewRanges view = Shown();
    EXPECT_EQ((std::vector<double> {
                  doc.Standard.XMin, doc.Standard.XMax, doc.Standard.YMin, doc.Standard.YMax}),
        (std::vector<double> {view.XMin, view.XMax, view.YMin, view.YMax}));
    EXPECT_NE(pm::FormatFieldValue(view.XMin), pm::Format("%.17g", view.XMin));
    EXPECT_EQ(RenderedDocument(doc, "cli.png"), window);
    // The file itself, given to plotan-cli render, gives the same pixels.
    {
        const RECTL r = ClientRect();
        RECTL desktop {};
        WinQueryWindowRect(HWND_DESKTOP, &desktop);
        const std::string path = dir_ + "/plot.png";
        const testutil::CliResult result = testutil::RunCli(PLOTAN_CLI_PATH,
            {"render", "--plot", file, "--samples", std::to_string(desktop.xRight), "--size",
                std::to_string(r.xRight) + "x" + std::to_string(r.yTop), "-o", path});
        EXPECT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(Bytes(path), window);
    }

    // Another state, then the file opened and F2: the window's picture again.
    SetDefaultPlotSettings();
    KeptFunctions.Clear();
    DrawTyped("x", {"-6", "6", "-4.5", "4.5"});
    ASSERT_NE(SavedPicture("anders.png"), window);
    // Leaving the mode and coming back shows the fields anew: nothing of the zoom stays behind
    // them.
    Command(CM_MODEPARAM);
    Command(CM_MODEFUNCTION);
    chosenFile_ = file;
    Command(CM_OPEN);
    derivAnswers_ = {{DERIV_F1 | DERIV_F3, true}};
    Command(CM_DRAW);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(SavedPicture("wieder.png"), window);
}

} // namespace
