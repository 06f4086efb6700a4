// The application object: creates the main window and runs the message loop.
#pragma once

#include <cstddef>
#include <string>

#include "platform/fw/frame.h"

// Codes given to InitError.
inline constexpr int EM_INVALIDMAINWINDOW = -1; // InitMainWindow made no main window
inline constexpr int EM_INVALIDWINDOW = -2;     // its frame or client could not be made

// The most characters of the application's name; a longer one is cut.
inline constexpr std::size_t APP_NAME_MAX = 255;

class TApplication {
public:
    // Becomes the framework's application object (Current) with no main window yet.
    explicit TApplication(const char *name);
    virtual ~TApplication();
    TApplication(const TApplication &) = delete;
    TApplication &operator=(const TApplication &) = delete;

    std::string Name;                   // CP850, at most APP_NAME_MAX characters
    TFrameWindow *MainWindow = nullptr; // owned
    int Status = 0;                     // 0, or the InitError code

    // ---- Virtual operations, in slot order --------------------------------------------------

    // The framework's clean-up: deletes the main window object and clears Current.
    virtual void Done();
    // Creates the main window object into MainWindow; the default makes none.
    virtual void InitMainWindow();
    // InitMainWindow, MainWindow->Create(), MainWindow->InitMenuHints(), InitInstance, then the
    // message loop until WM_QUIT. InitError instead when there is no main window object or its
    // window cannot be made.
    virtual void Run();
    // Empty hook, called just before the message loop.
    virtual void InitInstance();
    // The main window could not be made; the default does nothing.
    virtual void InitError(int code);

    // WinGetMsg / WinDispatchMsg until WM_QUIT.
    void MessageLoop();

    static TApplication *Current();
};
