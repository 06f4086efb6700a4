// The picture of a drawing: the frame, the kept functions' lists member by member in their line
// types, then the current function's list as it was always drawn.
#include "plot_fixture.h"

#include "platform/recording_surface.h"
#include "plot/picture.h"

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class Picture : public PlotTest {
protected:
    const RECTL rect_ {0, 0, 120, 90};
    const TDrawParams params_ = MakeDrawParams(PlotSettings, -6, 6, -4.5, 4.5);

    Calls Paint(const std::vector<TPictureCurves> &lists)
    {
        pm::RecordingSurface surface;
        {
            pm::PresentationSpace ps(surface);
            PaintPicture(engine_, params_, lists, rect_, ps);
        }
        return surface.calls();
    }
    // The calls the engine makes for the frame, for one list mapped as a whole, or for each member
    // mapped alone after its line type.
    Calls Frame()
    {
        pm::RecordingSurface surface;
        {
            pm::PresentationSpace ps(surface);
            engine_.DrawFrame(params_, rect_, ps);
        }
        return surface.calls();
    }
    Calls Curves(const TCurve *curves, bool memberByMember)
    {
        pm::RecordingSurface surface;
        {
            pm::PresentationSpace ps(surface);
            int member = 0;
            for (const TCurve *c = curves; c; c = memberByMember ? c->Next : nullptr, ++member) {
                const TCurve alone {c->First, c->Color, nullptr};
                TDeviceCurveList device;
                engine_.MapCurves(params_, rect_, device, memberByMember ? &alone : curves);
                if (memberByMember)
                    GpiSetLineType(ps, KeptMemberLineType(member));
                engine_.DrawDeviceCurves(device.get(), ps);
            }
        }
        return surface.calls();
    }
    static void Append(Calls &to, const Calls &more)
    {
        to.insert(to.end(), more.begin(), more.end());
    }
};

TEST_F(Picture, TheCurrentFunctionAloneIsTheFrameAndItsCurvesAsBefore)
{
    standard_.FunctionText = "X*X-2";
    DerivFlags = DERIV_F1;
    const TCurve *current = Compute(MODE_STANDARD, 121);
    const Calls painted = Paint(PictureCurves({}, current));
    Calls expected = Frame();
    Append(expected, Curves(current, false));
    EXPECT_EQ(painted, expected);
    EXPECT_EQ(PictureCurves({}, current).size(), 1u);
}

TEST_F(Picture, KeptFunctionsComeFirstEachInItsColourAndTheirMembersInTheLineTypes)
{
    TKeptFunctionList kept;
    TFunctionDefinition line(MODE_STANDARD), family(MODE_STANDARD);
    line.FunctionText = "X+2";
    family.FunctionText = "T*X";
    family.HasFamilyParameter = 1;
    family.TMin = 1;
    family.TMax = 3;
    ASSERT_TRUE(kept.Add(line));
    ASSERT_TRUE(kept.Add(family));
    ASSERT_TRUE(kept.Add(line));
    ASSERT_TRUE(kept.SetVisible(2, false));
    standard_.FunctionText = "X*X";
    std::vector<TKeptCurves> keptCurves = ComputeKeptCurves(engine_, kept, standard_, 121);
    ASSERT_EQ(keptCurves.size(), 2u);
    const TCurve *current = Compute(MODE_STANDARD, 121);

    const Calls painted = Paint(PictureCurves(keptCurves, current));
    Calls expected = Frame();
    Append(expected, Curves(keptCurves[0].Curves.get(), true));
    Append(expected, Curves(keptCurves[1].Curves.get(), true));
    expected.push_back("SetLineType 0");
    Append(expected, Curves(current, false));
    EXPECT_EQ(painted, expected);

    // The colours and line types in the order they are set: g1 solid in white, the three
    // members of g2 in pink, solid, dotted and short-dashed, then f in green.
    Calls styles;
    for (const std::string &call : painted)
        if (call.rfind("SetLineType", 0) == 0 || call.rfind("SetColor", 0) == 0)
            styles.push_back(call);
    const Calls frame = [&] {
        Calls out;
        for (const std::string &call : Frame())
            if (call.rfind("SetLineType", 0) == 0 || call.rfind("SetColor", 0) == 0)
                out.push_back(call);
        return out;
    }();
    Calls tail(styles.begin() + static_cast<std::ptrdiff_t>(frame.size()), styles.end());
    EXPECT_EQ(tail,
        (Calls {"SetLineType 7", "SetColor -2", "SetLineType 7", "SetColor 3", "SetLineType 1",
            "SetColor 3", "SetLineType 2", "SetColor 3", "SetLineType 0", "SetColor 4"}));
}

TEST_F(Picture, AFailedKeptRunAndAnEmptyMemberDrawNothing)
{
    std::vector<TKeptCurves> kept;
    kept.push_back({0, nullptr, 101});
    standard_.FunctionText = "X";
    const TCurve *current = Compute(MODE_STANDARD, 121);
    EXPECT_EQ(PictureCurves(kept, current).size(), 1u);

    // A member wholly beyond the y range maps to no polyline: no line type for it.
    TCurveList far = BuildList({{0, 100, 0, 0}, {1, 100, 0, 0}});
    const std::vector<TPictureCurves> lists {{far.get(), true}, {current, false}};
    Calls expected = Frame();
    Append(expected, Curves(current, false));
    EXPECT_EQ(Paint(lists), expected);
}

TEST(KeptMemberLineType, SevenVisibleTypesInTurn)
{
    const LONG want[] = {LINETYPE_SOLID, LINETYPE_DOT, LINETYPE_SHORTDASH, LINETYPE_DASHDOT,
        LINETYPE_DOUBLEDOT, LINETYPE_LONGDASH, LINETYPE_DASHDOUBLEDOT, LINETYPE_SOLID};
    for (std::size_t i = 0; i < std::size(want); ++i)
        EXPECT_EQ(KeptMemberLineType(i), want[i]) << i;
}

} // namespace
