// One picture, the same pixels wherever it goes: a client window painting a drawing (its pixels as
// the window system keeps them), the PNG file the program saves, the image it puts on the
// clipboard and the PNG of plotan-cli render, all with solid lines from the line drawer.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "definition/definition.h"
#include "platform/desktop.h"
#include "platform/numtext.h"
#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/qt/painter_surface.h"
#include "platform/qt/windows.h"
#include "platform/render.h"
#include "plot/curves.h"
#include "plot/picture.h"
#include "plot/settings.h"
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"

namespace {

// What the client paints, and whether its last paint drew the lines itself.
std::function<void(HPS, const RECTL &)> paintClient;
bool clientDrewOwn = false;

MRESULT PictureClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == WM_PAINT) {
        RECTL update {};
        const HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &update);
        const auto *surface = dynamic_cast<pmqt::PainterSurface *>(pm::SurfaceOf(hps));
        clientDrewOwn = surface && surface->DrawsOwnLines();
        RECTL rect {};
        WinQueryWindowRect(hwnd, &rect);
        if (paintClient)
            paintClient(hps, rect);
        WinEndPaint(hps);
        return nullptr;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

QImage Rgb(const QImage &image) { return image.convertToFormat(QImage::Format_RGB32); }

class PicturePixels : public ::testing::Test {
protected:
    PicturePixels()
    {
        static pmqt::QtDesktop *desktop = new pmqt::QtDesktop;
        static const bool registered =
            WinRegisterClass(0, "PicturePixelsTest", PictureClientProc, 0, 0) != FALSE;
        EXPECT_TRUE(desktop && registered);
        SetDefaultPlotSettings();
        InstallDefinitions(&standard_, &param_);
        PlotEngine = &engine_;
        dir_ = testutil::MakeTempDir("plotan-pixels");
        ULONG flags = FCF_TITLEBAR; // no size grip over the client's corner
        frame_ = WinCreateStdWindow(
            HWND_DESKTOP, WS_VISIBLE, &flags, "PicturePixelsTest", "Bild", 0, 0, 0, &client_);
        WinSetWindowPos(frame_, HWND_TOP, 20, 40, 430, 330, SWP_MOVE | SWP_SIZE | SWP_SHOW);
        // The client where a frame of the program puts it, inside the border below the title.
        RECTL inside {};
        WinCalcFrameRect(frame_, &inside, TRUE);
        WinSetWindowPos(client_, HWND_TOP, inside.xLeft, inside.yBottom,
            inside.xRight - inside.xLeft, inside.yTop - inside.yBottom, SWP_MOVE | SWP_SIZE);
        QCoreApplication::processEvents();
        view_ = pmqt::WidgetOf(client_);
    }
    ~PicturePixels() override
    {
        paintClient = nullptr;
        WinDestroyWindow(frame_);
        PlotEngine = nullptr;
        DerivFlags = 0;
        std::filesystem::remove_all(dir_);
    }

    // The drawing of text over the ranges, with f' and f'', as the graph window paints it.
    void Draw(const char *text, double xmin, double xmax, double ymin, double ymax, double tmin,
        double tmax)
    {
        standard_.FunctionText = text;
        standard_.HasFamilyParameter = FamilyParameterTest(text);
        standard_.XMin = xmin;
        standard_.XMax = xmax;
        standard_.YMin = ymin;
        standard_.YMax = ymax;
        standard_.TMin = tmin;
        standard_.TMax = tmax;
        standard_.TStep = 1;
        DerivFlags = DERIV_F1 | DERIV_F2;
        curves_.reset();
        ASSERT_TRUE(engine_.ComputeCurves(standard_, MODE_STANDARD, kSamples, curves_));
        params_ = MakeDrawParams(PlotSettings, xmin, xmax, ymin, ymax);
        lists_ = PictureCurves({}, curves_.get());
        paintClient = [this](HPS hps, const RECTL &rect) {
            PaintPicture(engine_, params_, lists_, rect, hps);
        };
    }
    SIZEL ClientSize() const
    {
        RECTL r {};
        WinQueryWindowRect(client_, &r);
        return {r.xRight, r.yTop};
    }
    // The client's pixels as the window system keeps them after a paint of region (all of it
    // when empty).
    QImage Window(const QRegion &region = QRegion())
    {
        clientDrewOwn = false;
        if (region.isEmpty())
            view_->repaint();
        else
            view_->repaint(region);
        const QPoint at = view_->mapTo(view_->window(), QPoint(0, 0));
        return Rgb(QGuiApplication::primaryScreen()
                       ->grabWindow(view_->window()->winId(), at.x(), at.y(), view_->width(),
                           view_->height())
                       .toImage());
    }
    // The picture as "Bild speichern" writes it.
    QImage Saved()
    {
        const std::string path = dir_ + "/Bild.png";
        EXPECT_TRUE(pm::RenderImageFile(path, ClientSize(), paintClient));
        return Rgb(QImage(QString::fromStdString(path)));
    }
    QImage Copied()
    {
        QGuiApplication::clipboard()->clear();
        EXPECT_TRUE(pm::CopyPicture(ClientSize(), paintClient));
        return Rgb(QGuiApplication::clipboard()->image());
    }
    // plotan-cli render of the same drawing at the client's size.
    QImage Rendered()
    {
        const SIZEL size = ClientSize();
        auto exact = [](double v) { return pm::Format("%.17g", v); };
        const std::string path = dir_ + "/cli.png";
        const testutil::CliResult result = testutil::RunCli(PLOTAN_CLI_PATH,
            {"render", "--f", standard_.FunctionText, "--xmin", exact(standard_.XMin), "--xmax",
                exact(standard_.XMax), "--ymin", exact(standard_.YMin), "--ymax",
                exact(standard_.YMax), "--tmin", exact(standard_.TMin), "--tmax",
                exact(standard_.TMax), "--tstep", "1", "--deriv", std::to_string(DerivFlags),
                "--samples", std::to_string(kSamples), "--size",
                std::to_string(size.cx) + "x" + std::to_string(size.cy), "-o", path});
        EXPECT_EQ(result.status, 0) << result.err;
        return Rgb(QImage(QString::fromStdString(path)));
    }

    static constexpr int kSamples = 600;
    TFunctionDefinition standard_ {MODE_STANDARD};
    TFunctionDefinition param_ {MODE_PARAMETRIC};
    TPlotEngine engine_;
    TCurveList curves_;
    TDrawParams params_ {};
    std::vector<TPictureCurves> lists_;
    std::string dir_;
    HWND frame_ = NULLHANDLE, client_ = NULLHANDLE;
    QWidget *view_ = nullptr;
};

TEST_F(PicturePixels, TheWindowTheSavedAndCopiedPictureAndTheCliRenderAreTheSamePixels)
{
    ASSERT_NE(view_, nullptr);
    Draw("SIN(T*X)+X*X/8", -10, 10, -10, 10, 1, 8);
    const QImage window = Window();
    EXPECT_TRUE(clientDrewOwn);
    ASSERT_EQ(window.size(), QSize(ClientSize().cx, ClientSize().cy));
    EXPECT_EQ(Saved(), window);
    EXPECT_EQ(Copied(), window);
    EXPECT_EQ(Rendered(), window);
}

// A paint of part of the window sets the pixels of that part as a whole paint does and leaves
// the rest as it was.
TEST_F(PicturePixels, APartOfTheWindowIsPaintedOnlyThereAndAsAWhole)
{
    ASSERT_NE(view_, nullptr);
    Draw("X*X*X/30-X", -10, 10, -10, 10, 0, 1);
    const QImage before = Window();
    Draw("SIN(T*X)*3", -4, 4, -5, 5, 1, 6);
    const QImage whole = Saved();
    const QRegion part = QRegion(30, 20, 150, 90) + QRegion(200, 140, 120, 100);
    const QImage painted = Window(part);
    EXPECT_TRUE(clientDrewOwn);
    int outsideChanged = 0, insideWrong = 0, changed = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x) {
            const bool inside = part.contains(QPoint(x, y));
            const QRgb expected = inside ? whole.pixel(x, y) : before.pixel(x, y);
            (inside ? insideWrong : outsideChanged) += painted.pixel(x, y) != expected;
            changed += inside && before.pixel(x, y) != whole.pixel(x, y);
        }
    EXPECT_EQ(outsideChanged, 0);
    EXPECT_EQ(insideWrong, 0);
    EXPECT_GT(changed, 1000) << "the two drawings differ in the part";
}

} // namespace
