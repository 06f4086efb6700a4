#pragma once
// The settings notebook "Graf - Einstellungen": six pages that edit PlotSettings. Every page
// shows the current settings when the notebook opens; only OK writes them back.
#include <array>
#include <memory>

#include "dialogs/settingspages.h"
#include "platform/fw/dialog.h"

class TSettingsNotebook : public TNotebookDialog {
public:
    // The page templates in page order: grid, labels, scale, axes, family and derivative colours.
    using TPageResources = std::array<ULONG, 6>;
    static const TPageResources DefaultPageResources;

    // owner: the main frame window. A page whose template cannot be loaded stays empty and has no
    // page object; OK skips it.
    explicit TSettingsNotebook(HWND owner, const TPageResources &pages = DefaultPageResources);
    ~TSettingsNotebook() override;

    // Owned page objects, null for a page that could not be loaded.
    std::unique_ptr<TGridPage> GridPage;
    std::unique_ptr<TLabelsPage> LabelsPage;
    std::unique_ptr<TScalePage> ScalePage;
    std::unique_ptr<TAxesColorsPage> AxesColorsPage;
    std::unique_ptr<TFamilyColorsPage> FamilyColorsPage;
    std::unique_ptr<TDerivColorsPage> DerivColorsPage;

    // Loads every page (each one's WM_INITDLG shows the settings) and inserts it.
    void SetupPages() override;

    void WmInitDlg(TMessage &m);
    // Apply of every loaded page in page order, then the dialog ends with 0x3024.
    void CmOk(TMessage &m);
    // Help panel 17; the notebook stays open.
    void CmHelp();

protected:
    bool Dispatch(TMessage &m) override;

private:
    TPageResources PageResources;
};

// Runs the settings notebook modally, owned by owner (the main frame window). Returns the
// dismiss code: 0x3024 after OK, 0x3025 after Cancel, DID_CANCEL after Escape (on any page) or
// closing, DID_ERROR when dialog 212 cannot be loaded.
ULONG ShowSettings(HWND owner);
