// The Qt 6 Widgets desktop behind the platform's window calls and message boxes.
//
// Needs a QApplication. The window system keeps the platform's windows (handles, classes, ids,
// window procedures, parents and owners) and shows each as a widget; the message-box backend
// shows QMessageBox with Qt's own, German, button texts.
#pragma once

#include <memory>

#include "platform/backend.h"
#include "platform/desktop.h"
#include "platform/winsys.h"

class QWidget;

namespace pmqt {

// A new window system on the running QApplication: windows, menus, accelerators, dialogs,
// the notebook, painting, the full-screen presentation space, pointer, file dialog, help. From
// then on Qt's own settings stay off disk (KeepQtSettingsOffDisk in dialogs.h).
std::unique_ptr<pm::WindowSystem> CreateQtWindowSystem();

// Message boxes as QMessageBox, the screen size from the primary screen, the desktop kept alive
// while a write waits for its reader (OutputWait).
std::unique_ptr<pm::Backend> CreateQtBackend();

// Popup menus as QMenu, the application's clipboard, printing through the Qt print dialog.
std::unique_ptr<pm::DesktopServices> CreateQtDesktopServices();

// Loads Qt's German translations (qtbase_de) into the application, once. False when they
// are not installed (Qt's buttons then keep their English texts).
bool LoadGermanQtTranslations();

// The widget that shows a window of the installed Qt window system; nullptr for anything else.
QWidget *WidgetOf(HWND hwnd);
// The window a widget shows (the widget itself or its nearest ancestor that shows a window).
HWND WindowOf(const QWidget *widget);

// Installs the Qt window system, message boxes and desktop services for the lifetime of the
// object, with the German translations; restores the previous ones afterwards.
class QtDesktop {
public:
    QtDesktop();
    ~QtDesktop();
    QtDesktop(const QtDesktop &) = delete;
    QtDesktop &operator=(const QtDesktop &) = delete;

private:
    std::unique_ptr<pm::WindowSystem> windows_;
    std::unique_ptr<pm::Backend> backend_;
    std::unique_ptr<pm::DesktopServices> services_;
    pm::WindowSystem *previousWindows_;
    pm::Backend *previousBackend_;
    pm::DesktopServices *previousServices_;
};

} // namespace pmqt
