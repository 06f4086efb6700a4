#pragma once
// One export of the current function: the sampling and the file, without any dialog. The export
// command and plotan-cli both run it.
#include "files/exportfile.h"
#include "platform/pm.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The sample counts an export accepts (ExportCount): those a ComputeCurves run takes as they
// are; and the characters of a count's text (the options dialog's field, plotan-cli's --count).
constexpr std::int32_t EXPORT_COUNT_MIN = PLOT_SAMPLES_MIN;
constexpr std::int32_t EXPORT_COUNT_MAX = PLOT_SAMPLES_MAX;
constexpr std::size_t EXPORT_COUNT_TEXT_MAX = 6;

struct TExportResult {
    bool Computed;         // ComputeCurves succeeded
    std::uint8_t FailCode; // when it did not: the code it failed with (its box has been shown)
    pm::TFileWrite Write;  // what became of the file
    pm::TWrittenFile File; // when written: the regular file that holds it (none for a device)
};

// Samples CurrentPanel in its own mode with ExportCount samples and no derivatives, and writes
// the file with ExportSeparator: the data, or after a failed computation the error line.
// fileName is the name written into line 1 (code page 850), path the file-system path written
// to. DerivFlags is 0 during the sampling and has its previous value again on return; the curve
// list is released.
TExportResult ExportCurrentFunction(
    const std::string &fileName, const std::string &path, const TExportTime &time);

// The date and time of a DATETIME record.
TExportTime ExportTimeOf(const DATETIME &dt);
