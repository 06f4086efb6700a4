// Minimising and restoring top-level frames. Where a window manager runs, both are the manager's.
// Without one the frame is hidden and its icon (the frame's icon above its title) shows at the
// bottom of the screen, in the first free place from the left; a double click on the icon, or
// Enter while it has the keyboard (a click gives it), shows the frame again, active, and the
// icon goes. A minimised frame keeps WS_VISIBLE: it is shown, as an icon.
#pragma once

#include <QPoint>

#include "platform/qt/window_table.h"

namespace pmqt {

void Minimize(Window &frame);
// Restores a frame minimised to its icon; false when it is not.
bool Restore(HWND frame);
// Takes the icon of a frame that is destroyed.
void DropIcon(Window &frame);

// The icon's width and height, and the gap between icons and to the screen's edges.
inline constexpr int kIconWidth = 96;
inline constexpr int kIconHeight = 68; // the picture and two lines of title
inline constexpr int kIconGap = 4;

} // namespace pmqt
