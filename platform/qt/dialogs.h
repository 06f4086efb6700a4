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
// opens in the folder of the file chosen last, else in the home folder, with the history of
// folders of the dialogs before it in the run, and gives the chosen file as path only, in the
// bytes the file system uses for it.
bool ShowFileDialog(HWND owner, FILEDLG &dialog);

// Qt's own dialogs keep their state (the file dialog's folders, the colour dialog's colours) in
// the user's settings, a file Qt writes whenever such a dialog closes, cancelled or not. The
// program writes no file but those the user names, so from this call on the user's settings in
// Qt's native format are neither read nor written: Qt finds none and keeps what it sets nowhere.
void KeepQtSettingsOffDisk();

} // namespace pmqt
