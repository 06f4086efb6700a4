// Resource registry: id -> resource for each kind, and id -> CP850 text for the strings. The maps
// are function-local statics so that registrars running during static initialisation of any file
// find them constructed.
#include "platform/restypes.h"

#include <map>
#include <string>

#include "platform/cp850.h"
#include "platform/pmcontrols.h"
#include "platform/stringtable.h"

namespace {

// Each resource type T gets a map of its own, so a menu and a dialog may share an id. The maps
// hold addresses, not copies: a registered resource must outlive every lookup.
template <typename T> std::map<ResId, const T *> &Resources()
{
    static std::map<ResId, const T *> resources;
    return resources;
}

template <typename T> const T *Find(ResId id)
{
    // Uses find rather than operator[], which would insert a null entry for each unknown id.
    auto &resources = Resources<T>();
    auto it = resources.find(id);
    return it == resources.end() ? nullptr : it->second;
}

// Icons have the same C++ type as bitmaps, so the map chosen by type could not keep them apart;
// with this one, a bitmap and an icon may share an id.
std::map<ResId, const BitmapResource *> &Icons()
{
    static std::map<ResId, const BitmapResource *> icons;
    return icons;
}

std::map<ResId, std::string> &Strings()
{
    static std::map<ResId, std::string> strings;
    return strings;
}

} // namespace

const MenuTemplate *FindMenu(ResId id) { return Find<MenuTemplate>(id); }
const AccelTable *FindAccelTable(ResId id) { return Find<AccelTable>(id); }
const HelpTable *FindHelpTable(ResId id) { return Find<HelpTable>(id); }
const HelpSubtable *FindHelpSubtable(ResId id) { return Find<HelpSubtable>(id); }
const DialogTemplate *FindDialogTemplate(ResId id) { return Find<DialogTemplate>(id); }
const BitmapResource *FindBitmap(ResId id) { return Find<BitmapResource>(id); }

const BitmapResource *FindIcon(ResId id)
{
    auto it = Icons().find(id);
    return it == Icons().end() ? nullptr : it->second;
}

const MenuItem *FindMenuItem(const MenuTemplate &menu, std::uint16_t id)
{
    // An item is tested before its submenu is entered, so a submenu's own item wins over an entry
    // inside it with the same id. Separators are passed over even when their id matches. The
    // recursion has no depth limit, so a menu must not contain itself.
    for (const MenuItem &item : menu.items) {
        if (item.id == id && (item.style & MIS_SEPARATOR) == 0)
            return &item;
        if (item.submenu != nullptr) {
            if (const MenuItem *found = FindMenuItem(*item.submenu, id))
                return found;
        }
    }
    return nullptr;
}

MenuRegistration::MenuRegistration(const MenuTemplate &menu)
{
    Resources<MenuTemplate>()[menu.id] = &menu;
}
AccelRegistration::AccelRegistration(const AccelTable &table)
{
    Resources<AccelTable>()[table.id] = &table;
}
HelpTableRegistration::HelpTableRegistration(const HelpTable &table)
{
    Resources<HelpTable>()[table.id] = &table;
}
HelpSubtableRegistration::HelpSubtableRegistration(const HelpSubtable &table)
{
    Resources<HelpSubtable>()[table.id] = &table;
}
DialogRegistration::DialogRegistration(const DialogTemplate &dialog)
{
    Resources<DialogTemplate>()[dialog.id] = &dialog;
}
BitmapRegistration::BitmapRegistration(const BitmapResource &bitmap)
{
    if (bitmap.kind == ImageKind::Icon)
        Icons()[bitmap.id] = &bitmap;
    else
        Resources<BitmapResource>()[bitmap.id] = &bitmap;
}
StringTableRegistration::StringTableRegistration(std::span<const StringEntry> table)
{
    // Stores a converted copy, so lookups need no conversion and the table's text is not needed
    // afterwards. If an id occurs twice in the table, the last entry stays.
    for (const StringEntry &e : table)
        Strings()[e.id] = pm::Utf8ToCp850(e.text);
}

namespace pm {

std::optional<std::string_view> FindString(ULONG id)
{
    const auto &strings = Strings();
    auto it = strings.find(id);
    if (it == strings.end())
        return std::nullopt;
    // The view points into the map's string. Registering other ids does not move it, but
    // registering this id again may invalidate it.
    return std::string_view(it->second);
}

// An unknown id and an empty text both give ""; use FindString to tell them apart.
std::string LoadString(ULONG id) { return std::string(FindString(id).value_or("")); }

} // namespace pm
