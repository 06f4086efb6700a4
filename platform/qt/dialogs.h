// The dialogs of the Qt window system: a dialog window made from its template, with its
// controls (at the top level centred over its owner's window, or on the screen); its modal run,
// which dispatches posted messages meanwhile; its dismissal and its default procedure; and the
// file dialog.
#pragma once

#include "platform/pm.h"
#include "platform/winsys.h"

namespace pmqt {

class MessageQueue;

// WinLoadDlg: the dialog's controls are made through ws; the first control that takes the focus
// has it after WM_INITDLG.
HWND LoadDialog(
    pm::WindowSystem &ws, HWND parent, HWND owner, PFNWP proc, ULONG id, PVOID createParams);
// WinProcessDlg: shows the dialog modally and waits until it is dismissed or destroyed.
ULONG RunModal(HWND dialog, MessageQueue &queue);
BOOL DismissDialog(HWND dialog, ULONG result);
ULONG DismissResultOf(HWND dialog);
// WinDefDlgProc: WM_COMMAND dismisses with the command's id, WM_CLOSE is DID_CANCEL.
MRESULT DefaultDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2);
// WinFileDlg on the Qt file dialog (not the desktop's own, so it looks the same everywhere). It
// opens in the folder of the file chosen last, else in the home folder, and gives the chosen
// file as path only, in the bytes the file system uses for it.
bool ShowFileDialog(HWND owner, FILEDLG &dialog);

} // namespace pmqt
