// Dialogs from templates, their modal run and default processing, and the file dialog.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QScreen>

#include "platform/pm.h"
#include "platform/qt/winsys_p.h"

namespace pmqt {

HWND QtWindows::CreateFromTemplate(const DialogTemplate &tpl, HWND parent, HWND owner, PFNWP proc)
{
    bool topLevel = parent == HWND_DESKTOP || parent == NULLHANDLE;
    Window &w = NewWindow(topLevel ? HWND_DESKTOP : parent, owner);
    HWND hwnd = w.handle;
    w.kind = Kind::Dialog;
    w.classAtom = WC_FRAME;
    w.style = tpl.style & ~WS_VISIBLE;
    w.frameFlags = tpl.frameFlags;
    w.id = static_cast<USHORT>(tpl.id);
    w.proc = proc ? proc : BuiltinProc;
    if (topLevel) {
        w.border = (tpl.style & (FS_DLGBORDER | FS_BORDER | FS_SIZEBORDER)) ||
                (tpl.frameFlags & (FCF_DLGBORDER | FCF_BORDER | FCF_SIZEBORDER))
            ? kFrameBorder
            : 0;
        w.titleHeight = w.border + ((tpl.frameFlags & FCF_TITLEBAR) ? kTitleBarHeight : 0);
    }
    w.cx = pm::DialogUnitsToPixelsX(tpl.cx);
    w.cy = pm::DialogUnitsToPixelsY(tpl.cy);
    for (const PresParam &p : tpl.presParams) {
        if (p.id == PP_FOREGROUNDCOLORINDEX)
            w.hasFg = true, w.fg = p.value;
        if (p.id == PP_BACKGROUNDCOLORINDEX)
            w.hasBg = true, w.bg = p.value;
        if (p.id == PP_FONTNAMESIZE && p.text)
            w.font = p.text;
    }
    if (topLevel) {
        // Centred over the owner's window, or on the screen.
        QRect area;
        if (QWidget *o = WidgetOf(owner))
            area = o->window()->geometry();
        if (area.isEmpty())
            if (QScreen *s = QGuiApplication::primaryScreen())
                area = s->geometry();
        LONG sh = QGuiApplication::primaryScreen()
            ? QGuiApplication::primaryScreen()->geometry().height()
            : 768;
        QPoint c = area.center();
        w.x = c.x() - w.cx / 2;
        w.y = sh - c.y() - w.cy / 2;
        if (w.x < 0)
            w.x = 0;
        if (w.y < 0)
            w.y = 0;
    } else {
        w.x = pm::DialogUnitsToPixelsX(tpl.x);
        w.y = pm::DialogUnitsToPixelsY(tpl.y);
    }
    if (!MakeView(w, tpl.title ? tpl.title : "", w.style)) {
        windows_.erase(hwnd);
        return NULLHANDLE;
    }
    for (const ControlTemplate &c : tpl.controls) {
        std::vector<PARAM> params;
        for (const PresParam &p : c.presParams)
            params.push_back(PARAM {p.id, p.value, p.text});
        PRESPARAMS pres {static_cast<ULONG>(params.size()), params.data()};
        CreateWindow(hwnd, c.windowClass, nullptr, c.text ? c.text : "", c.style | WS_VISIBLE,
            pm::DialogUnitsToPixelsX(c.x), pm::DialogUnitsToPixelsY(c.y),
            pm::DialogUnitsToPixelsX(c.cx), pm::DialogUnitsToPixelsY(c.cy), hwnd, HWND_TOP, c.id,
            nullptr, params.empty() ? nullptr : &pres);
    }
    // Later controls lie over earlier ones (the about box's logo and texts over its picture);
    // group boxes stay below what they frame.
    if (Window *d = Find(hwnd)) {
        for (HWND child : d->children)
            if (Window *c = Find(child); c && c->widget && c->kind == Kind::GroupBox)
                c->widget->lower();
    }
    return hwnd;
}

HWND QtWindows::LoadDlg(HWND parent, HWND owner, PFNWP proc, ULONG id, PVOID createParams)
{
    const DialogTemplate *tpl = FindDialogTemplate(id);
    if (!tpl)
        return NULLHANDLE;
    HWND dialog = CreateFromTemplate(*tpl, parent, owner, proc);
    if (!dialog)
        return NULLHANDLE;
    // The first control that takes the focus gets it.
    HWND focus = NULLHANDLE;
    if (Window *d = Find(dialog))
        for (HWND child : d->children)
            if (Window *c = Find(child); c &&
                (c->kind == Kind::Entry || c->kind == Kind::ListBox || c->kind == Kind::CheckBox ||
                    c->kind == Kind::Radio || c->kind == Kind::Button)) {
                focus = child;
                break;
            }
    SendMsg(dialog, WM_INITDLG, MPFROMHWND(focus), createParams);
    if (Window *d = Find(dialog); d && focus)
        if (Window *f = Find(focus); f && f->widget)
            f->widget->setFocus(Qt::OtherFocusReason);
    return Find(dialog) ? dialog : NULLHANDLE;
}

ULONG QtWindows::ProcessDlg(HWND dialog)
{
    Window *w = Find(dialog);
    if (!w || !w->widget)
        return DID_ERROR;
    w->dismiss = DID_ERROR;
    QPointer<QWidget> widget = w->widget;
    if (widget->isWindow())
        widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    RaiseWindow(widget);
    widget->activateWindow();
    w->modalRunning = true;
    while (true) {
        w = Find(dialog);
        if (!w || w->dismiss != DID_ERROR)
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Posted messages other than WM_QUIT are dispatched meanwhile, as a message loop does.
        std::deque<QMSG> keep;
        while (!queue_.empty()) {
            QMSG m = queue_.front();
            queue_.pop_front();
            if (m.msg == WM_QUIT)
                keep.push_back(m);
            else
                SendMsg(m.hwnd, m.msg, m.mp1, m.mp2);
        }
        for (auto &m : keep)
            queue_.push_back(m);
    }
    w = Find(dialog);
    if (!w)
        return DID_ERROR;
    w->modalRunning = false;
    if (widget)
        widget->hide();
    // The owner's window is active again, as after any modal dialog.
    if (QWidget *owner = WidgetOf(w->owner))
        owner->window()->activateWindow();
    return w->dismiss;
}

BOOL QtWindows::DismissDlg(HWND dialog, ULONG result)
{
    Window *w = Find(dialog);
    if (!w)
        return FALSE;
    w->dismiss = result;
    if (w->widget)
        w->widget->hide();
    if (qApp)
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::User));
    return TRUE;
}

ULONG QtWindows::DismissResult(HWND dialog)
{
    Window *w = Find(dialog);
    return w ? w->dismiss : DID_ERROR;
}

MRESULT QtWindows::DefDlgProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Window *w = Find(dialog);
    if (!w)
        return nullptr;
    switch (msg) {
    case WM_COMMAND: DismissDlg(dialog, SHORT1FROMMP(mp1)); return nullptr;
    case WM_CLOSE:
        return SendMsg(
            dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    case WM_INITDLG: return MRFROMLONG(FALSE);
    }
    if (w->kind != Kind::Dialog)
        return ClassProc(dialog, msg, mp1, mp2);
    return DefWindowProc(dialog, msg, mp1, mp2);
}

bool QtWindows::FileDlg(HWND owner, FILEDLG &fd)
{
    QWidget *parent = WidgetOf(owner);
    QFileDialog dialog(
        parent ? parent->window() : nullptr, FromCp850(fd.pszTitle ? fd.pszTitle : ""));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    bool save = fd.fl & FDS_SAVEAS_DIALOG;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The program asks its own question before it replaces a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QString initial = FromCp850(fd.szFullFile);
    dialog.setDirectory(QDir::current());
    if (initial.contains(QLatin1Char('*')) || initial.contains(QLatin1Char('?'))) {
        // A pattern such as "*.DAT" filters the list, in either case.
        dialog.setNameFilters(
            {QStringLiteral("%1 (%2 %3)").arg(initial, initial, initial.toLower()),
                QFileDialog::tr("All Files (*)")});
    } else if (!initial.isEmpty()) {
        dialog.selectFile(initial);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        std::string path = ToCp850(QDir::toNativeSeparators(dialog.selectedFiles().first()));
        if (path.size() >= sizeof fd.szFullFile)
            path.resize(sizeof fd.szFullFile - 1);
        std::memcpy(fd.szFullFile, path.c_str(), path.size() + 1);
        fd.lReturn = DID_OK;
    } else {
        fd.lReturn = DID_CANCEL;
    }
    return true;
}

} // namespace pmqt
