// The seam between the program and the desktop it runs on.
//
// Every call that waits for a person or asks the window system goes through the one installed
// Backend. The console backend is installed by default (plotan-cli, plain tests); the Qt backend
// installs itself at start-up; tests install a ScriptedBackend (platform/scripted_backend.h).
// Texts crossing this interface are CP850 bytes, as inside the program.
#pragma once

#include <string>
#include <string_view>

#include "platform/pmtypes.h"

namespace pm {

class Backend {
public:
    virtual ~Backend() = default;

    // ---- A person at the screen -------------------------------------------------------------

    // Shows a message box and returns the MBID_* of the answer.
    virtual ULONG MessageBox(HWND owner, std::string_view caption, std::string_view text,
        ULONG windowId, ULONG style) = 0;

    // ---- The desktop ------------------------------------------------------------------------

    // Screen size in pixels; the default is a 1920 by 1080 screen.
    virtual SIZEL ScreenSize() { return {1920, 1080}; }

    // WinQuerySysValue; the default answers SV_CXSCREEN / SV_CYSCREEN from ScreenSize and 0
    // for everything else.
    virtual LONG QuerySysValue(LONG index);

    // ---- Control-program services -----------------------------------------------------------

    // Local date and time now; the default reads the system clock.
    virtual DATETIME Now();

    // ---- Waiting for something outside the program -----------------------------------------

    // While a write waits for a reader that is slow to take its bytes: called with true between
    // short waits (at least every kWriteWaitSlice of platform/safefile.h), then once with false
    // when that write ends. The desktop keeps its windows painted and answering meanwhile,
    // shows that the program is busy, and lets no input or request to close reach the program.
    // The default does nothing.
    virtual void WaitingForOutput(bool goesOn) { (void)goesOn; }
};

// The installed backend; the console backend until another is installed.
Backend &CurrentBackend();

// Installs backend (not owned; it must outlive its installation) and returns the one it
// replaces. nullptr reinstalls the console backend.
Backend *InstallBackend(Backend *backend);

// Installs a backend for the lifetime of this object, then restores the previous one.
class ScopedBackend {
public:
    explicit ScopedBackend(Backend &backend) : previous_(InstallBackend(&backend)) { }
    ~ScopedBackend() { InstallBackend(previous_); }
    ScopedBackend(const ScopedBackend &) = delete;
    ScopedBackend &operator=(const ScopedBackend &) = delete;

private:
    Backend *previous_;
};

// The answer of a box closed with Enter: the button MB_DEFBUTTON1..3 of style selects among the
// buttons of its MB_* button set (MBID_OK for an unknown set or an out-of-range default).
ULONG DefaultButton(ULONG style);

// Prints every box as "caption: text" (converted to UTF-8) and a newline to standard error and
// answers with its default button.
class ConsoleBackend : public Backend {
public:
    ULONG MessageBox(HWND owner, std::string_view caption, std::string_view text, ULONG windowId,
        ULONG style) override;
};

} // namespace pm
