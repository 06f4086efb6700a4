#pragma once
// The derivatives dialog (template 221): which of f', f'', f''' are drawn with a standard
// function. It edits DerivFlags (bit 1 f', 2 f'', 4 f'''); Cancel dismisses it in the default
// processing (0x3025) and leaves DerivFlags as it was.
#include "platform/fw/dialog.h"

class TDerivativesDialog : public TDialog {
public:
    explicit TDerivativesDialog(HWND owner);

    // WM_INITDLG: after the default handling, checks the boxes of the bits set in DerivFlags.
    void WmInitDlg(TMessage &m);
    // OK: DerivFlags rebuilt from the boxes, then the default processing (dismiss with 0x3024).
    void CmOk(TMessage &m);
    // Help: help panel 103; handled, so the dialog stays open.
    void CmHelp();

protected:
    bool Dispatch(TMessage &m) override;
};

// Loads dialog 221 owned by owner, runs it modally and destroys it. Returns 0x3024 after OK,
// 0x3025 after Cancel (DID_CANCEL when closed from the system menu, DID_ERROR when it cannot
// be loaded).
ULONG ShowDerivatives(HWND owner);
