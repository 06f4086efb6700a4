/*
 * Builds the modal result lists of the curve discussion, from their dialog templates to the
 * commands that open them. RunListCommand reads the fields, computes a fresh curve list from
 * CurrentPanel and hands it to a Show function, whose dialog borrows it while it runs. On
 * WM_INITDLG the base class calls the virtual Fill, which writes the lines, the title and the
 * function text. Extreme and inflection points reuse the zero scan over a derivative list that the
 * dialog owns. Intersections take their own path: their findings are complete before the dialog is
 * created.
 */
#include "dialogs/lists.h"

#include "definition/definition.h"
#include "platform/fw/frame.h"
#include "platform/fw/msgbox.h"
#include "platform/pm.h"
#include "platform/pmcontrols.h"
#include "platform/restypes.h"
#include "platform/stringtable.h"
#include "plot/analysis.h"
#include "plot/listtexts.h"
#include "plot/refine.h"
#include "plot/settings.h"
#include "resources/dialogstyles.h"
#include "resources/resids.h"
#include "resources/strings.h"

#include <array>
#include <utility>

namespace {

// Templates ------------------------------------------------------------------------------------

constexpr std::uint32_t ListBox =
    WS_VISIBLE | WS_TABSTOP | WS_GROUP | LS_NOADJUSTPOS | LS_HORZSCROLL;

// The labels and function texts carry this font; the list box and the buttons have no presentation
// parameter.
constexpr std::array GamePres {PresParam {PP_FONTNAMESIZE, 0, "15.Game-Italic"}};

// Standard mode: one function line above the list.
template <const char *Label> constexpr std::array<ControlTemplate, 5> StandardControls()
{
    // Dialog coordinates start at the bottom left: the buttons at y = 4 form the bottom row, the
    // list covers 24 to 120 and the function line stands above it at 128.
    return {
        ControlTemplate {WC_LISTBOX, "", IDL_LIST, 6, 24, 208, 96, ListBox},
        ControlTemplate {WC_BUTTON, "~OK", IDB_OK, 6, 4, 50, 14, DEFAULT_BUTTON_STYLE},
        ControlTemplate {WC_BUTTON, "~Hilfe", IDB_HELP, 164, 4, 50, 14, PUSH_BUTTON_STYLE},
        ControlTemplate {WC_STATIC, Label, IDL_LABEL, 6, 128, 40, 14, LABEL_STYLE, GamePres},
        ControlTemplate {WC_STATIC, "", IDL_TEXT, 46, 128, 168, 14, LABEL_STYLE, GamePres},
    };
}

// Named arrays, because a string literal cannot be a template argument.
constexpr char ErrorLabel[] = " f(x)=";
constexpr char FunctionLabel[] = " f(x) =";
constexpr auto ErrorControls = StandardControls<ErrorLabel>();
constexpr auto ZeroControls = StandardControls<FunctionLabel>();

// The second text row takes 16 units more: x(t) at 144 stands above y(t) at 128, and the template
// is 180 high instead of 164.
constexpr std::array ParamErrorControls {
    ControlTemplate {WC_LISTBOX, "", IDL_LIST, 6, 24, 208, 96, ListBox},
    ControlTemplate {WC_BUTTON, "~OK", IDB_OK, 6, 4, 50, 14, DEFAULT_BUTTON_STYLE},
    ControlTemplate {WC_BUTTON, "~Hilfe", IDB_HELP, 164, 4, 50, 14, PUSH_BUTTON_STYLE},
    ControlTemplate {WC_STATIC, "x(t) =", IDL_LABEL, 6, 144, 40, 14, LABEL_STYLE, GamePres},
    ControlTemplate {WC_STATIC, "", IDL_TEXT, 46, 144, 168, 14, LABEL_STYLE, GamePres},
    ControlTemplate {WC_STATIC, "y(t) = ", IDL_YLABEL, 6, 128, 40, 14, LABEL_STYLE, GamePres},
    ControlTemplate {WC_STATIC, "", IDL_YTEXT, 46, 128, 168, 14, LABEL_STYLE, GamePres},
};

// Every list dialog has the same frame and place; the parametric error list is taller.
constexpr DialogTemplate ListTemplate(
    ResId id, const char *title, std::int16_t cy, std::span<const ControlTemplate> controls)
{
    // controls is a span and owns nothing, so it has to refer to arrays with static storage, as
    // the ones above are.
    return {id, title, DIALOG_FRAME_STYLE, DIALOG_FRAME_FLAGS, 60, 60, 220, cy, controls};
}

// The title given in a template lasts until WM_INITDLG, when Fill replaces it with one that
// includes the number of findings.
constexpr DialogTemplate ErrorListTemplate = ListTemplate(DLG_ERRORLIST, "", 164, ErrorControls);
constexpr DialogTemplate ParamErrorListTemplate =
    ListTemplate(DLG_ERRORLISTPARAM, "", 180, ParamErrorControls);
constexpr DialogTemplate ZeroListTemplate =
    ListTemplate(DLG_ZEROLIST, "Nullstellenliste", 164, ZeroControls);
constexpr DialogTemplate ExtremaListTemplate =
    ListTemplate(DLG_EXTREMALIST, "Extrempunkte", 164, ZeroControls);
constexpr DialogTemplate InflectionListTemplate =
    ListTemplate(DLG_INFLECTIONLIST, "Wendepunkte", 164, ZeroControls);
constexpr DialogTemplate IntersectionListTemplate =
    ListTemplate(DLG_INTERSECTIONLIST, "Schnittpunkte", 164, ZeroControls);

// Constructing these objects does the registering, so no function has to be called for it. The
// templates are constexpr and therefore complete before these constructors run.
const DialogRegistration registerErrorList(ErrorListTemplate);
const DialogRegistration registerParamErrorList(ParamErrorListTemplate);
const DialogRegistration registerZeroList(ZeroListTemplate);
const DialogRegistration registerExtremaList(ExtremaListTemplate);
const DialogRegistration registerInflectionList(InflectionListTemplate);
const DialogRegistration registerIntersectionList(IntersectionListTemplate);

// Commands -------------------------------------------------------------------------------------

using ShowFn = ULONG (*)(const TCurve *, HWND);

// The curve list belongs to this function and outlives the modal dialog that show runs, so show
// may keep the bare pointer until it returns. When the computation fails, no dialog opens.
void RunListCommand(
    HWND owner, const std::function<bool()> &readFields, TFunctionMode mode, ShowFn show)
{
    readFields();
    // Stays in force until show has returned, so it also covers the Differentiate calls that the
    // extrema and inflection dialogs make in their constructors.
    const TScopedDerivFlags noDerivatives(0);
    TCurveList curves;
    // One sample per screen column: a screen 1024 pixels wide gives 1024 samples.
    const LONG samples = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    if (PlotEngine->ComputeCurves(*CurrentPanel, mode, samples, curves))
        show(curves.get(), owner);
}

const TDispatchEntry<TResultListDialog> ListTable[] = {
    OnMessage<TResultListDialog>(WM_INITDLG, &TResultListDialog::WmInitDlg),
    OnCommand<TResultListDialog>(IDB_HELP, &TResultListDialog::CmHelp),
};

} // namespace

TResultListDialog::TResultListDialog(HWND owner, ULONG resourceId, const TCurve *curves)
    : TDialog(owner, resourceId), Curves(curves), HelpPanel(PANEL_ANALYSIS)
{
}

bool TResultListDialog::Dispatch(TMessage &m)
{
    // A message found in ListTable does not reach TDialog. IDB_OK has no entry there, so closing
    // is left to the base class.
    return DispatchTable(this, ListTable, m) || TDialog::Dispatch(m);
}

void TResultListDialog::WmInitDlg(TMessage &m)
{
    // The default handling comes first, then the controls are filled. Fill is virtual, so the
    // derived object must be complete when WM_INITDLG arrives.
    DefaultProcessing(m);
    Fill();
}

void TResultListDialog::CmHelp() { DisplayHelpPanel(HelpPanel); }

void TResultListDialog::AddLine(const std::string &text) const
{
    // LIT_END appends, so lines appear in the order of the AddLine calls.
    SendItemMsg(
        IDL_LIST, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text.c_str()));
}

// The mode chooses the template here and is read again in Fill. It must not change in between,
// because the y(t) field exists in the parametric template alone.
TErrorListDialog::TErrorListDialog(HWND owner, const TCurve *curves)
    : TResultListDialog(
          owner, CurrentPanel->Mode == MODE_PARAMETRIC ? DLG_ERRORLISTPARAM : DLG_ERRORLIST, curves)
{
}

void TErrorListDialog::Fill()
{
    const std::vector<TErrorFinding> findings = CollectErrors(Curves);
    for (const TErrorFinding &f : findings)
        for (const std::string &line :
            ErrorLines(f, CurrentPanel->Mode, CurrentPanel->HasFamilyParameter != 0))
            AddLine(line);
    // Counts findings, not lines, since ErrorLines can return several lines for one finding.
    WinSetWindowText(HWindow, ListTitle(static_cast<int>(findings.size()), IDS_ERROR).c_str());
    SetItemText(IDL_TEXT, CurrentPanel->FunctionText);
    if (CurrentPanel->Mode == MODE_PARAMETRIC)
        SetItemText(IDL_YTEXT, CurrentPanel->YFunctionText);
}

TZeroListDialog::TZeroListDialog(HWND owner, const TCurve *curves)
    : TZeroListDialog(owner, DLG_ZEROLIST, curves, IDS_ZEROS)
{
}

TZeroListDialog::TZeroListDialog(HWND owner, ULONG resourceId, const TCurve *curves, ULONG titleId)
    : TResultListDialog(owner, resourceId, curves), TitleId(titleId)
{
}

// The base class is initialised before the members, so owned.get() is read while owned still holds
// the list. The move then passes on ownership without moving the curves, and Curves stays valid as
// long as Owned does.
TZeroListDialog::TZeroListDialog(HWND owner, ULONG resourceId, TCurveList owned, ULONG titleId)
    : TResultListDialog(owner, resourceId, owned.get()), TitleId(titleId), Owned(std::move(owned))
{
}

void TZeroListDialog::Fill()
{
    // Curves may be the function itself or one of its derivatives; the scan is the same. The
    // second argument is the height of the panel's y range, for example 10 for -5 to 5.
    const std::vector<TZeroFinding> findings =
        ScanZeros(Curves, CurrentPanel->YMax - CurrentPanel->YMin);
    for (const TZeroFinding &f : findings)
        AddLine(ZeroLine(f, CurrentPanel->HasFamilyParameter != 0));
    WinSetWindowText(HWindow, ListTitle(static_cast<int>(findings.size()), TitleId).c_str());
    // Shows the entered function even when the zeros are those of a derivative.
    SetItemText(IDL_TEXT, CurrentPanel->FunctionText);
}

namespace {
TCurveList Derivative(const TCurve *source)
{
    TCurveList result;
    PlotEngine->Differentiate(-1, result, source);
    return result;
}

// The temporary f' list lives until the end of the full expression, long enough for the outer call
// to read it, and is then released.
TCurveList SecondDerivative(const TCurve *source) { return Derivative(Derivative(source).get()); }
} // namespace

// Works on f': for f(x) = x^2 - 2x, f'(x) = 2x - 2 is zero at x = 1, the place of the extreme
// point. The borrowed list is needed during construction only.
TExtremaListDialog::TExtremaListDialog(HWND owner, const TCurve *curves)
    : TZeroListDialog(owner, DLG_EXTREMALIST, Derivative(curves), IDS_EXTREMA)
{
}

// Works on f'': for f(x) = x^3 - 3x^2, f''(x) = 6x - 6 is zero at x = 1.
TInflectionListDialog::TInflectionListDialog(HWND owner, const TCurve *curves)
    : TZeroListDialog(owner, DLG_INFLECTIONLIST, SecondDerivative(curves), IDS_INFLECTION)
{
}

// The four Show functions share the signature ShowFn, which lets RunListCommand take any of them.
ULONG ShowErrorList(const TCurve *curves, HWND owner)
{
    TErrorListDialog dialog(owner, curves);
    return dialog.Execute();
}

ULONG ShowZeroList(const TCurve *curves, HWND owner)
{
    TZeroListDialog dialog(owner, curves);
    return dialog.Execute();
}

ULONG ShowExtremaList(const TCurve *curves, HWND owner)
{
    TExtremaListDialog dialog(owner, curves);
    return dialog.Execute();
}

ULONG ShowInflectionList(const TCurve *curves, HWND owner)
{
    TInflectionListDialog dialog(owner, curves);
    return dialog.Execute();
}

void CmErrorList(HWND owner, const std::function<bool()> &readFields)
{
    RunListCommand(owner, readFields, CurrentPanel->Mode, ShowErrorList);
}

void CmZeros(HWND owner, const std::function<bool()> &readFields)
{
    RunListCommand(owner, readFields, MODE_STANDARD, ShowZeroList);
}

void CmExtrema(HWND owner, const std::function<bool()> &readFields)
{
    RunListCommand(owner, readFields, MODE_STANDARD, ShowExtremaList);
}

void CmInflection(HWND owner, const std::function<bool()> &readFields)
{
    RunListCommand(owner, readFields, MODE_STANDARD, ShowInflectionList);
}

// There is no curve list here, so Curves is null and Fill must not use it. Found is a reference,
// so the caller's result has to outlive the dialog.
TIntersectionListDialog::TIntersectionListDialog(HWND owner, const TIntersections &found)
    : TResultListDialog(owner, DLG_INTERSECTIONLIST, nullptr), Found(found)
{
    // Replaces the PANEL_ANALYSIS that the base constructor has set.
    HelpPanel = PANEL_INTERSECTIONS;
}

void TIntersectionListDialog::Fill()
{
    const bool family = CurrentPanel->HasFamilyParameter != 0;
    for (const TIntersection &s : Found.Found) {
        AddLine(IntersectionLine(s, family));
        AddLine(RefinedLine(s.Refined));
    }
    // An intersection takes two list lines but counts once: three findings give six lines and the
    // number 3 in the title.
    WinSetWindowText(
        HWindow, ListTitle(static_cast<int>(Found.Found.size()), IDS_INTERSECTIONS).c_str());
    SetItemText(IDL_TEXT, CurrentPanel->FunctionText);
}

void CmIntersections(HWND owner, const std::function<bool()> &readFields)
{
    readFields();
    const LONG samples = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    const TIntersections found =
        ScanIntersections(*PlotEngine, *CurrentPanel, KeptFunctions, samples);
    // A text means there is a reason to report instead of a list. An empty text does not yet mean
    // success, hence the separate test for Done below.
    const std::string text = IntersectionOutcomeText(found.Outcome);
    if (!text.empty()) {
        ProgramMessageBox(
            text.c_str(), pm::LoadString(IDS_INTERSECTIONS).c_str(), MB_OK | MB_INFORMATION);
        return;
    }
    if (found.Outcome != TIntersectOutcome::Done)
        return;
    // Declared after found and therefore destroyed before it, which keeps the dialog's reference
    // valid.
    TIntersectionListDialog dialog(owner, found);
    dialog.Execute();
}
