// Menu and accelerator table 1 and the help tables of the main window.
#include <array>

#include "platform/framecmds.h"
#include "platform/pmcontrols.h"
#include "platform/restypes.h"
#include "resources/resids.h"

namespace {

// Shared by the menus below. Its id is 0 and its text null, so it stands for no command.
constexpr MenuItem Separator {0, nullptr, MIS_SEPARATOR, 0};

// The text after \t is only a label in the right-hand column; the key itself works through
// MainAccelEntries, so change both together. The "Öffnen" literal is split after \x99 because the
// following f's are hexadecimal digits and would be read as part of the escape.
constexpr std::array ProgramItems {
    MenuItem {CM_ABOUT, "~About...\tCtrl+A", MIS_TEXT, 0},
    Separator,
    // "Öffnen" in code page 850 (0x99 is "Ö").
    MenuItem {CM_OPEN,
        "~\x99"
        "ffnen...\tCtrl+O",
        MIS_TEXT, 0},
    MenuItem {CM_SAVE, "~Speichern\tCtrl+S", MIS_TEXT, 0},
    MenuItem {CM_SAVEAS, "Speichern ~unter...", MIS_TEXT, 0},
    Separator,
    MenuItem {CM_EXIT, "~Ende...\tAlt+X", MIS_TEXT, 0},
};
// Each submenu template is defined before the item array that takes its address, so the menus
// appear here from the innermost outwards.
constexpr MenuTemplate ProgramMenu {SM_PROGRAM, ProgramItems};

// The mark on function mode is the state in the template. These styles do not make the two marks
// exclusive, so code that changes the mode has to clear one and set the other.
constexpr std::array ModeItems {
    MenuItem {CM_MODEFUNCTION, "~Funktion\tCtrl+F", MIS_TEXT, MIA_CHECKED},
    MenuItem {CM_MODEPARAM, "~Parameterfunktion\tCtrl+P", MIS_TEXT, 0},
};
constexpr MenuTemplate ModeMenu {SM_MODE, ModeItems};

// Ctrl+E belongs to the error list and Ctrl+S to saving, so the extrema use Ctrl+X and the
// intersections Ctrl+T. The letters after ~ need to differ only within one menu.
constexpr std::array AnalysisItems {
    MenuItem {CM_ZEROS, "~Nullstellen\tCtrl+0", MIS_TEXT, 0},
    MenuItem {CM_EXTREMA, "~Extrempunkte\tCtrl+X", MIS_TEXT, 0},
    MenuItem {CM_INFLECTION, "~Wendepunkte\tCtrl+W", MIS_TEXT, 0},
    MenuItem {CM_ERRORLIST, "~Fehlerliste\tCtrl+E", MIS_TEXT, 0},
    MenuItem {CM_INTERSECTIONS, "~Schnittpunkte\tCtrl+T", MIS_TEXT, 0},
};
constexpr MenuTemplate AnalysisMenu {SM_ANALYSIS, AnalysisItems};

// An item that opens a submenu needs both MIS_SUBMENU and the template's address, and it carries
// the same SM_ id as that template. The help subtable uses this id too.
constexpr std::array FunctionItems {
    MenuItem {SM_MODE, "~Modus", MIS_TEXT | MIS_SUBMENU, 0, &ModeMenu},
    MenuItem {CM_DRAW, "~Schaubild zeichnen\tF2", MIS_TEXT, 0},
    Separator,
    MenuItem {CM_KEEPFUNCTION, "Funktion ~behalten\tCtrl+B", MIS_TEXT, 0},
    MenuItem {CM_KEPTLIST, "Funktions~liste...\tCtrl+L", MIS_TEXT, 0},
    Separator,
    MenuItem {SM_ANALYSIS, "~Kurvendiskussion", MIS_TEXT | MIS_SUBMENU, 0, &AnalysisMenu},
    MenuItem {CM_INTEGRAL, "~Integral...\tCtrl+I", MIS_TEXT, 0},
    Separator,
    MenuItem {CM_EXPORT, "~Daten auslagern\tF3", MIS_TEXT, 0},
};
constexpr MenuTemplate FunctionMenu {SM_FUNCTION, FunctionItems};

// F2 and F3 without Ctrl draw and export, so the two output choices depend on the Ctrl flag in
// their accelerator entries. As in ModeItems, exactly one item starts out checked.
constexpr std::array OutputItems {
    MenuItem {CM_OUTPUTFULLSCREEN, "~Vollbildschirm\tCtrl+F2", MIS_TEXT, MIA_CHECKED},
    MenuItem {CM_OUTPUTWINDOW, "~Fenster\tCtrl+F3", MIS_TEXT, 0},
};
constexpr MenuTemplate OutputMenu {SM_OUTPUT, OutputItems};

constexpr std::array GraphItems {
    MenuItem {CM_SETTINGS, "~Einstellungen\tF4", MIS_TEXT, 0},
    MenuItem {SM_OUTPUT, "~Ausgabe", MIS_TEXT | MIS_SUBMENU, 0, &OutputMenu},
};
constexpr MenuTemplate GraphMenu {SM_GRAPH, GraphItems};

// Only the contents item has an accelerator; the other three are reached through the menu.
constexpr std::array HelpItems {
    MenuItem {CM_HELPCONTENTS, "Inh~alt\tCntl+F1", MIS_TEXT, 0},
    MenuItem {CM_HELPINDEX, "~Index", MIS_TEXT, 0},
    MenuItem {CM_HELPUSING, "~Hilfe verwenden", MIS_TEXT, 0},
    MenuItem {CM_KEYSHELP, "H~otkeys", MIS_TEXT, 0},
};
constexpr MenuTemplate HelpMenu {SM_HELP, HelpItems};

// The bar's mnemonics P, F, G and H work together with Alt. Alt+X is taken by the exit
// accelerator, so a new bar entry should not use X.
constexpr std::array BarItems {
    MenuItem {SM_PROGRAM, "~Programm", MIS_TEXT | MIS_SUBMENU, 0, &ProgramMenu},
    MenuItem {SM_FUNCTION, "~Funktion", MIS_TEXT | MIS_SUBMENU, 0, &FunctionMenu},
    MenuItem {SM_GRAPH, "~Graf", MIS_TEXT | MIS_SUBMENU, 0, &GraphMenu},
    MenuItem {SM_HELP, "~Hilfe", MIS_TEXT | MIS_SUBMENU, 0, &HelpMenu},
};
// The menu, the accelerator table and the help table share ID_MAINWINDOW. A standard PM frame
// loads its menu and accelerators by one resource id, so these ids must stay equal for that.
constexpr MenuTemplate MainMenu {ID_MAINWINDOW, BarItems};

// Each entry matches a key named in a menu text above. The modifier flags are part of the key: 'x'
// with Alt exits, 'x' with Ctrl finds the extrema, and VK_F2 draws alone but selects full screen
// with Ctrl. Letters are given in lower case, the character typed without Shift.
constexpr std::array MainAccelEntries {
    AccelEntry {AF_CHAR | AF_CONTROL, 'a', CM_ABOUT},
    AccelEntry {AF_CHAR | AF_ALT, 'x', CM_EXIT},
    AccelEntry {AF_CHAR | AF_CONTROL, 'f', CM_MODEFUNCTION},
    AccelEntry {AF_CHAR | AF_CONTROL, 'p', CM_MODEPARAM},
    AccelEntry {AF_CHAR | AF_CONTROL, '0', CM_ZEROS},
    AccelEntry {AF_CHAR | AF_CONTROL, 'x', CM_EXTREMA},
    AccelEntry {AF_CHAR | AF_CONTROL, 'w', CM_INFLECTION},
    AccelEntry {AF_CHAR | AF_CONTROL, 'e', CM_ERRORLIST},
    AccelEntry {AF_VIRTUALKEY, VK_F2, CM_DRAW},
    AccelEntry {AF_VIRTUALKEY, VK_F3, CM_EXPORT},
    AccelEntry {AF_VIRTUALKEY, VK_F4, CM_SETTINGS},
    AccelEntry {AF_VIRTUALKEY | AF_CONTROL, VK_F1, CM_HELPCONTENTS},
    AccelEntry {AF_VIRTUALKEY | AF_CONTROL, VK_F2, CM_OUTPUTFULLSCREEN},
    AccelEntry {AF_VIRTUALKEY | AF_CONTROL, VK_F3, CM_OUTPUTWINDOW},
    AccelEntry {AF_CHAR | AF_CONTROL, 'b', CM_KEEPFUNCTION},
    AccelEntry {AF_CHAR | AF_CONTROL, 'l', CM_KEPTLIST},
    AccelEntry {AF_CHAR | AF_CONTROL, 't', CM_INTERSECTIONS},
    AccelEntry {AF_CHAR | AF_CONTROL, 'i', CM_INTEGRAL},
    AccelEntry {AF_CHAR | AF_CONTROL, 'o', CM_OPEN},
    AccelEntry {AF_CHAR | AF_CONTROL, 's', CM_SAVE},
};
// 850 is the code page for the AF_CHAR entries, the same one the menu texts are written in.
constexpr AccelTable MainAccelTable {ID_MAINWINDOW, 850, MainAccelEntries};

// Ties the window to its subtable and to the panel for extended help, which covers the window as a
// whole.
constexpr std::array MainHelpEntries {
    HelpTableEntry {ID_MAINWINDOW, ID_HELPSUBTABLE_MAIN, PANEL_EXTENDED_MAIN},
};
constexpr HelpTable MainHelpTable {ID_MAINWINDOW, MainHelpEntries};

// Maps menu ids to help panels, with a row for every submenu and command of the main menu; a new
// item needs its own row to get specific help. Several ids may share a panel: SM_MODE and both
// modes lead to 12, and SM_ANALYSIS with four of its commands to 14, while the intersections have
// their own. The panels named here must exist in the help source, since hlpcheck writes no library
// if a referenced one is missing.
constexpr std::array MainHelpSubtableEntries {
    HelpSubtableEntry {SM_PROGRAM, 8},
    HelpSubtableEntry {CM_ABOUT, 9},
    HelpSubtableEntry {CM_OPEN, PANEL_OPEN},
    HelpSubtableEntry {CM_SAVE, PANEL_SAVE},
    HelpSubtableEntry {CM_SAVEAS, PANEL_SAVEAS},
    HelpSubtableEntry {CM_EXIT, 10},
    HelpSubtableEntry {SM_FUNCTION, 11},
    HelpSubtableEntry {SM_MODE, 12},
    HelpSubtableEntry {CM_MODEFUNCTION, 12},
    HelpSubtableEntry {CM_MODEPARAM, 12},
    HelpSubtableEntry {CM_DRAW, 13},
    HelpSubtableEntry {CM_KEEPFUNCTION, PANEL_KEEP},
    HelpSubtableEntry {CM_KEPTLIST, PANEL_KEPTLIST},
    HelpSubtableEntry {SM_ANALYSIS, 14},
    HelpSubtableEntry {CM_ZEROS, 14},
    HelpSubtableEntry {CM_EXTREMA, 14},
    HelpSubtableEntry {CM_INFLECTION, 14},
    HelpSubtableEntry {CM_ERRORLIST, 14},
    HelpSubtableEntry {CM_INTERSECTIONS, PANEL_INTERSECTIONS},
    HelpSubtableEntry {CM_INTEGRAL, PANEL_INTEGRAL},
    HelpSubtableEntry {CM_EXPORT, 15},
    HelpSubtableEntry {SM_GRAPH, 16},
    HelpSubtableEntry {CM_SETTINGS, 17},
    HelpSubtableEntry {SM_OUTPUT, 18},
    HelpSubtableEntry {CM_OUTPUTFULLSCREEN, 19},
    HelpSubtableEntry {CM_OUTPUTWINDOW, 20},
    HelpSubtableEntry {SM_HELP, 21},
    HelpSubtableEntry {CM_HELPCONTENTS, 22},
    HelpSubtableEntry {CM_HELPINDEX, 23},
    HelpSubtableEntry {CM_HELPUSING, 24},
    HelpSubtableEntry {CM_KEYSHELP, 25},
};
constexpr HelpSubtable MainHelpSubtable {ID_HELPSUBTABLE_MAIN, MainHelpSubtableEntries};

// Registering the bar is enough for the whole menu, as its items point to the submenu templates.
// The four objects have internal linkage and are used nowhere else; they exist for what their
// constructors do at start-up.
const MenuRegistration registerMainMenu(MainMenu);
const AccelRegistration registerMainAccelTable(MainAccelTable);
const HelpTableRegistration registerMainHelpTable(MainHelpTable);
const HelpSubtableRegistration registerMainHelpSubtable(MainHelpSubtable);

} // namespace
