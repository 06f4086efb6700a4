#pragma once
// The main window: menu, accelerators, tool bar, status line with menu hints, online help, the
// client area with the input panels, and the routing of every command to its handler. It holds
// the output target and the plot file of the run; the function mode is CurrentPanel.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/fw/frame.h"

class TGraphWindow;
class TFunctionPanel;
class TParamPanel;

inline constexpr ULONG MAIN_FRAME_FLAGS = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_MINBUTTON |
    FCF_DLGBORDER | FCF_TASKLIST | FCF_ICON | FCF_ACCELTABLE;
inline constexpr LONG MAIN_WIDTH = 600;
inline constexpr LONG MAIN_HEIGHT = 500;
inline constexpr LONG BAR_HEIGHT = 30; // tool bar and status line
inline constexpr USHORT STATUS_FIELD = 1;
inline constexpr const char *PROGRAM_TITLE = "ny Plotan - Plotan";

// Where F2 draws, with the numbers of the two output commands.
enum TOutputTarget : std::uint8_t {
    OUTPUT_FULLSCREEN = 1, // the whole screen until the pointer moves
    OUTPUT_WINDOW = 2,     // the graph output window
};

// One button of the tool bar: x offset in the bar, bitmap resource, command.
struct TToolButton {
    LONG x;
    ULONG bitmap;
    USHORT command;
};
extern const TToolButton MainToolButtons[9];

// One status-line hint: menu item (or 0xFFFF for the default) and string id.
struct TMenuHint {
    USHORT item;
    ULONG stringId;
};
extern const TMenuHint MainMenuHints[32];

class TMainWindow : public TFrameWindow {
public:
    // Runs SetDefaultSettings; the frame properties are set by the application.
    TMainWindow(TWindowsObject *parent, const char *title);
    ~TMainWindow() override;

    TOutputTarget OutputTarget = OUTPUT_FULLSCREEN;
    TGraphWindow *GraphWindow = nullptr; // the graph output window, while it exists

    // Framework hooks.
    void SetupWindow() override;   // shows the frame, black client, status line, tool bar
    bool Create() override;        // the window, then the about box once
    bool CanClose() override;      // "Programm beenden" Yes/No
    bool CreateClient() override;  // the client, both input panels, the standard one shown
    void InitMenuHints() override; // the 32 hints
    void KeysHelp() override;      // help panel 29
    // An open graph window goes with the main window.
    void WmDestroy(TMessage &m) override;

    // Defaults of every setting for a new run: PlotSettings, DerivFlags, the export options,
    // OutputTarget OUTPUT_FULLSCREEN, no graph window and no plot file.
    virtual void SetDefaultSettings();
    virtual void CmAbout();
    virtual void CmDraw();
    virtual void CmZeros();
    virtual void CmExtrema();
    virtual void CmInflection();
    virtual void CmErrorList();
    virtual void ExportData();
    virtual void UmMinMax(TMessage &m);
    virtual void CmSettings();
    virtual void CmModeFunction();
    virtual void CmModeParam();
    virtual void CmOutputFullScreen();
    virtual void CmOutputWindow();
    virtual void UmGraphClosed(TMessage &m);
    // Keeps the current definition (its fields read first) beside it in KeptFunctions; a
    // definition whose reading fails or whose curves cannot be computed is not kept (its boxes
    // say why), and a tenth is refused with a box.
    virtual void CmKeepFunction();
    // The list of the kept functions; "Übernehmen" takes one into the panel of its mode, shown
    // as the mode commands show it.
    virtual void CmKeptList();
    // The intersections of the current function with the visible kept functions of f(x).
    virtual void CmIntersections();
    // The integral dialog over the current function; with the graph window as output a computed
    // integral is shaded there.
    virtual void CmIntegral();
    // The file dialog "Plotdatei öffnen", then OpenPlotFile of the file chosen.
    virtual void CmOpen();
    // Saves into PlotFile, without asking; enabled only while there is one.
    virtual void CmSave();
    // The file dialog "Plotdatei speichern" (the suffix .plotan added to a name without a
    // suffix), the question before an existing file is replaced, then the saving.
    virtual void CmSaveAs();

    // Reads the plot file at path (file-system bytes) and, when the reader takes it, shows its
    // document: both panels (their exact values kept behind the texts), the mode, the derivative
    // selection, the settings, the kept functions and the output target as the output commands
    // set it. It is the run's plot file then, and the status line names it. A file the reader
    // refuses gets a box with the cause and its place, and nothing changes. True when opened.
    bool OpenPlotFile(const std::string &path);
    // The file opened or saved last in this run, in file-system bytes; empty before.
    const std::string &PlotFile() const { return PlotFilePath; }

protected:
    bool Dispatch(TMessage &m) override;

private:
    // Destroys an open graph window, which frees itself and its curves.
    void CloseGraphWindow();
    // Reads the current panel's fields and writes the program's state to path; a document that
    // cannot be written or a failed write gets its box and changes nothing. True when written.
    bool SavePlotFile(const std::string &path);
    // The run's plot file is path from now on: "Speichern" is enabled, the status line shows
    // note (a string id) and its name.
    void SetPlotFile(const std::string &path, ULONG note);

    std::string PlotFilePath;

    std::unique_ptr<TFunctionPanel> Standard;
    std::unique_ptr<TParamPanel> Param;
};
