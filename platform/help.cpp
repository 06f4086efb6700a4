/*
 * Keeps the help instances and answers the messages sent to them. HelpInstanceMessage finds the
 * instance by its handle and hands the request to ShowPanel or ShowList, which record it, load the
 * library on first use through EnsureLibrary and then call the installed viewer, if there is one.
 * The viewer and the record of the last request are shared by all instances, while library, title
 * and frame belong to each.
 */
#include "platform/help.h"

#include <map>
#include <memory>
#include <optional>

#include "platform/pmwin.h"
#include "platform/restypes.h"

namespace pm {

namespace {

HelpViewer *g_viewer = nullptr;
HelpRequest g_lastRequest;
USHORT g_lastPanel = 0;

// Held by unique_ptr in the map, so its address, which serves as the handle, stays the same while
// the map grows.
struct Instance {
    std::string title; // CP850
    std::string libraryName;
    ULONG helpTableId = 0;
    // Owner of the error box and the key HelpInstanceOfFrame searches for; NULLHANDLE until
    // associated.
    HWND frame = NULLHANDLE;
    // 0 means not set, and HM_KEYS_HELP then fails.
    USHORT keysPanel = 0;
    bool loaded = false;   // the library was looked for
    bool reported = false; // its absence was reported
    std::optional<HelpLibrary> library;
};

std::map<HWND, std::unique_ptr<Instance>> &Instances()
{
    static std::map<HWND, std::unique_ptr<Instance>> instances;
    return instances;
}

Instance *FindInstance(HWND handle)
{
    auto it = Instances().find(handle);
    return it == Instances().end() ? nullptr : it->second.get();
}

// Loads the library on first use; false (after one message box) when it cannot be read.
bool EnsureLibrary(Instance &instance)
{
    if (!instance.loaded) {
        // Set before the attempt, so a failed load is not repeated at each request.
        instance.loaded = true;
        std::string path = FindHelpLibrary(instance.libraryName);
        if (!path.empty())
            instance.library = HelpLibrary::Load(path);
    }
    if (instance.library)
        return true;
    if (!instance.reported) {
        instance.reported = true;
        // The literal is split after \x84 because the following "d" is a hex digit and would be
        // read as part of the escape.
        std::string text = "Die Hilfedatei \"" + instance.libraryName +
            "\" wurde nicht gefunden oder ist besch\x84"
            "digt. Die Online-Hilfe steht "
            "nicht zur Verf\x81gung.";
        WinMessageBox(HWND_DESKTOP, instance.frame != NULLHANDLE ? instance.frame : HWND_DESKTOP,
            text.c_str(), "Hilfe", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    }
    return false;
}

constexpr MRESULT kShown = nullptr;
MRESULT Failed() { return MRFROMLONG(1); }

MRESULT ShowPanel(HWND handle, Instance &instance, USHORT id)
{
    // Recorded before anything can fail, so LastHelpRequest also reports requests that were not
    // shown. Id 0 is stored as HelpForHelp, id 12 as Panel with panel 12.
    g_lastRequest = {id == 0 ? HelpRequestKind::HelpForHelp : HelpRequestKind::Panel, id};
    // Needed for id 0 too, although that panel is built in: the viewer call below dereferences the
    // instance's library.
    if (!EnsureLibrary(instance))
        return Failed();
    const HelpPanel *panel = id == 0 ? &HelpForHelpPanel() : instance.library->Find(id);
    if (panel == nullptr)
        return Failed();
    // Set only once library and panel are found, and before the viewer is tested, so a request
    // without a viewer counts as shown.
    g_lastPanel = id;
    if (g_viewer != nullptr)
        g_viewer->ShowPanel(handle, instance.title, *instance.library, *panel);
    return kShown;
}

// The contents or the index of the instance's library.
MRESULT ShowList(HWND handle, Instance &instance, HelpRequestKind kind)
{
    g_lastRequest = {kind, 0};
    if (!EnsureLibrary(instance))
        return Failed();
    // Without a viewer a readable library is enough for success.
    if (g_viewer == nullptr)
        return kShown;
    if (kind == HelpRequestKind::Contents)
        g_viewer->ShowContents(handle, instance.title, *instance.library);
    else
        g_viewer->ShowIndex(handle, instance.title, *instance.library);
    return kShown;
}

} // namespace

const HelpPanel &HelpForHelpPanel()
{
    // Built at the first call and kept until the program ends, so the pointer ShowPanel takes from
    // it stays valid.
    static const HelpPanel panel {0, 1, "Hilfe verwenden", {},
        "Die Online-Hilfe zeigt zu jedem Menüpunkt, zu jedem Dialog und zu den Tasten einen "
        "Hilfetext.\n"
        "\n"
        "== So kommen Sie zur Hilfe\n"
        "- Im Menü \"Hilfe\" öffnet \"Inhalt\" (Strg+F1) das Inhaltsverzeichnis, \"Index\" die "
        "alphabetische Stichwortliste und \"Hotkeys\" die Übersicht der Tasten.\n"
        "- In jedem Dialog zeigt die Schaltfläche \"Hilfe\" die Beschreibung dieses Dialogs; der "
        "Dialog bleibt dabei offen.\n"
        "\n"
        "== So bewegen Sie sich im Hilfefenster\n"
        "- Links wählen Sie mit den Reitern \"Inhalt\" und \"Index\" ein Thema; ein Klick "
        "(oder die Eingabetaste) zeigt es rechts an.\n"
        "- Unterstrichene Verweise im Text führen zu verwandten Themen.\n"
        "- \"Zurück\" kehrt zum vorher gezeigten Thema zurück.\n"
        "- Mit Esc oder \"Schließen\" schließen Sie das Hilfefenster; Plotan läuft unverändert "
        "weiter.\n"};
    return panel;
}

HelpRequest LastHelpRequest() { return g_lastRequest; }
USHORT LastShownHelpPanel() { return g_lastPanel; }
void ResetHelpRecord()
{
    g_lastRequest = {};
    g_lastPanel = 0;
}

HelpViewer *InstallHelpViewer(HelpViewer *viewer)
{
    HelpViewer *previous = g_viewer;
    g_viewer = viewer;
    return previous;
}

HWND CreateHelpInstance(const HELPINIT &init)
{
    auto instance = std::make_unique<Instance>();
    instance->title = init.helpWindowTitle != nullptr ? init.helpWindowTitle : "";
    instance->libraryName = init.helpLibraryName != nullptr ? init.helpLibraryName : "";
    instance->helpTableId = init.helpTableId;
    // The object's address is the handle: no window handle can be equal to it.
    HWND handle = reinterpret_cast<HWND>(instance.get());
    // The handle was taken before this move; moving the unique_ptr leaves the object in place, so
    // the key still equals its address.
    Instances()[handle] = std::move(instance);
    return handle;
}

BOOL DestroyHelpInstance(HWND handle)
{
    if (FindInstance(handle) == nullptr)
        return FALSE;
    // The viewer may hold references to the instance's library until Close, so it is closed before
    // the instance is erased.
    if (g_viewer != nullptr)
        g_viewer->Close(handle);
    Instances().erase(handle);
    return TRUE;
}

BOOL AssociateHelpInstance(HWND handle, HWND frame)
{
    Instance *instance = FindInstance(handle);
    if (instance == nullptr)
        return FALSE;
    instance->frame = frame;
    return TRUE;
}

bool IsHelpInstance(HWND handle) { return FindInstance(handle) != nullptr; }

void SetKeysHelpPanel(HWND handle, USHORT panel)
{
    if (Instance *instance = FindInstance(handle))
        instance->keysPanel = panel;
}

HWND HelpInstanceOfFrame(HWND frame)
{
    // Instances without a frame store NULLHANDLE, so searching for it would return one of them.
    if (frame == NULLHANDLE)
        return NULLHANDLE;
    // When several instances share a frame, the first in handle order is returned.
    for (const auto &[handle, instance] : Instances()) {
        if (instance->frame == frame)
            return handle;
    }
    return NULLHANDLE;
}

USHORT HelpPanelForItem(HWND handle, USHORT itemId)
{
    Instance *instance = FindInstance(handle);
    if (instance == nullptr)
        return 0;
    const HelpTable *table = FindHelpTable(instance->helpTableId);
    if (table == nullptr)
        return 0;
    // Subtables are searched in table order and the first entry with this item id wins; a subtable
    // id that cannot be resolved is passed over and the search goes on.
    for (const HelpTableEntry &entry : table->entries) {
        const HelpSubtable *subtable = FindHelpSubtable(entry.subtableId);
        if (subtable == nullptr)
            continue;
        for (const HelpSubtableEntry &item : subtable->entries) {
            if (item.itemId == itemId)
                return item.panelId;
        }
    }
    return 0;
}

MRESULT HelpInstanceMessage(HWND handle, ULONG msg, MPARAM mp1, MPARAM)
{
    Instance *instance = FindInstance(handle);
    if (instance == nullptr)
        return Failed();
    switch (msg) {
    case HM_DISPLAY_HELP: return ShowPanel(handle, *instance, SHORT1FROMMP(mp1));
    case HM_KEYS_HELP:
        // Tested here because ShowPanel takes 0 as the help on using help and would show that
        // instead of failing.
        if (instance->keysPanel == 0)
            return Failed();
        return ShowPanel(handle, *instance, instance->keysPanel);
    case HM_HELP_CONTENTS: return ShowList(handle, *instance, HelpRequestKind::Contents);
    case HM_HELP_INDEX: return ShowList(handle, *instance, HelpRequestKind::Index);
    default: return Failed();
    }
}

} // namespace pm
