// What the platform asks of the display itself.
//
// Whether a window manager runs. With one, top-level windows wear its decorations and it moves,
// sizes, minimises, maximises and closes them; without one the platform draws its own title bars
// and does all of that itself. Asked once: on X11 the root window's _NET_SUPPORTING_WM_CHECK
// must name a window that names itself (a manager that went away leaves a stale name behind); a
// Wayland compositor always decorates; offscreen, framebuffer and VNC displays have no manager.
//
// And the delivery of every event the display has produced so far.
#pragma once

#include <optional>

namespace pmqt {

bool WindowManagerRuns();
// Tests decide the answer for the windows made from now on; nullopt asks the display again.
void SetWindowManagerRuns(std::optional<bool> answer);

// Processes every event the display produced before the call, and what else Qt has queued
// (X11: after a round trip, with a few milliseconds for Qt's reader thread to hand the last ones
// on); elsewhere what Qt has queued.
void DeliverDisplayEvents();

} // namespace pmqt
