// Resource registry: id -> resource for each kind. The maps are function-local statics so that
// registrars running during static initialisation of any file find them constructed.
#include "resources/restypes.h"

#include <map>

#include "platform/pmcontrols.h"
#include "resources/uidata.h"

namespace {

template <typename T> std::map<ResId, const T *> &Registry()
{
    static std::map<ResId, const T *> registry;
    return registry;
}

template <typename T> const T *Find(ResId id)
{
    auto &registry = Registry<T>();
    auto it = registry.find(id);
    return it == registry.end() ? nullptr : it->second;
}

std::map<ResId, const BitmapResource *> &Icons()
{
    static std::map<ResId, const BitmapResource *> icons;
    return icons;
}

// The tables of this library are entered on first use, so they need no registrar of their own
// (a registrar in an unreferenced object file of a static library would never run).
void EnsureBuiltins()
{
    static const bool done = [] {
        for (const MenuTemplate *m : BuiltinMenus())
            Registry<MenuTemplate>().emplace(m->id, m);
        for (const AccelTable *a : BuiltinAccelTables())
            Registry<AccelTable>().emplace(a->id, a);
        for (const HelpTable *h : BuiltinHelpTables())
            Registry<HelpTable>().emplace(h->id, h);
        for (const HelpSubtable *s : BuiltinHelpSubtables())
            Registry<HelpSubtable>().emplace(s->id, s);
        for (const DialogTemplate *d : BuiltinDialogs())
            Registry<DialogTemplate>().emplace(d->id, d);
        for (const BitmapResource *b : BuiltinImages())
            (b->kind == ImageKind::Icon ? Icons() : Registry<BitmapResource>()).emplace(b->id, b);
        return true;
    }();
    (void)done;
}

} // namespace

const MenuTemplate *FindMenu(ResId id)
{
    EnsureBuiltins();
    return Find<MenuTemplate>(id);
}
const AccelTable *FindAccelTable(ResId id)
{
    EnsureBuiltins();
    return Find<AccelTable>(id);
}
const HelpTable *FindHelpTable(ResId id)
{
    EnsureBuiltins();
    return Find<HelpTable>(id);
}
const HelpSubtable *FindHelpSubtable(ResId id)
{
    EnsureBuiltins();
    return Find<HelpSubtable>(id);
}
const DialogTemplate *FindDialogTemplate(ResId id)
{
    EnsureBuiltins();
    return Find<DialogTemplate>(id);
}
const BitmapResource *FindBitmap(ResId id)
{
    EnsureBuiltins();
    return Find<BitmapResource>(id);
}

const BitmapResource *FindIcon(ResId id)
{
    EnsureBuiltins();
    auto it = Icons().find(id);
    return it == Icons().end() ? nullptr : it->second;
}

const MenuItem *FindMenuItem(const MenuTemplate &menu, std::uint16_t id)
{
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

// Registrars enter the builtins first so that a later registration replaces a builtin.
MenuRegistration::MenuRegistration(const MenuTemplate &menu)
{
    EnsureBuiltins();
    Registry<MenuTemplate>()[menu.id] = &menu;
}
AccelRegistration::AccelRegistration(const AccelTable &table)
{
    EnsureBuiltins();
    Registry<AccelTable>()[table.id] = &table;
}
HelpTableRegistration::HelpTableRegistration(const HelpTable &table)
{
    EnsureBuiltins();
    Registry<HelpTable>()[table.id] = &table;
}
HelpSubtableRegistration::HelpSubtableRegistration(const HelpSubtable &table)
{
    EnsureBuiltins();
    Registry<HelpSubtable>()[table.id] = &table;
}
DialogRegistration::DialogRegistration(const DialogTemplate &dialog)
{
    EnsureBuiltins();
    Registry<DialogTemplate>()[dialog.id] = &dialog;
}
BitmapRegistration::BitmapRegistration(const BitmapResource &bitmap)
{
    EnsureBuiltins();
    if (bitmap.kind == ImageKind::Icon)
        Icons()[bitmap.id] = &bitmap;
    else
        Registry<BitmapResource>()[bitmap.id] = &bitmap;
}
