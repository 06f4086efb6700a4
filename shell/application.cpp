/*
 * Ties the global PlotEngine's lifetime to the application object and describes the main window to
 * the framework through MainWindow, which InitInstance later uses to open the start file.
 */
#include "shell/application.h"

#include <new>

#include "platform/fw/msgbox.h"
#include "platform/pm.h"
#include "platform/stringtable.h"
#include "plot/curves.h"
#include "resources/resids.h"
#include "resources/strings.h"
#include "shell/mainwindow.h"

TPlotApplication::TPlotApplication(const char *name) : TApplication(name)
{
    // On failure the program still runs: CmDraw and CmKeepFunction test PlotEngine for null.
    try {
        PlotEngine = new TPlotEngine();
    } catch (const std::exception &) {
        PlotEngine = nullptr;
    }
}

TPlotApplication::~TPlotApplication()
{
    // PlotEngine is global, so an object that is not the current application leaves it alone.
    if (TApplication::Current() == this)
        Done();
}

void TPlotApplication::Done()
{
    delete PlotEngine;
    // Cleared so that a repeated Done deletes null, which does nothing.
    PlotEngine = nullptr;
    TApplication::Done();
}

void TPlotApplication::InitMainWindow()
{
    auto *window = new TMainWindow(nullptr, PROGRAM_TITLE);
    TFrameAttributes &a = window->Attr;
    a.FrameFlags = MAIN_FRAME_FLAGS;
    a.W = MAIN_WIDTH;
    a.H = MAIN_HEIGHT;
    // A screen 1024 pixels wide gives (1024 - 600) / 2 = 212; one narrower than the window gives a
    // negative X.
    a.X = (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - MAIN_WIDTH) / 2;
    a.Y = (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - MAIN_HEIGHT) / 2;
    a.ResourceId = ID_MAINWINDOW;
    a.WindowId = ID_MAINWINDOW;
    a.HelpEnabled = true;
    a.HelpTableId = ID_MAINWINDOW;
    a.HelpTitle = pm::LoadString(IDS_HELP_TITLE);
    a.HelpLibrary = HELP_LIBRARY;
    MainWindow = window;
}

void TPlotApplication::InitInstance()
{
    if (auto *window = dynamic_cast<TMainWindow *>(MainWindow); window && !StartFile.empty())
        window->OpenPlotFile(StartFile);
}

void TPlotApplication::InitError(int)
{
    ProgramMessageBoxIds(IDS_INIT_ERROR, IDS_ERROR, MB_OK | MB_ERROR);
}
