// Dialog objects: a dialog loaded from its template (resources) and run modally, and the
// notebook dialog that holds pages which are dialogs of their own.
//
//   TDerivativesDialog dialog(owner);
//   ULONG code = dialog.Execute();   // Load, Process, Destroy
//
// Messages reach the object's dispatch table; what it does not handle goes to WinDefDlgProc,
// which dismisses the dialog with the command id of a WM_COMMAND (so "~OK" 0x3024 ends it with
// 0x3024) and with DID_CANCEL on WM_CLOSE. WM_INITDLG arrives during Load.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/fw/window.h"

class TDialog : public TWindowsObject {
public:
    // parent HWND_DESKTOP: a top-level dialog owned by owner; for a notebook page the notebook
    // dialog is the parent and the notebook control the owner.
    TDialog(HWND owner, ULONG resourceId, HWND parent = HWND_DESKTOP);
    ~TDialog() override;

    ULONG ResourceId;
    HWND Owner;
    HWND ParentWindow;

    // Creates the dialog window from its template (WM_INITDLG is delivered meanwhile), hidden.
    // False when the template is missing or the window cannot be made.
    virtual bool Load(PVOID createParams = nullptr);
    // Runs the loaded dialog modally; returns its dismiss code (DID_ERROR when not loaded).
    ULONG Process();
    // Destroys the dialog window; the object stays.
    void Destroy();
    // Load, Process, Destroy; DID_ERROR when it cannot be loaded.
    ULONG Execute();

    // Controls of the dialog by id.
    HWND Item(ULONG id) const;
    MRESULT SendItemMsg(ULONG id, ULONG msg, MPARAM mp1 = nullptr, MPARAM mp2 = nullptr) const;
    void SetItemText(ULONG id, const std::string &text) const;
    std::string ItemText(ULONG id, LONG maxLength = 256) const; // at most maxLength - 1 chars
    bool IsItemChecked(ULONG id) const;                         // BM_QUERYCHECK
    void SetItemChecked(ULONG id, bool checked) const;          // BM_SETCHECK
    void SetItemTextLimit(ULONG id, USHORT limit) const;        // EM_SETTEXTLIMIT

protected:
    bool Dispatch(TMessage &m) override;
    MRESULT DefaultProcessing(TMessage &m) override; // WinDefDlgProc
};

// A dialog whose template holds a notebook control. The framework finds the notebook in the
// default handling of WM_INITDLG; SetupPages runs right after the dialog is loaded; the page
// windows are destroyed with the dialog. Pages are TDialog objects loaded with the notebook
// dialog as parent and the notebook control as owner; their messages reach their own objects.
class TNotebookDialog : public TDialog {
public:
    TNotebookDialog(HWND owner, ULONG resourceId, USHORT notebookId = 100);
    ~TNotebookDialog() override;

    USHORT NotebookId;
    HWND Notebook = NULLHANDLE; // found during WM_INITDLG

    // Loads the dialog, then calls SetupPages.
    bool Load(PVOID createParams = nullptr) override;
    // Inserts the pages; the default inserts none.
    virtual void SetupPages();

    // Inserts a notebook page after page id `after` (0: none) with the BKA_* style and order,
    // sets its status line text (when style has BKA_STATUSTEXTON) and tab text and attaches the
    // page's window (page may be null or not loaded: the page stays empty). Returns the page id,
    // 0 on failure. The page object is recorded with its id; it is not owned.
    ULONG InsertPage(TDialog *page, const std::string &tabText, const std::string &statusText,
        USHORT style, USHORT order, ULONG after);
    const std::vector<std::pair<TDialog *, ULONG>> &Pages() const { return PageList; }
    // Destroys every page window and forgets the pages (the objects stay with their owner, who
    // may free them afterwards); called before the dialog is destroyed.
    void DestroyPages();

protected:
    MRESULT DefaultProcessing(TMessage &m) override;

private:
    std::vector<std::pair<TDialog *, ULONG>> PageList;
};
