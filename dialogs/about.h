#pragma once
// The about box (template 200): product name, platform, version and author over a picture.
#include "platform/fw/dialog.h"

class TAboutDialog : public TDialog {
public:
    explicit TAboutDialog(HWND owner);

    // WM_INITDLG: only the default handling; the message counts as handled.
    void WmInitDlg(TMessage &m);
    // OK: the default processing, which dismisses the dialog.
    void CmOk(TMessage &m);

protected:
    bool Dispatch(TMessage &m) override;
};

// Loads dialog 200 owned by owner, runs it modally and destroys it; returns the dismiss code.
ULONG ShowAbout(HWND owner);
