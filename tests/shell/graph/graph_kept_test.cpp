// The kept functions in the main window and the graph window, as a person uses them: keeping one,
// taking one back from the list, F2 drawing them first in their colours, the zoom, the saved
// picture, the value box, the full screen, and the shaded integral; and the pictures without a
// kept function, drawn exactly as the engine always drew them.
#include "graph_fixture.h"

#include "definition/kept.h"
#include "dialogs/integraldialog.h"
#include "dialogs/keptlist.h"
#include "platform/numtext.h"
#include "plot/picture.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using Calls = std::vector<std::string>;

bool Starts(const std::string &call, const char *prefix) { return call.rfind(prefix, 0) == 0; }

class KeptGraphTest : public GraphWindowTest {
protected:
    KeptGraphTest() { KeptFunctions.Clear(); }
    ~KeptGraphTest() override { KeptFunctions.Clear(); }

    // Types the function (and the t values of a family) and keeps it with the menu command.
    void KeepTyped(const std::string &f, const char *tMin = "-1", const char *tMax = "1")
    {
        Type(Panel().FunctionEdit, f);
        Type(Panel().TMinEdit, tMin);
        Type(Panel().TMaxEdit, tMax);
        Command(CM_KEEPFUNCTION);
    }
    // F2 of a typed function with the default ranges and no derivatives.
    void Draw(const std::string &f) { DrawTyped(f, {"-6", "6", "-4.5", "4.5"}); }

    // Acts on the dialog with template id; the fixture's person answers the others.
    static void OnDialog(ULONG id, std::function<void(HWND)> act)
    {
        auto previous = std::make_shared<pm::DialogHook>();
        *previous = pm::SetDialogHook([previous, id, act](HWND dialog) {
            if (WinQueryWindowUShort(dialog, QWS_ID) == id)
                act(dialog);
            else if (*previous)
                (*previous)(dialog);
        });
    }
    static void Press(HWND dialog, USHORT id)
    {
        WinSendMsg(WinWindowFromID(dialog, id), BM_CLICK, MPFROMLONG(FALSE), 0);
    }

    // The calls of the engine's frame for rect, and of a curve list mapped to rect as a whole or
    // member by member, each member after the line type of its place.
    Calls FrameCalls(const RECTL &rect) const
    {
        pm::RecordingSurface surface;
        {
            pm::PresentationSpace ps(surface);
            PlotEngine->DrawFrame(graph_->DrawParams, rect, ps);
        }
        return surface.calls();
    }
    Calls CurveCalls(const TCurve *curves, const RECTL &rect, bool memberByMember) const
    {
        pm::RecordingSurface surface;
        {
            pm::PresentationSpace ps(surface);
            if (!memberByMember) {
                TDeviceCurveList device;
                PlotEngine->MapCurves(graph_->DrawParams, rect, device, curves);
                PlotEngine->DrawDeviceCurves(device.get(), ps);
            }
            int member = 0;
            for (const TCurve *c = memberByMember ? curves : nullptr; c; c = c->Next, ++member) {
                const TCurve alone {c->First, c->Color, nullptr};
                TDeviceCurveList device;
                PlotEngine->MapCurves(graph_->DrawParams, rect, device, &alone);
                GpiSetLineType(ps, KeptMemberLineType(static_cast<std::size_t>(member)));
                PlotEngine->DrawDeviceCurves(device.get(), ps);
            }
        }
        return surface.calls();
    }
    static void Append(Calls &to, const Calls &more)
    {
        to.insert(to.end(), more.begin(), more.end());
    }
    static Calls Styles(const Calls &calls, std::size_t from = 0)
    {
        Calls out;
        for (std::size_t i = from; i < calls.size(); ++i)
            if (Starts(calls[i], "SetColor") || Starts(calls[i], "SetLineType"))
                out.push_back(calls[i]);
        return out;
    }
};

// ---- Keeping ------------------------------------------------------------------------------------

TEST_F(KeptGraphTest, KeepingTakesTheReadDefinitionAndRefusesWhatCannotBeDrawnAndATenth)
{
    KeepTyped("T*X", "1", "3");
    ASSERT_EQ(KeptFunctions.Count(), 1u);
    const TFunctionDefinition &kept = KeptFunctions[0].Definition;
    EXPECT_EQ(kept.Mode, MODE_STANDARD);
    EXPECT_EQ(kept.FunctionText, "T*X");
    EXPECT_EQ(kept.HasFamilyParameter, 1);
    EXPECT_EQ(kept.TMin, 1);
    EXPECT_EQ(kept.TMax, 3);
    EXPECT_EQ(KeptFunctions[0].Color, CLR_WHITE);
    EXPECT_TRUE(KeptFunctions[0].Visible);
    EXPECT_TRUE(Boxes().empty());

    // A field that is not a number, a text that does not parse, one that stops: each one's
    // boxes, nothing kept.
    const ULONG error = MB_OK | MB_ERROR | MB_MOVEABLE;
    Type(Panel().XMaxEdit, "sechs");
    KeepTyped("X");
    Type(Panel().XMaxEdit, "6");
    KeepTyped("X+");
    KeepTyped("X+Y");
    EXPECT_EQ(KeptFunctions.Count(), 1u);
    EXPECT_EQ(Boxes(),
        (Calls {Box("Eingabefehler", "Falsches Zahlenformat im Feld 'X-Max'", error),
            Box("Fehler", "Fehler 108: Zahlenwert erwartet (Zeichen 3)", error),
            Box("Rechenfehler", "Fehler 101: Variable nicht gefunden: \"Y\"", error)}));

    // Nine are kept, the tenth is refused and the list stays as it was.
    boxes_.ClearBoxes();
    for (int i = 2; i <= 10; ++i)
        KeepTyped("X+" + std::to_string(i));
    EXPECT_EQ(KeptFunctions.Count(), 9u);
    EXPECT_EQ(KeptFunctions[8].Definition.FunctionText, "X+9");
    EXPECT_EQ(Boxes(),
        (Calls {Box("Funktion behalten",
            "Es können höchstens 9 Funktionen behalten werden. Bitte zuerst eine Funktion in der "
            "Funktionsliste entfernen.",
            MB_OK | MB_WARNING | MB_MOVEABLE)}));
}

TEST_F(KeptGraphTest, TakeFillsThePanelOfItsModeAndSwitchesToIt)
{
    Command(CM_MODEPARAM);
    Type(Panel().FunctionEdit, "SIN(2*T)");
    Type(static_cast<TParamPanel &>(Panel()).YFunctionEdit, "COS(3*T)");
    Command(CM_KEEPFUNCTION);
    Command(CM_MODEFUNCTION);
    KeepTyped("X*X", "-2", "2");
    Type(Panel().FunctionEdit, "X");
    ASSERT_EQ(KeptFunctions.Count(), 2u);

    OnDialog(DLG_KEPTLIST, [](HWND d) {
        WinSendDlgItemMsg(d, IDK_LIST, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
        Press(d, IDK_TAKE);
    });
    Command(CM_KEPTLIST);
    ASSERT_EQ(CurrentPanel->Mode, MODE_PARAMETRIC);
    auto &param = static_cast<TParamPanel &>(Panel());
    EXPECT_EQ(TextOf(param.FunctionEdit), "SIN(2*T)");
    EXPECT_EQ(TextOf(param.YFunctionEdit), "COS(3*T)");
    EXPECT_TRUE(main_->IsMenuItemChecked(CM_MODEPARAM));
    // The standard panel's fields were read when its mode was left.
    EXPECT_EQ(StandardPanel->FunctionText, "X");

    OnDialog(DLG_KEPTLIST, [](HWND d) {
        WinSendDlgItemMsg(d, IDK_LIST, LM_SELECTITEM, MPFROMSHORT(1), MPFROMSHORT(TRUE));
        Press(d, IDK_TAKE);
    });
    Command(CM_KEPTLIST);
    ASSERT_EQ(CurrentPanel->Mode, MODE_STANDARD);
    EXPECT_EQ(TextOf(Panel().FunctionEdit), "X*X");
    EXPECT_EQ(TextOf(Panel().TMinEdit), "-2.000000");
    EXPECT_EQ(KeptFunctions.Count(), 2u);
    EXPECT_TRUE(Boxes().empty());
}

// ---- The pictures -------------------------------------------------------------------------------

TEST_F(KeptGraphTest, WithoutAVisibleKeptFunctionThePaintIsTheEnginesFrameAndCurves)
{
    const RECTL rect = ClientRect();
    Calls engine = FrameCalls(rect);
    Append(engine, CurveCalls(graph_->Curves.get(), rect, false));
    const Calls none = PaintCalls();
    EXPECT_EQ(none, engine);

    // A hidden kept function changes nothing of the picture.
    KeepTyped("X*X");
    KeptFunctions.SetVisible(0, false);
    Draw("X");
    EXPECT_TRUE(graph_->KeptCurves.empty());
    EXPECT_EQ(PaintCalls(), none);
}

TEST_F(KeptGraphTest, F2DrawsTheVisibleKeptOnesFirstEachInItsColourThenTheCurrentOne)
{
    KeepTyped("X*X");
    KeepTyped("T*X", "-1", "1");
    KeepTyped("2-X");
    KeptFunctions.SetVisible(2, false);
    derivAnswers_ = {{DERIV_F1, true}};
    Type(Panel().FunctionEdit, "X");
    Command(CM_DRAW);
    ASSERT_EQ(graph_->KeptCurves.size(), 2u);
    const RECTL rect = ClientRect();

    Calls expected = FrameCalls(rect);
    const std::size_t frame = expected.size();
    Append(expected, CurveCalls(graph_->KeptCurves[0].Curves.get(), rect, true));
    Append(expected, CurveCalls(graph_->KeptCurves[1].Curves.get(), rect, true));
    expected.push_back("SetLineType 0");
    Append(expected, CurveCalls(graph_->Curves.get(), rect, false));
    const Calls painted = PaintCalls();
    EXPECT_EQ(painted, expected);
    // g1 white and solid; g2's members pink, solid, dotted, short-dashed; then f green and f'
    // red in the line type of the frame.
    EXPECT_EQ(Styles(painted, frame),
        (Calls {"SetLineType 7", "SetColor -2", "SetLineType 7", "SetColor 3", "SetLineType 1",
            "SetColor 3", "SetLineType 2", "SetColor 3", "SetLineType 0", "SetColor 4",
            "SetColor 2"}));
}

TEST_F(KeptGraphTest, ZoomAndTheSavedPictureShowTheKeptOnes)
{
    chosenFile_ = dir_ + "/ohne.png";
    ContextMenu({10, 10}, CM_PICTURESAVE);
    const std::string without = Bytes(chosenFile_);

    KeepTyped("X*X");
    Draw("X");
    Wheel(At(0, 0), 120);
    ASSERT_EQ(graph_->KeptCurves.size(), 1u);
    EXPECT_EQ(graph_->KeptCurves[0].Curves->First->X, -4.8);
    EXPECT_EQ(graph_->KeptCurves[0].Curves->Color, CLR_WHITE);
    Key(VK_HOME);
    EXPECT_EQ(graph_->KeptCurves[0].Curves->First->X, -6);

    chosenFile_ = dir_ + "/mit.png";
    ContextMenu({10, 10}, CM_PICTURESAVE);
    const std::string with = Bytes(chosenFile_);
    const RECTL r = ClientRect();
    const std::string painted = dir_ + "/painted.png";
    const std::vector<TPictureCurves> lists =
        PictureCurves(graph_->KeptCurves, graph_->Curves.get());
    ASSERT_TRUE(
        pm::RenderImageFile(painted, SIZEL {r.xRight, r.yTop}, [&](HPS hps, const RECTL &rect) {
            PaintPicture(*PlotEngine, graph_->DrawParams, lists, rect, hps);
        }));
    EXPECT_EQ(with, Bytes(painted));
    EXPECT_NE(with, without);
    // Without kept functions the picture is plotan-cli render's again.
    KeptFunctions.Clear();
    Draw("x");
    chosenFile_ = dir_ + "/wieder.png";
    ContextMenu({10, 10}, CM_PICTURESAVE);
    EXPECT_EQ(Bytes(chosenFile_), Rendered("cli.png"));
}

TEST_F(KeptGraphTest, TheValueBoxNamesEachKeptFunctionsValue)
{
    KeepTyped("0*X+2");
    KeepTyped("T+0*X", "-1", "1");
    Command(CM_MODEPARAM);
    Type(Panel().FunctionEdit, "T");
    Type(static_cast<TParamPanel &>(Panel()).YFunctionEdit, "T");
    Command(CM_KEEPFUNCTION);
    Command(CM_MODEFUNCTION);
    Draw("X");
    Mouse(WM_MOUSEMOVE, At(1, 1));
    double x = 0, y = 0;
    WorldAt(At(1, 1), x, y);
    const int dx = TraceDecimals(Scale().SX), dy = TraceDecimals(Scale().SY);
    const Calls box = BoxTexts(PaintCalls());
    ASSERT_EQ(box.size(), 5u) << ::testing::PrintToString(box);
    EXPECT_EQ(box[0], "x = " + pm::FormatFixed(x, dx) + "; y = " + pm::FormatFixed(y, dy));
    EXPECT_EQ(box[1].rfind("f(x) = ", 0), 0u) << box[1];
    EXPECT_EQ(box[2], "g1(x) = " + pm::FormatFixed(2, dy));
    EXPECT_EQ(box[3], "g2(x) = " + pm::FormatFixed(1, dy) + "; t = 1.00");
    EXPECT_EQ(box[4].rfind("g3: t = ", 0), 0u) << box[4];
}

TEST_F(KeptGraphTest, TheFullScreenDrawsTheKeptOnesFirstToo)
{
    Command(CM_OUTPUTFULLSCREEN);
    KeepTyped("X*X");
    Type(Panel().FunctionEdit, "X");
    derivAnswers_ = {{0, true}};
    boxes_.Answer({MBID_OK});
    Command(CM_DRAW);
    const Calls &calls = spy_->screen.calls();
    const auto green = std::find(calls.begin(), calls.end(), "SetColor 4");
    const auto white = std::find(calls.begin(), calls.end(), "SetColor -2");
    const auto solid = std::find(calls.begin(), calls.end(), "SetLineType 7");
    const auto reset = std::find(solid, calls.end(), "SetLineType 0");
    ASSERT_NE(green, calls.end());
    ASSERT_NE(white, calls.end());
    EXPECT_LT(solid, white);
    EXPECT_LT(white, reset);
    EXPECT_LT(reset, green);
    EXPECT_TRUE(Starts(white[1], "Move ")) << white[1];
}

// ---- The shaded integral ---------------------------------------------------------------------

TEST_F(KeptGraphTest, AnIntegralIsShadedInTheCurvesColourUntilTheNextDrawing)
{
    Draw("SIN(X)");
    const Calls plain = PaintCalls();
    chosenFile_ = dir_ + "/plain.png";
    ContextMenu({10, 10}, CM_PICTURESAVE);
    const std::string plainPicture = Bytes(chosenFile_);
    auto integrate = [this](const char *a, const char *b) {
        OnDialog(DLG_INTEGRAL, [a, b](HWND d) {
            WinSetDlgItemText(d, IDI_A, a);
            WinSetDlgItemText(d, IDI_B, b);
            Press(d, IDI_COMPUTE);
            Press(d, IDB_OK);
        });
        Command(CM_INTEGRAL);
    };
    integrate("0", "3.141592653589793");
    const Calls shaded = PaintCalls();
    const RECTL rect = ClientRect();
    const Calls frame = FrameCalls(rect);
    ASSERT_GT(shaded.size(), frame.size() + 3);
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), shaded.begin()));
    // Right after the frame: the curve's colour, the area from (0, 0) along the curve to (pi, 0),
    // then the surface put back at the area's last point; the curves follow as before.
    EXPECT_EQ(shaded[frame.size()], "SetColor 4");
    const std::string &area = shaded[frame.size() + 1];
    ASSERT_TRUE(Starts(area, "FillArea ")) << area;
    std::vector<LONG> numbers;
    std::istringstream in(area.substr(9));
    for (LONG v = 0; in >> v;)
        numbers.push_back(v);
    ASSERT_GE(numbers.size(), 8u);
    const TViewMapping m = ViewMapping(graph_->DrawParams, rect);
    const LONG x0 = std::lround(m.OriginX), y0 = std::lround(m.OriginY);
    const LONG xPi = std::lround(m.OriginX + 3.141592653589793 * m.Scale.SX);
    EXPECT_EQ(numbers[0], x0);
    EXPECT_EQ(numbers[1], y0);
    EXPECT_NEAR(numbers[numbers.size() - 2], xPi, 1);
    EXPECT_EQ(numbers.back(), y0);
    // sin is not negative on [0, pi]: the boundary stays on or above the axis, and reaches
    // y = 1 in the middle.
    LONG top = y0;
    for (std::size_t i = 1; i < numbers.size(); i += 2) {
        EXPECT_GE(numbers[i], y0) << i;
        top = std::max(top, numbers[i]);
    }
    EXPECT_EQ(top, std::lround(m.OriginY + m.Scale.SY));
    EXPECT_EQ(shaded[frame.size() + 2],
        "Move " + std::to_string(numbers[numbers.size() - 2]) + " " + std::to_string(y0));
    Calls rest(shaded.begin() + static_cast<std::ptrdiff_t>(frame.size()) + 3, shaded.end());
    EXPECT_EQ(rest, Calls(plain.begin() + static_cast<std::ptrdiff_t>(frame.size()), plain.end()));
    // Saved pictures have no shading.
    chosenFile_ = dir_ + "/integral.png";
    ContextMenu({10, 10}, CM_PICTURESAVE);
    EXPECT_EQ(Bytes(chosenFile_), plainPicture);
    // The zoom keeps it; the next F2 takes it away.
    Wheel(At(0, 0), 120);
    EXPECT_NE(graph_->Shading, nullptr);
    Draw("SIN(X)");
    EXPECT_EQ(PaintCalls(), plain);

    // A failed integral shades nothing; neither does one of a function the window does not show.
    integrate("0", "3.141592653589793");
    EXPECT_NE(graph_->Shading, nullptr);
    integrate("-1", "1,5");
    EXPECT_NE(graph_->Shading, nullptr) << "a bound that is no number computes nothing";
    Type(Panel().FunctionEdit, "1/X");
    integrate("-1", "2");
    EXPECT_EQ(graph_->Shading, nullptr);
    Type(Panel().FunctionEdit, "COS(X)");
    integrate("0", "1");
    EXPECT_EQ(graph_->Shading, nullptr);
    EXPECT_EQ(PaintCalls(), plain);
}

TEST_F(KeptGraphTest, AFamilyIsShadedMemberByMemberInTheirColours)
{
    Type(Panel().TMinEdit, "1");
    Type(Panel().TMaxEdit, "2");
    Draw("T*X");
    OnDialog(DLG_INTEGRAL, [](HWND d) {
        WinSetDlgItemText(d, IDI_A, "0");
        WinSetDlgItemText(d, IDI_B, "1");
        Press(d, IDI_COMPUTE);
        Press(d, IDB_OK);
    });
    Command(CM_INTEGRAL);
    const Calls calls = PaintCalls();
    Calls areas;
    for (std::size_t i = 1; i < calls.size(); ++i)
        if (Starts(calls[i], "FillArea"))
            areas.push_back(calls[i - 1]);
    EXPECT_EQ(areas, (Calls {"SetColor 4", "SetColor 3"}));
}

} // namespace
