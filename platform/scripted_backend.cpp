/*
 * Prints recorded message boxes for test failures, and answers each new box from the front of the
 * script, or with its default button once the script is empty.
 */
#include "platform/scripted_backend.h"

#include <cstdio>

#include "platform/cp850.h"

namespace pm {

std::ostream &operator<<(std::ostream &out, const MessageBoxRecord &box)
{
    char style[16];
    std::snprintf(style, sizeof style, "0x%04X", static_cast<unsigned>(box.style));
    return out << "{owner " << box.owner << ", \"" << Cp850ToUtf8(box.caption) << "\", \""
               << Cp850ToUtf8(box.text) << "\", " << style << "}";
}

ULONG ScriptedBackend::MessageBox(
    HWND owner, std::string_view caption, std::string_view text, ULONG, ULONG style)
{
    // The views are copied, as their bytes need not outlive the call.
    boxes_.push_back({owner, std::string(caption), std::string(text), style});
    if (script_.empty()) {
        ++unscripted_;
        return DefaultButton(style);
    }
    const ULONG answer = script_.front();
    script_.pop_front();
    return answer;
}

} // namespace pm
