// Resource and command ids of the program, declared once. The commands the framework handles
// itself (CM_EXIT, CM_HELPCONTENTS, CM_HELPINDEX, CM_HELPUSING, CM_KEYSHELP) are declared in
// platform/framecmds.h.
#pragma once

#include <cstdint>

// Menu, accelerator table, icon and help table of the main window.
inline constexpr std::uint32_t ID_MAINWINDOW = 1;
inline constexpr std::uint32_t ID_HELPSUBTABLE_MAIN = 600;
inline constexpr std::uint16_t PANEL_EXTENDED_MAIN = 50;
// The help library's file name, as the help manager looks for it (platform/helplibrary.h).
inline constexpr const char *HELP_LIBRARY = "Plotan.HLP";

// Submenus.
inline constexpr std::uint16_t SM_PROGRAM = 0x3064;
inline constexpr std::uint16_t SM_FUNCTION = 0x3066;
inline constexpr std::uint16_t SM_MODE = 0x307C;
inline constexpr std::uint16_t SM_ANALYSIS = 0x306D;
inline constexpr std::uint16_t SM_GRAPH = 0x3074;
inline constexpr std::uint16_t SM_OUTPUT = 0x307F;
inline constexpr std::uint16_t SM_HELP = 0x3082;

// Commands of the main window (menu, accelerators, tool bar).
inline constexpr std::uint16_t CM_ABOUT = 0x300A;
inline constexpr std::uint16_t CM_MODEFUNCTION = 0x307D;
inline constexpr std::uint16_t CM_MODEPARAM = 0x307E;
inline constexpr std::uint16_t CM_DRAW = 0x3067;
inline constexpr std::uint16_t CM_ZEROS = 0x306F;
inline constexpr std::uint16_t CM_EXTREMA = 0x3070;
inline constexpr std::uint16_t CM_INFLECTION = 0x3071;
inline constexpr std::uint16_t CM_ERRORLIST = 0x3072;
inline constexpr std::uint16_t CM_EXPORT = 0x3073;
inline constexpr std::uint16_t CM_SETTINGS = 0x307B;
inline constexpr std::uint16_t CM_OUTPUTFULLSCREEN = 0x3080;
inline constexpr std::uint16_t CM_OUTPUTWINDOW = 0x3081;
inline constexpr std::uint16_t CM_KEEPFUNCTION = 0x30A0;
inline constexpr std::uint16_t CM_KEPTLIST = 0x30A1;
inline constexpr std::uint16_t CM_INTERSECTIONS = 0x30A2;
inline constexpr std::uint16_t CM_INTEGRAL = 0x30A3;
inline constexpr std::uint16_t CM_OPEN = 0x30B0;   // "~Öffnen...": a plot file
inline constexpr std::uint16_t CM_SAVE = 0x30B1;   // "~Speichern": into the plot file named last
inline constexpr std::uint16_t CM_SAVEAS = 0x30B2; // "Speichern ~unter...": a plot file named anew

// The graph window's context menu and its commands.
inline constexpr std::uint32_t ID_GRAPHMENU = 2;
inline constexpr std::uint16_t CM_PICTURESAVE = 0x3090;
inline constexpr std::uint16_t CM_PICTURECOPY = 0x3091;
inline constexpr std::uint16_t CM_PICTUREPRINT = 0x3092;
inline constexpr std::uint16_t CM_ORIGINALVIEW = 0x3093;
inline constexpr std::uint16_t CM_WHITEBACKGROUND = 0x3094;
// The context menu while saved, copied and printed pictures have a white background.
inline constexpr std::uint32_t ID_GRAPHMENU_WHITE = 3;

// Buttons, the same in every dialog.
inline constexpr std::uint16_t IDB_OK = 0x3024;
inline constexpr std::uint16_t IDB_CANCEL = 0x3025;
inline constexpr std::uint16_t IDB_HELP = 0x3010;

// Dialog templates.
inline constexpr std::uint32_t DLG_ABOUT = 200;
inline constexpr std::uint32_t DLG_ERRORLIST = 206;
inline constexpr std::uint32_t DLG_ZEROLIST = 207;
inline constexpr std::uint32_t DLG_EXTREMALIST = 208;
inline constexpr std::uint32_t DLG_INFLECTIONLIST = 209;
inline constexpr std::uint32_t DLG_SETTINGS = 212;
inline constexpr std::uint32_t DLG_GRIDPAGE = 213;
inline constexpr std::uint32_t DLG_LABELSPAGE = 214;
inline constexpr std::uint32_t DLG_SCALEPAGE = 215;
inline constexpr std::uint32_t DLG_AXESCOLORSPAGE = 216;
inline constexpr std::uint32_t DLG_FAMILYCOLORSPAGE = 217;
inline constexpr std::uint32_t DLG_DERIVCOLORSPAGE = 218;
inline constexpr std::uint32_t DLG_EXPORTOPTIONS = 219;
inline constexpr std::uint32_t DLG_ERRORLISTPARAM = 220;
inline constexpr std::uint32_t DLG_DERIVATIVES = 221;
inline constexpr std::uint32_t DLG_KEPTLIST = 222;
inline constexpr std::uint32_t DLG_INTERSECTIONLIST = 223;
inline constexpr std::uint32_t DLG_INTEGRAL = 224;

// Controls of the derivatives dialog.
inline constexpr std::uint16_t IDC_DERIV1 = 100;
inline constexpr std::uint16_t IDC_DERIV2 = 101;
inline constexpr std::uint16_t IDC_DERIV3 = 102;
inline constexpr std::uint16_t IDC_DERIVGROUP = 105;

// Controls of the kept functions' list (template 222).
inline constexpr std::uint16_t IDK_LIST = 100;      // one line per kept function
inline constexpr std::uint16_t IDK_COLORS = 101;    // the colours a kept function may have
inline constexpr std::uint16_t IDK_VISIBLE = 102;   // "sichtbar" of the selected one
inline constexpr std::uint16_t IDK_TAKE = 103;      // "Übernehmen"
inline constexpr std::uint16_t IDK_REMOVE = 104;    // "Entfernen"
inline constexpr std::uint16_t IDK_REMOVEALL = 105; // "Alle entfernen"

// Controls of the integral dialog (template 224).
inline constexpr std::uint16_t IDI_A = 100;       // the lower bound a
inline constexpr std::uint16_t IDI_B = 101;       // the upper bound b
inline constexpr std::uint16_t IDI_RESULTS = 102; // the result lines
inline constexpr std::uint16_t IDI_COMPUTE = 103; // "Berechnen"
inline constexpr std::uint16_t IDI_TEXT = 104;    // the function text

// Bitmaps.
inline constexpr std::uint32_t BMP_ABOUTPICTURE = 700;
inline constexpr std::uint32_t BMP_LOGO = 701;
inline constexpr std::uint32_t BMP_EXIT = 704;
inline constexpr std::uint32_t BMP_DRAW = 705;
inline constexpr std::uint32_t BMP_SETTINGS = 706;
inline constexpr std::uint32_t BMP_MODEPARAM = 707;
inline constexpr std::uint32_t BMP_MODEFUNCTION = 708;
inline constexpr std::uint32_t BMP_EXPORT = 709;
inline constexpr std::uint32_t BMP_OUTPUTWINDOW = 710;
inline constexpr std::uint32_t BMP_OUTPUTFULLSCREEN = 711;
inline constexpr std::uint32_t BMP_HELPCONTENTS = 712;

// Help panels the program shows directly.
inline constexpr std::uint16_t PANEL_ANALYSIS = 14; // result lists, "~Kurvendiskussion"
inline constexpr std::uint16_t PANEL_EXPORT = 15;   // export options dialog
inline constexpr std::uint16_t PANEL_SETTINGS = 17; // settings notebook
inline constexpr std::uint16_t PANEL_KEYS = 29;     // keys help
inline constexpr std::uint16_t PANEL_DERIVATIVES = 103;
inline constexpr std::uint16_t PANEL_KEEP = 26;          // "Funktion ~behalten"
inline constexpr std::uint16_t PANEL_KEPTLIST = 27;      // "Funktions~liste..." and its dialog
inline constexpr std::uint16_t PANEL_INTERSECTIONS = 28; // "~Schnittpunkte" and their list
inline constexpr std::uint16_t PANEL_INTEGRAL = 30;      // "~Integral..." and its dialog
inline constexpr std::uint16_t PANEL_OPEN = 31;          // "~Öffnen..."
inline constexpr std::uint16_t PANEL_SAVE = 32;          // "~Speichern"
inline constexpr std::uint16_t PANEL_SAVEAS = 33;        // "Speichern ~unter..."
