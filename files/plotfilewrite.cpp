// The plot file's writer.
#include "files/plotfile.h"
#include "files/plotfileformat.h"

#include "platform/cp850.h"

#include <nlohmann/json.hpp>

#include <cerrno>

using namespace plotfile;
using TJson = nlohmann::ordered_json;

// Every member of the settings has its member in the file: a new field of TPlotSettings fails
// here until the reader, the writer and the checks know it.
static_assert(sizeof(TPlotSettings) == 88, "a new plot setting needs its member in the plot file");

namespace {

// The name of a value, or the value itself when it has none (a file the reader refuses).
TJson Named(std::span<const TNamedValue> names, std::int32_t value)
{
    const char *name = NameOf(names, value);
    return name ? TJson(name) : TJson(value);
}

TJson Text(const std::string &cp850) { return pm::Cp850ToUtf8(cp850); }

// The members of a definition, after those the caller put first.
void PutDefinition(TJson &out, const TFunctionDefinition &def)
{
    out[FunctionTextName(def.Mode)] = Text(def.FunctionText);
    if (def.Mode == MODE_PARAMETRIC)
        out[Y_FUNCTION_TEXT_NAME] = Text(def.YFunctionText);
    for (const TNumberMember &n : DefinitionNumbers())
        out[n.Name] = def.*n.Field;
}

TJson Settings(const TPlotSettings &s)
{
    TJson out = TJson::object();
    out["gridTypeX"] = Named(LineTypeNames(), s.GridTypeX);
    out["gridTypeY"] = Named(LineTypeNames(), s.GridTypeY);
    out["showLabels"] = s.ShowLabels;
    out["decimals"] = s.Decimals;
    out["scaleMode"] = Named(ScaleModeNames(), s.ScaleMode);
    out["stepX"] = s.StepX;
    out["stepY"] = s.StepY;
    out["countX"] = s.CountX;
    out["countY"] = s.CountY;
    for (const TColorMember &c : SettingColors())
        out[c.Name] = Named(ColorNames(), s.*c.Field);
    return out;
}

} // namespace

std::string PlotFileText(const TPlotDocument &doc)
{
    TJson file = TJson::object();
    file["format"] = PLOT_FILE_FORMAT;
    file["version"] = PLOT_FILE_VERSION;
    file["mode"] = Named(ModeNames(), doc.Mode);
    file["output"] = Named(OutputNames(), doc.OutputTarget);
    TJson standard = TJson::object();
    PutDefinition(standard, doc.Standard);
    file["standard"] = std::move(standard);
    TJson parametric = TJson::object();
    PutDefinition(parametric, doc.Parametric);
    file["parametric"] = std::move(parametric);
    file["derivatives"] = {
        {"f1", (doc.DerivFlags & DERIV_F1) != 0},
        {"f2", (doc.DerivFlags & DERIV_F2) != 0},
        {"f3", (doc.DerivFlags & DERIV_F3) != 0},
    };
    file["settings"] = Settings(doc.Settings);
    TJson kept = TJson::array();
    for (const TKeptFunction &k : doc.Kept) {
        TJson item = TJson::object();
        item["mode"] = Named(ModeNames(), k.Definition.Mode);
        PutDefinition(item, k.Definition);
        item["color"] = Named(ColorNames(), k.Color);
        item["visible"] = k.Visible;
        kept.push_back(std::move(item));
    }
    file["kept"] = std::move(kept);
    // Texts are UTF-8 as they are, not escaped; numbers in the shortest form that reads back
    // as the same double, whatever the locale.
    return file.dump(2, ' ', false) + "\n";
}

pm::TFileWriteResult WritePlotFile(const std::string &path, const TPlotDocument &doc)
{
    TPlotFileError invalid;
    if (!ValidatePlotDocument(doc, invalid))
        return {pm::TFileWrite::CannotCreate, EINVAL};
    return pm::WriteFileSafely(path, PlotFileText(doc));
}
