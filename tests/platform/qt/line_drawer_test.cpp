// The line drawer against Qt's painter: polylines of every kind in one batch, and the pictures of
// a table of functions painted through the painter surface with the drawer and without it.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "definition/definition.h"
#include "platform/pm.h"
#include "platform/qt/line_drawer.h"
#include "platform/qt/painter_surface.h"
#include "platform/scripted_backend.h"
#include "plot/curves.h"
#include "plot/picture.h"
#include "plot/settings.h"

namespace {

// Pixels that differ between two pictures of one size.
int Differing(const QImage &a, const QImage &b)
{
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
    return n;
}

// Pixels of `of` that differ from `in` and have no pixel of their colour in `in` within one
// pixel: a curve's pixel that moved by more than one.
int Moved(const QImage &of, const QImage &in)
{
    int n = 0;
    for (int y = 0; y < of.height(); ++y)
        for (int x = 0; x < of.width(); ++x) {
            const QRgb c = of.pixel(x, y) & 0xFFFFFF;
            if (c == (in.pixel(x, y) & 0xFFFFFF))
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = in.valid(x + dx, y + dy) && (in.pixel(x + dx, y + dy) & 0xFFFFFF) == c;
            n += !near;
        }
    return n;
}

struct Polyline {
    QRgb color;
    std::vector<pmqt::TPixelPoint> points;
};

struct BatchCase {
    const char *name;
    QSize size;
    QRect clip;
    std::vector<Polyline> lines;
};

// Qt's painter with the pen of the painter surface, one polyline after another.
QImage Painted(const BatchCase &c)
{
    QImage image(c.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setClipRect(c.clip);
    for (const Polyline &l : c.lines) {
        QPen pen {QColor(l.color)};
        pen.setCosmetic(true);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        std::vector<QPointF> points;
        for (const pmqt::TPixelPoint &p : l.points)
            points.emplace_back(p.X, p.Y);
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    }
    return image;
}

QImage Batched(const BatchCase &c)
{
    QImage image(c.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    pmqt::LineBatch batch({reinterpret_cast<std::uint32_t *>(image.bits()),
        image.bytesPerLine() / 4, image.width(), image.height()});
    for (const Polyline &l : c.lines)
        batch.Add(l.points.data(), l.points.size(), l.color);
    const pmqt::TPixelRect rect {
        c.clip.left(), c.clip.top(), c.clip.right() + 1, c.clip.bottom() + 1};
    batch.Draw(&rect, 1);
    return image;
}

std::vector<pmqt::TPixelPoint> Zigzag(int x0, int x1, int step, int low, int high)
{
    std::vector<pmqt::TPixelPoint> points;
    for (int x = x0, i = 0; x <= x1; x += step, ++i)
        points.push_back({x, i % 2 ? high : low});
    return points;
}

std::vector<pmqt::TPixelPoint> Wave(int width, double amplitude, double period, int middle)
{
    std::vector<pmqt::TPixelPoint> points;
    for (int x = -2; x <= width + 2; ++x)
        points.push_back(
            {x, static_cast<int>(std::lround(middle + amplitude * std::sin(x / period)))});
    return points;
}

// More points than the drawer takes on one thread: waves across a tall picture, and a line along
// every row, where its threads' bands of rows meet among them.
std::vector<Polyline> Many(QSize size)
{
    const QRgb colors[] = {0xFFFF0000, 0xFF0000FF, 0xFF00FF00, 0xFF000000};
    std::vector<Polyline> lines;
    for (int i = 0; i < 2000; ++i) {
        Polyline wave {colors[i % 4], {}};
        for (int x = -2; x < size.width() + 2; ++x)
            wave.points.push_back({x,
                (i * 7) % size.height() +
                    static_cast<int>(std::lround(40 * std::sin(x / (3.0 + i % 11))))});
        lines.push_back(std::move(wave));
    }
    for (int y = 0; y < size.height(); ++y)
        lines.push_back({colors[y % 3], {{y % 5, y}, {size.width() - 1 - y % 7, y}}});
    return lines;
}

// Every pixel as the painter sets it: the caps of open polylines and none on closed ones, the
// pixels where segments meet and turn, coordinates far beyond the picture, a clip rectangle,
// and where polylines cross the later one's colour, also down columns taller than the drawer's
// 64-row words and with as many points as the drawer draws with several threads.
TEST(LineBatch, PolylinesInOneBatchGetThePaintersPixels)
{
    const QRgb red = 0xFFFF0000, blue = 0xFF0000FF, green = 0xFF00FF00, black = 0xFF000000;
    const QSize small(60, 40), narrow(40, 30), tall(90, 300);
    const QRect all60(0, 0, 60, 40), all40(0, 0, 40, 30), all90(0, 0, 90, 300);
    const BatchCase cases[] = {
        {"an open polyline's ends", small, all60, {{black, {{5, 5}, {50, 20}, {10, 35}}}}},
        {"a closed polygon", small, all60, {{black, {{5, 5}, {50, 8}, {30, 35}, {5, 5}}}}},
        {"a closed polyline there and back", narrow, all40,
            {{black, {{28, 19}, {24, 4}, {28, 19}}}}},
        {"a rectangle as one polyline", small, all60,
            {{blue, {{2, 2}, {57, 2}, {57, 37}, {2, 37}, {2, 2}}}}},
        {"points repeated at the start", small, all60, {{red, {{10, 10}, {10, 10}, {30, 12}}}}},
        {"single-pixel steps", small, all60,
            {{green, {{3, 3}, {4, 3}, {4, 4}, {5, 5}, {6, 5}, {6, 6}, {6, 7}, {8, 8}}}}},
        {"turning back along an axis", small, all60,
            {{black, {{10, 5}, {10, 30}, {11, 6}, {12, 31}, {40, 20}, {5, 21}, {45, 22}}}}},
        {"turning back along x", narrow, all40, {{black, {{10, 10}, {38, 0}, {32, 1}}}}},
        {"turning onto a one-pixel end", narrow, all40, {{black, {{5, 26}, {5, 16}, {4, 16}}}}},
        {"a turn the painter draws beyond its corner", narrow, all40,
            {{blue, {{12, 11}, {13, 26}, {14, 12}}}}},
        {"short steps back and forth", narrow, all40,
            {{black, {{25, 9}, {22, 8}, {23, 9}, {22, 7}}}}},
        {"a steep zigzag", small, all60, {{red, Zigzag(0, 59, 1, 0, 39)}}},
        {"far beyond every edge", small, all60,
            {{blue,
                {{-20000, 15}, {20000, 16}, {30, -20000}, {31, 20000}, {-500, -400}, {600, 450}}}}},
        {"beyond an edge and back", narrow, all40, {{red, {{35, 4}, {42, 17}, {36, 31}}}}},
        {"along the first and the last row", small, all60,
            {{red, {{0, 0}, {59, 0}}}, {blue, {{5, 39}, {50, 39}}}}},
        {"just beyond the edges", small, all60,
            {{green, {{-1, -1}, {60, 40}, {61, -2}, {-2, 41}, {0, 39}, {59, 0}}}}},
        {"a clip rectangle", small, QRect(10, 8, 30, 20),
            {{black, Zigzag(0, 59, 3, 0, 39)}, {red, {{0, 20}, {59, 21}}}}},
        {"later colours over earlier ones", small, all60,
            {{red, Wave(60, 15, 4, 20)}, {blue, Wave(60, 12, 5, 20)},
                {green, Zigzag(0, 59, 2, 5, 35)}, {red, {{0, 0}, {59, 39}}}}},
        {"full columns of a tall picture", tall, all90,
            {{blue, Zigzag(0, 89, 1, -5000, 5000)}, {red, Zigzag(1, 89, 2, -3000, 150)},
                {green, Zigzag(0, 89, 1, 70, 290)}, {black, Wave(90, 100, 6, 150)}}},
        {"points enough for threads", tall, all90, Many(tall)},
        {"a tall picture clipped", tall, QRect(5, 63, 70, 130),
            {{red, Zigzag(0, 89, 1, -5000, 5000)}, {blue, Zigzag(0, 89, 4, 0, 299)}}},
    };
    for (const BatchCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Differing(Batched(c), Painted(c)), 0);
    }
}

// ---- Pictures of functions through the painter surface ----------------------------------------

struct FunctionCase {
    const char *name;
    const char *text;
    double xmin, xmax, ymin, ymax;
    double tmin, tmax, tstep;
    std::uint8_t derivatives;
    QSize size;
};

class OwnLines : public ::testing::Test {
protected:
    OwnLines() : scope_(backend_)
    {
        SetDefaultPlotSettings();
        InstallDefinitions(&standard_, &param_);
        PlotEngine = &engine_;
    }
    ~OwnLines() override
    {
        PlotEngine = nullptr;
        DerivFlags = 0;
        pmqt::SetOwnLineDrawing(true);
    }

    // The picture the graph window paints for the case, with or without the line drawer, and
    // whether its surface drew the lines itself.
    QImage Picture(const FunctionCase &c, bool own, bool &drewOwn)
    {
        standard_.FunctionText = c.text;
        standard_.HasFamilyParameter = FamilyParameterTest(c.text);
        standard_.XMin = c.xmin;
        standard_.XMax = c.xmax;
        standard_.YMin = c.ymin;
        standard_.YMax = c.ymax;
        standard_.TMin = c.tmin;
        standard_.TMax = c.tmax;
        standard_.TStep = c.tstep;
        DerivFlags = c.derivatives;
        TCurveList curves;
        EXPECT_TRUE(engine_.ComputeCurves(standard_, MODE_STANDARD, c.size.width(), curves));
        const TDrawParams params = MakeDrawParams(PlotSettings, c.xmin, c.xmax, c.ymin, c.ymax);
        const std::vector<TPictureCurves> lists = PictureCurves({}, curves.get());
        pmqt::SetOwnLineDrawing(own);
        return pmqt::RenderImage(c.size, [&](HPS hps) {
            const auto *surface = dynamic_cast<pmqt::PainterSurface *>(pm::SurfaceOf(hps));
            drewOwn = surface && surface->DrawsOwnLines();
            PaintPicture(
                engine_, params, lists, RECTL {0, 0, c.size.width(), c.size.height()}, hps);
        });
    }

    pm::ScriptedBackend backend_;
    pm::ScopedBackend scope_;
    TFunctionDefinition standard_ {MODE_STANDARD};
    TFunctionDefinition param_ {MODE_PARAMETRIC};
    TPlotEngine engine_;
};

// No pixel of a curve moves by more than one pixel, none changes its colour; on this painter
// not one pixel differs at all.
TEST_F(OwnLines, ATableOfFunctionsKeepsThePaintersPicture)
{
    const QSize window(640, 480);
    const FunctionCase cases[] = {
        {"line", "X", -10, 10, -10, 10, 0, 1, 1, 0, window},
        {"steep", "40*X+3", -10, 10, -10, 10, 0, 1, 1, 0, window},
        {"flat", "0.013*X+1.7", -10, 10, -3, 3, 0, 1, 1, 0, window},
        // Near the pole the curve's points reach the mapping's limit, far beyond the picture.
        {"pole", "1/X", -10, 10, -0.001, 0.001, 0, 1, 1, 0, window},
        {"family", "SIN(T*X)+X*X/8", -10, 10, -10, 10, 1, 12, 1, 0, window},
        {"derivatives", "X*X*X/20-X", -10, 10, -10, 10, 0, 1, 1, DERIV_ALL, window},
        {"family with derivatives", "SIN(T*X)", -6, 6, -4, 4, 1, 30, 1, DERIV_ALL, window},
        // 400 curves, with points enough for the drawer's threads.
        {"large family with derivatives", "SIN(T*X)+X*X/8", -6, 6, -4.5, 4.5, 1, 100, 1, DERIV_ALL,
            QSize(1280, 720)},
        {"tiny window", "SIN(X)*3", -10, 10, -5, 5, 0, 1, 1, DERIV_F1, QSize(23, 17)},
    };
    for (const FunctionCase &c : cases) {
        SCOPED_TRACE(c.name);
        bool painterOwn = true, drawerOwn = false;
        const QImage painter = Picture(c, false, painterOwn);
        const QImage drawer = Picture(c, true, drawerOwn);
        EXPECT_FALSE(painterOwn);
        EXPECT_TRUE(drawerOwn);
        EXPECT_EQ(Moved(drawer, painter), 0);
        EXPECT_EQ(Moved(painter, drawer), 0);
        EXPECT_EQ(Differing(drawer, painter), 0);
    }
}

} // namespace
