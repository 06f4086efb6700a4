/*
 * Builds the text of an export in memory and then puts it on disk. ExportFileText appends header,
 * description and data to one string; WriteExportFile hands that string to ReplaceFileContents,
 * which either writes into a device or pipe directly or fills a temporary file and renames it over
 * the target. The text is complete before the target is opened, so the formatting half and the
 * writing half share only the bytes. A failed computation still gives a file, with the error text
 * in place of the data.
 */
#include "dialogs/exportfile.h"

#include "dialogs/exportnumber.h"
#include "platform/pm.h"
#include "platform/stringtable.h"
#include "resources/strings.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// Both bytes are spelled out because ::write passes them on untranslated.
const char *const kEol = "\r\n";

void Line(std::string &out, const std::string &text)
{
    out += text;
    out += kEol;
}

std::string Number(int value) { return std::to_string(value); }

// Numbers are not padded: 5 March, 9:07:02 is written with "5.3." and "9:7:2". The empty line at
// the end separates the header from the description.
void Header(std::string &out, const std::string &fileName, const TExportTime &time)
{
    Line(out, fileName);
    Line(out, pm::LoadString(IDS_EXPORT_CREATED_BY) + "ny Plotan - Plotan");
    Line(out,
        pm::LoadString(IDS_EXPORT_CREATED_ON) + Number(time.Day) + "." + Number(time.Month) + "." +
            Number(time.Year));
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
    Line(out, FormatExportReal(def.XMin) + sep + FormatExportReal(def.XMax));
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
    Line(out, FormatExportReal(def.TMin) + sep + FormatExportReal(def.TMax));
    Line(out, pm::LoadString(IDS_EXPORT_TSTEP));
    Line(out, FormatExportReal(def.TStep));
    Line(out, "");
    Line(out, "t" + sep + "x(t)" + sep + "y(t)");
}

// Writes the family members side by side: one cursor per curve, and each row takes one point from
// every cursor. With curves of 3 and 2 points, the third row has x, the first y and " - " for the
// second curve.
void StandardData(
    std::string &out, const TFunctionDefinition &def, const TCurve *curves, const std::string &sep)
{
    std::string heads = "x";
    std::vector<const TWorldPoint *> cursors;
    for (const TCurve *c = curves; c; c = c->Next) {
        cursors.push_back(c->First);
        // The member's t is read from its first point; a curve without points has none to read and
        // is headed with 0.
        if (def.HasFamilyParameter)
            heads += sep + "f(x,t = " + FormatExportReal(c->First ? c->First->T : 0.0) + ")";
    }
    if (!def.HasFamilyParameter)
        heads += sep + "f(x)";
    Line(out, heads);

    const std::string usedUp = " - ";
    // Runs until every cursor is null, so the longest curve sets the number of rows. Without
    // curves the loop ends at once and only the heads are written.
    for (;;) {
        bool any = false;
        for (const TWorldPoint *p : cursors)
            any = any || p;
        if (!any)
            break;
        std::string row = cursors[0] ? FormatExportReal(cursors[0]->X) : usedUp;
        // The reference is needed: p = p->Next must move the cursor stored in the vector, not a
        // copy. X is taken from the first cursor above, before it moves on.
        for (const TWorldPoint *&p : cursors) {
            row += sep + (p ? FormatExportReal(p->Y) : usedUp);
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
        std::string row = FormatExportReal(t) + sep;
        // A point that failed keeps its row, with the error text in place of both values. t
        // advances for it too, so with TMin 0 and TStep 0.5 the third row is at t = 1 whether or
        // not the second failed.
        if (p->Err == 0)
            row += FormatExportReal(p->X) + sep + FormatExportReal(p->Y);
        else
            row += ComputeErrorText(p->Err);
        Line(out, row);
        t = t + def.TStep;
    }
}

// write may take fewer bytes than offered, so the rest is offered again from done: if 4096 of
// 10000 are taken, the next call starts at offset 4096.
bool WriteAll(int fd, const std::string &bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A signal arrived before anything was written; the same bytes are tried again.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure as well, since repeating a call that makes no progress could loop
        // forever.
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// "plot.dat" gives ".", "/plot.dat" gives "/" and "/a/plot.dat" gives "/a".
std::string Directory(const std::string &path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A device or pipe cannot be replaced; it takes the bytes directly.
TExportWrite WriteInPlace(const std::string &path, const std::string &bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return TExportWrite::CannotCreate;
    bool ok = WriteAll(fd, bytes);
    // close stands first so that it runs even after a failed write. Its result counts because some
    // file systems report a write error only there.
    ok = (::close(fd) == 0) && ok;
    return ok ? TExportWrite::Written : TExportWrite::CannotWrite;
}

// A new, empty, hidden file beside path, opened for writing; temp receives its name. -1 when
// none can be created.
int CreateTemporaryBeside(const std::string &path, std::string &temp)
{
    static std::atomic<unsigned> serial {0};
    const std::size_t slash = path.rfind('/');
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    int fd = -1;
    // O_EXCL makes open fail on a name already in use; the next attempt then takes a new serial
    // number. Another error, such as a missing directory, would only repeat, so it ends the
    // search.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = Directory(path) + "/." + base + "." + std::to_string(::getpid()) + "." +
            std::to_string(serial++) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    return fd;
}

// Writes bytes to a temporary file beside path and renames it to path once it is complete; the
// replacement keeps the permissions of replaced, the file it replaces (none for a new file).
// The temporary file is removed when anything fails.
TExportWrite ReplaceByRename(
    const std::string &path, const std::string &bytes, const struct stat *replaced)
{
    std::string temp;
    const int fd = CreateTemporaryBeside(path, temp);
    if (fd < 0)
        return TExportWrite::CannotCreate;
    // The mode is set first, then the bytes are written and forced to disk, all before the rename
    // gives them the target's name. The mask 07777 drops the file type from st_mode and keeps the
    // permission bits.
    bool ok = (!replaced || ::fchmod(fd, replaced->st_mode & 07777) == 0) && WriteAll(fd, bytes) &&
        ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    // rename swaps the file in one step and needs both names on one file system, which is why the
    // temporary file lies in the target's directory.
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return TExportWrite::CannotWrite;
    }
    return TExportWrite::Written;
}
} // namespace

// The parametric column heads belong to the description, the standard ones to the data. After a
// failure a parametric file therefore still has its heads above the error line, and a standard one
// has none.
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
    if (failCode != 0)
        Line(out, ComputeErrorText(failCode));
    else if (def.Mode == MODE_PARAMETRIC)
        ParametricData(out, def, curves, sep);
    else
        StandardData(out, def, curves, sep);
    return out;
}

TExportWrite ReplaceFileContents(const std::string &given, const std::string &bytes)
{
    std::string path = given;
    struct stat st { };
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return TExportWrite::CannotCreate;
        if (!S_ISREG(st.st_mode))
            return WriteInPlace(path, bytes);
        // A file the user may not write is not replaced behind their back.
        if (::access(path.c_str(), W_OK) != 0)
            return TExportWrite::CannotCreate;
        // A link keeps linking: the file it names is the one replaced.
        char resolved[PATH_MAX];
        // Renaming onto a link would replace the link itself. With the resolved path the temporary
        // file also lies beside the real file.
        if (::realpath(path.c_str(), resolved))
            path = resolved;
    }
    return ReplaceByRename(path, bytes, exists ? &st : nullptr);
}

TExportWrite WriteExportFile(const std::string &fileName, const std::string &path,
    const TFunctionDefinition &def, const TCurve *curves, std::uint8_t failCode,
    const TExportTime &time, char separator)
{
    return ReplaceFileContents(
        path, ExportFileText(fileName, def, curves, failCode, time, separator));
}
