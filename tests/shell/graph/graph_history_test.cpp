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

} // namespace
