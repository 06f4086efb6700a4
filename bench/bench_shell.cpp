// The graph window's answer to a person, from the input event to its last new pixels, in one
// process: the program's main window and graph window on Qt's offscreen platform with a screen
// of 1920 by 1080 pixels, the graph window's client 1920 by 1061 (a maximised window under a
// window manager). Each step is a real input event delivered to the window's widget, then the
// window system's queue worked off until the window has painted:
//   zoom step     one notch of the wheel, in and out in turn, over the same point
//   pan step      one move of the pointer with button 1 held, 10 pixels right and back in turn
//   pointer move  one move of the pointer without a button, along the picture (the trace)
//   F2            the key in the main window, its derivatives dialog answered at once, up to the
//                 finished picture in the graph window
// each for the default function (f(x) = x) and for the 400 curves of SIN(T*X)+X*X/8 over
// t = 1 .. 100 with f', f'' and f'''. The closing table gives each step's ratio of the 400
// curves to the default function.
#include "bench/medians.h"
#include "dialogs/derivatives.h"
#include "platform/pm.h"
#include "platform/qt/qtmain.h"
#include "platform/qt/testdriver.h"
#include "platform/winsys.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "shell/application.h"
#include "shell/graphwindow.h"
#include "shell/mainwindow.h"
#include "shell/panel.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr LONG kScreenWidth = 1920, kScreenHeight = 1080;
constexpr LONG kClientWidth = 1920, kClientHeight = 1061;

// One drawing the steps start from: the texts of the input panel and the derivatives checked.
struct Scene {
    const char *name;
    const char *function, *tmin, *tmax, *tstep;
    std::uint8_t derivatives; // bits 1, 2, 4: f', f'', f'''
};
const Scene kDefault {"default", "x", "-1", "1", "1", 0};
const Scene kFamily {"400curves", "SIN(T*X)+X*X/8", "1", "100", "1", DERIV_ALL};

TMainWindow *Main = nullptr;
std::uint8_t Checks = 0; // the derivatives dialog's answer

void Fail(const char *what)
{
    std::fprintf(stderr, "bench_shell: %s\n", what);
    std::exit(1);
}

void Settle() { pmqt::testing::Settle(); }

// F2 in the main window: the derivatives dialog is answered with Checks and OK.
void PressF2()
{
    pmqt::testing::PressKey(Main->Client(), VK_F2, true, 0);
    Settle();
}

TGraphWindow &Graph()
{
    if (!Main->GraphWindow)
        Fail("the graph window is gone");
    return *Main->GraphWindow;
}

void SetText(const TEdit *edit, const char *text) { WinSetWindowText(edit->HWindow, text); }

// The scene drawn into the graph window, and the window's view back at the drawing's ranges.
void Draw(const Scene &scene)
{
    TFunctionPanel *panel = CurrentInputPanel();
    if (!panel || !panel->HasControls())
        Fail("the input panel has no fields");
    SetText(panel->FunctionEdit, scene.function);
    SetText(panel->XMinEdit, "-6");
    SetText(panel->XMaxEdit, "6");
    SetText(panel->YMinEdit, "-4.5");
    SetText(panel->YMaxEdit, "4.5");
    SetText(panel->TMinEdit, scene.tmin);
    SetText(panel->TMaxEdit, scene.tmax);
    SetText(panel->TStepEdit, scene.tstep);
    Checks = scene.derivatives;
    PressF2();
    if (!Graph().Curves)
        Fail("the scene was not drawn");
}

POINTL Middle() { return {kClientWidth / 2 + 13, kClientHeight / 2 - 7}; }

void BM_ZoomStep(benchmark::State &state, const Scene &scene)
{
    Draw(scene);
    const HWND client = Graph().Client();
    int turn = 120;
    for (auto _ : state) {
        pmqt::testing::TurnWheel(client, Middle(), turn, 0);
        Settle();
        turn = -turn;
    }
}

void BM_PanStep(benchmark::State &state, const Scene &scene)
{
    Draw(scene);
    const HWND client = Graph().Client();
    const POINTL start = Middle();
    pmqt::testing::PressButton1(client, start);
    Settle();
    LONG dx = 10;
    for (auto _ : state) {
        pmqt::testing::MovePointer(client, {start.x + dx, start.y}, true);
        Settle();
        dx = dx == 10 ? 0 : 10;
    }
    pmqt::testing::ReleaseButton1(client, start);
    Settle();
}

void BM_PointerMove(benchmark::State &state, const Scene &scene)
{
    Draw(scene);
    const HWND client = Graph().Client();
    LONG step = 0;
    for (auto _ : state) {
        const POINTL at {40 + (step * 37) % (kClientWidth - 80), 200 + (step * 11) % 600};
        pmqt::testing::MovePointer(client, at, false);
        Settle();
        ++step;
    }
    pmqt::testing::MovePointer(client, Middle(), false);
    Settle();
}

void BM_F2(benchmark::State &state, const Scene &scene)
{
    Draw(scene);
    for (auto _ : state)
        PressF2();
}

// Each step with the 400 curves against the same step with the default function.
struct Step {
    const char *part, *benchmark;
    void (*run)(benchmark::State &, const Scene &);
    double target;
};
const Step kSteps[] = {
    {"zoom step", "BM_ZoomStep", BM_ZoomStep, 4.0},
    {"pan step", "BM_PanStep", BM_PanStep, 4.0},
    {"pointer move", "BM_PointerMove", BM_PointerMove, 1.5},
    {"F2", "BM_F2", BM_F2, 5.0},
};

// The offscreen platform with a screen of the size the steps are measured on: its configuration
// in a file of its own for the process's lifetime.
std::string OffscreenPlatform()
{
    std::string path =
        (std::filesystem::temp_directory_path() / "bench_shell_screen_XXXXXX").string();
    const int fd = mkstemp(path.data());
    if (fd < 0)
        Fail("no file for the offscreen screen's configuration");
    const std::string config = "{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, "
                               "\"width\": " +
        std::to_string(kScreenWidth) + ", \"height\": " + std::to_string(kScreenHeight) +
        ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1.0}]}\n";
    const bool written =
        write(fd, config.data(), config.size()) == static_cast<ssize_t>(config.size());
    close(fd);
    if (!written)
        Fail("the offscreen screen's configuration could not be written");
    return path;
}

// The main window with window output and the graph window sized to a client of kClientWidth
// by kClientHeight.
void OpenWindows(TPlotApplication &app)
{
    app.InitMainWindow();
    Main = static_cast<TMainWindow *>(app.MainWindow);
    Main->Attr.HelpEnabled = false;
    if (!Main->Create())
        Fail("the main window could not be made");
    WinSendMsg(
        Main->Frame(), WM_COMMAND, MPFROMSHORT(CM_OUTPUTWINDOW), MPFROM2SHORT(CMDSRC_MENU, 0));
    // The frame is as much larger than its client as its decoration needs.
    const HWND frame = Graph().Frame();
    LONG x = 0, y = 0, cx = 0, cy = 0;
    WinQueryWindowPos(frame, &x, &y, &cx, &cy);
    RECTL client {};
    WinQueryWindowRect(Graph().Client(), &client);
    WinSetWindowPos(frame, HWND_TOP, 0, 0, kClientWidth + cx - client.xRight,
        kClientHeight + cy - client.yTop, SWP_SIZE | SWP_MOVE);
    Settle();
    WinQueryWindowRect(Graph().Client(), &client);
    RECTL desktop {};
    WinQueryWindowRect(HWND_DESKTOP, &desktop);
    if (client.xRight != kClientWidth || client.yTop != kClientHeight ||
        desktop.xRight != kScreenWidth)
        Fail("the graph window or the screen does not have the size measured on");
}

int RunBenchmarks(int argc, char **argv)
{
    TPlotApplication app("Plotan");
    const pm::ScopedDialogHook answer([](HWND dialog) {
        if (WinQueryWindowUShort(dialog, QWS_ID) != DLG_DERIVATIVES)
            return;
        const ULONG boxes[3] = {IDC_DERIV1, IDC_DERIV2, IDC_DERIV3};
        for (int i = 0; i < 3; ++i)
            WinSendDlgItemMsg(
                dialog, boxes[i], BM_SETCHECK, MPFROMSHORT((Checks >> i) & 1), MPVOID);
        WinSendDlgItemMsg(dialog, IDB_OK, BM_CLICK, MPVOID, MPVOID);
    });
    OpenWindows(app);

    for (const Step &step : kSteps)
        for (const Scene *scene : {&kDefault, &kFamily}) {
            const std::string name = std::string(step.benchmark) + "/" + scene->name;
            benchmark::RegisterBenchmark(name.c_str(), step.run, *scene)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }

    benchutil::TMedians reporter;
    if (!benchutil::RunRepeated(argc, argv, reporter))
        return 1;

    std::printf("\n%-14s %11s %11s %7s %7s\n", "step", "400 curves", "default", "ratio", "target");
    for (const Step &step : kSteps) {
        const auto family = reporter.time.find(std::string(step.benchmark) + "/400curves");
        const auto plain = reporter.time.find(std::string(step.benchmark) + "/default");
        if (family != reporter.time.end() && plain != reporter.time.end())
            std::printf("%-14s %11.3f %11.3f %7.2f %7.2f\n", step.part, family->second,
                plain->second, family->second / plain->second, step.target);
    }
    std::printf("(median real time in milliseconds from the input event to the window's last "
                "paint; a graph window client of %ldx%ld. The targets are those of "
                "scripts/bench-gui, whose steps also wait for the display server: without it "
                "the default function's steps are shorter and the ratios larger)\n",
        static_cast<long>(kClientWidth), static_cast<long>(kClientHeight));

    if (Main->GraphWindow && Main->GraphWindow->Frame())
        WinDestroyWindow(Main->GraphWindow->Frame());
    app.Done();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string config = OffscreenPlatform();
    const std::string platform = "offscreen:configfile=" + config;
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    const int status = pmqt::RunOnQtDesktop(
        argc, argv, "Plotan", [argc, argv] { return RunBenchmarks(argc, argv); });
    unlink(config.c_str());
    return status;
}
