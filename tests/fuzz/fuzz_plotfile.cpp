// libFuzzer target: reads arbitrary bytes as a plot file. A refused file has a fault and a German
// message and leaves the document read into as it was; a fault in the JSON text has its line and
// column, one at a member its pointer. An accepted file is a valid document that writes a file
// reading back equal and writing the same bytes again, and that ApplyDocument sets and
// CaptureDocument gives back. Reading never touches the program's state.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "files/plotfile.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// The program's state between inputs: the defaults with the panels installed.
struct TState {
    TState()
    {
        InstallDefinitions(&standard, &param);
        SetDefaultPlotSettings();
    }
    TFunctionDefinition standard {MODE_STANDARD};
    TFunctionDefinition param {MODE_PARAMETRIC};
};

bool HasPlace(const TPlotFileError &e)
{
    switch (e.Fault) {
    case TPlotFileFault::NotUtf8:
    case TPlotFileFault::Truncated:
    case TPlotFileFault::Syntax:
    case TPlotFileFault::NumberRange: return e.Line >= 1 && e.Column >= 1 && e.Pointer.empty();
    case TPlotFileFault::Empty:
    case TPlotFileFault::NotPlotFile: return e.Line == 0 && e.Pointer.empty();
    default: return e.Line == 0 && e.Pointer.starts_with("/");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static TState state;
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const TPlotDocument stateBefore = CaptureDocument(PLOT_OUTPUT_FULLSCREEN);

    // A document unlike any default, to show that a refusal leaves it alone.
    TPlotDocument doc;
    doc.Mode = MODE_PARAMETRIC;
    doc.Standard.FunctionText = "untouched";
    const TPlotDocument untouched = doc;
    TPlotFileError error;
    const bool read = ParsePlotFile(input, doc, error);
    Check(CaptureDocument(PLOT_OUTPUT_FULLSCREEN) == stateBefore);
    if (!read) {
        Check(error.Fault != TPlotFileFault::None && !error.Text.empty() && HasPlace(error));
        Check(doc == untouched);
        return 0;
    }
    Check(error.Fault == TPlotFileFault::None);
    TPlotFileError invalid;
    Check(ValidatePlotDocument(doc, invalid));

    const std::string text = PlotFileText(doc);
    TPlotDocument again;
    Check(ParsePlotFile(text, again, error) && again == doc);
    Check(PlotFileText(again) == text);

    Check(ApplyDocument(doc, error));
    Check(CaptureDocument(doc.OutputTarget) == doc);
    TPlotFileError restored;
    Check(ApplyDocument(stateBefore, restored));
    return 0;
}
