// The help-instance registry: the help instances the window system creates
// (WinCreateHelpInstance), the frame each is associated with and its help table, and the
// requests the program sends them. An instance is addressed by its handle with WinSendMsg:
// HM_DISPLAY_HELP (mp1 = panel id, or 0 for the help on using help), HM_HELP_CONTENTS,
// HM_HELP_INDEX, HM_KEYS_HELP (shows the panel set with SetKeysHelpPanel). Each answers 0 when
// the request was shown, else non-zero. An instance reads its library (helplibrary.h) at the
// first request; when it cannot be read, that request shows one message box and every request
// then fails without a box. A HelpViewer (the Qt help window) shows what is asked for; without
// one the requests are only checked and recorded.
#pragma once

#include <string>

#include "platform/helplibrary.h"
#include "platform/pmwindow.h"

namespace pm {

// The help on using help, the help manager's own panel (id 0).
const HelpPanel &HelpForHelpPanel();

// What a help instance was last asked to show (the seam for tests).
enum class HelpRequestKind { None, Panel, Contents, Index, HelpForHelp };
struct HelpRequest {
    HelpRequestKind kind = HelpRequestKind::None;
    USHORT panel = 0; // for Panel
};
HelpRequest LastHelpRequest();
// The panel shown last by any help instance (0 for none yet); only successful requests count.
USHORT LastShownHelpPanel();
void ResetHelpRecord();

// Shows the panels of a help instance on screen; the Qt help window is one.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // title: the help window title (CP850). library stays valid until Close(instance).
    virtual void ShowPanel(HWND instance, const std::string &title, const HelpLibrary &library,
        const HelpPanel &panel) = 0;
    virtual void ShowContents(
        HWND instance, const std::string &title, const HelpLibrary &library) = 0;
    virtual void ShowIndex(HWND instance, const std::string &title, const HelpLibrary &library) = 0;
    virtual void Close(HWND instance) = 0;
};
HelpViewer *InstallHelpViewer(HelpViewer *viewer); // returns the previous one; not owned

// The help instances, for window systems. Handles are distinct from every window handle.
HWND CreateHelpInstance(const HELPINIT &init);
BOOL DestroyHelpInstance(HWND instance);
BOOL AssociateHelpInstance(HWND instance, HWND frame);
bool IsHelpInstance(HWND handle);
// Handles the HM_* messages sent to a help instance.
MRESULT HelpInstanceMessage(HWND instance, ULONG msg, MPARAM mp1, MPARAM mp2);
// The panel HM_KEYS_HELP shows (the frame's keys help panel).
void SetKeysHelpPanel(HWND instance, USHORT panel);
// The help instance associated with a frame, NULLHANDLE when none.
HWND HelpInstanceOfFrame(HWND frame);
// The panel the instance's help table gives for a menu item of the associated frame, 0 if none.
USHORT HelpPanelForItem(HWND instance, USHORT itemId);

} // namespace pm
