#include "dialogs/lists.h"

#include "definition/definition.h"
#include "platform/fw/frame.h"
#include "platform/pm.h"
#include "platform/pmcontrols.h"
#include "platform/restypes.h"
#include "plot/analysis.h"
#include "plot/lines.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "resources/strings.h"

#include <array>

namespace {

// Templates ------------------------------------------------------------------------------------

constexpr std::uint32_t Visible = WS_VISIBLE;
constexpr std::uint32_t DialogFrame =
    WS_VISIBLE | WS_CLIPSIBLINGS | WS_SAVEBITS | FS_NOBYTEALIGN | FS_DLGBORDER;
constexpr std::uint32_t Text = Visible | SS_TEXT | DT_LEFT | DT_VCENTER;
constexpr std::uint32_t ListBox = Visible | WS_TABSTOP | WS_GROUP | LS_NOADJUSTPOS | LS_HORZSCROLL;
constexpr std::uint32_t DefaultButton =
    Visible | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_DEFAULT;
constexpr std::uint32_t Button = Visible | WS_TABSTOP | BS_PUSHBUTTON;

constexpr std::array GamePres {PresParam {PP_FONTNAMESIZE, 0, "15.Game-Italic"}};

// Standard mode: one function line above the list.
template <const char *Label> constexpr std::array<ControlTemplate, 5> StandardControls()
{
    return {
        ControlTemplate {WC_LISTBOX, "", IDL_LIST, 6, 24, 208, 96, ListBox},
        ControlTemplate {WC_BUTTON, "~OK", IDB_OK, 6, 4, 50, 14, DefaultButton},
        ControlTemplate {WC_BUTTON, "~Hilfe", IDB_HELP, 164, 4, 50, 14, Button},
        ControlTemplate {WC_STATIC, Label, IDL_LABEL, 6, 128, 40, 14, Text, GamePres},
        ControlTemplate {WC_STATIC, "", IDL_TEXT, 46, 128, 168, 14, Text, GamePres},
    };
}

constexpr char ErrorLabel[] = " f(x)=";
constexpr char FunctionLabel[] = " f(x) =";
constexpr auto ErrorControls = StandardControls<ErrorLabel>();
constexpr auto ZeroControls = StandardControls<FunctionLabel>();

constexpr std::array ParamErrorControls {
    ControlTemplate {WC_LISTBOX, "", IDL_LIST, 6, 24, 208, 96, ListBox},
    ControlTemplate {WC_BUTTON, "~OK", IDB_OK, 6, 4, 50, 14, DefaultButton},
    ControlTemplate {WC_BUTTON, "~Hilfe", IDB_HELP, 164, 4, 50, 14, Button},
    ControlTemplate {WC_STATIC, "x(t) =", IDL_LABEL, 6, 144, 40, 14, Text, GamePres},
    ControlTemplate {WC_STATIC, "", IDL_TEXT, 46, 144, 168, 14, Text, GamePres},
    ControlTemplate {WC_STATIC, "y(t) = ", IDL_YLABEL, 6, 128, 40, 14, Text, GamePres},
    ControlTemplate {WC_STATIC, "", IDL_YTEXT, 46, 128, 168, 14, Text, GamePres},
};

constexpr std::uint32_t Frame = FCF_TITLEBAR | FCF_SYSMENU;

constexpr DialogTemplate ErrorListTemplate {
    DLG_ERRORLIST, "", DialogFrame, Frame, 60, 60, 220, 164, ErrorControls};
constexpr DialogTemplate ParamErrorListTemplate {
    DLG_ERRORLISTPARAM, "", DialogFrame, Frame, 60, 60, 220, 180, ParamErrorControls};
constexpr DialogTemplate ZeroListTemplate {
    DLG_ZEROLIST, "Nullstellenliste", DialogFrame, Frame, 60, 60, 220, 164, ZeroControls};
constexpr DialogTemplate ExtremaListTemplate {
    DLG_EXTREMALIST, "Extrempunkte", DialogFrame, Frame, 60, 60, 220, 164, ZeroControls};
constexpr DialogTemplate InflectionListTemplate {
    DLG_INFLECTIONLIST, "Wendepunkte", DialogFrame, Frame, 60, 60, 220, 164, ZeroControls};

const DialogRegistration registerErrorList(ErrorListTemplate);
const DialogRegistration registerParamErrorList(ParamErrorListTemplate);
const DialogRegistration registerZeroList(ZeroListTemplate);
const DialogRegistration registerExtremaList(ExtremaListTemplate);
const DialogRegistration registerInflectionList(InflectionListTemplate);

// Commands -------------------------------------------------------------------------------------

using ShowFn = ULONG (*)(const TCurve *, HWND);

void RunListCommand(
    HWND owner, const std::function<bool()> &readFields, std::uint8_t mode, ShowFn show)
{
    readFields();
    const std::uint8_t savedFlags = DerivFlags;
    DerivFlags = 0;
    TCurve *curves = nullptr;
    const LONG samples = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
    if (PlotEngine->ComputeCurves(mode, samples, curves)) {
        show(curves, owner);
        PlotEngine->FreeCurves(curves);
    }
    DerivFlags = savedFlags;
}

const TDispatchEntry<TResultListDialog> ListTable[] = {
    OnMessage<TResultListDialog>(WM_INITDLG, &TResultListDialog::WmInitDlg),
    OnCommand<TResultListDialog>(IDB_HELP, &TResultListDialog::CmHelp),
};

} // namespace

TResultListDialog::TResultListDialog(HWND owner, ULONG resourceId, const TCurve *curves)
    : TDialog(owner, resourceId), Curves(curves)
{
}

bool TResultListDialog::Dispatch(TMessage &m)
{
    return DispatchTable(this, std::span<const TDispatchEntry<TResultListDialog>>(ListTable), m) ||
        TDialog::Dispatch(m);
}

void TResultListDialog::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m);
    Fill();
}

void TResultListDialog::CmHelp() { DisplayHelpPanel(PANEL_ANALYSIS); }

void TResultListDialog::AddLine(const std::string &text) const
{
    SendItemMsg(
        IDL_LIST, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP(text.c_str()));
}

TErrorListDialog::TErrorListDialog(HWND owner, const TCurve *curves)
    : TResultListDialog(owner, CurrentPanel->Mode == 2 ? DLG_ERRORLISTPARAM : DLG_ERRORLIST, curves)
{
}

void TErrorListDialog::Fill()
{
    const std::vector<TErrorFinding> findings = CollectErrors(Curves);
    for (const TErrorFinding &f : findings)
        for (const std::string &line :
            ErrorLines(f, CurrentPanel->Mode, CurrentPanel->HasFamilyParameter != 0))
            AddLine(line);
    WinSetWindowText(HWindow, ListTitle(static_cast<int>(findings.size()), IDS_ERROR).c_str());
    SetItemText(IDL_TEXT, CurrentPanel->FunctionText);
    if (CurrentPanel->Mode == 2)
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

void TZeroListDialog::Fill()
{
    const std::vector<TZeroFinding> findings = ScanZeros(Curves);
    for (const TZeroFinding &f : findings)
        AddLine(ZeroLine(f, CurrentPanel->HasFamilyParameter != 0));
    WinSetWindowText(HWindow, ListTitle(static_cast<int>(findings.size()), TitleId).c_str());
    SetItemText(IDL_TEXT, CurrentPanel->FunctionText);
}

namespace {
TCurve *Derivative(const TCurve *source)
{
    TCurve *result = nullptr;
    PlotEngine->Differentiate(-1, result, source);
    return result;
}

TCurve *SecondDerivative(const TCurve *source)
{
    TCurve *first = Derivative(source);
    TCurve *second = Derivative(first);
    PlotEngine->FreeCurves(first);
    return second;
}
} // namespace

TExtremaListDialog::TExtremaListDialog(HWND owner, const TCurve *curves)
    : TZeroListDialog(owner, DLG_EXTREMALIST, Derivative(curves), IDS_EXTREMA)
{
}

TExtremaListDialog::~TExtremaListDialog() { PlotEngine->FreeCurves(const_cast<TCurve *>(Curves)); }

TInflectionListDialog::TInflectionListDialog(HWND owner, const TCurve *curves)
    : TZeroListDialog(owner, DLG_INFLECTIONLIST, SecondDerivative(curves), IDS_INFLECTION)
{
}

TInflectionListDialog::~TInflectionListDialog()
{
    PlotEngine->FreeCurves(const_cast<TCurve *>(Curves));
}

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
    RunListCommand(owner, readFields, 1, ShowZeroList);
}

void CmExtrema(HWND owner, const std::function<bool()> &readFields)
{
    RunListCommand(owner, readFields, 1, ShowExtremaList);
}

void CmInflection(HWND owner, const std::function<bool()> &readFields)
{
    RunListCommand(owner, readFields, 1, ShowInflectionList);
}
