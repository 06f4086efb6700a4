/*
 * Run drives start-up in a fixed order and enters the message loop only once the main window
 * exists; an earlier failure sets Status, calls InitError and returns. The latest application
 * object constructed is current, and help requests find the main window through it.
 */
#include "platform/fw/application.h"

namespace {
TApplication *current = nullptr;
}

TApplication::TApplication(const char *name) : Name(name ? name : "")
{
    if (Name.size() > APP_NAME_MAX)
        Name.resize(APP_NAME_MAX);
    current = this;
}

TApplication::~TApplication()
{
    if (current == this)
        current = nullptr;
}

TApplication *TApplication::Current() { return current; }

void TApplication::Done()
{
    // The destructor does not delete MainWindow; clearing the pointer here makes a second Done
    // harmless.
    delete MainWindow;
    MainWindow = nullptr;
    if (current == this)
        current = nullptr;
}

void TApplication::InitMainWindow() { }
void TApplication::InitInstance() { }
void TApplication::InitError(int) { }

void TApplication::Run()
{
    InitMainWindow();
    if (!MainWindow) {
        Status = EM_INVALIDMAINWINDOW;
        InitError(Status);
        return;
    }
    if (!MainWindow->Create()) {
        Status = EM_INVALIDWINDOW;
        InitError(Status);
        return;
    }
    MainWindow->InitMenuHints();
    InitInstance();
    MessageLoop();
}

void TApplication::MessageLoop()
{
    QMSG msg;
    while (WinGetMsg(0, &msg, NULLHANDLE, 0, 0))
        WinDispatchMsg(0, &msg);
}

bool DisplayHelpPanel(USHORT panel)
{
    TApplication *app = TApplication::Current();
    return app && app->MainWindow && app->MainWindow->DisplayHelp(panel);
}
