// The marker of the keys on the graph window's curves: Left and Right sample by sample, Up and
// Down from curve to curve, N and P from zero to zero of the chosen curve, the box naming the
// curve and showing the sample.
#include "graph_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class MarkerTest : public GraphWindowTest {
protected:
    ~MarkerTest() override { KeptFunctions.Clear(); }

    // The samples of the window's curve i of the current function.
    std::vector<const TWorldPoint *> Samples(std::size_t i) const
    {
        const TCurve *c = graph_->Curves.get();
        for (; c && i > 0; --i)
            c = c->Next;
        std::vector<const TWorldPoint *> out;
        for (const TWorldPoint *p = c ? c->First : nullptr; p; p = p->Next)
            out.push_back(p);
        return out;
    }
    const TWorldPoint *Marked()
    {
        return Samples(graph_->Marker().Curve())[graph_->Marker().Sample()];
    }
    // The box's line for the marked sample: "x = X; name(x) = Y" and the tail.
    std::string Line(const std::string &name, const std::string &tail = "")
    {
        const TWorldPoint *p = Marked();
        return "x = " + pm::FormatFixed(p->X, TraceDecimals(Scale().SX)) + "; " + name +
            "(x) = " + pm::FormatFixed(p->Y, TraceDecimals(Scale().SY)) + tail;
    }
    // The texts the paint writes, the box's last.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> out;
        for (const std::string &call : PaintCalls())
            if (call.rfind("CharStringAt", 0) == 0)
                out.push_back(
                    call.substr(call.find('"') + 1, call.rfind('"') - call.find('"') - 1));
        return out;
    }
    // F2 of f with the t values from 1 to 2 (used when f has T) and the derivative groups checks.
    void DrawWith(const std::string &f, std::uint8_t checks)
    {
        Type(Panel().FunctionEdit, f);
        Type(Panel().TMinEdit, "1");
        Type(Panel().TMaxEdit, "2");
        derivAnswers_ = {{checks, true}};
        Command(CM_DRAW);
        ASSERT_NE(graph_->Curves, nullptr);
    }
};

TEST_F(MarkerTest, LeftAndRightMoveTheMarkerSampleBySampleAndThePointerTakesItBack)
{
    const std::vector<const TWorldPoint *> samples = Samples(0);
    const auto centre = std::min_element(
        samples.begin(), samples.end(), [](const TWorldPoint *a, const TWorldPoint *b) {
            return std::fabs(a->X) < std::fabs(b->X);
        });
    const std::size_t k = static_cast<std::size_t>(centre - samples.begin());

    EXPECT_FALSE(graph_->Marker().On());
    EXPECT_TRUE(LONGFROMMR(Key(VK_RIGHT))) << "the first key puts it at the view's centre";
    ASSERT_TRUE(graph_->Marker().On());
    EXPECT_EQ(graph_->Marker().Curve(), 0u);
    EXPECT_EQ(graph_->Marker().Sample(), k);
    EXPECT_EQ(Texts().back(), Line("f"));
    Key(VK_RIGHT);
    Key(VK_RIGHT);
    Key(VK_LEFT);
    EXPECT_EQ(graph_->Marker().Sample(), k + 1);
    EXPECT_EQ(Texts().back(), Line("f"));
    EXPECT_FALSE(LONGFROMMR(Key(VK_RIGHT, KC_SHIFT))) << "Shift+Right is not taken";

    // A zoom keeps it on its curve at its x.
    const double x = Marked()->X;
    Wheel(At(0, 0), 120);
    ASSERT_TRUE(graph_->Marker().On());
    EXPECT_NEAR(Marked()->X, x, Samples(0)[1]->X - Samples(0)[0]->X);

    Mouse(WM_MOUSEMOVE, At(1, 1));
    EXPECT_FALSE(graph_->Marker().On());
    EXPECT_NE(Texts().back(), Line("f")) << "the pointer's box again";
}

TEST_F(MarkerTest, UpAndDownChooseTheMemberOrDerivativeAndTheBoxNamesIt)
{
    DrawWith("T*X", 1); // members t = 1, 2, then f' of each
    Key(VK_LEFT);
    const struct {
        USHORT vk;
        std::size_t curve;
        std::string name, tail;
    } steps[] = {
        {VK_UP, 0, "f", "; t = 1.00"},
        {VK_DOWN, 1, "f", "; t = 2.00"},
        {VK_DOWN, 2, "f'", "; t = 1.00"},
        {VK_DOWN, 3, "f'", "; t = 2.00"},
        {VK_DOWN, 3, "f'", "; t = 2.00"},
        {VK_UP, 2, "f'", "; t = 1.00"},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.curve);
        EXPECT_TRUE(LONGFROMMR(Key(s.vk)));
        EXPECT_EQ(graph_->Marker().Curve(), s.curve);
        EXPECT_EQ(Texts().back(), Line(s.name, s.tail));
    }
}

TEST_F(MarkerTest, NAndPGoToTheNextAndPreviousZeroOfTheChosenCurve)
{
    DrawWith("X*X-2", 1); // zeros at -1.414.., 1.414..; f' = 2x at 0
    const double spacing = Samples(0)[1]->X - Samples(0)[0]->X;
    const double root = std::sqrt(2.0);
    Key(VK_RIGHT);
    const struct {
        USHORT ch;
        std::size_t curve;
        double zero;
        bool right;
    } steps[] = {
        {'n', 0, root, true},
        {'N', 0, root, true}, // no zero beyond: it stays
        {'p', 0, root, false},
        {'P', 0, -root, false},
        {'P', 0, -root, false},
        {0, 1, -root, false}, // Down: to f'
        {'n', 1, 0, true},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(std::to_string(s.ch) + " " + std::to_string(s.zero));
        if (s.ch)
            EXPECT_TRUE(LONGFROMMR(
                WinSendMsg(Client(), WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT(s.ch, 0))));
        else
            Key(VK_DOWN);
        EXPECT_EQ(graph_->Marker().Curve(), s.curve);
        const double x = Marked()->X;
        if (s.right) {
            EXPECT_GE(x, s.zero);
            EXPECT_LT(x - spacing, s.zero);
        } else {
            EXPECT_LE(x, s.zero);
            EXPECT_GT(x + spacing, s.zero);
        }
    }
}

TEST_F(MarkerTest, DownReachesTheKeptFunctionsByTheirNames)
{
    KeptFunctions.Clear();
    Type(Panel().FunctionEdit, "X*X");
    Command(CM_KEEPFUNCTION);
    DrawWith("X", 0);
    ASSERT_EQ(graph_->KeptCurves.size(), 1u);
    Key(VK_RIGHT);
    const std::size_t sample = graph_->Marker().Sample();
    EXPECT_TRUE(LONGFROMMR(Key(VK_DOWN)));
    EXPECT_EQ(graph_->Marker().Curve(), 1u);
    const TWorldPoint *p = graph_->KeptCurves[0].Curves->First;
    for (std::size_t k = 0; k < graph_->Marker().Sample(); ++k)
        p = p->Next;
    EXPECT_EQ(graph_->Marker().Sample(), sample) << "the same x";
    EXPECT_EQ(Texts().back(),
        "x = " + pm::FormatFixed(p->X, TraceDecimals(Scale().SX)) +
            "; g1(x) = " + pm::FormatFixed(p->Y, TraceDecimals(Scale().SY)));
}

} // namespace
