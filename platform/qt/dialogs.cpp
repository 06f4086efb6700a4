/*
 * Builds dialog windows from templates and runs them. LoadDialog finds the template, enters a
 * hidden window in the window table, makes its view and controls, then sends WM_INITDLG and sets
 * the focus. RunModal shows that window and spins the event loop until DismissDialog, often
 * reached through DefaultDialogProc, stores a result in the dialog's record; the record is the
 * link between the two. Handlers may destroy the dialog at almost any point, so handles are looked
 * up again after messages have run. The file dialog stands apart and shares its last folder and
 * state between calls.
 */
#include "platform/qt/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>

#include <vector>

#include "platform/qt/activation.h"
#include "platform/qt/decoration.h"
#include "platform/qt/message_queue.h"
#include "platform/qt/text.h"
#include "platform/qt/views.h"
#include "platform/qt/windows.h"

namespace pmqt {

namespace {

// Centred over the owner's window, or on the screen.
void CenterOverOwner(Window &w)
{
    // Qt measures y downwards from the top of the screen, the window record upwards from the
    // bottom to the window's lower edge. On a screen 1080 high, a centre at y 500 and a height of
    // 200 give 1080 - 500 - 100 = 480. Clamping at 0 keeps the left and lower edges on the screen
    // when the dialog is larger than its owner.
    QRect area;
    if (QWidget *o = WidgetOf(w.owner)) {
        area = o->window()->geometry();
        // Under a window manager the widget covers only the inside, so border and title bar are
        // added to centre over the whole frame.
        if (const Window *top = FindWindow(WindowOf(o->window())))
            area = area.marginsAdded(WidgetInset(*top));
    }
    if (area.isEmpty())
        if (QScreen *s = QGuiApplication::primaryScreen())
            area = s->geometry();
    QPoint c = area.center();
    w.x = std::max<LONG>(0, c.x() - w.cx / 2);
    w.y = std::max<LONG>(0, ScreenPixels().height() - c.y() - w.cy / 2);
}

// The dialog window of the template, without its controls and not yet shown.
Window &NewDialog(WindowTable &table, const DialogTemplate &tpl, bool topLevel, HWND parent,
    HWND owner, PFNWP proc)
{
    Window &w = table.Add(topLevel ? HWND_DESKTOP : parent, owner);
    // The kind comes before the record is fetched, because the record is dereferenced without a
    // check.
    SetKind(w, Kind::Dialog);
    DialogRecord &dialog = *RecordOf<DialogRecord>(w);
    w.classAtom = WC_FRAME;
    // Visibility is held back so that the dialog does not appear before its controls exist.
    w.style = tpl.style & ~WS_VISIBLE;
    dialog.flags = tpl.frameFlags;
    w.id = static_cast<USHORT>(tpl.id);
    w.proc = proc ? proc : BuiltinProc;
    if (topLevel) {
        bool bordered = (tpl.style & (FS_DLGBORDER | FS_BORDER | FS_SIZEBORDER)) ||
            (tpl.frameFlags & (FCF_DLGBORDER | FCF_BORDER | FCF_SIZEBORDER));
        FrameMetrics m = MetricsFor(bordered, tpl.frameFlags);
        dialog.border = m.border;
        dialog.titleHeight = m.titleHeight;
    }
    // DialogCell works from the window itself, so the template's presentation parameters go in
    // before the size is converted.
    for (const PresParam &p : tpl.presParams)
        TakePresParam(w, p.id, p.value, p.text);
    const pm::CharCell cell = DialogCell(w);
    w.cx = pm::DialogUnitsToPixelsX(tpl.cx, cell);
    w.cy = pm::DialogUnitsToPixelsY(tpl.cy, cell);
    if (topLevel) {
        // Needs cx and cy already in pixels. The template's own x and y are not used at the top
        // level.
        CenterOverOwner(w);
    } else {
        w.x = pm::DialogUnitsToPixelsX(tpl.x, cell);
        w.y = pm::DialogUnitsToPixelsY(tpl.y, cell);
    }
    return w;
}

// Positions and sizes are converted with the dialog's cell, not the control's, so a control with
// its own font still keeps its place in the layout. The dialog is both parent and owner of each
// control.
void CreateControls(pm::WindowSystem &ws, HWND dialog, const DialogTemplate &tpl)
{
    const Window *d = FindWindow(dialog);
    const pm::CharCell cell = d ? DialogCell(*d) : pm::CharCell();
    for (const ControlTemplate &c : tpl.controls) {
        std::vector<PARAM> params;
        for (const PresParam &p : c.presParams)
            params.push_back(PARAM {p.id, p.value, p.text});
        // Points into params, which therefore has to outlive the CreateWindow call.
        PRESPARAMS pres {static_cast<ULONG>(params.size()), params.data()};
        ws.CreateWindow(dialog, c.windowClass, nullptr, c.text ? c.text : "", c.style | WS_VISIBLE,
            pm::DialogUnitsToPixelsX(c.x, cell), pm::DialogUnitsToPixelsY(c.y, cell),
            pm::DialogUnitsToPixelsX(c.cx, cell), pm::DialogUnitsToPixelsY(c.cy, cell), dialog,
            HWND_TOP, c.id, nullptr, params.empty() ? nullptr : &pres);
    }
    // Later controls lie over earlier ones (the about box's logo and texts over its picture);
    // group boxes stay below what they frame.
    if (Window *frame = FindWindow(dialog))
        for (HWND child : frame->children)
            if (Window *c = FindWindow(child); c && c->widget && c->kind == Kind::GroupBox)
                c->widget->lower();
}

HWND CreateFromTemplate(
    pm::WindowSystem &ws, const DialogTemplate &tpl, HWND parent, HWND owner, PFNWP proc)
{
    WindowTable *table = WindowTable::Current();
    if (!table)
        return NULLHANDLE;
    bool topLevel = parent == HWND_DESKTOP || parent == NULLHANDLE;
    Window &w = NewDialog(*table, tpl, topLevel, parent, owner, proc);
    HWND hwnd = w.handle;
    // A window without a view is taken out of the table again, so a failed load leaves no dead
    // handle behind.
    if (!MakeView(w, tpl.title ? tpl.title : "", w.style)) {
        table->Erase(hwnd);
        return NULLHANDLE;
    }
    CreateControls(ws, hwnd, tpl);
    return hwnd;
}

// The first control that takes the focus.
HWND FirstFocusControl(HWND dialog)
{
    // Looks at direct children in their order in the list; controls inside a nested page are not
    // considered.
    if (Window *d = FindWindow(dialog))
        for (HWND child : d->children)
            if (Window *c = FindWindow(child); c && TakesKeyboard(c->kind))
                return child;
    return NULLHANDLE;
}

// Null when the window is gone as well as when it has no dialog record, so callers need one test
// for both.
DialogRecord *DialogOf(HWND dialog)
{
    Window *w = FindWindow(dialog);
    return w ? RecordOf<DialogRecord>(*w) : nullptr;
}

void ShowModal(QWidget *widget)
{
    // Qt applies a change of modality only when a window is next shown, so this precedes show(). A
    // dialog embedded in another window is shown without blocking input elsewhere.
    if (widget->isWindow())
        widget->setWindowModality(Qt::ApplicationModal);
    widget->show();
    RaiseWindow(widget);
    widget->activateWindow();
}

} // namespace

HWND LoadDialog(
    pm::WindowSystem &ws, HWND parent, HWND owner, PFNWP proc, ULONG id, PVOID createParams)
{
    const DialogTemplate *tpl = FindDialogTemplate(id);
    if (!tpl)
        return NULLHANDLE;
    HWND dialog = CreateFromTemplate(ws, *tpl, parent, owner, proc);
    if (!dialog)
        return NULLHANDLE;
    HWND focus = FirstFocusControl(dialog);
    // The dialog's procedure may destroy the dialog or the control while handling this message,
    // hence the fresh lookups below and the null handle returned if the dialog is gone.
    Send(dialog, WM_INITDLG, MPFROMHWND(focus), createParams);
    if (FindWindow(dialog) && focus)
        if (Window *f = FindWindow(focus); f && f->widget)
            f->widget->setFocus(Qt::OtherFocusReason);
    return FindWindow(dialog) ? dialog : NULLHANDLE;
}

ULONG RunModal(HWND dialog, MessageQueue &queue)
{
    Window *w = FindWindow(dialog);
    DialogRecord *record = DialogOf(dialog);
    if (!record || !w->widget)
        return DID_ERROR;
    // DID_ERROR doubles as the mark for "still running": the loop goes on while it stands, so a
    // dialog has to be dismissed with another value. A result stored before this call is
    // overwritten here.
    record->dismiss = DID_ERROR;
    // Guarded, because the widget can be deleted while the loop runs.
    QPointer<QWidget> widget = w->widget;
    ShowModal(widget);
    for (record = DialogOf(dialog); record && record->dismiss == DID_ERROR;
         record = DialogOf(dialog)) {
        // Sleeps until an event arrives; DismissDialog wakes the queue so that a new result is
        // noticed at once.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Posted messages other than WM_QUIT are dispatched meanwhile, as a message loop does.
        queue.DispatchAllButQuit();
    }
    // The dialog was destroyed without a result that could still be read.
    if (!record)
        return DID_ERROR;
    if (widget)
        widget->hide();
    // The owner's window is active again, as after any modal dialog.
    if (QWidget *owner = WidgetOf(FindWindow(dialog)->owner))
        owner->window()->activateWindow();
    return record->dismiss;
}

BOOL DismissDialog(HWND dialog, ULONG result)
{
    Window *w = FindWindow(dialog);
    if (!w)
        return FALSE;
    // The window is hidden but not destroyed, so RunModal can still read the result from the
    // record. Destroying it is left to the caller.
    if (DialogRecord *record = RecordOf<DialogRecord>(*w))
        record->dismiss = result;
    if (w->widget)
        w->widget->hide();
    MessageQueue::Wake();
    return TRUE;
}

ULONG DismissResultOf(HWND dialog)
{
    DialogRecord *record = DialogOf(dialog);
    return record ? record->dismiss : DID_ERROR;
}

MRESULT DefaultDialogProc(HWND dialog, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    Window *w = FindWindow(dialog);
    if (!w)
        return nullptr;
    switch (msg) {
    // The low word of mp1 is the command's id: a button with the id DID_OK makes RunModal return
    // DID_OK.
    case WM_COMMAND: DismissDialog(dialog, SHORT1FROMMP(mp1)); return nullptr;
    case WM_CLOSE:
        // Sent through the window rather than dismissed directly, so the dialog's own procedure
        // sees the cancel and can handle it differently.
        return Send(dialog, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    case WM_INITDLG: return MRFROMLONG(FALSE);
    }
    // A dialog must not go to ClassProc: its class procedure calls this function, and the two
    // would call each other without end.
    if (w->kind != Kind::Dialog)
        return ClassProc(dialog, msg, mp1, mp2);
    return DefaultWindowProc(dialog, msg, mp1, mp2);
}

// QSettings objects that already exist keep their path, so this has to run before they are
// created.
void KeepQtSettingsOffDisk()
{
    // A path below /dev/null can be neither read nor made, by any user.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

namespace {
// The folder of the file chosen last in this run, and the state of the last file dialog (its
// history of folders, side bar, view); nothing is kept between runs.
QString lastFolder;
QByteArray lastState;

QString StartFolder()
{
    // The folder may have been removed or unmounted since it was remembered.
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    return QDir::homePath();
}
} // namespace

// Returns true even after a cancel; the user's answer is in lReturn.
bool ShowFileDialog(HWND owner, FILEDLG &fd)
{
    QWidget *parent = WidgetOf(owner);
    QFileDialog dialog(
        parent ? parent->window() : nullptr, FromCp850(fd.pszTitle ? fd.pszTitle : ""));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // Restoring also brings back the directory of the last dialog, so it comes before
    // setDirectory, which then decides the folder.
    if (!lastState.isEmpty())
        dialog.restoreState(lastState);
    bool save = fd.fl & FDS_SAVEAS_DIALOG;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The program asks its own question before it replaces a file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Without a type list, a text with * or ? becomes a filter: "*.DAT" gives "*.DAT (*.DAT
    // *.dat)". Otherwise a text that is not empty is preselected as a file name.
    QString initial = FromCp850(fd.szFullFile);
    dialog.setDirectory(StartFolder());
    // The types of the record (papszITypeList, ending in a null pointer) are the dialog's
    // filters; pszIType is the one selected first, and sEAType gives the index of the one chosen.
    QStringList types;
    if (fd.papszITypeList)
        for (PSZ *type = *fd.papszITypeList; *type; ++type)
            types << FromCp850(*type);
    if (!types.isEmpty()) {
        dialog.setNameFilters(types);
        if (fd.pszIType)
            dialog.selectNameFilter(FromCp850(fd.pszIType));
        if (!initial.isEmpty())
            dialog.selectFile(initial);
    } else if (initial.contains(QLatin1Char('*')) || initial.contains(QLatin1Char('?'))) {
        // A pattern such as "*.DAT" filters the list, in either case.
        dialog.setNameFilters(
            {QStringLiteral("%1 (%2 %3)").arg(initial, initial, initial.toLower()),
                QFileDialog::tr("All Files (*)")});
    } else if (!initial.isEmpty()) {
        dialog.selectFile(initial);
    }
    ReturnActivation back(parent);
    const int answer = dialog.exec();
    // Kept after a cancel too, whereas lastFolder changes only when a file is chosen.
    lastState = dialog.saveState();
    if (answer == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString chosen = dialog.selectedFiles().first();
        fd.path = QFile::encodeName(chosen).toStdString();
        lastFolder = QFileInfo(chosen).absolutePath();
        fd.lReturn = DID_OK;
        // Zero-based position in the type list: choosing the second type gives 1. Without a list
        // the field is left as it was.
        if (!types.isEmpty())
            fd.sEAType = static_cast<SHORT>(types.indexOf(dialog.selectedNameFilter()));
    } else {
        fd.lReturn = DID_CANCEL;
    }
    return true;
}

} // namespace pmqt
