/*
 * Holds the layouts of the settings notebook and its pages as constant tables and registers them
 * on request. Each control table is named by one entry of Templates, and RegisterSettingsTemplates
 * passes these entries on one at a time. The control ids are the link to the page classes, which
 * address their controls by the same numbers, so an id changed here must change there too.
 */
#include "dialogs/settingstemplates.h"

#include "platform/fw/window.h"
#include "platform/pmcontrols.h"
#include "platform/restypes.h"
#include "resources/dialogstyles.h"
#include "resources/resids.h"

namespace {

constexpr std::uint32_t Text = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP | DT_MNEMONIC;
constexpr std::uint32_t List = WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr std::uint32_t Entry = WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_MARGIN;
constexpr std::uint32_t Radio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
// WS_GROUP opens a group that runs to the next control with that style. Automatic radio buttons
// uncheck each other within a group, so only the first of a set may carry it.
constexpr std::uint32_t FirstRadio = Radio | WS_GROUP;

// Controls are listed in tab order; x, y, cx, cy are dialog units from the lower left.
constexpr ControlTemplate NotebookControls[] = {
    {WC_NOTEBOOK, "", 100, 2, 30, 340, 137,
        WS_VISIBLE | WS_TABSTOP | WS_GROUP | BKS_BACKPAGESBR | BKS_MAJORTABRIGHT | BKS_SQUARETABS |
            BKS_SOLIDBIND},
    {WC_BUTTON, "~OK", IDB_OK, 6, 6, 50, 14, DEFAULT_BUTTON_STYLE},
    {WC_BUTTON, "~Abbruch", IDB_CANCEL, 62, 6, 50, 14, PUSH_BUTTON_STYLE},
    {WC_BUTTON, "~Hilfe", IDB_HELP, 118, 6, 50, 14, PUSH_BUTTON_STYLE},
};

// With y counted upwards, a heading at 70 stands just above its list, which spans 10 to 68. List
// 101 edits the X grid and 102 the Y grid.
constexpr ControlTemplate GridControls[] = {
    {WC_STATIC, "Raster", 100, 4, 4, 182, 84, GROUP_BOX_STYLE},
    {WC_STATIC, "X-Raster:", 103, 12, 70, 76, 8, Text},
    {WC_LISTBOX, "", 101, 12, 10, 76, 58, List},
    {WC_STATIC, "Y-Raster:", 104, 100, 70, 76, 8, Text},
    {WC_LISTBOX, "", 102, 100, 10, 76, 58, List},
};

// TLabelsPage uses check box 101 and field 103; the ids between and before them are fixed text and
// the frame.
constexpr ControlTemplate LabelsControls[] = {
    {WC_STATIC, "Beschriftung", 100, 4, 4, 192, 84, GROUP_BOX_STYLE},
    {WC_BUTTON, "Beschriftung", 101, 12, 60, 120, 10,
        WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX},
    {WC_STATIC, "Nachkommastellen:", 102, 12, 40, 84, 8, Text},
    {WC_ENTRYFIELD, "", 103, 100, 40, 12, 8, Entry},
};

// The order of entries, not the id, sets the tab order: 106, 108, 107, 109 puts each caption
// directly before its field and leads from X to Y. Buttons 102 to 104 stand for scale modes 1 to
// 3.
constexpr ControlTemplate ScaleControls[] = {
    {WC_STATIC, "Skala", 100, 2, 2, 196, 86, GROUP_BOX_STYLE},
    {WC_STATIC, "Typ", 101, 8, 8, 64, 68, GROUP_BOX_STYLE},
    {WC_BUTTON, "~Schrittweite", 102, 14, 52, 56, 10, FirstRadio},
    {WC_BUTTON, "An~zahl", 103, 14, 36, 56, 10, Radio},
    {WC_BUTTON, "~Auto", 104, 14, 20, 56, 10, Radio},
    {WC_STATIC, "Schrittweite", 105, 78, 44, 114, 32, GROUP_BOX_STYLE},
    {WC_STATIC, "X:", 106, 84, 54, 10, 8, Text},
    {WC_ENTRYFIELD, "", 108, 96, 54, 28, 8, Entry},
    {WC_STATIC, "Y:", 107, 134, 54, 10, 8, Text},
    {WC_ENTRYFIELD, "", 109, 146, 54, 28, 8, Entry},
    {WC_STATIC, "Anzahl", 110, 78, 8, 114, 32, GROUP_BOX_STYLE},
    {WC_STATIC, "X:", 111, 84, 18, 10, 8, Text},
    {WC_ENTRYFIELD, "", 113, 96, 18, 22, 8, Entry},
    {WC_STATIC, "Y:", 112, 134, 18, 10, 8, Text},
    {WC_ENTRYFIELD, "", 114, 146, 18, 22, 8, Entry},
};

// The radio ids must run without a gap from 101, because TColorsPage computes the colour index as
// the id minus the first button. A gap would shift the later buttons to the wrong colour.
constexpr ControlTemplate AxesColorsControls[] = {
    {WC_STATIC, "Kreuzelemente", 100, 4, 4, 92, 84, GROUP_BOX_STYLE},
    {WC_BUTTON, "~Hintergrund", 101, 12, 62, 80, 10, FirstRadio},
    {WC_BUTTON, "~Achsen", 102, 12, 48, 80, 10, Radio},
    {WC_BUTTON, "~Skala", 103, 12, 34, 80, 10, Radio},
    {WC_BUTTON, "~Beschriftung", 104, 12, 20, 80, 10, Radio},
    {WC_STATIC, "Farbe:", 106, 104, 74, 60, 8, Text},
    {WC_LISTBOX, "", 107, 104, 8, 88, 64, List},
};

// Five buttons fit into the same frame by standing 12 units apart, from y 64 down to 16.
constexpr ControlTemplate FamilyColorsControls[] = {
    {WC_STATIC, "Scharkurve Nr.", 100, 4, 4, 92, 84, GROUP_BOX_STYLE},
    {WC_BUTTON, "~1", 101, 12, 64, 80, 10, FirstRadio},
    {WC_BUTTON, "~2", 102, 12, 52, 80, 10, Radio},
    {WC_BUTTON, "~3", 103, 12, 40, 80, 10, Radio},
    {WC_BUTTON, "~4", 104, 12, 28, 80, 10, Radio},
    {WC_BUTTON, "~Rest", 105, 12, 16, 80, 10, Radio},
    {WC_STATIC, "Farbe:", 106, 104, 74, 60, 8, Text},
    {WC_LISTBOX, "", 107, 104, 8, 88, 64, List},
};

// The list id must equal the one TDerivColorsPage passes, here 106; otherwise the page would send
// its colour rows to another control.
constexpr ControlTemplate DerivColorsControls[] = {
    {WC_STATIC, "Ableitung", 100, 4, 4, 92, 84, GROUP_BOX_STYLE},
    {WC_BUTTON, "f'", 101, 12, 60, 80, 10, FirstRadio},
    {WC_BUTTON, "f''", 102, 12, 44, 80, 10, Radio},
    {WC_BUTTON, "f'''", 103, 12, 28, 80, 10, Radio},
    {WC_STATIC, "Farbe:", 105, 104, 74, 60, 8, Text},
    {WC_LISTBOX, "", 106, 104, 8, 88, 64, List},
};

// Pages are frameless children of the notebook dialog; the notebook shows and sizes them.
constexpr std::uint32_t PageFrame = WS_CLIPSIBLINGS | WS_SAVEBITS | FS_NOBYTEALIGN;

// Positions are relative to the whole dialog window, whose top 10 units the title bar covers:
// the frame is 178 high, so the notebook (up to 167) with its first tab and the pages' group
// titles lies wholly below the title bar instead of 10 units under it.
constexpr DialogTemplate Templates[] = {
    {DLG_SETTINGS, "Graf - Einstellungen", DIALOG_FRAME_STYLE, DIALOG_FRAME_FLAGS, 20, 20, 342, 178,
        NotebookControls},
    {DLG_GRIDPAGE, "", PageFrame, 0, 0, 0, 190, 90, GridControls},
    {DLG_LABELSPAGE, "", PageFrame, 0, 0, 0, 200, 90, LabelsControls},
    {DLG_SCALEPAGE, "", PageFrame, 0, 0, 0, 200, 90, ScaleControls},
    {DLG_AXESCOLORSPAGE, "", PageFrame, 0, 0, 0, 200, 90, AxesColorsControls},
    {DLG_FAMILYCOLORSPAGE, "", PageFrame, 0, 0, 0, 200, 90, FamilyColorsControls},
    {DLG_DERIVCOLORSPAGE, "", PageFrame, 0, 0, 0, 200, 90, DerivColorsControls},
};

} // namespace

void RegisterSettingsTemplates()
{
    // The initialiser of a local static runs once, on the first call, so later calls register
    // nothing again.
    static const bool done = [] {
        for (const DialogTemplate &t : Templates)
            DialogRegistration {t};
        return true;
    }();
    (void)done;
}
