// The graph window's picture saved as a file, put on the clipboard and printed.
#include "files/exportfile.h"
#include "platform/cp850.h"
#include "platform/desktop.h"
#include "platform/pm.h"
#include "platform/pmgpi.h"
#include "platform/pmwindow.h"
#include "platform/render.h"
#include "platform/stringtable.h"
#include "resources/strings.h"
#include "shell/graphwindow.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

namespace {

// The order of the rows matters: CmPictureSave offers the types in this order, PicturePath uses
// the dialog's type number as an index here, and row 0 is the fallback.
struct TPictureType {
    ULONG StringId; // the type's name in the file dialog
    const char *Suffix;
};
const TPictureType kPictureTypes[] = {
    {IDS_PICTURE_TYPE_PNG, ".png"}, {IDS_PICTURE_TYPE_SVG, ".svg"}};

bool EndsWith(const std::string &s, const char *suffix)
{
    // The name has to be longer than the suffix, so a bare ".png" does not count as ending in it.
    const std::size_t n = std::strlen(suffix);
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

// The file the picture goes to: the chosen name, with the suffix of the chosen type unless it
// already ends in one the picture writer knows.
std::string PicturePath(const std::string &chosen, SHORT type)
{
    // A known suffix typed by the user outranks the type picked in the list: "a.svg" stays as it
    // is even with PNG selected.
    for (const TPictureType &t : kPictureTypes)
        if (EndsWith(chosen, t.Suffix))
            return chosen;
    // A type outside the table, such as the -1 set before the dialog opens, gives ".png"; "plot"
    // with type 1 becomes "plot.svg".
    const bool known = type >= 0 && type < static_cast<SHORT>(std::size(kPictureTypes));
    return chosen + kPictureTypes[known ? type : 0].Suffix;
}

bool Exists(const std::string &path)
{
    struct stat st { };
    return ::stat(path.c_str(), &st) == 0;
}

void ErrorBox(HWND owner, const std::string &text, const std::string &caption)
{
    WinMessageBox(
        HWND_DESKTOP, owner, text.c_str(), caption.c_str(), 0, MB_OK | MB_ERROR | MB_MOVEABLE);
}

} // namespace

// Colours without a pair come back unchanged, and no replacement is itself a key, so a second pass
// changes nothing: white gives black, and black stays black. PictureOnWhite depends on this, as a
// curve may already carry a colour mapped in the parameters.
LONG ColorOnWhite(LONG color)
{
    static constexpr LONG kDarker[][2] = {{CLR_WHITE, CLR_BLACK}, {CLR_YELLOW, CLR_BROWN},
        {CLR_PALEGRAY, CLR_DARKGRAY}, {CLR_CYAN, CLR_DARKCYAN}, {CLR_GREEN, CLR_DARKGREEN},
        {CLR_PINK, CLR_DARKPINK}};
    for (const auto &pair : kDarker)
        if (pair[0] == color)
            return pair[1];
    return color;
}

void TGraphWindow::CmWhiteBackground() { WhiteBackground = !WhiteBackground; }

pm::RenderFunction TGraphWindow::PictureOnWhite() const
{
    // Works on a copy, so the window keeps its own colours.
    TDrawParams params = DrawParams;
    params.BackColor = CLR_WHITE;
    for (std::int32_t *c :
        {&params.AxesColor, &params.ScaleColor, &params.LabelColor, &params.FamilyColor1,
            &params.FamilyColor2, &params.FamilyColor3, &params.FamilyColor4,
            &params.FamilyColorRest, &params.DerivColor1, &params.DerivColor2, &params.DerivColor3})
        *c = ColorOnWhite(*c);
    // The function holds this and reads PlotEngine when it runs, so the window must outlive it and
    // the engine must exist by then; the commands below check for it first.
    return [this, params](HPS hps, const RECTL &rect) {
        PlotEngine->DrawFrame(params, rect, hps);
        TMappedPicture mapped = MapPicture(*PlotEngine, params, Lists(), rect);
        // Curves carry colours of their own, so changing the parameters is not enough. The device
        // curves belong to mapped, which lasts for this one drawing.
        for (TMappedCurves &list : mapped)
            for (TDeviceCurve *c = list.Device.get(); c; c = c->Next)
                c->Color = ColorOnWhite(c->Color);
        DrawPictureCurves(*PlotEngine, mapped, hps);
    };
}

void TGraphWindow::CmPictureSave()
{
    if (!Curves || !PlotEngine)
        return;
    std::string title = pm::LoadString(IDS_PICTURE_SAVE_TITLE);
    std::string png = pm::LoadString(kPictureTypes[0].StringId);
    std::string svg = pm::LoadString(kPictureTypes[1].StringId);
    // The entries point into png and svg, which therefore have to live until the dialog returns;
    // the null ends the list.
    PSZ types[] = {png.data(), svg.data(), nullptr};
    FILEDLG dialog {};
    dialog.cbSize = sizeof dialog;
    dialog.fl = FDS_SAVEAS_DIALOG | FDS_CENTER;
    dialog.pszTitle = title.data();
    dialog.papszITypeList = reinterpret_cast<PAPSZ>(types);
    dialog.pszIType = types[0];
    dialog.sEAType = -1;
    if (!WinFileDlg(HWND_DESKTOP, Frame(), &dialog) || dialog.lReturn != static_cast<LONG>(DID_OK))
        return;
    const std::string path = PicturePath(dialog.path, dialog.sEAType);
    // The converted name is for the messages only; the file itself is checked and written under
    // path.
    const std::string fileName = pm::Utf8ToCp850(path);
    // Asked after the suffix has been added, since "plot" may be free while "plot.png" is taken.
    if (Exists(path) &&
        WinMessageBox(HWND_DESKTOP, Frame(), pm::LoadString(IDS_FILE_EXISTS).c_str(),
            (title + " - " + fileName).c_str(), 0, MB_YESNO | MB_ICONQUESTION) != MBID_YES)
        return;
    const RECTL rect = ClientRect();
    pm::TFileWriteResult written {};
    if (!pm::RenderImageFile(path, SIZEL {rect.xRight, rect.yTop}, Picture(), &written))
        ErrorBox(Frame(), FileWriteFailureText(written.Outcome, fileName),
            title + " - " + pm::LoadString(IDS_ERROR));
}

void TGraphWindow::CmPictureCopy()
{
    if (!Curves || !PlotEngine)
        return;
    const RECTL rect = ClientRect();
    if (!pm::CopyPicture(SIZEL {rect.xRight, rect.yTop}, Picture()))
        ErrorBox(Frame(), pm::LoadString(IDS_PICTURE_NOT_COPIED), pm::LoadString(IDS_ERROR));
}

void TGraphWindow::CmPicturePrint()
{
    if (!Curves || !PlotEngine)
        return;
    const RECTL rect = ClientRect();
    // Only Failed brings up a message; every other result ends quietly.
    if (pm::PrintPicture(Frame(), pm::LoadString(IDS_GRAPH_TITLE), SIZEL {rect.xRight, rect.yTop},
            Picture()) == pm::PrintResult::Failed)
        ErrorBox(Frame(), pm::LoadString(IDS_PICTURE_NOT_PRINTED), pm::LoadString(IDS_ERROR));
}
