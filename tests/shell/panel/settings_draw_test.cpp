// The settings notebook inside the program: OK changes the next drawing, while the graph window
// keeps painting the snapshot of the drawing it holds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/pmwindow.h"
#include "platform/qt/windows.h"
#include "platform/scripted_backend.h"
#include "platform/winsys.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "shell/application.h"
#include "shell/graphwindow.h"
#include "shell/mainwindow.h"

namespace {

std::string Title(HWND window)
{
    char buffer[256];
    WinQueryWindowText(window, sizeof buffer, buffer);
    return buffer;
}

void Press(HWND dialog, ULONG button)
{
    WinSendMsg(WinWindowFromID(dialog, button), BM_CLICK, MPFROMSHORT(FALSE), MPVOID);
}

HWND NotebookPage(HWND dialog, int index)
{
    const HWND book = WinWindowFromID(dialog, 100);
    ULONG id = LONGFROMMR(WinSendMsg(book, BKM_QUERYPAGEID, MPVOID, MPFROM2SHORT(BKA_FIRST, 0)));
    for (int i = 0; i < index; ++i)
        id = LONGFROMMR(
            WinSendMsg(book, BKM_QUERYPAGEID, MPFROMLONG(id), MPFROM2SHORT(BKA_NEXT, 0)));
    return reinterpret_cast<HWND>(
        WinSendMsg(book, BKM_QUERYPAGEWINDOWHWND, MPFROMLONG(id), MPVOID));
}

void Choose(HWND page, ULONG list, int row)
{
    WinSendMsg(WinWindowFromID(page, list), LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(row)),
        MPFROMSHORT(TRUE));
}

TEST(SettingsAndDrawing, OkChangesTheNextDrawingNotTheOpenGraph)
{
    // Destroyed before the QApplication of the test main, with every window it still holds.
    std::unique_ptr<pm::WindowSystem> windows = pmqt::CreateQtWindowSystem();
    pm::WindowSystem *previousWindows = pm::InstallWindowSystem(windows.get());
    pm::ScriptedBackend boxes;
    pm::ScopedBackend scripted(boxes);

    // The about box and the derivatives dialog are confirmed; the notebook gets a white
    // background and dotted vertical grid lines.
    pm::ScopedDialogHook hook([](HWND dialog) {
        if (Title(dialog) != "Graf - Einstellungen") {
            Press(dialog, IDB_OK);
            return;
        }
        Choose(NotebookPage(dialog, 0), 101, 2); // X-Raster "Punkt"
        Choose(NotebookPage(dialog, 3), 107, 0); // Hintergrund "Weiss"
        Press(dialog, IDB_OK);
    });

    TPlotApplication app("Plotan");
    app.InitMainWindow();
    auto *main = dynamic_cast<TMainWindow *>(app.MainWindow);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(main->Create());
    main->CmOutputWindow();
    ASSERT_NE(main->GraphWindow, nullptr);

    main->CmDraw();
    ASSERT_NE(main->GraphWindow->Curves, nullptr);
    EXPECT_EQ(main->GraphWindow->DrawParams.BackColor, CLR_BLACK);
    EXPECT_EQ(main->GraphWindow->DrawParams.GridTypeX, LINETYPE_INVISIBLE);

    main->CmSettings();
    EXPECT_EQ(PlotSettings.BackColor, CLR_WHITE);
    EXPECT_EQ(PlotSettings.GridTypeX, LINETYPE_DOT);
    // A repaint of the open graph shows the settings of its own drawing.
    WinInvalidateRect(main->GraphWindow->Frame(), nullptr, TRUE);
    WinUpdateWindow(main->GraphWindow->Frame());
    EXPECT_EQ(main->GraphWindow->DrawParams.BackColor, CLR_BLACK);
    EXPECT_EQ(main->GraphWindow->DrawParams.GridTypeX, LINETYPE_INVISIBLE);

    main->CmDraw();
    EXPECT_EQ(main->GraphWindow->DrawParams.BackColor, CLR_WHITE);
    EXPECT_EQ(main->GraphWindow->DrawParams.GridTypeX, LINETYPE_DOT);

    app.Done();
    pm::InstallWindowSystem(previousWindows);
}

} // namespace
