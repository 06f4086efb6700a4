/*
 * Builds and runs the settings dialog, a modal window whose notebook control holds six pages, each
 * loaded from its own template. The templates are registered during static initialisation.
 * WmInitDlg lets the framework find the control and then sets its tab sizes and colour, and
 * SetupPages loads the pages and inserts them one behind the other. The OK button has each loaded
 * page apply its settings before the dialog closes, while cancelling bypasses that step. On
 * destruction the page windows go first, then the page objects.
 */
#include "dialogs/notebook.h"

#include "platform/fw/frame.h"
#include "platform/pmcontrols.h"
#include "platform/pmgpi.h"
#include "platform/pmwin.h"
#include "platform/restypes.h"
#include "platform/stringtable.h"
#include "resources/dialogstyles.h"
#include "resources/resids.h"
#include "resources/strings.h"

namespace {

// Templates ------------------------------------------------------------------------------------
// The notebook dialog (DLG_SETTINGS, notebook control 100) and its six pages (DLG_GRIDPAGE to
// DLG_DERIVCOLORSPAGE).

constexpr std::uint32_t Text = WS_VISIBLE | SS_TEXT | DT_LEFT | DT_TOP | DT_MNEMONIC;
// WS_GROUP makes each list box a group of its own, so the cursor keys do not move from it into a
// neighbouring control.
constexpr std::uint32_t List = WS_VISIBLE | WS_TABSTOP | WS_GROUP;
constexpr std::uint32_t Entry = WS_VISIBLE | WS_TABSTOP | WS_GROUP | ES_LEFT | ES_MARGIN;
// Automatic radio buttons exclude each other within a group, and a group runs from one control
// with WS_GROUP to the next. Only the first button of a set may therefore use FirstRadio; on a
// later one it would split the set in two.
constexpr std::uint32_t Radio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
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

// The captions stand directly before their list boxes although their ids are higher: the array
// order counts for the keyboard, not the ids.
constexpr ControlTemplate GridControls[] = {
    {WC_STATIC, "Raster", 100, 4, 4, 182, 84, GROUP_BOX_STYLE},
    {WC_STATIC, "X-Raster:", 103, 12, 70, 76, 8, Text},
    {WC_LISTBOX, "", 101, 12, 10, 76, 58, List},
    {WC_STATIC, "Y-Raster:", 104, 100, 70, 76, 8, Text},
    {WC_LISTBOX, "", 102, 100, 10, 76, 58, List},
};

// The entry field for the decimals is 12 units wide, enough for a short number only.
constexpr ControlTemplate LabelsControls[] = {
    {WC_STATIC, "Beschriftung", 100, 4, 4, 192, 84, GROUP_BOX_STYLE},
    {WC_BUTTON, "Beschriftung", 101, 12, 60, 120, 10,
        WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX},
    {WC_STATIC, "Nachkommastellen:", 102, 12, 40, 84, 8, Text},
    {WC_ENTRYFIELD, "", 103, 100, 40, 12, 8, Entry},
};

// Three radio buttons choose the kind of scale. The fields 108 and 109 hold X and Y of the step
// width, 113 and 114 X and Y of the count.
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

// One colour list serves all four radio buttons of the page, so it can show the colour of just one
// element at a time.
constexpr ControlTemplate AxesColorsControls[] = {
    {WC_STATIC, "Kreuzelemente", 100, 4, 4, 92, 84, GROUP_BOX_STYLE},
    {WC_BUTTON, "~Hintergrund", 101, 12, 62, 80, 10, FirstRadio},
    {WC_BUTTON, "~Achsen", 102, 12, 48, 80, 10, Radio},
    {WC_BUTTON, "~Skala", 103, 12, 34, 80, 10, Radio},
    {WC_BUTTON, "~Beschriftung", 104, 12, 20, 80, 10, Radio},
    {WC_STATIC, "Farbe:", 106, 104, 74, 60, 8, Text},
    {WC_LISTBOX, "", 107, 104, 8, 88, 64, List},
};

// Four curves of the family have a button of their own; the fifth button stands for the remaining
// ones.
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

// The colour list has id 106 here, but 107 on the other two colour pages, where 106 is the
// caption. Code shared between the pages must not assume one id.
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

// One entry for each element of Templates. A template added there needs an entry here as well, as
// nothing derives this list from the array.
const DialogRegistration registered[] = {
    DialogRegistration(Templates[0]),
    DialogRegistration(Templates[1]),
    DialogRegistration(Templates[2]),
    DialogRegistration(Templates[3]),
    DialogRegistration(Templates[4]),
    DialogRegistration(Templates[5]),
    DialogRegistration(Templates[6]),
};

// The OK entry passes the message on, because CmOk hands it to the default processing. The cancel
// button has no entry and goes to the base class, so no page is applied.
const TDispatchEntry<TSettingsNotebook> SettingsNotebookTable[] = {
    OnMessage<TSettingsNotebook>(WM_INITDLG, &TSettingsNotebook::WmInitDlg),
    OnCommandMsg<TSettingsNotebook>(IDB_OK, &TSettingsNotebook::CmOk),
    OnCommand<TSettingsNotebook>(IDB_HELP, &TSettingsNotebook::CmHelp),
};

} // namespace

// The order is fixed by SetupPages, which takes the ids by index: 0 is the grid page, 5 the page
// of the derivative colours.
const TSettingsNotebook::TPageResources TSettingsNotebook::DefaultPageResources = {
    DLG_GRIDPAGE,
    DLG_LABELSPAGE,
    DLG_SCALEPAGE,
    DLG_AXESCOLORSPAGE,
    DLG_FAMILYCOLORSPAGE,
    DLG_DERIVCOLORSPAGE,
};

// 100 is the id of the notebook control in NotebookControls; the two must agree for the base class
// to find it.
TSettingsNotebook::TSettingsNotebook(HWND owner, const TPageResources &pages)
    : TNotebookDialog(owner, DLG_SETTINGS, 100), PageResources(pages)
{
}

TSettingsNotebook::~TSettingsNotebook()
{
    // The page windows go before the page objects, and both before the framework's clean-up.
    DestroyPages();
    GridPage.reset();
    LabelsPage.reset();
    ScalePage.reset();
    AxesColorsPage.reset();
    FamilyColorsPage.reset();
    DerivColorsPage.reset();
}

bool TSettingsNotebook::Dispatch(TMessage &m)
{
    // The own table comes first, so OK is handled here before TNotebookDialog can close the
    // dialog.
    return DispatchTable(this, SettingsNotebookTable, m) || TNotebookDialog::Dispatch(m);
}

void TSettingsNotebook::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m); // finds the notebook control
    // Tab and button sizes are in pixels, width before height. Minor tabs are wider than major
    // ones, 150 against 120. Notebook is valid only after the default processing above.
    WinSendMsg(Notebook, BKM_SETDIMENSIONS, MPFROM2SHORT(120, 25), MPFROMSHORT(BKA_MAJORTAB));
    WinSendMsg(Notebook, BKM_SETDIMENSIONS, MPFROM2SHORT(150, 25), MPFROMSHORT(BKA_MINORTAB));
    WinSendMsg(Notebook, BKM_SETDIMENSIONS, MPFROM2SHORT(30, 20), MPFROMSHORT(BKA_PAGEBUTTON));
    // The attribute expects a colour index, not an RGB value, and CLR_PALEGRAY is one.
    WinSendMsg(Notebook, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(static_cast<ULONG>(CLR_PALEGRAY)),
        MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX));
    // FALSE tells the system that the focus was not moved here, so it goes to the default control.
    // Set last, to replace any result of the default processing.
    m.Result = MRFROMLONG(FALSE);
}

namespace {

// Loads a page; null when its template cannot be loaded.
template <class TPage>
std::unique_ptr<TPage> LoadPage(HWND notebookControl, HWND notebookDialog, ULONG resourceId)
{
    // The page gets both windows, the notebook control and the dialog around it. A failed Load
    // discards the object, and the null pointer is what CmOk tests for later.
    auto page = std::make_unique<TPage>(notebookControl, notebookDialog, resourceId);
    if (!page->Load())
        page.reset();
    return page;
}

} // namespace

// Loads and inserts the pages from front to back. InsertPage returns the id of the new page, and
// the next call passes it with BKA_NEXT to be placed directly behind; only the first page uses
// BKA_FIRST and needs no reference page.
void TSettingsNotebook::SetupPages()
{
    // A major page gets a main tab, and a minor page belongs to the major page before it.
    // BKA_AUTOPAGESIZE lets the notebook size the page window, and without BKA_STATUSTEXTON the
    // status texts would not appear.
    constexpr USHORT Major = BKA_AUTOPAGESIZE | BKA_STATUSTEXTON | BKA_MAJOR;
    constexpr USHORT Minor = BKA_AUTOPAGESIZE | BKA_STATUSTEXTON | BKA_MINOR;

    GridPage = LoadPage<TGridPage>(Notebook, HWindow, PageResources[0]);
    const ULONG grid =
        InsertPage(GridPage.get(), pm::LoadString(IDS_TAB_GRID), "", Major, BKA_FIRST, 0);

    LabelsPage = LoadPage<TLabelsPage>(Notebook, HWindow, PageResources[1]);
    const ULONG labels =
        InsertPage(LabelsPage.get(), pm::LoadString(IDS_TAB_LABELS), "", Major, BKA_NEXT, grid);

    ScalePage = LoadPage<TScalePage>(Notebook, HWindow, PageResources[2]);
    const ULONG scale =
        InsertPage(ScalePage.get(), pm::LoadString(IDS_TAB_SCALE), "", Major, BKA_NEXT, labels);

    AxesColorsPage = LoadPage<TAxesColorsPage>(Notebook, HWindow, PageResources[3]);
    const ULONG axesColors = InsertPage(AxesColorsPage.get(), pm::LoadString(IDS_TAB_COLORS),
        pm::LoadString(IDS_STATUS_AXES_COLORS), Major, BKA_NEXT, scale);

    // Minor pages: this one and the next come under the axes colours page, so the notebook shows
    // four main tabs for six pages. Moving them behind another major page would change where they
    // belong.
    FamilyColorsPage = LoadPage<TFamilyColorsPage>(Notebook, HWindow, PageResources[4]);
    const ULONG familyColors =
        InsertPage(FamilyColorsPage.get(), pm::LoadString(IDS_TAB_FAMILY_COLORS),
            pm::LoadString(IDS_STATUS_FAMILY_COLORS), Minor, BKA_NEXT, axesColors);

    DerivColorsPage = LoadPage<TDerivColorsPage>(Notebook, HWindow, PageResources[5]);
    // The returned id is dropped because no page follows.
    InsertPage(DerivColorsPage.get(), pm::LoadString(IDS_TAB_DERIV_COLORS),
        pm::LoadString(IDS_STATUS_DERIV_COLORS), Minor, BKA_NEXT, familyColors);
}

// Applies the pages in notebook order while their windows still exist, then closes the dialog. A
// page that could not be loaded is skipped, and the others are still applied.
void TSettingsNotebook::CmOk(TMessage &m)
{
    if (GridPage)
        GridPage->Apply();
    if (LabelsPage)
        LabelsPage->Apply();
    if (ScalePage)
        ScalePage->Apply();
    if (AxesColorsPage)
        AxesColorsPage->Apply();
    if (FamilyColorsPage)
        FamilyColorsPage->Apply();
    if (DerivColorsPage)
        DerivColorsPage->Apply();
    DefaultProcessing(m); // dismisses with 0x3024
}

void TSettingsNotebook::CmHelp() { DisplayHelpPanel(PANEL_SETTINGS); }

ULONG ShowSettings(HWND owner)
{
    // A local object: its destructor removes the pages after Execute has returned, whichever
    // button ended the dialog.
    TSettingsNotebook notebook(owner);
    return notebook.Execute();
}
