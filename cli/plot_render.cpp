// plotan-cli render: the picture the graph window paints for a client area of the given size,
// with the kept functions of --also.
#include "cli/command.h"
#include "cli/output.h"
#include "cli/plot_options.h"
#include "files/exportfile.h"
#include "platform/cp850.h"
#include "platform/pm.h"
#include "platform/render_module.h"
#include "platform/stringtable.h"
#include "plot/curves.h"
#include "plot/keptcurves.h"
#include "plot/picture.h"
#include "resources/strings.h"

#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

bool EndsWith(const std::string &s, const char *suffix)
{
    const std::string x = suffix;
    return s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0;
}

// The render module: beside the executable (the build tree), else in the installation's module
// folder relative to the executable's, so that a moved installation still finds it. None when
// it is missing or does not load; why then says so.
const pm::TRenderModule *LoadRenderModule(std::string &why)
{
    std::error_code ec;
    const std::filesystem::path exeDir =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
    const std::filesystem::path places[] = {exeDir / PLOTAN_RENDER_MODULE,
        (exeDir / PLOTAN_RENDER_MODULE_RELDIR / PLOTAN_RENDER_MODULE).lexically_normal()};
    for (const std::filesystem::path &path : places) {
        if (!std::filesystem::exists(path, ec))
            continue;
        void *handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            why = dlerror();
            return nullptr;
        }
        if (const void *entry = dlsym(handle, pm::kRenderModuleEntry))
            return static_cast<const pm::TRenderModule *>(entry);
        why = path.string() + " is not the render module";
        return nullptr;
    }
    why = std::string("the render module ") + PLOTAN_RENDER_MODULE + " is in none of " +
        places[0].parent_path().string() + ", " + places[1].parent_path().string();
    return nullptr;
}

int Render(const std::vector<std::string> &args)
{
    TPlotCliOptions opts;
    if (int rc = ParsePlotOptions("render", args, opts, PLOT_OPTIONS_RENDER | PLOT_OPTIONS_KEPT))
        return rc;
    if (opts.Width <= 0 || opts.Output.empty())
        return CliUsageError("render", "--size and -o are required");
    const bool toStandardOutput = opts.Output == kStandardOutputName;
    if (toStandardOutput && opts.Format.empty())
        return CliUsageError("render", "-o - needs --format png or --format svg");
    if (!toStandardOutput) {
        const bool png = EndsWith(opts.Output, ".png");
        const bool svg = EndsWith(opts.Output, ".svg");
        if (!png && !svg)
            return CliUsageError("render", "the output file must end in .png or .svg");
        if (!opts.Format.empty() && opts.Format != (png ? "png" : "svg"))
            return CliUsageError(
                "render", "--format " + opts.Format + " does not match " + opts.Output);
    }
    std::string why;
    const pm::TRenderModule *module = LoadRenderModule(why);
    if (!module) {
        std::fprintf(stderr, "plotan-cli render: %s\n", why.c_str());
        return 1;
    }

    TPlotEngine engine;
    PlotEngine = &engine;
    TCurveList curves;
    if (!engine.ComputeCurves(*CurrentPanel, CurrentPanel->Mode, opts.Samples, curves))
        return 1;
    // A kept function that cannot be computed has shown its box; nothing is drawn then, as for
    // the current function.
    const std::vector<TKeptCurves> kept =
        ComputeKeptCurves(engine, KeptFunctions, *CurrentPanel, opts.Samples);
    for (const TKeptCurves &k : kept)
        if (k.FailCode != 0)
            return 1;
    const TDrawParams params = MakeDrawParams(PlotSettings, CurrentPanel->XMin, CurrentPanel->XMax,
        CurrentPanel->YMin, CurrentPanel->YMax);
    // The graph window's picture, through the same calls as the window paints it.
    const std::vector<TPictureCurves> lists = PictureCurves(kept, curves.get());
    auto draw = [&](HPS hps, const RECTL &rect) { PaintPicture(engine, params, lists, rect, hps); };
    const SIZEL size {opts.Width, opts.Height};
    std::string failure;
    if (toStandardOutput) {
        // The bytes the file of that format would hold.
        std::string bytes;
        const pm::ImageFormat format =
            opts.Format == "png" ? pm::ImageFormat::Png : pm::ImageFormat::Svg;
        if (!module->RenderImage(format, size, draw, bytes) || !WriteStandardOutput(bytes))
            failure = StandardOutputFailureText();
    } else if (pm::TFileWriteResult written {};
               !module->RenderImageFile(opts.Output, size, draw, &written)) {
        failure = FileWriteFailureText(written.Outcome, pm::Utf8ToCp850(opts.Output));
    }
    PlotEngine = nullptr;
    if (!failure.empty()) {
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, failure.c_str(),
            pm::LoadString(IDS_ERROR).c_str(), 0, MB_OK | MB_ERROR | MB_MOVEABLE);
        return 1;
    }
    return 0;
}

const std::string kUsage = std::string("render ") + kPlotOptionsUsage +
    " [--also TEXT]... --size WxH -o FILE.png|FILE.svg|- [--format png|svg]\n"
    "      draws the graph window's picture; the functions of --also (at most 9) first, each in\n"
    "      its own colour; -o - writes it to standard output in the format --format names";
const CliCommand render("render", kUsage.c_str(), Render);

} // namespace
