/*
 * Forwards message boxes and system values to the current backend, but copies table strings into
 * the caller's buffer itself.
 */
#include "platform/pmwin.h"

#include <algorithm>
#include <cstring>

#include "platform/backend.h"
#include "platform/stringtable.h"

ULONG WinMessageBox(HWND, HWND owner, PCSZ text, PCSZ caption, ULONG windowId, ULONG style)
{
    return pm::CurrentBackend().MessageBox(
        owner, caption ? caption : "", text ? text : "", windowId, style);
}

LONG WinLoadString(HAB, HMODULE, ULONG id, LONG maxLength, PSZ buffer)
{
    if (!buffer || maxLength < 1)
        return 0;
    const auto text = pm::FindString(id);
    if (!text) {
        buffer[0] = '\0';
        return 0;
    }
    // One byte stays free for the NUL: with maxLength 5, a 10-character string is cut to 4 and 4
    // is returned.
    const size_t n = std::min(text->size(), static_cast<size_t>(maxLength - 1));
    std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}

LONG WinQuerySysValue(HWND, LONG index) { return pm::CurrentBackend().QuerySysValue(index); }
