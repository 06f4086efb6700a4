/*
 * Lets the user choose the derivatives to draw, with DerivFlags as the only state that outlives
 * the dialog. WmInitDlg copies its bits to the check boxes and CmOk collects them again, both by
 * way of the Boxes table.
 */
#include "dialogs/derivatives.h"

#include "platform/fw/frame.h"
#include "plot/settings.h"
#include "resources/resids.h"

#include <array>

namespace {

struct Box {
    USHORT id;
    std::uint8_t bit;
};
constexpr std::array<Box, 3> Boxes {{{IDC_DERIV1, 1}, {IDC_DERIV2, 2}, {IDC_DERIV3, 4}}};

const TDispatchEntry<TDerivativesDialog> DerivativesTable[] = {
    OnMessage<TDerivativesDialog>(WM_INITDLG, &TDerivativesDialog::WmInitDlg),
    OnCommandMsg<TDerivativesDialog>(IDB_OK, &TDerivativesDialog::CmOk),
    OnCommand<TDerivativesDialog>(IDB_HELP, &TDerivativesDialog::CmHelp),
};

} // namespace

TDerivativesDialog::TDerivativesDialog(HWND owner) : TDialog(owner, DLG_DERIVATIVES) { }

bool TDerivativesDialog::Dispatch(TMessage &m)
{
    // The table comes first; messages it does not handle go on to the base class.
    return DispatchTable(this, DerivativesTable, m) || TDialog::Dispatch(m);
}

void TDerivativesDialog::WmInitDlg(TMessage &m)
{
    DefaultProcessing(m);
    for (const Box &box : Boxes)
        if ((DerivFlags & box.bit) != 0)
            SetItemChecked(box.id, true);
}

void TDerivativesDialog::CmOk(TMessage &m)
{
    std::uint8_t flags = 0;
    for (const Box &box : Boxes)
        if (IsItemChecked(box.id))
            flags |= box.bit;
    // Stored before the default processing dismisses the dialog. Ticking the first and third box
    // gives 1 | 4 = 5.
    DerivFlags = flags;
    DefaultProcessing(m);
}

void TDerivativesDialog::CmHelp() { DisplayHelpPanel(PANEL_DERIVATIVES); }

ULONG ShowDerivatives(HWND owner)
{
    TDerivativesDialog dialog(owner);
    return dialog.Execute();
}
