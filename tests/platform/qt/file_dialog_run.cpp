// A run of the program's start-up that opens the file dialog once, cancels it and ends: for
// file_dialog_tests, which looks at what the run left in the user's folders. Exits 0 when the
// dialog was shown and cancelled.
#include <QApplication>
#include <QFileDialog>

#include <cstring>

#include "platform/pmwindow.h"
#include "platform/qt/qtmain.h"

int main(int argc, char **argv)
{
    return pmqt::RunOnQtDesktop(argc, argv, "Plotan", [] {
        bool shown = false;
        QMetaObject::invokeMethod(
            qApp,
            [&shown] {
                if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
                    shown = true;
                    d->reject();
                }
            },
            Qt::QueuedConnection);
        FILEDLG fd {};
        fd.fl = FDS_OPEN_DIALOG;
        std::strcpy(fd.szFullFile, "*.DAT");
        WinFileDlg(HWND_DESKTOP, HWND_DESKTOP, &fd);
        return shown && fd.lReturn == DID_CANCEL ? 0 : 1;
    });
}
