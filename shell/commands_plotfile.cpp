// The main window's plot file commands: "Öffnen", "Speichern" and "Speichern unter", and the
// opening of a plot file by name (the program's start opens the one it is given).
#include "files/exportfile.h"
#include "files/plotfile.h"
#include "platform/cp850.h"
#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/stringtable.h"
#include "resources/resids.h"
#include "resources/strings.h"
#include "shell/mainwindow.h"
#include "shell/panel.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

static_assert(int {PLOT_OUTPUT_FULLSCREEN} == int {OUTPUT_FULLSCREEN} &&
        int {PLOT_OUTPUT_WINDOW} == int {OUTPUT_WINDOW},
    "the plot file names the output targets by the output commands' numbers");

namespace {

// The file with an absolute path, so that the run's plot file and the names in the boxes and the
// status line stay the same file's whatever the working folder; the bytes are kept as they are.
std::string AbsolutePath(const std::string &path)
{
    if (path.empty() || path[0] == '/')
        return path;
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    return ec ? path : full.string();
}

bool Exists(const std::string &path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0;
}

// Whether the last part of the name has a suffix: a point after its first character.
bool HasSuffix(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t point = path.rfind('.');
    return point != std::string::npos && point > start;
}

void ErrorBox(HWND owner, const std::string &text, ULONG titleId)
{
    const std::string caption = pm::LoadString(titleId) + " - " + pm::LoadString(IDS_ERROR);
    WinMessageBox(
        HWND_DESKTOP, owner, text.c_str(), caption.c_str(), 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

// The file dialog of plot files, with their type (and, to open, every file); "Speichern unter"
// proposes the run's plot file, when the dialog's text can name it. The chosen file with an
// absolute path, in file-system bytes; empty when the dialog was cancelled or could not be shown.
std::string AskPlotFile(HWND owner, bool save, const std::string &proposed)
{
    std::string title = pm::LoadString(save ? IDS_PLOTFILE_SAVE_TITLE : IDS_PLOTFILE_OPEN_TITLE);
    std::string plotType = pm::LoadString(IDS_PLOTFILE_TYPE);
    std::string allType = pm::LoadString(IDS_ALL_FILES_TYPE);
    PSZ types[] = {plotType.data(), save ? nullptr : allType.data(), nullptr};
    FILEDLG dialog {};
    dialog.cbSize = sizeof dialog;
    dialog.fl = (save ? FDS_SAVEAS_DIALOG : FDS_OPEN_DIALOG) | FDS_CENTER;
    dialog.pszTitle = title.data();
    dialog.papszITypeList = reinterpret_cast<PAPSZ>(types);
    dialog.pszIType = types[0];
    dialog.sEAType = -1;
    const std::string shown = pm::Utf8ToCp850(proposed);
    if (save && shown.size() < CCHMAXPATH && pm::Cp850ToUtf8(shown) == proposed)
        std::memcpy(dialog.szFullFile, shown.c_str(), shown.size() + 1);
    if (!WinFileDlg(HWND_DESKTOP, owner, &dialog) || dialog.lReturn != static_cast<LONG>(DID_OK))
        return std::string();
    return AbsolutePath(dialog.path);
}

} // namespace

void TMainWindow::CmOpen()
{
    const std::string path = AskPlotFile(Frame(), false, PlotFilePath);
    if (!path.empty())
        OpenPlotFile(path);
}

void TMainWindow::CmSave()
{
    if (!PlotFilePath.empty())
        SavePlotFile(PlotFilePath);
}

void TMainWindow::CmSaveAs()
{
    std::string path = AskPlotFile(Frame(), true, PlotFilePath);
    if (path.empty())
        return;
    if (!HasSuffix(path))
        path += PLOT_FILE_SUFFIX;
    const std::string caption =
        pm::LoadString(IDS_PLOTFILE_SAVE_TITLE) + " - " + pm::Utf8ToCp850(path);
    if (Exists(path) &&
        WinMessageBox(HWND_DESKTOP, Frame(), pm::LoadString(IDS_FILE_EXISTS).c_str(),
            caption.c_str(), 0, MB_YESNO | MB_ICONQUESTION) != MBID_YES)
        return;
    SavePlotFile(path);
}

bool TMainWindow::OpenPlotFile(const std::string &path)
{
    TFunctionPanel *shown = CurrentInputPanel();
    if (!shown || !Standard || !Param)
        return false;
    const std::string file = AbsolutePath(path);
    TPlotDocument doc;
    TPlotFileError error;
    // The reader's document has passed the checks ApplyDocument makes; they are made here once
    // more before the controls go, so that not even a text typed and not yet read is lost when a
    // document is refused.
    if (!ReadPlotFile(file, doc, error) || !ValidatePlotDocument(doc, error)) {
        ErrorBox(Frame(),
            pm::LoadString(IDS_PLOTFILE_NOT_OPENED) + pm::Utf8ToCp850(file) + ". " + error.Text +
                pm::LoadString(IDS_PLOTFILE_STATE_KEPT),
            IDS_PLOTFILE_OPEN_TITLE);
        return false;
    }
    // The file replaces what the fields show: they are not read.
    shown->DestroyControls(false);
    ApplyDocument(doc, error);
    Standard->KeepStoredValues();
    Param->KeepStoredValues();
    CurrentInputPanel()->CreateControls();
    if (doc.OutputTarget == PLOT_OUTPUT_WINDOW)
        CmOutputWindow();
    else
        CmOutputFullScreen();
    SetPlotFile(file, IDS_PLOTFILE_OPENED);
    return true;
}

bool TMainWindow::SavePlotFile(const std::string &path)
{
    TFunctionPanel *panel = CurrentInputPanel();
    if (panel && !panel->ReadFields())
        return false;
    const TPlotDocument doc = CaptureDocument(OutputTarget);
    const std::string name = pm::Utf8ToCp850(path);
    // A state the reader would refuse (a text the program took but a plot file cannot hold) is
    // not written: the box says why.
    TPlotFileError error;
    if (!ValidatePlotDocument(doc, error)) {
        ErrorBox(Frame(),
            pm::LoadString(IDS_PLOTFILE_NOT_SAVED) + name + ". " + error.Text +
                pm::LoadString(IDS_EXPORT_FILE_KEPT),
            IDS_PLOTFILE_SAVE_TITLE);
        return false;
    }
    const pm::TFileWriteResult written = WritePlotFile(path, doc);
    if (written.Outcome != pm::TFileWrite::Written) {
        ErrorBox(Frame(), FileWriteFailureText(written.Outcome, name), IDS_PLOTFILE_SAVE_TITLE);
        return false;
    }
    SetPlotFile(path, IDS_PLOTFILE_SAVED);
    return true;
}

void TMainWindow::SetPlotFile(const std::string &path, ULONG note)
{
    PlotFilePath = path;
    SetMenuItemEnabled(CM_SAVE, true);
    if (TStatusLine *status = StatusLine())
        status->SetFieldText(STATUS_FIELD, pm::LoadString(note) + pm::Utf8ToCp850(path));
}
