// What assistive technology (a screen reader, through Qt's accessibility interfaces) learns of
// the views: the names the program gives windows (pm::SetAccessibleName), the names entry fields
// and list boxes take from their labels, and menu items named by their text without the key
// that the menu shows after a tab, with that key as their accelerator.
#pragma once

#include "platform/qt/window_table.h"

namespace pmqt {

// From now on the items of Qt menus (menu bars, their menus, popup menus) are named by their
// text up to a tab, without the mnemonic marker; the key after the tab is their accelerator
// (QAccessible::Accelerator, and the key binding of their press action). Once for the process.
void InstallMenuItemAccessibility();

// Shows the name pm::SetAccessibleName gave w on its view; with none, the view names itself,
// an entry field or list box after its label again.
void ApplyAccessibleName(Window &w);

// Names the entry fields and list boxes among parent's children that the program gave no name.
// A control's label is a static text among its siblings: the nearest one on its left whose
// middle lies within the control's height; else the static text made just before it (a label
// above a list). A list box without a label takes the title of the dialog it lies in. The name
// is the label's text without its mnemonic marker "~" (DT_MNEMONIC), the blanks around it and a
// ":" or "=" at its end. The smallest group box around the control's middle gives its
// description.
void NameControls(const Window &parent);

// The kinds whose windows name the controls beside them or are named by them: NameControls of
// the parent is due when one of them is made, moved, given a text or destroyed.
bool TakesPartInNaming(Kind kind);

} // namespace pmqt
