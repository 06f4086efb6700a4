#pragma once
// The six pages of the settings notebook. Each page is a frameless dialog loaded into the
// notebook: its WM_INITDLG shows the current PlotSettings, its Apply (called on OK) writes the
// settings it owns. A value that Apply rejects shows an error box and keeps its old setting.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/fw/dialog.h"
#include "plot/settings.h"

// Page "~Raster": grid line types GridTypeX (list 101) and GridTypeY (list 102).
class TGridPage : public TDialog {
public:
    TGridPage(HWND owner, HWND parent, ULONG resourceId);
    void WmInitDlg(TMessage &m);
    void Apply();

protected:
    bool Dispatch(TMessage &m) override;
};

// Page "~Beschriftung": ShowLabels (check box 101) and Decimals (field 103).
class TLabelsPage : public TDialog {
public:
    TLabelsPage(HWND owner, HWND parent, ULONG resourceId);
    void WmInitDlg(TMessage &m);
    void Apply();

protected:
    bool Dispatch(TMessage &m) override;
};

// Page "~Skalierung": ScaleMode (radio buttons 102-104), StepX/StepY (fields 108, 109),
// CountX/CountY (fields 113, 114).
class TScalePage : public TDialog {
public:
    TScalePage(HWND owner, HWND parent, ULONG resourceId);
    void WmInitDlg(TMessage &m);
    void Apply();

protected:
    bool Dispatch(TMessage &m) override;
};

// What a colour page edits: radio buttons FirstButton.. (one per element, in settings order)
// and the colour list.
struct TColorElements {
    USHORT FirstButton;
    USHORT ListId;
    std::vector<std::int32_t TPlotSettings::*> Settings;
};

// A colour page: the list shows and edits the colour of the element whose radio button is
// checked. The edits live in WorkColors until Apply writes them all.
class TColorsPage : public TDialog {
public:
    TColorsPage(HWND owner, HWND parent, ULONG resourceId, TColorElements elements);

    // The radio button whose colour the list shows and edits; 0 until the page is initialised.
    ULONG CurrentElement = 0;
    // Working colours (CLR_*) in radio-button order.
    std::vector<LONG> WorkColors;

    void WmInitDlg(TMessage &m);
    void WmControl(TMessage &m);
    void Apply();
    // Makes button the current element and selects its working colour in the list (no selection
    // when that colour is not in ColorTable).
    void SelectColorFor(ULONG button);

protected:
    bool Dispatch(TMessage &m) override;

private:
    TColorElements Elements;
    bool IsElement(ULONG button) const;
    // Stores the list's selected colour for button; nothing when no entry is selected.
    void StoreSelection(ULONG button);
};

// Page "~Farben": BackColor, AxesColor, ScaleColor, LabelColor (buttons 101-104, list 107).
class TAxesColorsPage : public TColorsPage {
public:
    TAxesColorsPage(HWND owner, HWND parent, ULONG resourceId);
};

// Page "Schar~kurven": FamilyColor1-4 and FamilyColorRest (buttons 101-105, list 107).
class TFamilyColorsPage : public TColorsPage {
public:
    TFamilyColorsPage(HWND owner, HWND parent, ULONG resourceId);
};

// Page "~Ableitungen": DerivColor1-3 (buttons 101-103, list 106).
class TDerivColorsPage : public TColorsPage {
public:
    TDerivColorsPage(HWND owner, HWND parent, ULONG resourceId);
};
