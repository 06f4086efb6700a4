// Resources the platform can load: menus, accelerator tables, help tables, dialog templates,
// bitmaps and icons as plain constant data found by resource id, and string tables for
// WinLoadString.
//
// All texts of menus, tables and templates are single-byte code page 850, as the rest of the
// program's texts; the window backend converts them at its boundary. Menu and control texts keep
// the mnemonic marker "~"; a menu text may carry "\t" followed by the accelerator text shown on
// the right. String table texts are UTF-8 and are converted to CP850 when registered.
//
// A program registers its resources by static objects (the *Registration types below). A static
// registrar runs only if its object file is linked into the program: link the files of the tables
// into the executable itself (an object library, not a static one), and keep a template that
// lives in a library in the same source file as the code that opens it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

using ResId = std::uint32_t;

// Menus --------------------------------------------------------------------------------------

struct MenuTemplate;

struct MenuItem {
    std::uint16_t id;         // command id, or the id of the submenu
    const char *text;         // nullptr for a separator
    std::uint16_t style;      // MIS_TEXT, MIS_SUBMENU, MIS_SEPARATOR (platform/pmcontrols.h)
    std::uint16_t attributes; // MIA_CHECKED, MIA_DISABLED at start
    const MenuTemplate *submenu = nullptr; // set exactly when style has MIS_SUBMENU
};

// A menu bar (the resource) or a pull-down (a submenu; its id is the owning item's id).
struct MenuTemplate {
    ResId id;
    std::span<const MenuItem> items;
};

// Accelerators ---------------------------------------------------------------------------------

struct AccelEntry {
    std::uint16_t flags; // AF_CHAR, AF_VIRTUALKEY, AF_CONTROL, AF_SHIFT, AF_ALT
    std::uint16_t key;   // the character (AF_CHAR, code page byte) or the VK_* code (AF_VIRTUALKEY)
    std::uint16_t cmd;   // command id sent as WM_COMMAND
};

// Entries are in resource order; the first matching entry wins.
struct AccelTable {
    ResId id;
    std::uint16_t codepage;
    std::span<const AccelEntry> entries;
};

// Help tables --------------------------------------------------------------------------------

struct HelpSubtableEntry {
    std::uint16_t itemId;  // menu item, control or dialog id
    std::uint16_t panelId; // help panel in the help library
};

struct HelpSubtable {
    ResId id;
    std::span<const HelpSubtableEntry> entries;
};

struct HelpTableEntry {
    std::uint16_t windowId;        // application window id (frame or dialog)
    std::uint16_t subtableId;      // HelpSubtable for the window's items
    std::uint16_t extendedPanelId; // panel shown for the window as a whole
};

struct HelpTable {
    ResId id;
    std::span<const HelpTableEntry> entries;
};

// Dialog templates -----------------------------------------------------------------------------

// One presentation parameter: PP_FONTNAMESIZE carries text ("15.Tms Rmn Italic"), the colour
// index parameters (PP_FOREGROUNDCOLORINDEX, PP_BACKGROUNDCOLORINDEX) carry value (CLR_*).
struct PresParam {
    std::uint32_t id;
    std::int32_t value = 0;
    const char *text = nullptr;
};

// Positions and sizes are dialog units, origin at the lower left of the owner's client area.
struct ControlTemplate {
    std::uint32_t windowClass; // WC_STATIC, WC_BUTTON, WC_ENTRYFIELD, WC_LISTBOX, WC_NOTEBOOK, ...
    const char *text;          // "" for none; "#700" names a bitmap resource (SS_BITMAP)
    std::uint16_t id;
    std::int16_t x, y, cx, cy;
    std::uint32_t style; // WS_* | class style (SS_*, BS_*, ES_*, LS_*, BKS_*)
    std::span<const PresParam> presParams = {};
};

// Controls are in template order: creation order and tab order; a later control lies above
// the earlier ones it overlaps (the about box's logo and texts lie over its picture).
struct DialogTemplate {
    ResId id;
    const char *title;
    std::uint32_t style;      // WS_* | FS_* of the dialog frame
    std::uint32_t frameFlags; // FCF_TITLEBAR, FCF_SYSMENU, ... (0 for a frameless page)
    std::int16_t x, y, cx, cy;
    std::span<const ControlTemplate> controls;
    std::span<const PresParam> presParams = {};
};

// Bitmaps and icons ----------------------------------------------------------------------------

enum class ImageKind : std::uint8_t { Bitmap, Icon };

// A picture as SVG text; width and height are its size in pixels.
struct BitmapResource {
    ResId id;
    ImageKind kind;
    std::int32_t width, height;
    std::string_view svg;
};

// String tables --------------------------------------------------------------------------------

// One entry of a string table; text is UTF-8 and must be representable in CP850.
struct StringEntry {
    std::uint32_t id;
    std::string_view text;
};

// Lookup: nullptr when no resource of that id is registered. -------------------------------------

const MenuTemplate *FindMenu(ResId id);
const AccelTable *FindAccelTable(ResId id);
const HelpTable *FindHelpTable(ResId id);
const HelpSubtable *FindHelpSubtable(ResId id);
const DialogTemplate *FindDialogTemplate(ResId id);
const BitmapResource *FindBitmap(ResId id);
const BitmapResource *FindIcon(ResId id);

// Depth-first search of a menu and its submenus for an item id; nullptr when absent.
const MenuItem *FindMenuItem(const MenuTemplate &menu, std::uint16_t id);

// Static registration, one object per resource (one per table of strings):
//   const DialogTemplate ExportOptionsTemplate{...};
//   const DialogRegistration registerExportOptions(ExportOptionsTemplate);
// A later registration of the same id replaces the earlier one. Registrations in different files
// run in no fixed order, so no file relies on replacing another file's resource. A string table's
// texts are read by pm::FindString (platform/stringtable.h).
struct MenuRegistration {
    explicit MenuRegistration(const MenuTemplate &menu);
};
struct AccelRegistration {
    explicit AccelRegistration(const AccelTable &table);
};
struct HelpTableRegistration {
    explicit HelpTableRegistration(const HelpTable &table);
};
struct HelpSubtableRegistration {
    explicit HelpSubtableRegistration(const HelpSubtable &table);
};
struct DialogRegistration {
    explicit DialogRegistration(const DialogTemplate &dialog);
};
struct BitmapRegistration {
    explicit BitmapRegistration(const BitmapResource &bitmap);
};
struct StringTableRegistration {
    explicit StringTableRegistration(std::span<const StringEntry> table);
};
