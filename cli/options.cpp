/*
 * Turns definition options into an installed function definition in two stages.
 * TakeDefinitionOption collects the texts unchecked, one option per call; InstallCliDefinition
 * then lays them over the defaults of the chosen mode and hands the complete set of field texts to
 * ApplyFieldTexts, whose verdict it returns. As the mode is looked at only in the second stage,
 * --param may stand before or after the other options.
 */
#include "cli/options.h"

#include "platform/cp850.h"
#include "platform/pm.h"
#include "resources/strings.h"

#include <cstdio>

namespace {
std::string FieldText(const std::optional<std::string> &given, double stored)
{
    if (given)
        return pm::Utf8ToCp850(*given);
    // The longest result has 24 characters (sign, 17 digits, point, an exponent such as e-308), so
    // the buffer leaves room to spare.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", stored); // reads back as the same value
    return buf;
}

std::string LoadString(std::uint32_t id)
{
    char buf[256];
    WinLoadString(0, 0, id, sizeof buf, buf);
    return buf;
}
} // namespace

bool TakeDefinitionOption(const std::vector<std::string> &args, std::size_t &i,
                          TCliDefinition &def, std::string &error)
{
    const std::string &a = args[i];
    if (a == "--param") {
        def.Param = true;
        return true;
    }
    std::optional<std::string> *slot = a == "--f"      ? &def.F
                                       : a == "--yt"   ? &def.Yt
                                       : a == "--xmin" ? &def.XMin
                                       : a == "--xmax" ? &def.XMax
                                       : a == "--ymin" ? &def.YMin
                                       : a == "--ymax" ? &def.YMax
                                       : a == "--tmin" ? &def.TMin
                                       : a == "--tmax" ? &def.TMax
                                       : a == "--tstep" ? &def.TStep
                                                        : nullptr;
    // Not a definition option: i, def and error are untouched, so the caller can try the argument
    // as one of its own.
    if (!slot)
        return false;
    // The option was recognised, so the result is still true; the caller has to look at error as
    // well. Nothing clears error on success, so it must be empty before the call.
    if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return true;
    }
    *slot = args[++i];
    return true;
}

bool InstallCliDefinition(const TCliDefinition &def, TFunctionDefinition &standard,
                          TFunctionDefinition &param)
{
    standard.SetDefaults(1);
    param.SetDefaults(2);
    // Addresses are installed here, so both definitions must outlive every use of the panels. This
    // happens before the texts are checked, so the panels are set even when the result is false.
    InstallDefinitions(&standard, &param);
    TFunctionDefinition &d = def.Param ? param : standard;
    CurrentPanel = &d;

    // Each field gets a text, given or default, because ApplyFieldTexts takes the whole panel at
    // once.
    TFieldTexts texts;
    texts.FunctionText = def.F ? pm::Utf8ToCp850(*def.F) : d.FunctionText;
    texts.YFunctionText = def.Yt ? pm::Utf8ToCp850(*def.Yt) : d.YFunctionText;
    texts.TMin = FieldText(def.TMin, d.TMin);
    texts.TMax = FieldText(def.TMax, d.TMax);
    texts.TStep = FieldText(def.TStep, d.TStep);
    texts.XMin = FieldText(def.XMin, d.XMin);
    texts.XMax = FieldText(def.XMax, d.XMax);
    texts.YMin = FieldText(def.YMin, d.YMin);
    texts.YMax = FieldText(def.YMax, d.YMax);
    const std::string caption = LoadString(IDS_INPUT_ERROR_CAPTION);
    return ApplyFieldTexts(d, texts, [&](std::uint32_t id) {
        WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, LoadString(id).c_str(), caption.c_str(), 0,
                      MB_OK | MB_ERROR | MB_MOVEABLE);
    });
}
