#include "dialogs/exportdialog.h"

#include "definition/definition.h"
#include "files/exportrun.h"
#include "parser/parser.h"
#include "platform/cp850.h"
#include "platform/fw/frame.h"
#include "platform/fw/msgbox.h"
#include "platform/pm.h"
#include "platform/pmcontrols.h"
#include "platform/pmwindow.h"
#include "platform/restypes.h"
#include "platform/safefile.h"
#include "platform/stringtable.h"
#include "plot/curves.h"
#include "plot/settings.h"
#include "resources/dialogstyles.h"
#include "resources/resids.h"
#include "resources/strings.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

namespace {

constexpr std::uint32_t Entry = WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOSCROLL | ES_MARGIN;

// The texts are in code page 850, where \x81 is the u umlaut. The ";" and "1000" are only
// placeholders, since WmInitDlg replaces them with the current settings.
constexpr std::array OptionsControls {
    ControlTemplate {WC_STATIC, "Trenner:", 100, 8, 33, 52, 10, LABEL_STYLE},
    ControlTemplate {WC_ENTRYFIELD, ";", IDE_SEPARATOR, 64, 33, 16, 10, Entry | WS_GROUP},
    ControlTemplate {WC_STATIC, "St\x81tzwerte:", 102, 8, 19, 52, 10, LABEL_STYLE},
    ControlTemplate {WC_ENTRYFIELD, "1000", IDE_COUNT, 64, 19, 40, 10, Entry},
    ControlTemplate {WC_BUTTON, "~OK", IDB_OK, 4, 2, 42, 14, DEFAULT_BUTTON_STYLE},
    ControlTemplate {WC_BUTTON, "~Abbruch", IDB_CANCEL, 50, 2, 42, 14, PUSH_BUTTON_STYLE},
    ControlTemplate {WC_BUTTON, "~Hilfe", IDB_HELP, 96, 2, 42, 14, PUSH_BUTTON_STYLE},
};

constexpr DialogTemplate OptionsTemplate {
    DLG_EXPORTOPTIONS,
    "Daten auslagern",
    DIALOG_FRAME_STYLE,
    DIALOG_FRAME_FLAGS,
    100,
    100,
    142,
    65,
    OptionsControls,
};
// Being at namespace scope, this object is constructed during static initialisation; the constexpr
// template is ready by then.
const DialogRegistration registerOptions(OptionsTemplate);

const TDispatchEntry<TExportOptionsDialog> OptionsTable[] = {
    OnMessage<TExportOptionsDialog>(WM_INITDLG, &TExportOptionsDialog::WmInitDlg),
    OnCommandMsg<TExportOptionsDialog>(IDB_OK, &TExportOptionsDialog::CmOk),
    OnCommand<TExportOptionsDialog>(IDB_HELP, &TExportOptionsDialog::CmHelp),
};

} // namespace

TExportOptionsDialog::TExportOptionsDialog(HWND owner) : TDialog(owner, DLG_EXPORTOPTIONS) { }

bool TExportOptionsDialog::Dispatch(TMessage &m)
{
    return DispatchTable(this, OptionsTable, m) || TDialog::Dispatch(m);
}

void TExportOptionsDialog::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m);
    SetItemTextLimit(IDE_SEPARATOR, 1);
    SetItemTextLimit(IDE_COUNT, EXPORT_COUNT_TEXT_MAX);
    SetItemText(IDE_SEPARATOR, std::string(1, ExportSeparator));
    SetItemText(IDE_COUNT, std::to_string(static_cast<std::uint32_t>(ExportCount)));
}

void TExportOptionsDialog::CmOk(TMessage &m)
{
    const std::string separator = ItemText(IDE_SEPARATOR);
    // Stored before the count is examined, so a new separator is kept even when the count is
    // refused.
    if (!separator.empty())
        ExportSeparator = separator[0];
    // An empty count field reads as 0 and therefore gets the range message, not the format
    // message.
    std::int32_t count = 0;
    if (!ParseFieldInteger(ItemText(IDE_COUNT), count))
        ProgramMessageBoxIds(IDS_BAD_EXPORT_COUNT, IDS_INPUT_ERROR_CAPTION, MB_OK | MB_ERROR);
    else if (count < EXPORT_COUNT_MIN || count > EXPORT_COUNT_MAX)
        ProgramMessageBoxIds(IDS_EXPORT_COUNT_RANGE, IDS_INPUT_ERROR_CAPTION, MB_OK | MB_ERROR);
    else
        ExportCount = count;
    // Runs after the fields are read and after any message box, because it dismisses the dialog. A
    // refused count does not keep the dialog open.
    DefaultProcessing(m);
}

void TExportOptionsDialog::CmHelp() { DisplayHelpPanel(PANEL_EXPORT); }

ULONG ShowExportOptions(HWND owner)
{
    TExportOptionsDialog dialog(owner);
    return dialog.Execute();
}

namespace {

bool Exists(const std::string &path)
{
    struct stat st { };
    // Any failure of stat counts as "does not exist", in which case MayWrite asks nothing.
    return ::stat(path.c_str(), &st) == 0;
}

// The chosen file with an absolute path: the header names the full path, also when a bare name
// came back.
std::string AbsolutePath(const std::string &path)
{
    if (path.empty() || path[0] == '/')
        return path;
    // With the error code, a failing lookup of the current directory does not throw; the name is
    // then used as it came.
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

// A name longer than a text of the program can hold is not cut: it is refused.
void ReportNameTooLong(HWND owner, const std::string &title)
{
    const std::string caption = title + " - " + pm::LoadString(IDS_ERROR);
    WinMessageBox(HWND_DESKTOP, owner, pm::LoadString(IDS_EXPORT_NAME_TOO_LONG).c_str(),
        caption.c_str(), 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

// True unless the file exists and the user declines to replace it.
bool MayWrite(
    HWND owner, const std::string &path, const std::string &fileName, const std::string &title)
{
    if (!Exists(path))
        return true;
    const std::string caption = title + " - " + fileName;
    return WinMessageBox(HWND_DESKTOP, owner, pm::LoadString(IDS_FILE_EXISTS).c_str(),
               caption.c_str(), 0, MB_YESNO | MB_ICONQUESTION) == MBID_YES;
}

// The file could not be created or written: why, and what became of an existing one.
void ReportWriteFailure(
    HWND owner, pm::TFileWrite write, const std::string &fileName, const std::string &title)
{
    const std::string text = FileWriteFailureText(write, fileName);
    const std::string caption = title + " - " + pm::LoadString(IDS_ERROR);
    WinMessageBox(
        HWND_DESKTOP, owner, text.c_str(), caption.c_str(), 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

// The file ends in the error line of failCode: the error is reported and the user may delete the
// file that holds it (where a link led), as long as it is still that file. Bytes that went to a
// device or a pipe left no file, so there is nothing to ask.
void ReportCalculationFailure(HWND owner, std::uint8_t failCode, const pm::TWrittenFile &written,
    const std::string &fileName, const std::string &title)
{
    const std::string calcCaption = title + " - " + pm::LoadString(IDS_CALC_ERROR);
    const std::string calcText = ComputeErrorText(failCode) + pm::LoadString(IDS_CALC_ABORTED);
    WinMessageBox(HWND_DESKTOP, owner, calcText.c_str(), calcCaption.c_str(), 0, MB_OK | MB_ERROR);
    if (written.Path.empty())
        return;
    const std::string deleteCaption = title + " - " + pm::LoadString(IDS_DELETE_FILE);
    const std::string deleteText = pm::LoadString(IDS_DELETE_PREFIX) + fileName + " ?";
    if (WinMessageBox(HWND_DESKTOP, owner, deleteText.c_str(), deleteCaption.c_str(), 0,
            MB_YESNO | MB_ICONQUESTION) == MBID_YES &&
        pm::IsStillWrittenFile(written))
        DosDelete(written.Path.c_str());
}

// Steps after the file dialog and the options; the caller resets the engine and DerivFlags. path
// is the file as the file system names it, fileName its text (code page 850) for the header and
// the messages.
void ExportTo(
    HWND owner, const std::string &path, const std::string &fileName, const std::string &title)
{
    if (!MayWrite(owner, path, fileName, title))
        return;
    DATETIME now {};
    DosGetDateTime(&now);
    const TExportResult r = ExportCurrentFunction(fileName, path, ExportTimeOf(now));
    if (r.Write != pm::TFileWrite::Written)
        ReportWriteFailure(owner, r.Write, fileName, title);
    else if (!r.Computed)
        ReportCalculationFailure(owner, r.FailCode, r.File, fileName, title);
}

} // namespace

void ExportData(HWND owner, const std::function<bool()> &readFields)
{
    std::string title = pm::LoadString(IDS_EXPORT_TITLE);
    // Leaves before anything is changed, so neither the flags nor the parser need restoring.
    if (!readFields())
        return;
    // Must stay a named object: it holds DerivFlags at 0 until the function returns, while a
    // temporary would restore them at once.
    const TScopedDerivFlags noDerivatives(0);

    FILEDLG dialog {};
    dialog.cbSize = sizeof dialog;
    dialog.fl = FDS_SAVEAS_DIALOG | FDS_CENTER;
    dialog.pszTitle = title.data();
    // A writable array, as the dialog structure takes non-const strings. Like title, it has to
    // live until WinFileDlg returns.
    char drive[] = "c:";
    dialog.pszIDrive = drive;
    std::strcpy(dialog.szFullFile, "*.DAT");
    // The return value only says that the dialog ran; lReturn says whether it was left with OK.
    if (WinFileDlg(HWND_DESKTOP, owner, &dialog) && dialog.lReturn == static_cast<LONG>(DID_OK)) {
        const std::string path = AbsolutePath(dialog.path);
        const std::string fileName = pm::Utf8ToCp850(path);
        // Counted after conversion, where each character is one byte: an umlaut counts once, not
        // twice as in UTF-8. A name of 255 characters passes, 256 are refused.
        if (fileName.size() > EXPORT_NAME_MAX)
            ReportNameTooLong(owner, title);
        else if (ShowExportOptions(owner) == IDB_OK)
            ExportTo(owner, path, fileName, title);
    }

    // Also reached after a cancelled dialog or a refused name, so the expression engine is reset
    // on each path that got past readFields.
    RESETPARSER();
}
