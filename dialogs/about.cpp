#include "dialogs/about.h"

#include "resources/resids.h"

namespace {

const TDispatchEntry<TAboutDialog> AboutTable[] = {
    OnMessage<TAboutDialog>(WM_INITDLG, &TAboutDialog::WmInitDlg),
    OnCommandMsg<TAboutDialog>(IDB_OK, &TAboutDialog::CmOk),
};

} // namespace

TAboutDialog::TAboutDialog(HWND owner) : TDialog(owner, DLG_ABOUT) { }

bool TAboutDialog::Dispatch(TMessage &m)
{
    return DispatchTable(this, std::span<const TDispatchEntry<TAboutDialog>>(AboutTable), m) ||
        TDialog::Dispatch(m);
}

void TAboutDialog::WmInitDlg(TMessage &m) { DefaultProcessing(m); }

void TAboutDialog::CmOk(TMessage &m) { DefaultProcessing(m); }

ULONG ShowAbout(HWND owner)
{
    TAboutDialog dialog(owner);
    return dialog.Execute();
}
