/*
 * Shows an error text in a modal box, so the caller waits until the user closes it.
 */
#include "plot/errorbox.h"

#include "platform/pm.h"
#include "platform/stringtable.h"

HWND PlotMessageOwner = HWND_DESKTOP;

void PlotErrorBox(const std::string &text, std::uint32_t captionId)
{
    const std::string caption = pm::LoadString(captionId);
    // The owner is read afresh at each call.
    WinMessageBox(HWND_DESKTOP, PlotMessageOwner, text.c_str(), caption.c_str(), 0,
        MB_OK | MB_ERROR | MB_MOVEABLE);
}
