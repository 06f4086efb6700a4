// The active window and the keyboard, kept the way the platform keeps them whether or not a
// window manager runs:
// - a frame that becomes active gives the keyboard back to the window that last had it by
//   choice (a click, Tab, the program's WinSetFocus); a frame that never gave it to one gives
//   it to the first control of its client that takes the keyboard. Qt's own pick on showing a
//   window (the first widget of its focus chain, a tool-bar button) does not count;
// - when an active dialog or frame is hidden or destroyed, its owner's window becomes active
//   (NextActive); a message box, the file dialog and the print dialog give the activation back
//   to their owner's window (ReturnActivation), the full-screen picture to the window that had
//   it;
// - without a window manager a click on a window that is not active raises and activates it.
#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

#include "platform/pmtypes.h"
#include "platform/qt/window_table.h"

namespace pmqt {

// Installs the application event filter that does this, for the filter's lifetime.
std::unique_ptr<QObject> InstallActivationFilter();

// Whether windows of the kind take the keyboard (entry fields, list boxes and buttons).
bool TakesKeyboard(Kind kind);

// Makes the top-level widget the active window, in front where the platform can; nothing when
// it is gone or hidden.
void Reactivate(QWidget *window);
// The window that becomes active when the top-level window `going` goes away while active (or
// while none is): its owner's window, else another shown top-level frame; nullptr when another
// window is active.
QWidget *NextActive(const Window &going);

// Remembers the window to activate again when it goes: the owner's window, unless a modal
// dialog other than that window is active (a box owned by a window behind it), else the active
// window. The owner is preferred to the active window because the activation a click asked for
// (Reactivate) may not have arrived yet when the click's command opens a dialog: the window
// still reported active is then the one the person just left.
class ReturnActivation {
public:
    explicit ReturnActivation(QWidget *owner = nullptr);
    ~ReturnActivation();
    ReturnActivation(const ReturnActivation &) = delete;
    ReturnActivation &operator=(const ReturnActivation &) = delete;

private:
    QPointer<QWidget> window_;
};

} // namespace pmqt
