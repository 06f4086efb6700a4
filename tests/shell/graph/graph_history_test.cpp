// The graph window's history of views: Backspace and Alt+Left step back, Alt+Right forward, the
// fields following the view; Home brings back the ranges typed for the last drawing, also after
// a drawing of a view the window wrote into the fields.
#include "graph_fixture.h"

#include <functional>
#include <optional>

namespace {

constexpr TViewRanges kTyped {-6, 6, -4.5, 4.5};

TEST_F(GraphWindowTest, BackAndForwardStepThroughTheViewsAndHomeKeepsTheTypedRanges)
{
    Wheel(At(0, 0), 120);
    const TViewRanges zoomed = Shown();
    Mouse(WM_BUTTON1DOWN, At(0, 0));
    Mouse(WM_MOUSEMOVE, {At(0, 0).x + 40, At(0, 0).y});
    Mouse(WM_BUTTON1UP, {At(0, 0).x + 40, At(0, 0).y});
    const TViewRanges moved = Shown();
    ASSERT_EQ(zoomed, (TViewRanges {-4.8, 4.8, -3.6, 3.6}));
    ASSERT_NE(moved, zoomed);

    std::optional<TViewRanges> later;
    const struct {
        const char *name;
        std::function<void()> step;
        std::function<TViewRanges()> view;
    } steps[] = {
        {"Backspace", [&] { EXPECT_TRUE(LONGFROMMR(Key(VK_BACKSPACE))); }, [&] { return zoomed; }},
        {"Alt+Left", [&] { EXPECT_TRUE(LONGFROMMR(Key(VK_LEFT, KC_ALT))); }, [] { return kTyped; }},
        {"nothing before the first", [&] { Key(VK_LEFT, KC_ALT); }, [] { return kTyped; }},
        {"Alt+Right", [&] { EXPECT_TRUE(LONGFROMMR(Key(VK_RIGHT, KC_ALT))); },
            [&] { return zoomed; }},
        {"Alt+Right again", [&] { Key(VK_RIGHT, KC_ALT); }, [&] { return moved; }},
        {"nothing after the last", [&] { Key(VK_RIGHT, KC_ALT); }, [&] { return moved; }},
        {"a new view drops the later ones",
            [&] {
                Key(VK_BACKSPACE);
                Wheel(At(1, 1), -120);
                later = Shown();
                Key(VK_RIGHT, KC_ALT);
            },
            [&] { return *later; }},
        {"F2 of the view in the fields",
            [&] {
                derivAnswers_ = {{0, true}};
                Command(CM_DRAW);
            },
            [&] { return *later; }},
        {"Home: the typed ranges", [&] { Key(VK_HOME); }, [] { return kTyped; }},
        {"Home is a view of the history", [&] { Key(VK_BACKSPACE); }, [&] { return *later; }},
        {"and so was the zoom before F2", [&] { Key(VK_BACKSPACE); }, [&] { return zoomed; }},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.name);
        s.step();
        EXPECT_EQ(Shown(), s.view());
        EXPECT_EQ(Fields(), FieldsOf(s.view()));
    }
    EXPECT_FALSE(LONGFROMMR(Key(VK_LEFT, KC_CTRL | KC_ALT))) << "Ctrl+Alt+Left is not taken";

    // A drawing of other ranges starts the history anew; its fields are the new typed ranges.
    Type(Panel().XMaxEdit, "2");
    derivAnswers_ = {{0, true}};
    Command(CM_DRAW);
    const TViewRanges typed {zoomed.XMin, 2, zoomed.YMin, zoomed.YMax};
    EXPECT_EQ(Shown(), typed);
    Key(VK_BACKSPACE);
    EXPECT_EQ(Shown(), typed);
    Wheel(At(0, 0), 120);
    Key(VK_HOME);
    EXPECT_EQ(Shown(), typed);
}

TEST_F(GraphWindowTest, DraggingWithTheRightButtonZoomsToTheBoxAndAClickLeavesItToTheMenu)
{
    auto button2 = [this](ULONG msg, POINTL at) {
        return LONGFROMMR(WinSendMsg(Client(), msg, Pos(at), MPFROM2SHORT(0, 0)));
    };
    const POINTL a = At(-2, -1), b = At(3, 2);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    WorldAt(a, x0, y0);
    WorldAt(b, x1, y1);

    // While the button is held the box is drawn, dotted, over the picture and the trace.
    EXPECT_TRUE(button2(WM_BUTTON2DOWN, b));
    Mouse(WM_MOUSEMOVE, a);
    const std::vector<std::string> calls = PaintCalls();
    ASSERT_GE(calls.size(), 8u);
    const std::vector<std::string> box(calls.end() - 8, calls.end());
    EXPECT_EQ(box,
        (std::vector<std::string> {"SetLineType " + std::to_string(LINETYPE_DOT),
            "SetColor " + std::to_string(CLR_PALEGRAY), // the crosshair's on the dark default
            "Move " + std::to_string(b.x) + " " + std::to_string(b.y),
            "Line " + std::to_string(a.x) + " " + std::to_string(b.y),
            "Line " + std::to_string(a.x) + " " + std::to_string(a.y),
            "Line " + std::to_string(b.x) + " " + std::to_string(a.y),
            "Line " + std::to_string(b.x) + " " + std::to_string(b.y),
            "SetLineType " + std::to_string(LINETYPE_DEFAULT)}));
    EXPECT_TRUE(button2(WM_BUTTON2UP, a)) << "taken: no menu";
    const TViewRanges boxed {x0, x1, y0, y1};
    EXPECT_EQ(Shown(), boxed);
    EXPECT_EQ(Fields(), FieldsOf(boxed));
    EXPECT_NE(PaintCalls().back(), box.back()) << "the box goes with the button";

    // A press released within two device units is a click: nothing changes, the menu follows.
    EXPECT_TRUE(button2(WM_BUTTON2DOWN, {100, 100}));
    EXPECT_FALSE(button2(WM_BUTTON2UP, {102, 98}));
    EXPECT_EQ(Shown(), boxed);

    // A flat box zooms only across.
    const POINTL c = At(0, 0), d {At(1, 0).x, At(0, 0).y + 1};
    WorldAt(c, x0, y0);
    WorldAt(d, x1, y1);
    button2(WM_BUTTON2DOWN, c);
    button2(WM_BUTTON2UP, d);
    EXPECT_EQ(Shown(), (TViewRanges {x0, x1, boxed.YMin, boxed.YMax}));

    // Each box is a view of the history.
    Key(VK_BACKSPACE);
    EXPECT_EQ(Shown(), boxed);
    Key(VK_BACKSPACE);
    EXPECT_EQ(Shown(), kTyped);
}

} // namespace
