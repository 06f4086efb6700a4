#pragma once
// The export command and its options dialog.
#include "platform/fw/dialog.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Controls of template 219.
constexpr USHORT IDE_SEPARATOR = 101; // one character
constexpr USHORT IDE_COUNT = 103;     // up to six characters

// Template 219: the column separator and the sample count. OK stores the separator's first
// character into ExportSeparator (an empty field keeps it) and the count, read by the rule of
// every integer field (ParseFieldInteger), into ExportCount; a count that is not a number
// ("Falsches Zahlenformat im Feld 'Anzahl'") or not in EXPORT_COUNT_MIN..EXPORT_COUNT_MAX
// ("Wert außerhalb des Bereichs 2 bis 32768 im Feld 'Anzahl'") is reported in an "Eingabefehler"
// box and the previous count stays. OK then closes with 0x3024 in every case. Cancel changes
// nothing; Help shows help panel 15 (PANEL_EXPORT) and the dialog stays open.
class TExportOptionsDialog : public TDialog {
public:
    explicit TExportOptionsDialog(HWND owner);

    void WmInitDlg(TMessage &m);
    void CmOk(TMessage &m);
    void CmHelp();

protected:
    bool Dispatch(TMessage &m) override;
};

// The longest export file name, in characters with its full path: line 1 of the file and the
// captions hold it whole.
constexpr std::size_t EXPORT_NAME_MAX = 255;

// Runs the options dialog owned by owner; 0x3024 for OK, 0x3025 for Cancel.
ULONG ShowExportOptions(HWND owner);

// The export command: reads the panel (stops when readFields returns false), asks for the file
// (save dialog, initial name "*.DAT") and the options, asks before replacing an existing file,
// and writes the file. The file is opened by the bytes the file dialog gave; its name is
// converted to code page 850 for the header and the messages only. A name longer than
// EXPORT_NAME_MAX is refused in an error box before the options are asked, and nothing is
// written. A file that cannot be created or written is reported and an existing one
// stays as it was; after a failed computation the file ends in the error line, the calculation
// error is reported and the user is asked whether to delete the file: Yes deletes the regular
// file the export wrote (the file a link leads to; the link stays), and nothing when it has been
// replaced since. A device or a named pipe written to is no file to delete: no question then.
// Every message box is owned by owner. From the point on where the panel was read, the expression
// engine is reset and DerivFlags has its previous value again on return.
void ExportData(HWND owner, const std::function<bool()> &readFields);
