/*
 * Shows the kept functions in a list box and lets the user recolour, hide, remove or take one.
 * KeptFunctions holds the state; a list row and its index there are the same number, so Fill
 * rebuilds the list after a removal and RefreshLine rewrites a single row. Updating is set while
 * the dialog changes its own controls, so that WmControl does not take those changes for the
 * user's.
 */
#include "dialogs/keptlist.h"

#include "platform/fw/frame.h"
#include "platform/numtext.h"
#include "platform/pm.h"
#include "platform/pmcontrols.h"
#include "platform/stringtable.h"
#include "plot/listtexts.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "resources/strings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

const TDispatchEntry<TKeptListDialog> KeptListTable[] = {
    OnMessage<TKeptListDialog>(WM_INITDLG, &TKeptListDialog::WmInitDlg),
    OnMessage<TKeptListDialog>(WM_CONTROL, &TKeptListDialog::WmControl),
    OnCommand<TKeptListDialog>(IDK_TAKE, &TKeptListDialog::CmTake),
    OnCommand<TKeptListDialog>(IDK_REMOVE, &TKeptListDialog::CmRemove),
    OnCommand<TKeptListDialog>(IDK_REMOVEALL, &TKeptListDialog::CmRemoveAll),
    OnCommand<TKeptListDialog>(IDB_HELP, &TKeptListDialog::CmHelp),
};

// A colour without a row in ColorTable gives an empty name, and the line then shows empty
// brackets.
std::string ColorName(std::int32_t color)
{
    const int row = FindStyleRow(ColorTable, COLOR_ROWS, color);
    return row >= 0 ? ColorTable[row].Name : std::string();
}

// A t value with two decimals, or with up to six where two would not show it.
std::string TValueText(double t)
{
    // Takes the first number of decimals that reproduces t: 0.125 is off by 0.005 at two and exact
    // at three. A third fits none and ends with six. The tolerance grows with t above 1, so
    // rounding noise in the double does not add decimals.
    for (int d = 2; d < 6; ++d) {
        const double scale = std::pow(10.0, d);
        if (std::fabs(std::round(t * scale) / scale - t) <= 1e-9 * std::max(1.0, std::fabs(t)))
            return pm::FormatFixed(t, d);
    }
    return pm::FormatFixed(t, 6);
}

int KeptColorRow(std::int32_t color)
{
    for (std::size_t i = 0; i < KeptColors.size(); ++i)
        if (KeptColors[i] == color)
            return static_cast<int>(i);
    return -1;
}

} // namespace

std::string KeptFunctionLine(const TKeptFunction &k, std::size_t index)
{
    const TFunctionDefinition &d = k.Definition;
    std::string line = KeptFunctionName(index) + ": ";
    if (d.Mode == MODE_PARAMETRIC)
        line += "x(t) = " + d.FunctionText + "; y(t) = " + d.YFunctionText;
    else
        line += "f(x) = " + d.FunctionText;
    // Only parametric functions and families use t; a plain f(x) gets no range.
    if (d.Mode == MODE_PARAMETRIC || d.HasFamilyParameter != 0)
        line += "; t = " + TValueText(d.TMin) + " bis " + TValueText(d.TMax) +
            ", Delta t = " + TValueText(d.TStep);
    line += " [" + ColorName(k.Color);
    if (!k.Visible)
        line += pm::LoadString(IDS_KEPT_HIDDEN);
    return line + "]";
}

TKeptListDialog::TKeptListDialog(HWND owner) : TDialog(owner, DLG_KEPTLIST) { }

bool TKeptListDialog::Dispatch(TMessage &m)
{
    return DispatchTable(this, KeptListTable, m) || TDialog::Dispatch(m);
}

void TKeptListDialog::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m);
    Updating = true;
    // Inserted in the order of KeptColors, so a row number can serve as an index into it in
    // WmControl.
    for (const std::int32_t color : KeptColors)
        SendItemMsg(IDK_COLORS, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
            MPFROMP(ColorName(color).c_str()));
    Updating = false;
    Fill(0);
}

int TKeptListDialog::Selected() const
{
    // An empty selection is LIT_NONE, -1 in sixteen bits; without the cast to SHORT it would read
    // as 65535.
    const auto row = static_cast<SHORT>(SHORT1FROMMR(
        SendItemMsg(IDK_LIST, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)))));
    return row >= 0 && static_cast<std::size_t>(row) < KeptFunctions.Count() ? row : -1;
}

// Rebuilds the list and selects row index; an index past the end, as with 0 in an empty list,
// selects nothing. ShowSelected comes last because it sets and clears Updating itself.
void TKeptListDialog::Fill(std::size_t index)
{
    Updating = true;
    SendItemMsg(IDK_LIST, LM_DELETEALL);
    for (std::size_t i = 0; i < KeptFunctions.Count(); ++i) {
        const std::string line = KeptFunctionLine(KeptFunctions[i], i);
        SendItemMsg(IDK_LIST, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)),
            MPFROMP(line.c_str()));
    }
    if (index < KeptFunctions.Count())
        SendItemMsg(
            IDK_LIST, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMSHORT(TRUE));
    Updating = false;
    ShowSelected();
}

// Replaces the text in place, so the selection stays where it is. index must be below
// KeptFunctions.Count().
void TKeptListDialog::RefreshLine(std::size_t index) const
{
    const std::string line = KeptFunctionLine(KeptFunctions[index], index);
    SendItemMsg(
        IDK_LIST, LM_SETITEMTEXT, MPFROMSHORT(static_cast<USHORT>(index)), MPFROMP(line.c_str()));
}

void TKeptListDialog::ShowSelected()
{
    const int selected = Selected();
    const bool any = selected >= 0;
    Updating = true;
    SetItemChecked(IDK_VISIBLE, any && KeptFunctions[static_cast<std::size_t>(selected)].Visible);
    const int row =
        any ? KeptColorRow(KeptFunctions[static_cast<std::size_t>(selected)].Color) : -1;
    // With no selected function, or a colour that is not among KeptColors, this clears the
    // selection in the colour list.
    SendItemMsg(IDK_COLORS, LM_SELECTITEM,
        MPFROMSHORT(static_cast<USHORT>(row >= 0 ? row : LIT_NONE)), MPFROMSHORT(row >= 0));
    Updating = false;
    // These controls act on the selected function and are disabled without one; removing all needs
    // only a list that is not empty.
    for (const USHORT id : {IDK_VISIBLE, IDK_COLORS, IDK_TAKE, IDK_REMOVE})
        WinEnableWindow(Item(id), any);
    WinEnableWindow(Item(IDK_REMOVEALL), !KeptFunctions.Empty());
}

void TKeptListDialog::WmControl(TMessage &m)
{
    DefaultProcessing(m);
    // Without this, the colour row that ShowSelected selects could come back as LN_SELECT and be
    // stored as a choice of the user.
    if (Updating)
        return;
    const int selected = Selected();
    // Handled before the test for a selection, because the controls must also be brought up to
    // date when nothing is selected.
    if (m.CommandId() == IDK_LIST && m.NotifyCode() == LN_SELECT) {
        ShowSelected();
        return;
    }
    if (selected < 0)
        return;
    const auto index = static_cast<std::size_t>(selected);
    if (m.CommandId() == IDK_COLORS && m.NotifyCode() == LN_SELECT) {
        const auto row = static_cast<SHORT>(SHORT1FROMMR(SendItemMsg(
            IDK_COLORS, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)))));
        // The line is rewritten only when SetColor returns true. The range check comes first, as
        // the row may be -1.
        if (row >= 0 && static_cast<std::size_t>(row) < KeptColors.size() &&
            KeptFunctions.SetColor(index, KeptColors[static_cast<std::size_t>(row)]))
            RefreshLine(index);
    } else if (m.CommandId() == IDK_VISIBLE && m.NotifyCode() == BN_CLICKED) {
        if (KeptFunctions.SetVisible(index, IsItemChecked(IDK_VISIBLE)))
            RefreshLine(index);
    }
}

void TKeptListDialog::CmTake()
{
    const int selected = Selected();
    if (selected < 0)
        return;
    // Stored before the dialog is dismissed; ShowKeptList reads it once Execute has returned.
    Taken = static_cast<std::size_t>(selected);
    WinDismissDlg(HWindow, IDK_TAKE);
}

void TKeptListDialog::CmRemove()
{
    const int selected = Selected();
    if (selected < 0)
        return;
    const auto index = static_cast<std::size_t>(selected);
    KeptFunctions.Remove(index);
    // Selects the function that moved up into the gap, or the new last one. Of three rows,
    // removing row 1 selects row 1 again and removing row 2 selects row 1. The test for 0 keeps
    // the unsigned index - 1 from wrapping when the only row goes.
    Fill(index < KeptFunctions.Count() || index == 0 ? index : index - 1);
}

void TKeptListDialog::CmRemoveAll()
{
    KeptFunctions.Clear();
    Fill(0);
}

void TKeptListDialog::CmHelp() { DisplayHelpPanel(PANEL_KEPTLIST); }

ULONG ShowKeptList(HWND owner, std::size_t *taken)
{
    TKeptListDialog dialog(owner);
    const ULONG code = dialog.Execute();
    // taken may be null, and it is left unchanged when the dialog closes with another code.
    if (code == IDK_TAKE && taken)
        *taken = dialog.Taken;
    return code;
}
