#include "platform/pmwin.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/cp850.h"
#include "platform/stringtable.h"
#include "resources/strings.h"

namespace pm {
namespace {

struct Cp850Entry {
    ULONG id;
    std::string text;
};

// The table converted to CP850 once, in id order.
const std::vector<Cp850Entry> &Cp850Table()
{
    static const std::vector<Cp850Entry> table = [] {
        std::vector<Cp850Entry> t;
        for (const auto &e : plotan::resources::StringTable())
            t.push_back({e.id, Utf8ToCp850(e.text)});
        return t;
    }();
    return table;
}

} // namespace

std::optional<std::string_view> FindString(ULONG id)
{
    const auto &table = Cp850Table();
    auto it = std::lower_bound(
        table.begin(), table.end(), id, [](const Cp850Entry &e, ULONG key) { return e.id < key; });
    if (it == table.end() || it->id != id)
        return std::nullopt;
    return std::string_view(it->text);
}

std::string LoadString(ULONG id) { return std::string(FindString(id).value_or("")); }

} // namespace pm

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
    const size_t n = std::min(text->size(), static_cast<size_t>(maxLength - 1));
    std::memcpy(buffer, text->data(), n);
    buffer[n] = '\0';
    return static_cast<LONG>(n);
}

LONG WinQuerySysValue(HWND, LONG index) { return pm::CurrentBackend().QuerySysValue(index); }
