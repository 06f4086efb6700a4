/*
 * Builds the complete export text in memory as one string, hands it to the safe file writer, and
 * words the message for a write that failed. The text grows by appending in a fixed order: header,
 * function description for the mode, then either one error line or the data rows. The rows come
 * from walking the Next links of a curve list that stays the caller's; nothing here samples or
 * changes a curve. The separator character becomes a one-character string so that it can be joined
 * between the fields of a row.
 */
#include "files/exportfile.h"

#include "platform/numtext.h"
#include "platform/pm.h"
#include "platform/stringtable.h"
#include "resources/strings.h"

#include <utility>
#include <vector>

namespace {
const char *const kEol = "\r\n";

void Line(std::string &out, const std::string &text)
{
    out += text;
    out += kEol;
}

std::string Number(int value) { return std::to_string(value); }

void Header(std::string &out, const std::string &fileName, const TExportTime &time)
{
    Line(out, fileName);
    Line(out, pm::LoadString(IDS_EXPORT_CREATED_BY) + "ny Plotan - Plotan");
    Line(out,
        pm::LoadString(IDS_EXPORT_CREATED_ON) + Number(time.Day) + "." + Number(time.Month) + "." +
            Number(time.Year));
    // Nothing is padded: 9 h 5 min 3 s and 7 hundredths come out as "9:5:3, 7".
    Line(out,
        pm::LoadString(IDS_EXPORT_TIME) + Number(time.Hours) + ":" + Number(time.Minutes) + ":" +
            Number(time.Seconds) + ", " + Number(time.Hundredths));
    Line(out, "");
}

// The function lines and the x range, then a blank line.
void StandardDescription(std::string &out, const TFunctionDefinition &def, const std::string &sep)
{
    Line(out, "f: x |---> f(x)");
    Line(out, "f(x) = " + def.FunctionText);
    Line(out, "");
    Line(out, pm::LoadString(IDS_EXPORT_XRANGE));
    Line(out, pm::FormatExportReal(def.XMin) + sep + pm::FormatExportReal(def.XMax));
    Line(out, "");
}

// The function lines, the t range and step, a blank line and the column heads.
void ParametricDescription(std::string &out, const TFunctionDefinition &def, const std::string &sep)
{
    Line(out, "x: t |---> x(t)");
    Line(out, "y: t |---> y(t)");
    Line(out, "x(t) = " + def.FunctionText);
    Line(out, "y(t) = " + def.YFunctionText);
    Line(out, "");
    Line(out, pm::LoadString(IDS_EXPORT_TRANGE));
    Line(out, pm::FormatExportReal(def.TMin) + sep + pm::FormatExportReal(def.TMax));
    Line(out, pm::LoadString(IDS_EXPORT_TSTEP));
    Line(out, pm::FormatExportReal(def.TStep));
    Line(out, "");
    Line(out, "t" + sep + "x(t)" + sep + "y(t)");
}

// One column per curve, with a cursor into each list. All cursors advance together, so a row holds
// the points with the same index, not points matched by their x.
void StandardData(
    std::string &out, const TFunctionDefinition &def, const TCurve *curves, const std::string &sep)
{
    std::string heads = "x";
    std::vector<const TWorldPoint *> cursors;
    for (const TCurve *c = curves; c; c = c->Next) {
        cursors.push_back(c->First);
        // The parameter value in the head is that of the curve's first point; a curve without
        // points shows 0.
        if (def.HasFamilyParameter)
            heads += sep + "f(x,t = " + pm::FormatExportReal(c->First ? c->First->T : 0.0) + ")";
    }
    if (!def.HasFamilyParameter)
        heads += sep + "f(x)";
    Line(out, heads);

    const std::string usedUp = " - ";
    // Ends once each cursor is null, so the longest curve sets the number of rows. An empty curve
    // list leaves only the heads.
    for (;;) {
        bool any = false;
        for (const TWorldPoint *p : cursors)
            any = any || p;
        if (!any)
            break;
        // The x column follows the first curve alone. With curves of 2 and 3 points, the third row
        // has " - " for x and for the first curve, then the second curve's y.
        std::string row = cursors[0] ? pm::FormatExportReal(cursors[0]->X) : usedUp;
        // The reference matters: it moves the cursor stored in the vector. With a copy the loop
        // would never end.
        for (const TWorldPoint *&p : cursors) {
            row += sep + (p ? pm::FormatExportReal(p->Y) : usedUp);
            if (p)
                p = p->Next;
        }
        Line(out, row);
    }
}

void ParametricData(
    std::string &out, const TFunctionDefinition &def, const TCurve *curves, const std::string &sep)
{
    if (!curves)
        return;
    // t is stepped by the same repeated addition as the sampling, not read from the points.
    double t = def.TMin;
    for (const TWorldPoint *p = curves->First; p; p = p->Next) {
        std::string row = pm::FormatExportReal(t) + sep;
        if (p->Err == 0)
            row += pm::FormatExportReal(p->X) + sep + pm::FormatExportReal(p->Y);
        else
            row += SampleErrorText(*p);
        Line(out, row);
        // A point with an error advances t as well. With TMin 0 and TStep 0.5, a failed second
        // point gives the rows 0, 0.5 with the error text, and 1.
        t = t + def.TStep;
    }
}

} // namespace

std::string ExportFileText(const std::string &fileName, const TFunctionDefinition &def,
    const TCurve *curves, std::uint8_t failCode, const TExportTime &time, char separator)
{
    const std::string sep(1, separator);
    std::string out;
    Header(out, fileName, time);
    Line(out, pm::LoadString(IDS_EXPORT_FUNCTION));
    if (def.Mode == MODE_PARAMETRIC)
        ParametricDescription(out, def, sep);
    else
        StandardDescription(out, def, sep);
    // The description above is already in place, so the file of a failed computation still names
    // its function and range.
    if (failCode != 0)
        Line(out, ComputeErrorText(failCode));
    else if (def.Mode == MODE_PARAMETRIC)
        ParametricData(out, def, curves, sep);
    else
        StandardData(out, def, curves, sep);
    return out;
}

pm::TFileWrite WriteExportFile(const std::string &fileName, const std::string &path,
    const TFunctionDefinition &def, const TCurve *curves, std::uint8_t failCode,
    const TExportTime &time, char separator, pm::TFileWriteResult *written)
{
    pm::TFileWriteResult r =
        pm::WriteFileSafely(path, ExportFileText(fileName, def, curves, failCode, time, separator));
    // Read before the move below, which may empty r.
    const pm::TFileWrite outcome = r.Outcome;
    if (written)
        *written = std::move(r);
    return outcome;
}

std::string FileWriteFailureText(pm::TFileWrite outcome, const std::string &fileName)
{
    // Every outcome other than CannotCreate, NotRestored included, gets the write message as its
    // cause.
    const ULONG cause = outcome == pm::TFileWrite::CannotCreate ? IDS_EXPORT_CANNOT_CREATE
                                                                : IDS_EXPORT_CANNOT_WRITE;
    const ULONG result =
        outcome == pm::TFileWrite::NotRestored ? IDS_FILE_NOT_RESTORED : IDS_EXPORT_FILE_KEPT;
    return pm::LoadString(cause) + fileName + "." + pm::LoadString(result);
}
