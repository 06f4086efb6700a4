/*
 * Loads dialogs from resource templates, runs them modally and gives access to their controls by
 * id. Execute chains Load, Process and Destroy, while a notebook page is only loaded and then
 * attached to its notebook. Unhandled messages fall through DefaultProcessing to the system's
 * dialog procedure. The notebook dialog adds a list of page objects it does not own, whose windows
 * it destroys before its own.
 */
#include "platform/fw/dialog.h"

#include "platform/pm.h"

TDialog::TDialog(HWND owner, ULONG resourceId, HWND parent)
    : ResourceId(resourceId), Owner(owner), ParentWindow(parent)
{
}

TDialog::~TDialog() { Destroy(); }

bool TDialog::Load(PVOID createParams)
{
    if (HWindow)
        return true;
    HWND dialog;
    {
        // WM_INITDLG arrives before WinLoadDlg returns the handle, so the scope ties the new
        // window to this object for just that call.
        CreationScope scope(this);
        dialog = WinLoadDlg(ParentWindow, Owner, FrameworkWindowProc, 0, ResourceId, createParams);
    }
    if (!dialog)
        return false;
    HWindow = dialog;
    Attach(dialog);
    return true;
}

ULONG TDialog::Process() { return HWindow ? WinProcessDlg(HWindow) : DID_ERROR; }

void TDialog::Destroy()
{
    if (HWindow)
        WinDestroyWindow(HWindow);
    HWindow = NULLHANDLE;
}

// The window is gone when this returns, so control values must be collected while Process is
// running, for instance when the OK command is handled.
ULONG TDialog::Execute()
{
    if (!Load())
        return DID_ERROR;
    ULONG result = Process();
    Destroy();
    return result;
}

HWND TDialog::Item(ULONG id) const { return HWindow ? WinWindowFromID(HWindow, id) : NULLHANDLE; }

MRESULT TDialog::SendItemMsg(ULONG id, ULONG msg, MPARAM mp1, MPARAM mp2) const
{
    return WinSendMsg(Item(id), msg, mp1, mp2);
}

void TDialog::SetItemText(ULONG id, const std::string &text) const
{
    WinSetWindowText(Item(id), text.c_str());
}

std::string TDialog::ItemText(ULONG id, LONG maxLength) const
{
    // One byte is the minimum, so the buffer is valid for a zero or negative maxLength; resizing
    // to the returned length drops the terminator.
    std::string buffer(static_cast<size_t>(maxLength > 0 ? maxLength : 1), '\0');
    LONG n = WinQueryWindowText(Item(id), maxLength, buffer.data());
    buffer.resize(static_cast<size_t>(n));
    return buffer;
}

bool TDialog::IsItemChecked(ULONG id) const
{
    return SHORT1FROMMR(SendItemMsg(id, BM_QUERYCHECK)) != 0;
}

void TDialog::SetItemChecked(ULONG id, bool checked) const
{
    SendItemMsg(id, BM_SETCHECK, MPFROMSHORT(checked ? 1 : 0));
}

void TDialog::SetItemTextLimit(ULONG id, USHORT limit) const
{
    SendItemMsg(id, EM_SETTEXTLIMIT, MPFROMSHORT(limit));
}

// False leaves the message to DefaultProcessing.
bool TDialog::Dispatch(TMessage &) { return false; }

MRESULT TDialog::DefaultProcessing(TMessage &m)
{
    // Messages of other windows attached to this object get the base handling. While HWindow is
    // still null, every message goes to WinDefDlgProc.
    if (m.Window != HWindow && HWindow)
        return TWindowsObject::DefaultProcessing(m);
    m.Result = WinDefDlgProc(m.Window, m.Msg, m.Param1, m.Param2);
    return m.Result;
}

// ---- Notebook dialog ------------------------------------------------------------------------

TNotebookDialog::TNotebookDialog(HWND owner, ULONG resourceId, USHORT notebookId)
    : TDialog(owner, resourceId), NotebookId(notebookId)
{
}

// DestroyPages calls into the listed page objects, so a derived class that frees its pages in its
// own destructor must call DestroyPages before doing so.
TNotebookDialog::~TNotebookDialog()
{
    DestroyPages();
    Destroy();
}

bool TNotebookDialog::Load(PVOID createParams)
{
    if (!TDialog::Load(createParams))
        return false;
    // Covers the case where WM_INITDLG never reached the default handling below, and must come
    // before SetupPages because InsertPage fails without the handle.
    if (!Notebook)
        Notebook = Item(NotebookId);
    SetupPages();
    return true;
}

void TNotebookDialog::SetupPages() { }

MRESULT TNotebookDialog::DefaultProcessing(TMessage &m)
{
    if (m.Msg == WM_INITDLG && m.Window == HWindow)
        Notebook = WinWindowFromID(m.Window, NotebookId);
    return TDialog::DefaultProcessing(m);
}

ULONG TNotebookDialog::InsertPage(TDialog *page, const std::string &tabText,
    const std::string &statusText, USHORT style, USHORT order, ULONG after)
{
    if (!Notebook)
        return 0;
    ULONG id = LONGFROMMR(
        WinSendMsg(Notebook, BKM_INSERTPAGE, MPFROMLONG(after), MPFROM2SHORT(style, order)));
    if (!id)
        return 0;
    if (style & BKA_STATUSTEXTON)
        WinSendMsg(Notebook, BKM_SETSTATUSLINETEXT, MPFROMLONG(id), MPFROMP(statusText.c_str()));
    WinSendMsg(Notebook, BKM_SETTABTEXT, MPFROMLONG(id), MPFROMP(tabText.c_str()));
    if (page && page->HWindow)
        WinSendMsg(Notebook, BKM_SETPAGEWINDOWHWND, MPFROMLONG(id), MPFROMHWND(page->HWindow));
    // Recorded only after the insertion succeeded. A null page is listed too, which is why
    // DestroyPages tests each pointer.
    PageList.emplace_back(page, id);
    return id;
}

void TNotebookDialog::DestroyPages()
{
    for (auto &[page, id] : PageList)
        if (page)
            page->Destroy();
    // A derived notebook may free its page objects next; the list must not outlive them.
    PageList.clear();
}
