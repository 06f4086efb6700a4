/*
 * Integrates a function of x between bounds typed into a dialog. CmIntegral turns parametric
 * functions away, and ShowIntegral runs the dialog for the others. Each computation reads the
 * fields into A and B, integrates the members and puts the outcome into the list or a failure box,
 * after telling the callback if there is one.
 */
#include "dialogs/integraldialog.h"

#include "definition/definition.h"
#include "platform/fw/frame.h"
#include "platform/fw/msgbox.h"
#include "platform/numtext.h"
#include "platform/pm.h"
#include "platform/pmcontrols.h"
#include "platform/stringtable.h"
#include "resources/resids.h"
#include "resources/strings.h"

#include <utility>

namespace {

// Characters a bound's field takes: room for seventeen significant digits with sign and exponent.
constexpr USHORT BOUND_FIELD_LIMIT = 32;

const TDispatchEntry<TIntegralDialog> IntegralTable[] = {
    OnMessage<TIntegralDialog>(WM_INITDLG, &TIntegralDialog::WmInitDlg),
    OnCommand<TIntegralDialog>(IDI_COMPUTE, &TIntegralDialog::CmCompute),
    OnCommand<TIntegralDialog>(IDB_HELP, &TIntegralDialog::CmHelp),
};

void FailureBox(const std::string &text)
{
    ProgramMessageBox(text.c_str(), pm::LoadString(IDS_INTEGRAL_TITLE).c_str(), MB_OK | MB_ERROR);
}

// The shortest text that reads back as value.
std::string BoundText(double value)
{
    // %g drops trailing zeros, so 0.1 is already "0.1" at six digits, while 1234567 fails at six
    // (1.23457e+06) and passes at seven. The check uses the parser CmCompute uses, so an untouched
    // field gives back the same bound.
    for (int digits = 6; digits <= 17; ++digits) {
        const std::string text = pm::Format("%.*g", digits, value);
        double back = 0;
        if (ParseFieldNumber(text, back) && back == value)
            return text;
    }
    // Seventeen significant digits are enough to identify a double.
    return pm::Format("%.17g", value);
}

} // namespace

TIntegralDialog::TIntegralDialog(
    HWND owner, const TFunctionDefinition &def, TIntegralComputed computed)
    : TDialog(owner, DLG_INTEGRAL), A(def.XMin), B(def.XMax), Def(def),
      Computed(std::move(computed))
{
}

bool TIntegralDialog::Dispatch(TMessage &m)
{
    return DispatchTable(this, IntegralTable, m) || TDialog::Dispatch(m);
}

void TIntegralDialog::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m);
    SetItemText(IDI_TEXT, Def.FunctionText);
    SetItemTextLimit(IDI_A, BOUND_FIELD_LIMIT);
    SetItemTextLimit(IDI_B, BOUND_FIELD_LIMIT);
    SetItemText(IDI_A, BoundText(A));
    SetItemText(IDI_B, BoundText(B));
}

void TIntegralDialog::CmCompute()
{
    double a = A, b = B;
    const bool aRead = ParseFieldNumber(ItemText(IDI_A, BOUND_FIELD_LIMIT + 1), a);
    // A bad first field does not end the reading; with two bad fields both boxes appear, one after
    // the other.
    if (!aRead)
        ProgramMessageBoxIds(IDS_BAD_BOUND_A, IDS_INPUT_ERROR_CAPTION, MB_OK | MB_ERROR);
    const bool bRead = ParseFieldNumber(ItemText(IDI_B, BOUND_FIELD_LIMIT + 1), b);
    if (!bRead)
        ProgramMessageBoxIds(IDS_BAD_BOUND_B, IDS_INPUT_ERROR_CAPTION, MB_OK | MB_ERROR);
    // Each readable bound is stored even if the other is not: "1" and "abc" set A to 1, leave B
    // alone and compute nothing.
    if (aRead)
        A = a;
    if (bRead)
        B = b;
    if (!aRead || !bRead)
        return;

    // Cleared only once both bounds are good, so after a bad entry the lines of the last
    // computation stay.
    SendItemMsg(IDI_RESULTS, LM_DELETEALL);
    const std::vector<TIntegral> results = IntegrateMembers(Def, A, B);
    const bool family = Def.HasFamilyParameter != 0;
    // Only a lone failure gets a box. Among several members a failed one goes through
    // IntegralLines like the rest, so the others still show.
    if (results.size() == 1 && results[0].Outcome != TIntegralOutcome::Done) {
        if (Computed)
            Computed(Def, A, B, results);
        FailureBox(IntegralFailureText(results[0]));
        return;
    }
    for (const TIntegral &r : results)
        for (const std::string &line : IntegralLines(r, family))
            SendItemMsg(IDI_RESULTS, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
                MPFROMP(line.c_str()));
    if (Computed)
        Computed(Def, A, B, results);
}

void TIntegralDialog::CmHelp() { DisplayHelpPanel(PANEL_INTEGRAL); }

ULONG ShowIntegral(HWND owner, const TFunctionDefinition &def, TIntegralComputed computed)
{
    TIntegralDialog dialog(owner, def, std::move(computed));
    return dialog.Execute();
}

void CmIntegral(HWND owner, const std::function<bool()> &readFields, TIntegralComputed computed)
{
    // Must run before Mode is looked at, so that the test and the dialog see the panel as it is
    // after the reading.
    readFields();
    if (CurrentPanel->Mode != MODE_STANDARD) {
        TIntegral parametric;
        parametric.Outcome = TIntegralOutcome::Parametric;
        FailureBox(IntegralFailureText(parametric));
        return;
    }
    ShowIntegral(owner, *CurrentPanel, std::move(computed));
}
