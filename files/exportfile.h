#pragma once
// The export file: the sampled values of the current function as a CR LF text file.
#include "definition/definition.h"
#include "platform/safefile.h"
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

// Writes ExportFileText (with fileName, code page 850, as line 1) to the file-system path
// through pm::WriteFileSafely: an existing file is replaced only by a complete one. written,
// when given, receives the writer's whole result (which file holds the bytes).
pm::TFileWrite WriteExportFile(const std::string &fileName, const std::string &path,
    const TFunctionDefinition &def, const TCurve *curves, std::uint8_t failCode,
    const TExportTime &time, char separator, pm::TFileWriteResult *written = nullptr);

// The message for a file that was not written (outcome not Written): why, the file's name
// (fileName, code page 850) and what became of an existing file. Used for every file the program
// writes.
std::string FileWriteFailureText(pm::TFileWrite outcome, const std::string &fileName);
