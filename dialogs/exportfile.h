#pragma once
// The export file: the sampled values of the current function as a CR LF text file.
#include "definition/definition.h"
#include "plot/curves.h"

#include <cstdint>
#include <string>

// Date and time written into the header (as the clock gave them, not padded).
struct TExportTime {
    int Day, Month, Year;
    int Hours, Minutes, Seconds, Hundredths;
};

// The bytes of an export file. fileName is line 1, exactly as given (code page 850); def gives
// the mode, the texts and the ranges. With failCode 0, curves is the list ComputeCurves returned
// (MODE_STANDARD: one curve per family member; MODE_PARAMETRIC: the first curve is written); with
// failCode not 0 the data part is the one line holding the text of that code, and curves is not
// read. Every line, the last included, ends in CR LF.
std::string ExportFileText(const std::string &fileName, const TFunctionDefinition &def,
    const TCurve *curves, std::uint8_t failCode, const TExportTime &time, char separator);

enum class TExportWrite {
    Written,      // the file holds the export
    CannotCreate, // nothing was created; an existing file is unchanged
    CannotWrite,  // writing or closing failed; an existing file is unchanged
};

// Writes ExportFileText (with fileName, code page 850, as line 1) to the file-system path. The
// bytes go to a new file beside the target that replaces it only once it is complete, so an
// existing file is never left half written. A target that exists but is not a regular file (a
// device such as /dev/full) cannot be replaced and is written in place. An existing file the
// user may not write is left alone (CannotCreate); the replacement keeps the permissions of the
// file it replaces, and a symbolic link is followed, so the link stays and its file is replaced.
TExportWrite WriteExportFile(const std::string &fileName, const std::string &path,
    const TFunctionDefinition &def, const TCurve *curves, std::uint8_t failCode,
    const TExportTime &time, char separator);

// The replacing write of WriteExportFile for any bytes; path is a file-system path.
TExportWrite ReplaceFileContents(const std::string &path, const std::string &bytes);
