/*
 * Turns engine error codes into text and shows error boxes owned by PlotMessageOwner, which is the
 * desktop unless another window has been assigned.
 */
#include "plot/texts.h"

#include "parser/parser.h"
#include "platform/pm.h"
#include "platform/stringtable.h"
#include "plot/curves.h"

HWND PlotMessageOwner = HWND_DESKTOP;

std::string EngineErrorText(std::uint8_t code)
{
    std::string text;
    ERRORTEXT(code, text);
    return text;
}

void PlotErrorBox(const std::string &text, std::uint32_t captionId)
{
    const std::string caption = pm::LoadString(captionId);
    WinMessageBox(HWND_DESKTOP, PlotMessageOwner, text.c_str(), caption.c_str(), 0,
        MB_OK | MB_ERROR | MB_MOVEABLE);
}
