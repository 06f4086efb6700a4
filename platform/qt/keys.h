// The keys the Qt window system takes before the focused control sees them: F1 asks the help
// instance of the active frame (helpkey.cpp), F10 gives its menu bar the keyboard (menus.h),
// and the keys of the active frame's accelerator table become its commands (accelerators.cpp).
// None acts while a modal widget runs.
#pragma once

#include <Qt>

#include <memory>

class QObject;
class QWidget;

namespace pmqt {

// The Qt key of a VK_* code, 0 for one without.
int QtKeyOfVirtualKey(unsigned short vk);

// Installs the application event filter that takes these keys, for the filter's lifetime.
std::unique_ptr<QObject> InstallKeyFilter();

// F1: help for the highlighted menu item, else the frame's extended help. True when taken.
bool HelpKey(QWidget *focus);
// The accelerators of the active frame: true when the key is one of them; execute sends its
// command (unless its menu item is disabled).
bool TranslateAccelerator(QWidget *focus, int key, Qt::KeyboardModifiers mods, bool execute);

} // namespace pmqt
