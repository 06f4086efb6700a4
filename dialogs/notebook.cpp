#include "dialogs/notebook.h"

#include "dialogs/settingstemplates.h"
#include "platform/fw/frame.h"
#include "platform/pmgpi.h"
#include "platform/pmwin.h"
#include "platform/stringtable.h"
#include "resources/resids.h"
#include "resources/strings.h"

namespace {

const TDispatchEntry<TSettingsNotebook> SettingsNotebookTable[] = {
    OnMessage<TSettingsNotebook>(WM_INITDLG, &TSettingsNotebook::WmInitDlg),
    OnCommandMsg<TSettingsNotebook>(IDB_OK, &TSettingsNotebook::CmOk),
    OnCommand<TSettingsNotebook>(IDB_HELP, &TSettingsNotebook::CmHelp),
};

} // namespace

const TSettingsNotebook::TPageResources TSettingsNotebook::DefaultPageResources = {
    DLG_GRIDPAGE,
    DLG_LABELSPAGE,
    DLG_SCALEPAGE,
    DLG_AXESCOLORSPAGE,
    DLG_FAMILYCOLORSPAGE,
    DLG_DERIVCOLORSPAGE,
};

TSettingsNotebook::TSettingsNotebook(HWND owner, const TPageResources &pages)
    : TNotebookDialog(owner, DLG_SETTINGS, 100), PageResources(pages)
{
    RegisterSettingsTemplates();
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
    return DispatchTable(this, SettingsNotebookTable, m) || TNotebookDialog::Dispatch(m);
}

void TSettingsNotebook::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m); // finds the notebook control
    WinSendMsg(Notebook, BKM_SETDIMENSIONS, MPFROM2SHORT(120, 25), MPFROMSHORT(BKA_MAJORTAB));
    WinSendMsg(Notebook, BKM_SETDIMENSIONS, MPFROM2SHORT(150, 25), MPFROMSHORT(BKA_MINORTAB));
    WinSendMsg(Notebook, BKM_SETDIMENSIONS, MPFROM2SHORT(30, 20), MPFROMSHORT(BKA_PAGEBUTTON));
    WinSendMsg(Notebook, BKM_SETNOTEBOOKCOLORS, MPFROMLONG(static_cast<ULONG>(CLR_PALEGRAY)),
        MPFROMLONG(BKA_BACKGROUNDPAGECOLORINDEX));
    m.Result = MRFROMLONG(FALSE);
}

namespace {

// Loads a page; null when its template cannot be loaded.
template <class TPage>
std::unique_ptr<TPage> LoadPage(HWND notebookControl, HWND notebookDialog, ULONG resourceId)
{
    auto page = std::make_unique<TPage>(notebookControl, notebookDialog, resourceId);
    if (!page->Load())
        page.reset();
    return page;
}

} // namespace

void TSettingsNotebook::SetupPages()
{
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

    FamilyColorsPage = LoadPage<TFamilyColorsPage>(Notebook, HWindow, PageResources[4]);
    const ULONG familyColors =
        InsertPage(FamilyColorsPage.get(), pm::LoadString(IDS_TAB_FAMILY_COLORS),
            pm::LoadString(IDS_STATUS_FAMILY_COLORS), Minor, BKA_NEXT, axesColors);

    DerivColorsPage = LoadPage<TDerivColorsPage>(Notebook, HWindow, PageResources[5]);
    InsertPage(DerivColorsPage.get(), pm::LoadString(IDS_TAB_DERIV_COLORS),
        pm::LoadString(IDS_STATUS_DERIV_COLORS), Minor, BKA_NEXT, familyColors);
}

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
    TSettingsNotebook notebook(owner);
    return notebook.Execute();
}
