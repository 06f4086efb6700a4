#pragma once
// The application object: owns PlotEngine and the main window, and opens the plot file the
// program is started with.
#include "platform/fw/application.h"

#include <string>

class TPlotApplication : public TApplication {
public:
    // Becomes the framework's application object and creates PlotEngine (none if that fails).
    explicit TPlotApplication(const char *name);
    ~TPlotApplication() override;

    // Releases PlotEngine, then the framework's clean-up.
    void Done() override;
    // The main window with its frame properties: title, frame flags 0xC917, 600 by 500 pixels
    // centred on the screen, menu, accelerator table and icon 1, help "Plotan.HLP".
    void InitMainWindow() override;
    // "Fehler" / "Fehler beim Initialisieren des Programmfensters", whatever the code.
    void InitError(int code) override;
    // Opens the start file, if one was given, once the main window is up (after the about box):
    // a file the reader refuses gets its box and the run goes on with the defaults.
    void InitInstance() override;

    // The plot file to open at the start (file-system bytes); empty for none.
    void SetStartFile(const std::string &path) { StartFile = path; }

private:
    std::string StartFile;
};
