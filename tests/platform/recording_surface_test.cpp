/*
 * Checks the drawing calls against a surface that writes down, as lines of text, the calls that
 * reach it. A test opens a presentation space on such a surface, draws through the space's handle
 * and compares surface.calls() with the lines it expects. Querying colour, line type or position
 * leaves no line, while querying font metrics does. The surface is declared before its space so
 * that it outlives it, and several tests close the space in an inner block first, so that anything
 * closing adds would show too. The last tests draw a picture once into a kept image and replay it
 * on other surfaces.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/keptimage.h"
#include "platform/pm.h"
#include "platform/recording_surface.h"
#include "platform/surface.h"

namespace {

using Calls = std::vector<std::string>;

TEST(RecordingSurface, KeepsEveryCallInOrderWithItsArguments)
{
    pm::RecordingSurface surface;
    {
        pm::PresentationSpace ps(surface);
        const RECTL rect {0, 0, 100, 100};
        // The last y is the largest 32-bit signed value and x is negative, so a line that
        // narrowed, wrapped or dropped the sign on its way into the record would show.
        const POINTL a {10, 20}, b {30, 40}, c {-5, 2147483647}, at {5, 6};
        FONTMETRICS fm;
        GpiQueryFontMetrics(ps, sizeof fm, &fm);
        WinFillRect(ps, &rect, CLR_WHITE);
        GpiSetColor(ps, CLR_GREEN);
        GpiMove(ps, &a);
        GpiLine(ps, &b);
        GpiLine(ps, &c);
        GpiSetLineType(ps, LINETYPE_DOT);
        GpiCharStringAt(ps, &at, 4, "1.00");
        // The length counts CP850 bytes: four go in, and the recorded name takes five in UTF-8.
        // The hex escape ends before the n, which is no hex digit.
        GpiCharStringAt(ps, &at, 4, "Gr\x81n"); // CP850 ü, recorded as UTF-8
        // The quote inside the text is recorded with a backslash before it, so that it can't be
        // taken for the end of the recorded string.
        GpiCharStringAt(ps, &at, 3, "a\"b");
    }
    EXPECT_EQ(surface.calls(),
        (Calls {
            "QueryFontMetrics",
            "FillRect 0 0 100 100 -2",
            "SetColor 4",
            "Move 10 20",
            "Line 30 40",
            "Line -5 2147483647",
            "SetLineType 1",
            "CharStringAt 5 6 \"1.00\"",
            "CharStringAt 5 6 \"Grün\"",
            "CharStringAt 5 6 \"a\\\"b\"",
        }));
}

TEST(RecordingSurface, RejectsUnknownColoursAndLineTypesButRecordsTheCall)
{
    pm::RecordingSurface surface;
    pm::PresentationSpace ps(surface);
    const RECTL rect {0, 0, 1, 1};
    EXPECT_EQ(GpiSetColor(ps, CLR_PALEGRAY), TRUE);
    EXPECT_EQ(GpiSetColor(ps, 16), FALSE);
    // The refused 16 must not replace the colour set before it, so the query still gives the last
    // accepted one. The line type below follows the same rule.
    EXPECT_EQ(GpiQueryColor(ps), CLR_PALEGRAY);
    EXPECT_EQ(GpiSetColor(ps, -4), FALSE);
    EXPECT_EQ(GpiSetLineType(ps, LINETYPE_ALTERNATE), TRUE);
    EXPECT_EQ(GpiSetLineType(ps, 10), FALSE);
    EXPECT_EQ(GpiQueryLineType(ps), LINETYPE_ALTERNATE);
    // The refused fill still appears in the record with its colour 99; the return value alone
    // tells that it failed.
    EXPECT_EQ(WinFillRect(ps, &rect, 99), FALSE);
    EXPECT_EQ(surface.calls(),
        (Calls {"SetColor 15", "SetColor 16", "SetColor -4", "SetLineType 9", "SetLineType 10",
            "FillRect 0 0 1 1 99"}));
}

TEST(PresentationSpace, StartsAtDefaultsAndTracksTheCurrentPosition)
{
    pm::RecordingSurface surface;
    pm::PresentationSpace ps(surface);
    // Starts away from the origin, so that the zeros checked below must have been written by the
    // query.
    POINTL pos {-1, -1};
    ASSERT_TRUE(GpiQueryCurrentPosition(ps, &pos));
    EXPECT_EQ(pos.x, 0);
    EXPECT_EQ(pos.y, 0);
    EXPECT_EQ(GpiQueryColor(ps), CLR_DEFAULT);
    EXPECT_EQ(GpiQueryLineType(ps), LINETYPE_DEFAULT);

    const POINTL a {3, 4}, b {-7, 9}, text {100, 50};
    GpiMove(ps, &a);
    GpiQueryCurrentPosition(ps, &pos);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::pair {pos.x, pos.y}), (std::pair {3, 4}));
    GpiLine(ps, &b);
    GpiQueryCurrentPosition(ps, &pos);
    EXPECT_EQ((std::pair {pos.x, pos.y}), (std::pair {-7, 9}));
    // Text moves the position to its end: 5 characters of the recording font's 7 units.
    GpiCharStringAt(ps, &text, 5, "-6.00");
    GpiQueryCurrentPosition(ps, &pos);
    // 100 + 5 * 7 = 135. The start is the point passed with the text, not the position (-7, 9)
    // left by the line, and y stays at 50.
    EXPECT_EQ((std::pair {pos.x, pos.y}), (std::pair {135, 50}));
}

// GpiPolyLine is GpiLine to each point in order; the last one becomes current.
TEST(PresentationSpace, PolyLineDrawsALineToEachPoint)
{
    pm::RecordingSurface surface;
    pm::PresentationSpace ps(surface);
    const POINTL start {1, 2}, points[] = {{3, 4}, {-5, 6}, {7, -8}};
    GpiMove(ps, &start);
    EXPECT_EQ(GpiPolyLine(ps, 3, points), GPI_OK);
    // No points is a success even without an array, while a negative count, or a null array with
    // points to read, is an error. None of these calls adds a line or moves the position, as the
    // checks at the end show.
    EXPECT_EQ(GpiPolyLine(ps, 0, nullptr), GPI_OK);
    EXPECT_EQ(GpiPolyLine(ps, -1, points), GPI_ERROR);
    EXPECT_EQ(GpiPolyLine(ps, 2, nullptr), GPI_ERROR);
    EXPECT_EQ(GpiPolyLine(HPS {12345}, 3, points), GPI_ERROR);
    POINTL pos {0, 0};
    GpiQueryCurrentPosition(ps, &pos);
    EXPECT_EQ((std::pair {pos.x, pos.y}), (std::pair {7, -8}));
    EXPECT_EQ(surface.calls(), (Calls {"Move 1 2", "Line 3 4", "Line -5 6", "Line 7 -8"}));
}

// Between GpiBeginArea and GpiEndArea lines trace figures instead of drawing; the end fills the
// figures of three points or more at once, draws their closed boundary with BA_BOUNDARY, and puts
// the surface at the current position again.
TEST(PresentationSpace, AnAreaTracesFiguresAndFillsThemAtItsEnd)
{
    // One row of the table: draw gets the handle of a fresh space, and calls is what its surface
    // must hold after the space has been closed.
    struct AreaCase {
        const char *name;
        std::function<void(HPS)> draw;
        Calls calls;
    };
    auto move = [](HPS ps, LONG x, LONG y) {
        const POINTL p {x, y};
        GpiMove(ps, &p);
    };
    auto line = [](HPS ps, LONG x, LONG y) {
        const POINTL p {x, y};
        GpiLine(ps, &p);
    };
    const AreaCase cases[] = {
        {"a figure begins at the current position",
            [&](HPS ps) {
                // This move comes before the area, so it reaches the surface at once; its point
                // also becomes the first of the figure's four, 10 0, 20 0, 20 10 and 10 10.
                move(ps, 10, 0);
                EXPECT_EQ(GpiBeginArea(ps, BA_NOBOUNDARY | BA_ALTERNATE), GPI_OK);
                line(ps, 20, 0);
                const POINTL more[] = {{20, 10}, {10, 10}};
                EXPECT_EQ(GpiPolyLine(ps, 2, more), GPI_OK);
                // Inside an area the current position follows the traced points, although the
                // surface has not been told of them yet.
                POINTL pos {};
                GpiQueryCurrentPosition(ps, &pos);
                EXPECT_EQ((std::pair {pos.x, pos.y}), (std::pair {10, 10}));
                EXPECT_EQ(GpiEndArea(ps), GPI_OK);
                // After the end, lines draw again. This one starts at 10 10, which is why the area
                // has to put the surface there first.
                line(ps, 0, 0);
            },
            {"Move 10 0", "FillArea 10 0 20 0 20 10 10 10", "Move 10 10", "Line 0 0"}},
        {"each move begins a figure; figures of fewer than three points are not filled",
            [&](HPS ps) {
                // Traces four figures: 0 0 with two lines, 10 10 with one, 30 30 with two, and 7 7
                // with none. The first and third have three points and share one FillArea, parted
                // by a bar; the last leaves just the position 7 7.
                GpiBeginArea(ps, BA_NOBOUNDARY);
                move(ps, 0, 0);
                line(ps, 5, 0);
                line(ps, 5, 5);
                move(ps, 10, 10);
                line(ps, 20, 10);
                move(ps, 30, 30);
                line(ps, 40, 30);
                line(ps, -40, 40);
                move(ps, 7, 7);
                GpiEndArea(ps);
            },
            {"FillArea 0 0 5 0 5 5 | 30 30 40 30 -40 40", "Move 7 7"}},
        {"with BA_BOUNDARY the closed boundary follows the fill",
            [&](HPS ps) {
                GpiSetLineType(ps, LINETYPE_DOT);
                GpiBeginArea(ps, BA_BOUNDARY);
                move(ps, 0, 0);
                line(ps, 5, 0);
                line(ps, 5, 5);
                // A figure of two points is too small to fill but still gets its boundary, out to
                // 9 9 and back to 8 8. Closing it leaves the surface at 8 8, so the final move
                // returns it to the current position 9 9.
                move(ps, 8, 8);
                line(ps, 9, 9);
                GpiEndArea(ps);
            },
            {"SetLineType 1", "FillArea 0 0 5 0 5 5", "Move 0 0", "Line 5 0", "Line 5 5",
                "Line 0 0", "Move 8 8", "Line 9 9", "Line 8 8", "Move 9 9"}},
        {"an area without figures draws nothing",
            [&](HPS ps) {
                // With nothing traced, even the move back to the current position is left out.
                GpiBeginArea(ps, BA_NOBOUNDARY);
                GpiEndArea(ps);
            },
            {}},
        {"no area while one is begun, for other options, or ended twice",
            [&](HPS ps) {
                EXPECT_EQ(GpiEndArea(ps), GPI_ERROR);
                // The refused option must not leave an area open, or the valid begin on the next
                // line would fail.
                EXPECT_EQ(GpiBeginArea(ps, 2), GPI_ERROR);
                EXPECT_EQ(GpiBeginArea(ps, BA_NOBOUNDARY), GPI_OK);
                // The refused second begin leaves the open area and its options as they were: the
                // expected calls have a fill but no boundary.
                EXPECT_EQ(GpiBeginArea(ps, BA_BOUNDARY), GPI_ERROR);
                // Without a move the figure begins at the space's starting position, so 0 0 is the
                // first of its three points.
                line(ps, 1, 0);
                line(ps, 1, 1);
                EXPECT_EQ(GpiEndArea(ps), GPI_OK);
                EXPECT_EQ(GpiEndArea(ps), GPI_ERROR);
                EXPECT_EQ(GpiBeginArea(HPS {12345}, BA_NOBOUNDARY), GPI_ERROR);
                EXPECT_EQ(GpiEndArea(HPS {12345}), GPI_ERROR);
            },
            {"FillArea 0 0 1 0 1 1", "Move 1 1"}},
        {"closing the space drops an unfinished area",
            [&](HPS ps) {
                GpiBeginArea(ps, BA_BOUNDARY);
                line(ps, 1, 0);
                line(ps, 1, 1);
            },
            {}},
    };
    for (const AreaCase &c : cases) {
        SCOPED_TRACE(c.name);
        pm::RecordingSurface surface;
        {
            // The space closes at the end of this block, before the comparison. The case with the
            // unfinished area depends on it, as closing is the step that could wrongly draw
            // something.
            pm::PresentationSpace ps(surface);
            c.draw(ps);
        }
        EXPECT_EQ(surface.calls(), c.calls);
    }
}

TEST(PresentationSpace, FontMetricsCopyAtMostTheRequestedLength)
{
    pm::RecordingSurface surface;
    pm::PresentationSpace ps(surface);
    FONTMETRICS fm;
    // Fills the structure with a known pattern, so that a field the query left alone could not
    // pass for a filled one by chance.
    std::memset(&fm, 0x55, sizeof fm);
    ASSERT_TRUE(GpiQueryFontMetrics(ps, sizeof fm, &fm));
    EXPECT_EQ(fm.lXHeight, 7);
    EXPECT_EQ(fm.lAveCharWidth, 7);
    EXPECT_EQ(fm.lMaxBaselineExt, 14);
    EXPECT_EQ(fm.lMaxDescender, 3);
    EXPECT_EQ(fm.lEmHeight, 12);

    FONTMETRICS part;
    std::memset(&part, 0x55, sizeof part);
    // The offset of lXHeight is the number of bytes before it, so the copy must stop right there:
    // lEmHeight, which lies earlier, is filled, while lXHeight keeps its four pattern bytes,
    // 0x55555555.
    const LONG upToXHeight = offsetof(FONTMETRICS, lXHeight);
    ASSERT_TRUE(GpiQueryFontMetrics(ps, upToXHeight, &part));
    EXPECT_EQ(part.lEmHeight, 12);
    EXPECT_EQ(part.lXHeight, 0x55555555);
    EXPECT_FALSE(GpiQueryFontMetrics(ps, -1, &part));
}

TEST(PresentationSpace, ClosedAndMadeUpHandlesFailWithoutReachingASurface)
{
    pm::RecordingSurface surface;
    // Opened and closed by hand instead of through PresentationSpace, because the handle has to be
    // used after its space is gone.
    const HPS hps = pm::OpenPS(surface);
    ASSERT_NE(hps, NULLHANDLE);
    ASSERT_TRUE(pm::ClosePS(hps));
    // A new space may reuse the slot; the old handle must still not reach it.
    pm::RecordingSurface other;
    const HPS reopened = pm::OpenPS(other);
    EXPECT_NE(reopened, hps);

    const POINTL p {1, 1};
    const RECTL r {0, 0, 1, 1};
    FONTMETRICS fm;
    // A closed handle, the null handle, a made-up number and the neighbour of a live handle. For
    // the closed one, ClosePS at the end of the loop is a second close, which must fail as well.
    for (HPS bad : {hps, HPS {NULLHANDLE}, HPS {12345}, HPS {reopened + 1}}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(GpiSetColor(bad, CLR_RED), FALSE);
        EXPECT_EQ(GpiSetLineType(bad, LINETYPE_DOT), FALSE);
        EXPECT_EQ(GpiMove(bad, &p), FALSE);
        EXPECT_EQ(GpiLine(bad, &p), GPI_ERROR);
        EXPECT_EQ(GpiCharStringAt(bad, &p, 1, "x"), GPI_ERROR);
        EXPECT_EQ(GpiQueryFontMetrics(bad, sizeof fm, &fm), FALSE);
        EXPECT_EQ(WinFillRect(bad, &r, CLR_RED), FALSE);
        EXPECT_EQ(GpiQueryColor(bad), CLR_ERROR);
        EXPECT_EQ(pm::ClosePS(bad), FALSE);
    }
    // The font metrics query in the loop would leave a line if it got through, so empty records
    // show that neither the old surface nor the one opened later was reached.
    EXPECT_TRUE(surface.calls().empty());
    EXPECT_TRUE(other.calls().empty());
    pm::ClosePS(reopened);
}

TEST(PresentationSpace, NullArgumentsFail)
{
    pm::RecordingSurface surface;
    pm::PresentationSpace ps(surface);
    const POINTL p {1, 1};
    EXPECT_EQ(GpiMove(ps, nullptr), FALSE);
    EXPECT_EQ(GpiLine(ps, nullptr), GPI_ERROR);
    EXPECT_EQ(GpiCharStringAt(ps, nullptr, 1, "x"), GPI_ERROR);
    EXPECT_EQ(GpiCharStringAt(ps, &p, 1, nullptr), GPI_ERROR);
    EXPECT_EQ(GpiCharStringAt(ps, &p, -1, "x"), GPI_ERROR);
    EXPECT_EQ(WinFillRect(ps, nullptr, CLR_RED), FALSE);
    EXPECT_EQ(GpiQueryFontMetrics(ps, 4, nullptr), FALSE);
    // Unlike an unknown colour, which is refused but recorded, a null pointer or a negative length
    // stops the call before it reaches the surface.
    EXPECT_TRUE(surface.calls().empty());
}

// An owned surface is flushed and destroyed when its space closes.
TEST(PresentationSpace, OwnedSurfaceIsFlushedAndDestroyedOnClose)
{
    // Writes to a log outside itself, since the surface no longer exists when the order of its
    // last calls is checked.
    struct Probe : pm::RecordingSurface {
        std::vector<std::string> *log;
        explicit Probe(std::vector<std::string> *l) : log(l) { }
        ~Probe() override { log->push_back("destroyed"); }
        void Flush() override { log->push_back("flushed"); }
    };
    std::vector<std::string> log;
    // Passing a unique_ptr hands the surface to the space; the overload used elsewhere takes a
    // reference and leaves the surface with the caller.
    const HPS hps = pm::OpenPS(std::make_unique<Probe>(&log));
    EXPECT_TRUE(log.empty());
    pm::ClosePS(hps);
    EXPECT_EQ(log, (std::vector<std::string> {"flushed", "destroyed"}));
}

// ---- Kept images -------------------------------------------------------------------------------

void Picture(HPS ps, LONG color)
{
    // Makes four calls, a fill, a colour, a move and a line, which the kept-image tests expect
    // back in this order. They also change colour and position, so a leak into the space showing
    // the image would be noticed.
    const RECTL all {0, 0, 10, 8};
    const POINTL a {1, 1}, b {8, 6};
    WinFillRect(ps, &all, CLR_WHITE);
    GpiSetColor(ps, color);
    GpiMove(ps, &a);
    GpiLine(ps, &b);
}

// What a picture copied onto a recording surface shows: the calls that drew it, each time it is
// copied, on any recording surface, until it is drawn anew.
TEST(KeptImage, ARecordingSurfaceCopiesTheCallsThatDrewThePicture)
{
    const Calls red = {"FillRect 0 0 10 8 -2", "SetColor 2", "Move 1 1", "Line 8 6"};
    const Calls blue = {"FillRect 0 0 10 8 -2", "SetColor 1", "Move 1 1", "Line 8 6"};
    const SIZEL size {10, 8};
    pm::KeptImage kept;
    pm::RecordingSurface first;
    {
        pm::PresentationSpace ps(first);
        // Before the first Draw there is nothing to fit or show. The failed Show leaves no trace
        // either: one image is counted at the end, not two.
        EXPECT_FALSE(kept.Fits(ps, size));
        EXPECT_FALSE(kept.Show(ps));
        const POINTL before {3, 3};
        GpiMove(ps, &before);
        // The callback draws on the image's own handle, so its calls reach the surface through
        // Show, behind the earlier "Move 3 3".
        ASSERT_TRUE(kept.Draw(ps, size, [](HPS image) { Picture(image, CLR_RED); }));
        EXPECT_TRUE(kept.Fits(ps, size));
        EXPECT_FALSE(kept.Fits(ps, SIZEL {10, 9}));
        EXPECT_TRUE(kept.Show(ps));
        // The presentation space keeps its own position and colour.
        POINTL at {};
        GpiQueryCurrentPosition(ps, &at);
        EXPECT_EQ(at.x, 3);
        EXPECT_EQ(GpiQueryColor(ps), CLR_DEFAULT);
    }
    Calls expected = {"Move 3 3"};
    expected.insert(expected.end(), red.begin(), red.end());
    EXPECT_EQ(first.calls(), expected);
    ASSERT_EQ(first.imagesShown().size(), 1u);
    // Keeps the number of the red picture: showing it again must give the same number on another
    // surface, and drawing it anew a higher one.
    const std::uint64_t red1 = first.imagesShown()[0];

    pm::RecordingSurface second;
    {
        pm::PresentationSpace ps(second);
        EXPECT_TRUE(kept.Show(ps));
        EXPECT_TRUE(kept.Show(ps));
        // Drawn anew at its size: the same image, now with the new picture alone.
        ASSERT_TRUE(kept.Draw(ps, size, [](HPS image) { Picture(image, CLR_BLUE); }));
        EXPECT_TRUE(kept.Show(ps));
    }
    expected = red;
    expected.insert(expected.end(), red.begin(), red.end());
    expected.insert(expected.end(), blue.begin(), blue.end());
    EXPECT_EQ(second.calls(), expected);
    ASSERT_EQ(second.imagesShown().size(), 3u);
    EXPECT_EQ(second.imagesShown()[0], red1);
    EXPECT_EQ(second.imagesShown()[1], red1);
    EXPECT_GT(second.imagesShown()[2], red1);

    // Another size: another image, the one before fits no more.
    pm::RecordingSurface third;
    {
        pm::PresentationSpace ps(third);
        ASSERT_TRUE(kept.Draw(ps, SIZEL {10, 9}, [](HPS image) { Picture(image, CLR_BLUE); }));
        EXPECT_FALSE(kept.Fits(ps, size));
        EXPECT_TRUE(kept.Fits(ps, SIZEL {10, 9}));
    }
    // Draw without Show puts nothing on the surface it was made for.
    EXPECT_TRUE(third.calls().empty());

    kept.Drop();
    pm::RecordingSurface fourth;
    {
        pm::PresentationSpace ps(fourth);
        EXPECT_FALSE(kept.Fits(ps, SIZEL {10, 9}));
        EXPECT_FALSE(kept.Show(ps));
    }
    EXPECT_TRUE(fourth.calls().empty());
}

// A surface that keeps no images, like one of another kind, shows none, and a picture to be kept
// for it is not drawn at all: nothing is kept then.
TEST(KeptImage, ASurfaceWithoutImagesShowsNone)
{
    struct WithoutImages : pm::RecordingSurface {
        // With no image to draw into, Draw returns false without calling the callback, which the
        // drawn flag below checks.
        std::unique_ptr<pm::Image> MakeImage(SIZEL) override { return nullptr; }
        bool Shows(const pm::Image &) const override { return false; }
        bool DrawImage(const pm::Image &) override { return false; }
    };
    const SIZEL size {10, 8};
    pm::KeptImage kept;
    pm::RecordingSurface recording;
    {
        pm::PresentationSpace ps(recording);
        // Keeps a real picture first, so that the failures on the other surface come from that
        // surface and not from an empty KeptImage.
        ASSERT_TRUE(kept.Draw(ps, size, [](HPS image) { Picture(image, CLR_RED); }));
    }
    WithoutImages plain;
    {
        pm::PresentationSpace ps(plain);
        EXPECT_FALSE(kept.Fits(ps, size));
        EXPECT_FALSE(kept.Show(ps));
        bool drawn = false;
        EXPECT_FALSE(kept.Draw(ps, size, [&drawn](HPS) { drawn = true; }));
        EXPECT_FALSE(drawn);
        EXPECT_FALSE(kept.Draw(ps, SIZEL {0, 8}, [&drawn](HPS) { drawn = true; }));
    }
    EXPECT_TRUE(plain.calls().empty());
    pm::RecordingSurface again;
    {
        pm::PresentationSpace ps(again);
        // This surface could show the red picture, so the failure means the unsuccessful Draw
        // calls discarded it.
        EXPECT_FALSE(kept.Show(ps));
        // A width of zero is refused even where images can be made.
        EXPECT_FALSE(kept.Draw(ps, SIZEL {0, 8}, [](HPS) {}));
    }
    EXPECT_TRUE(again.calls().empty());
}

} // namespace
