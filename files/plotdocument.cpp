// The document: equality, its capture from the program's state, its checks and its application.
#include "files/plotfile.h"
#include "files/plotfileformat.h"

#include "platform/numtext.h"
#include "resources/strings.h"

#include <algorithm>
#include <array>

using namespace plotfile;

namespace {

// HasFamilyParameter is left out because it follows from the function text. A y text left over in
// a standard definition does not count as a difference.
bool SameDefinition(const TFunctionDefinition &a, const TFunctionDefinition &b)
{
    return a.Mode == b.Mode && a.FunctionText == b.FunctionText && a.XMin == b.XMin &&
        a.XMax == b.XMax && a.YMin == b.YMin && a.YMax == b.YMax && a.TMin == b.TMin &&
        a.TMax == b.TMax && a.TStep == b.TStep &&
        (a.Mode != MODE_PARAMETRIC || a.YFunctionText == b.YFunctionText);
}

bool SameSettings(const TPlotSettings &a, const TPlotSettings &b)
{
    bool same = a.GridTypeX == b.GridTypeX && a.GridTypeY == b.GridTypeY &&
        a.ShowLabels == b.ShowLabels && a.Decimals == b.Decimals && a.ScaleMode == b.ScaleMode &&
        a.StepX == b.StepX && a.StepY == b.StepY && a.CountX == b.CountX && a.CountY == b.CountY;
    // The colours are compared through the table of member pointers, so a colour listed there
    // takes part without being named here.
    for (const TColorMember &c : SettingColors())
        same = same && a.*c.Field == b.*c.Field;
    return same;
}

// The panel's message ids, each with the member it is about.
struct TPanelMessage {
    std::uint32_t Id;
    const char *Member;
};
// Several ids lead to the same member, for example a tMax that is unreadable and one that is not
// greater than tMin. The id itself still tells the cases apart in the error.
constexpr std::array kPanelMessages = {
    TPanelMessage {IDS_BAD_TMIN, "tMin"},
    TPanelMessage {IDS_BAD_TMAX, "tMax"},
    TPanelMessage {IDS_TMAX_NOT_GREATER, "tMax"},
    TPanelMessage {IDS_BAD_TSTEP, "tStep"},
    TPanelMessage {IDS_TSTEP_NOT_POSITIVE, "tStep"},
    TPanelMessage {IDS_BAD_XMIN, "xMin"},
    TPanelMessage {IDS_BAD_XMAX, "xMax"},
    TPanelMessage {IDS_XMAX_NOT_GREATER, "xMax"},
    TPanelMessage {IDS_BAD_YMIN, "yMin"},
    TPanelMessage {IDS_BAD_YMAX, "yMax"},
    TPanelMessage {IDS_YMAX_NOT_GREATER, "yMax"},
};

// The exact numeral of a value, as the panel's reading takes it: a value that is not finite
// reads as no number.
std::string Numeral(double v) { return pm::Format("%.17g", v); }

// The definition's texts and numbers as the panel would take them from its fields; prefix is the
// definition's pointer.
bool CheckDefinition(
    const TFunctionDefinition &def, const std::string &prefix, TPlotFileError &error)
{
    if (!CheckText(def.FunctionText, prefix + "/" + FunctionTextName(def.Mode), error))
        return false;
    if (def.Mode == MODE_PARAMETRIC &&
        !CheckText(def.YFunctionText, prefix + "/" + Y_FUNCTION_TEXT_NAME, error))
        return false;
    // The panel's own checks, in its order, on the numerals of the values; the first failed
    // check is the one reported.
    TFieldTexts texts;
    // Seventeen significant digits tell any two doubles apart, so an xMax just above xMin does not
    // turn into the same numeral and fail the comparison.
    texts.TMin = Numeral(def.TMin);
    texts.TMax = Numeral(def.TMax);
    texts.TStep = Numeral(def.TStep);
    texts.XMin = Numeral(def.XMin);
    texts.XMax = Numeral(def.XMax);
    texts.YMin = Numeral(def.YMin);
    texts.YMax = Numeral(def.YMax);
    // The reading writes into this throwaway definition, so the document being checked stays as it
    // is.
    TFunctionDefinition scratch(def.Mode);
    std::uint32_t first = 0;
    // The callback may run more than once; only the first id is kept, and 0 means that there was
    // no complaint.
    ApplyFieldTexts(scratch, texts, [&first](std::uint32_t id) {
        if (first == 0)
            first = id;
    });
    if (first == 0)
        return true;
    const auto *m = std::find_if(kPanelMessages.begin(), kPanelMessages.end(),
        [first](const TPanelMessage &p) { return p.Id == first; });
    // An id missing from the table leaves the member empty, so the pointer then ends in "/" after
    // the prefix.
    const std::string member = m != kPanelMessages.end() ? m->Member : "";
    error = MakeError(TPlotFileFault::PanelValue, first, AtMember(prefix + "/" + member));
    return false;
}

// A value is valid exactly when the table has a name for it. On failure the error also carries the
// table's names, to show what would have been accepted.
bool CheckNamed(std::span<const TNamedValue> names, std::int32_t value, ULONG cause,
    const std::string &pointer, TPlotFileError &error)
{
    if (NameOf(names, value))
        return true;
    error = MakeError(TPlotFileFault::UnknownName, cause, AtMember(pointer), AllowedNames(names));
    return false;
}

// A panel's definition has the panel's mode.
bool CheckMode(const TFunctionDefinition &def, TFunctionMode mode, const std::string &pointer,
    TPlotFileError &error)
{
    if (def.Mode == mode)
        return true;
    error = MakeError(TPlotFileFault::UnknownName, IDS_PLOTFILE_BAD_MODE, AtMember(pointer));
    return false;
}

// The && chain stops at the first member that fails, so error describes that one and is not
// overwritten by a later check. The step and count checks get true for the X member and false for
// the Y one.
bool CheckSettings(const TPlotSettings &s, TPlotFileError &error)
{
    const std::string p = "/settings/";
    return CheckNamed(
               LineTypeNames(), s.GridTypeX, IDS_PLOTFILE_BAD_LINETYPE, p + "gridTypeX", error) &&
        CheckNamed(
            LineTypeNames(), s.GridTypeY, IDS_PLOTFILE_BAD_LINETYPE, p + "gridTypeY", error) &&
        CheckDecimals(s.Decimals, p + "decimals", error) &&
        CheckNamed(
            ScaleModeNames(), s.ScaleMode, IDS_PLOTFILE_BAD_SCALE_MODE, p + "scaleMode", error) &&
        CheckStep(s.StepX, true, p + "stepX", error) &&
        CheckStep(s.StepY, false, p + "stepY", error) &&
        CheckCount(s.CountX, true, p + "countX", error) &&
        CheckCount(s.CountY, false, p + "countY", error) &&
        std::all_of(SettingColors().begin(), SettingColors().end(), [&](const TColorMember &c) {
            return CheckNamed(ColorNames(), s.*c.Field, IDS_PLOTFILE_BAD_COLOR, p + c.Name, error);
        });
}

// Checks the length first, then the entries in order up to the first bad one. An empty list
// passes.
bool CheckKept(const std::vector<TKeptFunction> &kept, TPlotFileError &error)
{
    if (kept.size() > KEPT_FUNCTIONS_MAX) {
        error =
            MakeError(TPlotFileFault::TooManyKept, IDS_PLOTFILE_TOO_MANY_KEPT, AtMember("/kept"));
        return false;
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // The index counts from 0, so the second kept function is reported under "/kept/1".
        const std::string prefix = "/kept/" + std::to_string(i);
        const TKeptFunction &k = kept[i];
        // The mode must be checked first: CheckDefinition picks the member name of the function
        // text by it and decides from it whether there is a y text to check.
        if (!CheckNamed(
                ModeNames(), k.Definition.Mode, IDS_PLOTFILE_BAD_MODE, prefix + "/mode", error) ||
            !CheckDefinition(k.Definition, prefix, error))
            return false;
        // Kept functions accept only the colours in KeptColors, so the general colour table would
        // be too wide here. The list of allowed names is built only for the error.
        if (!IsKeptColor(k.Color)) {
            std::vector<TNamedValue> names;
            for (const std::int32_t c : KeptColors)
                names.push_back({NameOf(ColorNames(), c), c});
            error = MakeError(TPlotFileFault::KeptColor, IDS_PLOTFILE_KEPT_COLOR,
                AtMember(prefix + "/color"), AllowedNames(names));
            return false;
        }
    }
    return true;
}

// A definition's data with the family flag the panel's reading would give its text.
TFunctionDefinition WithFamilyFlag(const TFunctionDefinition &def)
{
    // The flag in the document is neither compared nor validated, so it is worked out again from
    // the text. Only FunctionText decides it, also for a parametric definition.
    TFunctionDefinition d = def;
    d.HasFamilyParameter = FamilyParameterTest(d.FunctionText);
    return d;
}

} // namespace

bool operator==(const TPlotDocument &a, const TPlotDocument &b)
{
    // The order of the kept functions counts. The four-iterator form of std::equal returns false
    // for lists of different length instead of reading past the shorter one.
    return a.Mode == b.Mode && SameDefinition(a.Standard, b.Standard) &&
        SameDefinition(a.Parametric, b.Parametric) && a.DerivFlags == b.DerivFlags &&
        a.OutputTarget == b.OutputTarget && SameSettings(a.Settings, b.Settings) &&
        std::equal(a.Kept.begin(), a.Kept.end(), b.Kept.begin(), b.Kept.end(),
            [](const TKeptFunction &x, const TKeptFunction &y) {
                return SameDefinition(x.Definition, y.Definition) && x.Color == y.Color &&
                    x.Visible == y.Visible;
            });
}

// Copies the state, so later changes in the program do not reach the document. Both panels must
// exist, while a null CurrentPanel is taken as standard mode. The output target comes from the
// caller.
TPlotDocument CaptureDocument(std::uint8_t outputTarget)
{
    TPlotDocument doc;
    doc.Mode = CurrentPanel ? CurrentPanel->Mode : MODE_STANDARD;
    doc.Standard = *StandardPanel;
    doc.Parametric = *ParamPanel;
    // Bits outside DERIV_ALL are dropped here and again when a document is applied, so they cannot
    // make two captured documents differ.
    doc.DerivFlags = DerivFlags & DERIV_ALL;
    doc.OutputTarget = outputTarget;
    doc.Settings = PlotSettings;
    doc.Kept.assign(KeptFunctions.begin(), KeptFunctions.end());
    return doc;
}

// Reports the first failure in the order of the chain. Each panel's mode is checked before its
// definition, because the definition check depends on the mode. DerivFlags has no check here;
// ApplyDocument masks it instead.
bool ValidatePlotDocument(const TPlotDocument &doc, TPlotFileError &error)
{
    return CheckNamed(ModeNames(), doc.Mode, IDS_PLOTFILE_BAD_MODE, "/mode", error) &&
        CheckNamed(OutputNames(), doc.OutputTarget, IDS_PLOTFILE_BAD_OUTPUT, "/output", error) &&
        CheckMode(doc.Standard, MODE_STANDARD, "/standard", error) &&
        CheckDefinition(doc.Standard, "/standard", error) &&
        CheckMode(doc.Parametric, MODE_PARAMETRIC, "/parametric", error) &&
        CheckDefinition(doc.Parametric, "/parametric", error) &&
        CheckSettings(doc.Settings, error) && CheckKept(doc.Kept, error);
}

// When validation fails, the program's state is untouched and error tells why. On success error is
// reset.
bool ApplyDocument(const TPlotDocument &doc, TPlotFileError &error)
{
    if (!ValidatePlotDocument(doc, error))
        return false;
    // Everything is built before anything is set, so that nothing below can fail half way.
    TKeptFunctionList kept;
    for (const TKeptFunction &k : doc.Kept) {
        // The entry just added is the last one, hence Count() - 1 for its colour and visibility.
        kept.Add(WithFamilyFlag(k.Definition));
        kept.SetColor(kept.Count() - 1, k.Color);
        kept.SetVisible(kept.Count() - 1, k.Visible);
    }
    *StandardPanel = WithFamilyFlag(doc.Standard);
    *ParamPanel = WithFamilyFlag(doc.Parametric);
    // The two panel objects stay the same and only their contents were replaced above; this
    // selects which of them is current.
    CurrentPanel = doc.Mode == MODE_PARAMETRIC ? ParamPanel : StandardPanel;
    DerivFlags = doc.DerivFlags & DERIV_ALL;
    PlotSettings = doc.Settings;
    KeptFunctions = std::move(kept);
    error = {};
    return true;
}
