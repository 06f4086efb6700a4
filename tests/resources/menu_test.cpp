// Menu and accelerator table 1 and the help tables of the main window.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/fw/window.h"
#include "platform/pmcontrols.h"
#include "platform/restypes.h"
#include "resources/resids.h"

namespace {

// One menu item with its nesting level, 0 for the top level. The defaulted == compares every
// field, so a single vector comparison covers the whole menu tree.
struct MenuRow {
    int depth;
    unsigned id;
    std::string text; // "-" for a separator
    bool checked;
    bool submenu;
    bool operator==(const MenuRow &) const = default;
};

// GoogleTest prints rows of a failed comparison through this operator. The stream keeps std::hex
// once set, so std::dec has to follow the id or later numbers would come out in hexadecimal.
std::ostream &operator<<(std::ostream &out, const MenuRow &row)
{
    return out << "{" << row.depth << ", 0x" << std::hex << row.id << std::dec << ", \"" << row.text
               << "\", " << row.checked << ", " << row.submenu << "}";
}

// Appends each item before the items of its submenu, so the order of the rows together with their
// depth describes the tree completely.
void Flatten(const MenuTemplate &menu, int depth, std::vector<MenuRow> &rows)
{
    for (const MenuItem &item : menu.items) {
        // A separator's own text is not read; it becomes "-". Other items need a text that is not
        // null, since it goes into a std::string.
        bool separator = (item.style & MIS_SEPARATOR) != 0;
        rows.push_back({depth, item.id, separator ? "-" : item.text,
            (item.attributes & MIA_CHECKED) != 0, item.submenu != nullptr});
        if (item.submenu != nullptr)
            Flatten(*item.submenu, depth + 1, rows);
    }
}

TEST(MainMenu, ItemsInResourceOrder)
{
    const MenuTemplate *menu = FindMenu(1);
    ASSERT_NE(menu, nullptr);
    std::vector<MenuRow> rows;
    Flatten(*menu, 0, rows);
    // The text of 0x30B0 is split after \x99 because a hex escape takes in all hex digits that
    // follow, and the "ff" of the word would become part of it. A new row must stand at its place
    // in the walk, straight after its parent or the parent's earlier descendants.
    const std::vector<MenuRow> expected {
        {0, 0x3064, "~Programm", false, true},
        {1, 0x300A, "~About...\tCtrl+A", false, false},
        {1, 0, "-", false, false},
        {1, 0x30B0,
            "~\x99"
            "ffnen...\tCtrl+O",
            false, false}, // "Ö" in code page 850
        {1, 0x30B1, "~Speichern\tCtrl+S", false, false},
        {1, 0x30B2, "Speichern ~unter...", false, false},
        {1, 0, "-", false, false},
        {1, 0x300B, "~Ende...\tAlt+X", false, false},
        {0, 0x3066, "~Funktion", false, true},
        {1, 0x307C, "~Modus", false, true},
        {2, 0x307D, "~Funktion\tCtrl+F", true, false},
        {2, 0x307E, "~Parameterfunktion\tCtrl+P", false, false},
        {1, 0x3067, "~Schaubild zeichnen\tF2", false, false},
        {1, 0, "-", false, false},
        {1, 0x30A0, "Funktion ~behalten\tCtrl+B", false, false},
        {1, 0x30A1, "Funktions~liste...\tCtrl+L", false, false},
        {1, 0, "-", false, false},
        {1, 0x306D, "~Kurvendiskussion", false, true},
        {2, 0x306F, "~Nullstellen\tCtrl+0", false, false},
        {2, 0x3070, "~Extrempunkte\tCtrl+X", false, false},
        {2, 0x3071, "~Wendepunkte\tCtrl+W", false, false},
        {2, 0x3072, "~Fehlerliste\tCtrl+E", false, false},
        {2, 0x30A2, "~Schnittpunkte\tCtrl+T", false, false},
        {1, 0x30A3, "~Integral...\tCtrl+I", false, false},
        {1, 0, "-", false, false},
        {1, 0x3073, "~Daten auslagern\tF3", false, false},
        {0, 0x3074, "~Graf", false, true},
        {1, 0x307B, "~Einstellungen\tF4", false, false},
        {1, 0x307F, "~Ausgabe", false, true},
        {2, 0x3080, "~Vollbildschirm\tCtrl+F2", true, false},
        {2, 0x3081, "~Fenster\tCtrl+F3", false, false},
        {0, 0x3082, "~Hilfe", false, true},
        {1, 0x3018, "Inh~alt\tCntl+F1", false, false},
        {1, 0x3017, "~Index", false, false},
        {1, 0x3014, "~Hilfe verwenden", false, false},
        {1, 0x3016, "H~otkeys", false, false},
    };
    EXPECT_EQ(rows, expected);
}

TEST(MainMenu, NoItemStartsDisabled)
{
    // Menus still to be visited are kept on a stack. The order of the visit does not matter here,
    // as each item is checked by itself.
    std::vector<const MenuTemplate *> pending {FindMenu(1)};
    while (!pending.empty()) {
        const MenuTemplate *menu = pending.back();
        pending.pop_back();
        for (const MenuItem &item : menu->items) {
            EXPECT_EQ(item.attributes & MIA_DISABLED, 0) << item.id;
            // The submenu pointer and the MIS_SUBMENU style must go together: an item has both or
            // neither.
            EXPECT_EQ(item.submenu != nullptr, (item.style & MIS_SUBMENU) != 0) << item.id;
            if (item.submenu != nullptr) {
                // A submenu carries the id of the item that opens it, so 0x307F is both the item
                // "~Ausgabe" and the menu below it.
                EXPECT_EQ(item.submenu->id, item.id);
                pending.push_back(item.submenu);
            }
        }
    }
}

TEST(MainMenu, FindMenuItemSearchesSubmenus)
{
    const MenuTemplate &menu = *FindMenu(1);
    struct Case {
        const char *name;
        std::uint16_t id;
        const char *text; // nullptr: not found
    };
    // Covers each of the three nesting levels and two misses. Separators in the menu have id 0, so
    // a lookup that compared ids alone would return the first separator for 0 instead of nullptr.
    const Case cases[] = {
        {"top level", 0x3074, "~Graf"},
        {"second level", 0x300B, "~Ende...\tAlt+X"},
        {"third level", 0x3081, "~Fenster\tCtrl+F3"},
        {"separator id is not an item", 0, nullptr},
        {"unknown id", 0x1234, nullptr},
    };
    for (const Case &c : cases) {
        const MenuItem *item = FindMenuItem(menu, c.id);
        if (c.text == nullptr) {
            EXPECT_EQ(item, nullptr) << c.name;
        } else {
            ASSERT_NE(item, nullptr) << c.name;
            EXPECT_STREQ(item->text, c.text) << c.name;
        }
    }
}

TEST(MainAccelerators, EntriesInResourceOrder)
{
    const AccelTable *table = FindAccelTable(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->codepage, 850);
    struct Row {
        std::uint16_t flags, key, cmd;
        bool operator==(const Row &) const = default;
    };
    std::vector<Row> rows;
    for (const AccelEntry &e : table->entries)
        rows.push_back({e.flags, e.key, e.cmd});
    // Characters are stored in lower case with AF_CHAR and function keys as AF_VIRTUALKEY.
    // KeyOfMenuText has to build the same form, or the agreement test below finds no entry.
    const std::vector<Row> expected {
        {AF_CHAR | AF_CONTROL, 'a', 0x300A},
        {AF_CHAR | AF_ALT, 'x', 0x300B},
        {AF_CHAR | AF_CONTROL, 'f', 0x307D},
        {AF_CHAR | AF_CONTROL, 'p', 0x307E},
        {AF_CHAR | AF_CONTROL, '0', 0x306F},
        {AF_CHAR | AF_CONTROL, 'x', 0x3070},
        {AF_CHAR | AF_CONTROL, 'w', 0x3071},
        {AF_CHAR | AF_CONTROL, 'e', 0x3072},
        {AF_VIRTUALKEY, VK_F2, 0x3067},
        {AF_VIRTUALKEY, VK_F3, 0x3073},
        {AF_VIRTUALKEY, VK_F4, 0x307B},
        {AF_VIRTUALKEY | AF_CONTROL, VK_F1, 0x3018},
        {AF_VIRTUALKEY | AF_CONTROL, VK_F2, 0x3080},
        {AF_VIRTUALKEY | AF_CONTROL, VK_F3, 0x3081},
        {AF_CHAR | AF_CONTROL, 'b', 0x30A0},
        {AF_CHAR | AF_CONTROL, 'l', 0x30A1},
        {AF_CHAR | AF_CONTROL, 't', 0x30A2},
        {AF_CHAR | AF_CONTROL, 'i', 0x30A3},
        {AF_CHAR | AF_CONTROL, 'o', 0x30B0},
        {AF_CHAR | AF_CONTROL, 's', 0x30B1},
    };
    // Must be an ASSERT: the loop uses the same index for both vectors and would read past the end
    // of the shorter one.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Row has no output operator, so the fields of a differing entry are written out by hand.
        EXPECT_TRUE(rows[i] == expected[i])
            << "entry " << i << ": flags 0x" << std::hex << rows[i].flags << " key 0x"
            << rows[i].key << " cmd 0x" << rows[i].cmd;
    }
}

// The accelerator entry a menu text's key names ("Ctrl+X", "Cntl+F1", "Alt+X", "F2"), as flags
// and key; false for a text the tables never show.
bool KeyOfMenuText(const std::string &key, std::uint16_t &flags, std::uint16_t &code)
{
    // Works on a copy from which the modifier is cut off first; what remains decides between
    // function key and character. "Ctrl+F2" becomes AF_VIRTUALKEY | AF_CONTROL with VK_F2,
    // "Ctrl+A" becomes AF_CHAR | AF_CONTROL with 'a'.
    std::string rest = key;
    std::uint16_t modifier = 0;
    // The loop goes on after a match and assigns the flag instead of adding it, so only one
    // modifier is kept: "Ctrl+Alt+X" would end up with AF_ALT alone. "Cntl+" is listed because the
    // menu spells the key of 0x3018 that way.
    for (const auto &[prefix, flag] : {std::pair<std::string, std::uint16_t> {"Ctrl+", AF_CONTROL},
             {"Cntl+", AF_CONTROL}, {"Alt+", AF_ALT}}) {
        // With start position 0, rfind can match only at the beginning of the text, which makes
        // this a prefix test.
        if (rest.rfind(prefix, 0) == 0) {
            modifier = flag;
            rest = rest.substr(prefix.size());
        }
    }
    // The length check keeps the letter F apart from the function keys: "Ctrl+F" leaves "F", which
    // falls through to the character case.
    if (rest.size() >= 2 && rest[0] == 'F' &&
        rest.find_first_not_of("0123456789", 1) == std::string::npos) {
        flags = AF_VIRTUALKEY | modifier;
        // Relies on the VK_F codes being consecutive: "F3" gives VK_F1 + 3 - 1, that is VK_F3.
        code = static_cast<std::uint16_t>(VK_F1 + std::stoi(rest.substr(1)) - 1);
        return true;
    }
    // A single character without a modifier is refused, and flags and code then keep the values
    // the caller gave them.
    if (rest.size() == 1 && modifier != 0) {
        flags = AF_CHAR | modifier;
        // The menu shows capitals while the table holds small letters. The cast to unsigned char
        // is needed because tolower is undefined for negative values other than EOF.
        code = static_cast<std::uint16_t>(std::tolower(static_cast<unsigned char>(rest[0])));
        return true;
    }
    return false;
}

// The menu and the accelerator table agree: each key a menu item shows sends that item's
// command, and each accelerator's command is an item of the menu that shows its key.
TEST(MainAccelerators, EveryKeyAMenuShowsSendsItsCommand)
{
    const MenuTemplate &menu = *FindMenu(1);
    const AccelTable &table = *FindAccelTable(1);
    std::vector<const MenuTemplate *> pending {&menu};
    // Counts the items that show a key, for the comparison with the size of the accelerator table
    // after the walk.
    std::size_t shown = 0;
    while (!pending.empty()) {
        const MenuTemplate *m = pending.back();
        pending.pop_back();
        for (const MenuItem &item : m->items) {
            if (item.submenu != nullptr)
                pending.push_back(item.submenu);
            // Has to come before the std::string below, which must not be built from a null
            // pointer.
            if (item.text == nullptr)
                continue;
            const std::string text = item.text;
            const std::size_t tab = text.find('\t');
            // The key is whatever follows the tab; an item without a tab shows none and is left
            // out of the count.
            if (tab == std::string::npos)
                continue;
            SCOPED_TRACE(text);
            std::uint16_t flags = 0, key = 0;
            ASSERT_TRUE(KeyOfMenuText(text.substr(tab + 1), flags, key));
            const AccelEntry *found = nullptr;
            // Takes the first entry with this key, so if a key were listed twice, the command of
            // the earlier entry would be compared.
            for (const AccelEntry &e : table.entries)
                if (e.flags == flags && e.key == key && found == nullptr)
                    found = &e;
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->cmd, item.id);
            ++shown;
        }
    }
    // No accelerator is hidden: each one is shown by the item of its command.
    EXPECT_EQ(shown, table.entries.size());
    // The opposite direction: starts from the table and requires each command to belong to an item
    // that shows some key. That it is the right key follows from the walk above.
    for (const AccelEntry &e : table.entries) {
        const MenuItem *item = FindMenuItem(menu, e.cmd);
        ASSERT_NE(item, nullptr) << e.cmd;
        EXPECT_NE(std::string(item->text).find('\t'), std::string::npos) << item->text;
    }
}

TEST(MainHelpTables, WindowOneUsesSubtable600)
{
    const HelpTable *table = FindHelpTable(1);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->entries.size(), 1u);
    // Ties window 1 to subtable 600, whose contents the next test checks.
    EXPECT_EQ(table->entries[0].windowId, 1);
    EXPECT_EQ(table->entries[0].subtableId, 600);
    EXPECT_EQ(table->entries[0].extendedPanelId, 50);
}

TEST(MainHelpTables, Subtable600MapsEveryMenuItemToItsPanel)
{
    const HelpSubtable *subtable = FindHelpSubtable(600);
    ASSERT_NE(subtable, nullptr);
    std::vector<std::pair<unsigned, unsigned>> rows;
    for (const HelpSubtableEntry &e : subtable->entries)
        rows.emplace_back(e.itemId, e.panelId);
    // Rows follow the order of the menu, without its separators. Several items may share a panel:
    // 0x307C, 0x307D and 0x307E all lead to 12, and 0x306D to 0x3072 lead to 14.
    const std::vector<std::pair<unsigned, unsigned>> expected {
        {0x3064, 8},
        {0x300A, 9},
        {0x30B0, 31},
        {0x30B1, 32},
        {0x30B2, 33},
        {0x300B, 10},
        {0x3066, 11},
        {0x307C, 12},
        {0x307D, 12},
        {0x307E, 12},
        {0x3067, 13},
        {0x30A0, 26},
        {0x30A1, 27},
        {0x306D, 14},
        {0x306F, 14},
        {0x3070, 14},
        {0x3071, 14},
        {0x3072, 14},
        {0x30A2, 28},
        {0x30A3, 30},
        {0x3073, 15},
        {0x3074, 16},
        {0x307B, 17},
        {0x307F, 18},
        {0x3080, 19},
        {0x3081, 20},
        {0x3082, 21},
        {0x3018, 22},
        {0x3017, 23},
        {0x3014, 24},
        {0x3016, 25},
    };
    EXPECT_EQ(rows, expected);

    // Every item of the menu has its help panel, and every entry names a menu item.
    const MenuTemplate &menu = *FindMenu(1);
    // The lookup descends into submenus, so entries such as 0x30A2, two levels below the top, are
    // found as well.
    for (const auto &[item, panel] : rows)
        EXPECT_NE(FindMenuItem(menu, static_cast<std::uint16_t>(item)), nullptr) << item;
}

} // namespace
