// The graph window far from the world origin and deep into a zoom: the point under the pointer,
// the value box, the fields' texts, F2 with those texts untouched, and the steps that cannot be
// taken.
#include "graph_fixture.h"
#include "platform/numtext.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char *kTooNarrow = "Zoom nicht möglich: Bereich zu klein";

POINTL DevicePoint(double x, double y)
{
    return {static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
}

// The example of a curve far from the origin, 10^-4 wide and high.
const std::vector<std::string> kExample = {"1.24565", "1.24575", "1.18045", "1.18055"};

TEST_F(GraphWindowTest, TheValueBoxShowsThePointUnderThePointerFarFromTheOrigin)
{
    DrawTyped("SIN(X)*X", kExample);
    const RECTL r = ClientRect();
    ASSERT_EQ(r.xRight % 2, 0);
    ASSERT_EQ(r.yTop % 2, 0);
    // In the middle, seven decimals tell neighbouring device units apart.
    Mouse(WM_MOUSEMOVE, {r.xRight / 2, r.yTop / 2});
    EXPECT_EQ(BoxTexts(PaintCalls()),
        (std::vector<std::string> {"x = 1.2457000; y = 1.1805000", "f(x) = 1.1804502"}));
}

struct NotchCase {
    const char *name;
    const char *function;
    std::vector<std::string> ranges; // the typed texts of Min x, Max x, Min y, Max y
    double x, y;                     // where the pointer is put
    const char *status;              // the status line after the hundred notches
};

TEST_F(GraphWindowTest, ThePointUnderThePointerStaysThereThroughAHundredNotches)
{
    const NotchCase cases[] = {
        {"the example's curve from the drawing's ranges", "SIN(X)*X", {"-6", "6", "-4.5", "4.5"},
            1.248, 1.18, ""},
        {"around 1000", "X", {"994", "1006", "-4.5", "4.5"}, 1000.3, 0.7, ""},
        // Before the hundredth notch x would be narrower than doubles resolve at 10^6.
        {"around 10^6", "X", {"999994", "1000006", "-4.5", "4.5"}, 1e6 + 0.3, 0.7, kTooNarrow},
        {"around -10^6", "X", {"-1000006", "-999994", "-4.5", "4.5"}, -1e6 - 0.3, -0.7, kTooNarrow},
    };
    for (const NotchCase &c : cases) {
        SCOPED_TRACE(c.name);
        DrawTyped(c.function, c.ranges);
        ASSERT_EQ(Shown().XMin, pm::ReadDouble(c.ranges[0].c_str()));
        double px = 0, py = 0;
        Drawn(c.x, c.y, px, py);
        const POINTL at = DevicePoint(px, py);
        double x0 = 0, y0 = 0;
        WorldAt(at, x0, y0);
        const double width = Shown().XMax - Shown().XMin;
        int taken = 0;
        for (int notch = 1; notch <= 100; ++notch) {
            const TViewRanges before = Shown();
            Wheel(at, 120);
            taken += Shown() != before;
            Drawn(x0, y0, px, py);
            ASSERT_LE(std::fabs(px - at.x), 1.0) << "notch " << notch;
            ASSERT_LE(std::fabs(py - at.y), 1.0) << "notch " << notch;
        }
        EXPECT_EQ(Status(), c.status);
        if (*c.status == '\0') {
            EXPECT_EQ(taken, 100);
            // The limits are doubles near 1000 a hundred notches deep: a width of 2.45e-9 in
            // steps of 1.1e-13.
            EXPECT_NEAR((Shown().XMax - Shown().XMin) / (width / std::pow(1.25, 100)), 1, 1e-4);
        } else {
            // As deep as doubles allow: a notch more and the desktop's samples across x would
            // lie closer than VIEW_ULPS_PER_UNIT steps of the doubles at 10^6.
            const double ulp = std::nextafter(1e6 + 6, 2e6) - (1e6 + 6);
            EXPECT_GT(taken, 60);
            EXPECT_LT((Shown().XMax - Shown().XMin) / 1.25, VIEW_ULPS_PER_UNIT * 1919 * ulp);
        }
        // The value box shows where the pointer is, within a device unit and the rounding of
        // its decimals.
        Mouse(WM_MOUSEMOVE, at);
        const std::vector<std::string> box = BoxTexts(PaintCalls());
        ASSERT_FALSE(box.empty());
        double bx = 0;
        int decimals = 0;
        // The box keeps the point whatever the locale, so it is read in the "C" locale.
        const char *rest = nullptr;
        ASSERT_EQ(box[0].rfind("x = ", 0), 0u) << box[0];
        bx = pm::ReadDouble(box[0].c_str() + 4, &rest);
        ASSERT_EQ(std::string(rest).rfind("; y = ", 0), 0u) << box[0];
        pm::ReadDouble(rest + 6, &rest);
        ASSERT_EQ(*rest, '\0') << box[0];
        const std::size_t point = box[0].find('.'), end = box[0].find(';');
        decimals = static_cast<int>(end - point - 1);
        const TScale scale = ViewMapping(graph_->DrawParams, ClientRect()).Scale;
        EXPECT_LE(std::fabs(bx - x0), 1 / scale.SX + 0.5 * std::pow(10.0, -decimals)) << box[0];
        Mouse(WM_MOUSELEAVE, at);
    }
}

struct FieldFormCase {
    const char *name;
    std::vector<std::string> ranges;
    double x;                     // the pointer's abscissa; the zoom is one notch out, x only
    int minDecimals, maxDecimals; // the decimals the fields of Min x and Max x show
};

TEST_F(GraphWindowTest, FieldsShowTheViewInTheMostExactFixedPointFormTheyHold)
{
    const FieldFormCase cases[] = {
        {"about 992 and 1007", {"994", "1006", "-4.5", "4.5"}, 1000.3, 6, 5},
        {"about 999992 and 1000007", {"999994", "1000006", "-4.5", "4.5"}, 1e6 + 0.3, 3, 2},
        {"about -1000007 and -999992", {"-1000006", "-999994", "-4.5", "4.5"}, -1e6 - 0.3, 1, 2},
        {"nine digits leave no decimal", {"123456780", "123456790", "-4.5", "4.5"}, 123456785.3, 0,
            0},
    };
    for (const FieldFormCase &c : cases) {
        SCOPED_TRACE(c.name);
        DrawTyped("X", c.ranges);
        double px = 0, py = 0;
        Drawn(c.x, 0, px, py);
        Wheel(DevicePoint(px, py), -120, KC_CTRL);
        const TViewRanges v = Shown();
        ASSERT_NE(v.XMin, pm::ReadDouble(c.ranges[0].c_str()));
        const std::vector<std::string> fields = Fields();
        const double exact[2] = {v.XMin, v.XMax};
        const int decimals[2] = {c.minDecimals, c.maxDecimals};
        for (int i = 0; i < 2; ++i) {
            const std::string &text = fields[static_cast<std::size_t>(i)];
            const std::size_t point = text.find('.');
            const int shown =
                point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
            EXPECT_EQ(shown, decimals[i]) << text;
            EXPECT_LE(text.size(), 10u) << text;
            // One decimal more would not fit (or six are shown).
            EXPECT_TRUE(shown == 6 || text.size() + (shown == 0 ? 2 : 1) > 10) << text;
            double read = 0;
            ASSERT_TRUE(ParseFieldNumber(text, read)) << text;
            EXPECT_LE(std::fabs(read - exact[i]), 0.5 * std::pow(10.0, -shown)) << text;
        }
        EXPECT_EQ(fields[2], "-4.5");
        // The panel reads them back as the view itself.
        EXPECT_TRUE(Panel().ReadFields());
        EXPECT_EQ(Stored(), v);
        EXPECT_TRUE(Boxes().empty());
    }
}

TEST_F(GraphWindowTest, F2WithTheFieldsUntouchedDrawsTheZoomedViewItself)
{
    DrawTyped("SIN(X)*X", kExample);
    const RECTL r = ClientRect();
    for (int i = 0; i < 30; ++i)
        Wheel({r.xRight / 2 + 7, r.yTop / 2 - 5}, 120);
    const TViewRanges v = Shown();
    // The six decimals of the fields do not hold the view.
    double shownMin = 0;
    ASSERT_TRUE(ParseFieldNumber(Fields()[0], shownMin));
    ASSERT_NE(shownMin, v.XMin);
    const std::vector<std::string> picture = PaintCalls();

    derivAnswers_ = {{0, true}};
    Command(CM_DRAW);
    EXPECT_EQ(Shown(), v);
    EXPECT_EQ(Stored(), v);
    EXPECT_EQ(PaintCalls(), picture);
    EXPECT_TRUE(Boxes().empty());

    // Also after the panel's controls were made anew by a mode switch and back.
    Command(CM_MODEPARAM);
    Command(CM_MODEFUNCTION);
    derivAnswers_ = {{0, true}};
    Command(CM_DRAW);
    EXPECT_EQ(Shown(), v);

    // A field typed into is read as typed; the others keep the view's values.
    Type(Panel().XMinEdit, "1.2456");
    derivAnswers_ = {{0, true}};
    Command(CM_DRAW);
    EXPECT_EQ(Shown(), (TViewRanges {1.2456, v.XMax, v.YMin, v.YMax}));
    EXPECT_TRUE(Boxes().empty());
}

struct RefusalCase {
    const char *name;
    std::vector<std::string> ranges;
    bool drag;          // a drag to the left by 100 device units, else a notch of the wheel
    int turn;           // the wheel's turn
    const char *status; // the note once the step cannot be taken
};

TEST_F(GraphWindowTest, AStepThatCannotBeTakenSaysWhyAndChangesNothing)
{
    const RefusalCase cases[] = {
        {"in below what doubles resolve", {"999999", "1000001", "-4.5", "4.5"}, false, 120,
            kTooNarrow},
        {"out beyond what the fields hold", {"-500000000", "500000000", "-4.5", "4.5"}, false, -120,
            "Zoom nicht möglich: Werte zu groß für die Eingabefelder"},
        {"moved beyond what the fields hold", {"9000000000", "9900000000", "-4.5", "4.5"}, true, 0,
            "Verschieben nicht möglich: Werte zu groß für die Eingabefelder"},
    };
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        DrawTyped("X", c.ranges);
        const RECTL r = ClientRect();
        const POINTL middle {r.xRight / 2, r.yTop / 2};
        auto step = [&] {
            if (c.drag) {
                Mouse(WM_BUTTON1DOWN, middle);
                Mouse(WM_MOUSEMOVE, {middle.x - 100, middle.y});
                Mouse(WM_BUTTON1UP, {middle.x - 100, middle.y});
            } else {
                Wheel(middle, c.turn);
            }
        };
        const std::string before = Status();
        for (int i = 0; i < 100 && Status() == before; ++i)
            step();
        ASSERT_EQ(Status(), c.status);
        const TViewRanges view = Shown();
        const std::vector<std::string> fields = Fields();
        step();
        EXPECT_EQ(Status(), c.status);
        EXPECT_EQ(Shown(), view);
        EXPECT_EQ(Stored(), view);
        EXPECT_EQ(Fields(), fields);
        EXPECT_TRUE(Boxes().empty());
        // A step the other way is taken and takes the note back.
        if (c.drag) {
            Mouse(WM_BUTTON1DOWN, middle);
            Mouse(WM_MOUSEMOVE, {middle.x + 100, middle.y});
            Mouse(WM_BUTTON1UP, {middle.x + 100, middle.y});
        } else {
            Wheel(middle, -c.turn);
        }
        EXPECT_NE(Shown(), view);
        EXPECT_EQ(Status(), before);
    }
}

} // namespace
