/*
 * Builds the main window, routes its commands and messages, and ties the plot engine's shared
 * pointers to its lifetime. Create makes the window and then opens the about box; CreateClient
 * makes both input panels, hands them to InstallDefinitions and gives the standard one its
 * controls. Messages go through Dispatch, which tries MainTable first and leaves the rest to the
 * frame class. CurrentPanel and PlotMessageOwner are globals that refer to parts of this window,
 * so the destructor resets them.
 */
#include "shell/mainwindow.h"

#include "platform/pm.h"
#include "platform/stringtable.h"
#include "plot/curves.h"
#include "plot/errorbox.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "resources/strings.h"
#include "shell/graphwindow.h"
#include "shell/panel.h"

// Neighbours stand 35 units apart, but 31 inside the two pairs, the modes (80, 111) and the
// outputs (146, 177); help stands alone at 550. The bound 9 is repeated in the header, and a
// shorter initializer would leave zeroed entries that SetupWindow adds as buttons.
const TToolButton MainToolButtons[9] = {
    {10, BMP_EXIT, CM_EXIT},
    {45, BMP_DRAW, CM_DRAW},
    {80, BMP_MODEFUNCTION, CM_MODEFUNCTION},
    {111, BMP_MODEPARAM, CM_MODEPARAM},
    {146, BMP_OUTPUTWINDOW, CM_OUTPUTWINDOW},
    {177, BMP_OUTPUTFULLSCREEN, CM_OUTPUTFULLSCREEN},
    {212, BMP_SETTINGS, CM_SETTINGS},
    {247, BMP_EXPORT, CM_EXPORT},
    {550, BMP_HELPCONTENTS, CM_HELPCONTENTS},
};

// The entry with TFrameWindow::DEFAULT_HINT supplies the default text instead of one for a menu
// item. The bound 32 must match the header; with fewer initializers the zeroed tail would be
// registered as hints for item 0.
const TMenuHint MainMenuHints[32] = {
    {SM_PROGRAM, IDS_HINT_PROGRAM},
    {CM_ABOUT, IDS_HINT_ABOUT},
    {CM_OPEN, IDS_HINT_OPEN},
    {CM_SAVE, IDS_HINT_SAVE},
    {CM_SAVEAS, IDS_HINT_SAVEAS},
    {CM_EXIT, IDS_HINT_EXIT},
    {SM_FUNCTION, IDS_HINT_FUNCTION},
    {SM_MODE, IDS_HINT_MODE},
    {CM_MODEFUNCTION, IDS_HINT_MODE_FUNCTION},
    {CM_MODEPARAM, IDS_HINT_MODE_PARAM},
    {CM_DRAW, IDS_HINT_DRAW},
    {CM_KEEPFUNCTION, IDS_HINT_KEEP},
    {CM_KEPTLIST, IDS_HINT_KEPTLIST},
    {SM_ANALYSIS, IDS_HINT_DISCUSSION},
    {CM_ZEROS, IDS_ZEROS},
    {CM_EXTREMA, IDS_EXTREMA},
    {CM_INFLECTION, IDS_INFLECTION},
    {CM_ERRORLIST, IDS_ERRORLIST},
    {CM_INTERSECTIONS, IDS_HINT_INTERSECTIONS},
    {CM_INTEGRAL, IDS_HINT_INTEGRAL},
    {CM_EXPORT, IDS_HINT_EXPORT},
    {SM_GRAPH, IDS_HINT_GRAPH},
    {CM_SETTINGS, IDS_HINT_SETTINGS},
    {SM_OUTPUT, IDS_HINT_OUTPUT},
    {CM_OUTPUTFULLSCREEN, IDS_HINT_FULLSCREEN},
    {CM_OUTPUTWINDOW, IDS_HINT_WINDOW},
    {SM_HELP, IDS_HELP_TITLE},
    {CM_HELPCONTENTS, IDS_HINT_HELP_CONTENTS},
    {CM_HELPINDEX, IDS_HINT_HELP_INDEX},
    {CM_HELPUSING, IDS_HINT_HELP_USING},
    {CM_KEYSHELP, IDS_HINT_HOTKEYS},
    {TFrameWindow::DEFAULT_HINT, IDS_HINT_DEFAULT},
};

namespace {
// Commands that have a button or a hint but no row here, such as CM_EXIT and CM_HELPCONTENTS, fall
// through to TFrameWindow::Dispatch.
const TDispatchEntry<TMainWindow> MainTable[] = {
    OnCommand<TMainWindow>(CM_ABOUT, &TMainWindow::CmAbout),
    OnCommand<TMainWindow>(CM_DRAW, &TMainWindow::CmDraw),
    OnCommand<TMainWindow>(CM_ZEROS, &TMainWindow::CmZeros),
    OnCommand<TMainWindow>(CM_EXTREMA, &TMainWindow::CmExtrema),
    OnCommand<TMainWindow>(CM_INFLECTION, &TMainWindow::CmInflection),
    OnCommand<TMainWindow>(CM_ERRORLIST, &TMainWindow::CmErrorList),
    OnCommand<TMainWindow>(CM_EXPORT, &TMainWindow::ExportData),
    OnCommand<TMainWindow>(CM_SETTINGS, &TMainWindow::CmSettings),
    OnCommand<TMainWindow>(CM_MODEFUNCTION, &TMainWindow::CmModeFunction),
    OnCommand<TMainWindow>(CM_MODEPARAM, &TMainWindow::CmModeParam),
    OnCommand<TMainWindow>(CM_OUTPUTFULLSCREEN, &TMainWindow::CmOutputFullScreen),
    OnCommand<TMainWindow>(CM_OUTPUTWINDOW, &TMainWindow::CmOutputWindow),
    OnCommand<TMainWindow>(CM_KEEPFUNCTION, &TMainWindow::CmKeepFunction),
    OnCommand<TMainWindow>(CM_KEPTLIST, &TMainWindow::CmKeptList),
    OnCommand<TMainWindow>(CM_INTERSECTIONS, &TMainWindow::CmIntersections),
    OnCommand<TMainWindow>(CM_INTEGRAL, &TMainWindow::CmIntegral),
    OnCommand<TMainWindow>(CM_OPEN, &TMainWindow::CmOpen),
    OnCommand<TMainWindow>(CM_SAVE, &TMainWindow::CmSave),
    OnCommand<TMainWindow>(CM_SAVEAS, &TMainWindow::CmSaveAs),
    OnMessage<TMainWindow>(UM_MINMAX, &TMainWindow::UmMinMax),
    OnMessage<TMainWindow>(UM_GRAPHCLOSED, &TMainWindow::UmGraphClosed),
};
} // namespace

TMainWindow::TMainWindow(TWindowsObject *parent, const char *title) : TFrameWindow(parent, title)
{
    // A virtual call from a constructor runs this class's version, so an override in a derived
    // class has no effect here.
    SetDefaultSettings();
}

TMainWindow::~TMainWindow()
{
    // The frame may still exist; its destruction by the base class would not reach WmDestroy here.
    CloseGraphWindow();
    // The panels' controls go with the window; the definitions they hold are forgotten.
    if (CurrentPanel == Standard.get() || CurrentPanel == Param.get()) {
        // Standard and Param are destroyed after this body has run, so the registered pointers are
        // cleared while the panels still exist.
        InstallDefinitions(nullptr, nullptr);
        CurrentPanel = nullptr;
    }
    PlotMessageOwner = HWND_DESKTOP;
}

bool TMainWindow::Dispatch(TMessage &m)
{
    return DispatchTable(this, MainTable, m) || TFrameWindow::Dispatch(m);
}

void TMainWindow::SetDefaultSettings()
{
    SetDefaultPlotSettings(); // PlotSettings, DerivFlags 0, separator ";", 1000 samples
    OutputTarget = OUTPUT_FULLSCREEN;
    // This drops the pointer without destroying a window, so it must not run while a graph window
    // is open.
    GraphWindow = nullptr;
    PlotFilePath.clear();
}

void TMainWindow::SetupWindow()
{
    TFrameWindow::SetupWindow();
    Attr.ClientBackColor = CLR_BLACK;
    if (TStatusLine *status = CreateStatusLine(BAR_HEIGHT, CLR_PALEGRAY))
        status->AddField(STATUS_FIELD, 10, 3, 0, 21, CLR_BLACK);
    if (TToolBar *bar = CreateToolBar(BAR_HEIGHT, CLR_PALEGRAY))
        for (const TToolButton &b : MainToolButtons)
            bar->AddButton(b.x, b.bitmap, b.command);
    // "Speichern" has no file to save into before one is opened or saved.
    SetMenuItemEnabled(CM_SAVE, !PlotFilePath.empty());
}

bool TMainWindow::Create()
{
    if (!TFrameWindow::Create())
        return false;
    CmAbout();
    return true;
}

bool TMainWindow::CanClose()
{
    const std::string caption = pm::LoadString(IDS_EXIT_CAPTION);
    const std::string text = pm::LoadString(IDS_EXIT_QUESTION);
    // Yes alone lets the window close; any other result, including MBID_ERROR from a box that
    // could not be shown, refuses.
    return WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), caption.c_str(), 0,
               MB_YESNO | MB_WARNING | MB_MOVEABLE) == MBID_YES;
}

bool TMainWindow::CreateClient()
{
    if (!TFrameWindow::CreateClient())
        return false;
    // The plot engine's error boxes belong to the client from now on.
    PlotMessageOwner = Client();
    Standard = std::make_unique<TFunctionPanel>(this);
    Param = std::make_unique<TParamPanel>(this);
    InstallDefinitions(Standard.get(), Param.get()); // CurrentPanel: the standard panel
    // Param gets no controls yet, as both panels use the same places on the client; until it has
    // some, its ReadFields leaves its stored values alone.
    Standard->CreateControls();
    return true;
}

void TMainWindow::InitMenuHints()
{
    for (const TMenuHint &hint : MainMenuHints)
        AddMenuHintString(hint.item, hint.stringId);
}

void TMainWindow::KeysHelp() { DisplayHelp(PANEL_KEYS); }
