// The string table: ids of every text the program loads with WinLoadString.
//
// Each id is declared once here; its text lives in strings.cpp. Program code reads texts with
// WinLoadString (platform/pmwin.h), which returns them as CP850 bytes.
#pragma once

#include <span>
#include <string_view>

#include "platform/pmtypes.h"
#include "platform/restypes.h"

inline constexpr ULONG IDS_EXIT_CAPTION = 4;  // "Programm beenden"
inline constexpr ULONG IDS_EXIT_QUESTION = 5; // "Wollen Sie das Programm wirklich verlassen?"
inline constexpr ULONG IDS_HINT_DEFAULT = 6;  // "Plotan v1.0 Gamma" and the author credit
inline constexpr ULONG IDS_HINT_PROGRAM = 7;
inline constexpr ULONG IDS_HINT_ABOUT = 8;
inline constexpr ULONG IDS_HINT_EXIT = 9;
inline constexpr ULONG IDS_HINT_DRAW = 10;
inline constexpr ULONG IDS_HINT_MODE_FUNCTION = 11;
inline constexpr ULONG IDS_HINT_MODE_PARAM = 12;
inline constexpr ULONG IDS_HINT_DISCUSSION = 13;
inline constexpr ULONG IDS_ZEROS = 14;      // "Nullstellen": hint and result title
inline constexpr ULONG IDS_EXTREMA = 15;    // "Extrempunkte"
inline constexpr ULONG IDS_INFLECTION = 16; // "Wendepunkte"
inline constexpr ULONG IDS_ERRORLIST = 17;  // "Fehlerliste"
inline constexpr ULONG IDS_HINT_EXPORT = 18;
inline constexpr ULONG IDS_HINT_GRAPH = 19;
inline constexpr ULONG IDS_HINT_SETTINGS = 20;
inline constexpr ULONG IDS_HINT_OUTPUT = 21;
inline constexpr ULONG IDS_HINT_FULLSCREEN = 22;
inline constexpr ULONG IDS_HINT_WINDOW = 23;
inline constexpr ULONG IDS_ERROR = 24;        // "Fehler"
inline constexpr ULONG IDS_PS_ERROR = 25;     // "Fehler beim Beantragen der Presentation Space"
inline constexpr ULONG IDS_MOVE_MOUSE = 26;   // "Maus bewegen um Graf zu beenden"
inline constexpr ULONG IDS_EXPORT_TITLE = 27; // "Daten auslagern"
inline constexpr ULONG IDS_FILE_EXISTS = 28;  // "Datei existiert bereits. Überschreiben ?"
inline constexpr ULONG IDS_EXPORT_CREATED_BY = 29; // "erstellt von : "
inline constexpr ULONG IDS_EXPORT_CREATED_ON = 30; // "erstellt am  : "
inline constexpr ULONG IDS_EXPORT_TIME = 31;       // "Zeit         : "
inline constexpr ULONG IDS_EXPORT_FUNCTION = 32;   // "Funktion:"
inline constexpr ULONG IDS_EXPORT_XRANGE = 33;     // "x-Definitionsbereich"
inline constexpr ULONG IDS_EXPORT_TRANGE = 34;     // "t-Definitionsbereich"
inline constexpr ULONG IDS_EXPORT_TSTEP = 35;      // "Schrittweite:"
inline constexpr ULONG IDS_CALC_ERROR = 36;        // "Rechenfehler"
inline constexpr ULONG IDS_CALC_ABORTED = 37;      // "Berechnung abgebrochen."
inline constexpr ULONG IDS_DELETE_PREFIX = 38;     // "Lösche "
inline constexpr ULONG IDS_DELETE_FILE = 39;       // "Datei löschen"
inline constexpr ULONG IDS_GRAPH_TITLE = 40;       // "ny Plotan - Ausgabe"
inline constexpr ULONG IDS_NO_FUNCTION = 41;       // "Keine Funktion aktiv."
inline constexpr ULONG IDS_INIT_ERROR = 42; // "Fehler beim Initialisieren des Programmfensters"
inline constexpr ULONG IDS_INPUT_ERROR_CAPTION = 43; // "Eingabefehler"
inline constexpr ULONG IDS_BAD_TMIN = 44;
inline constexpr ULONG IDS_BAD_TMAX = 45;
inline constexpr ULONG IDS_BAD_TSTEP = 46;
inline constexpr ULONG IDS_BAD_XMIN = 50;
inline constexpr ULONG IDS_BAD_XMAX = 51;
inline constexpr ULONG IDS_BAD_YMIN = 52;
inline constexpr ULONG IDS_BAD_YMAX = 53;
inline constexpr ULONG IDS_BAD_DECIMALS = 54;
inline constexpr ULONG IDS_BAD_STEPX = 55;
inline constexpr ULONG IDS_STEPX_NOT_POSITIVE = 56;
inline constexpr ULONG IDS_BAD_STEPY = 57;
inline constexpr ULONG IDS_STEPY_NOT_POSITIVE = 58;
inline constexpr ULONG IDS_BAD_COUNTX = 59;
inline constexpr ULONG IDS_COUNTX_NOT_POSITIVE = 60;
inline constexpr ULONG IDS_BAD_COUNTY = 61;
inline constexpr ULONG IDS_COUNTY_NOT_POSITIVE = 62;
inline constexpr ULONG IDS_TAB_GRID = 63;           // "~Raster"
inline constexpr ULONG IDS_TAB_LABELS = 64;         // "~Beschriftung"
inline constexpr ULONG IDS_TAB_SCALE = 65;          // "~Skalierung"
inline constexpr ULONG IDS_TAB_COLORS = 66;         // "~Farben"
inline constexpr ULONG IDS_STATUS_AXES_COLORS = 67; // "Achsenkreuz - Seite 1 von 3"
inline constexpr ULONG IDS_TAB_FAMILY_COLORS = 68;  // "Schar~kurven"
inline constexpr ULONG IDS_STATUS_FAMILY_COLORS = 69;
inline constexpr ULONG IDS_TAB_DERIV_COLORS = 70; // "~Ableitungen"
inline constexpr ULONG IDS_STATUS_DERIV_COLORS = 71;
// Names of LineTypeTable rows 0..7 and ColorTable rows 0..15, in row order.
inline constexpr ULONG IDS_LINETYPE_FIRST = 72;   // 72 "Gar nicht" .. 79 "StrichPunktPunkt"
inline constexpr ULONG IDS_COLOR_FIRST = 80;      // 80 "Weiss" .. 95 "Fahlgrau"
inline constexpr ULONG IDS_TMAX_NOT_GREATER = 96; // "'Max t' muß größer als 'Min t' sein !"
inline constexpr ULONG IDS_XMAX_NOT_GREATER = 97;
inline constexpr ULONG IDS_YMAX_NOT_GREATER = 98;
inline constexpr ULONG IDS_TSTEP_NOT_POSITIVE = 99; // "'Delta t' muß größer als 0 sein !"
inline constexpr ULONG IDS_GRAPH_INFO = 100;        // "Graf Information"
inline constexpr ULONG IDS_BAD_EXPORT_COUNT = 101;  // "Falsches Zahlenformat im Feld 'Anzahl'"
inline constexpr ULONG IDS_HINT_FUNCTION = 102;
inline constexpr ULONG IDS_HINT_MODE = 103;
inline constexpr ULONG IDS_HELP_TITLE = 104; // "Hilfe zu Plotan": help title and hint
inline constexpr ULONG IDS_HINT_HELP_CONTENTS = 105;
inline constexpr ULONG IDS_HINT_HELP_INDEX = 106;
inline constexpr ULONG IDS_HINT_HELP_USING = 107;
inline constexpr ULONG IDS_HINT_HOTKEYS = 108;
inline constexpr ULONG IDS_GROUP_T = 109;         // "t-Werte"
inline constexpr ULONG IDS_GROUP_X = 110;         // "x-Grenzen"
inline constexpr ULONG IDS_GROUP_Y = 111;         // "y-Grenzen"
inline constexpr ULONG IDS_TOO_MANY_POINTS = 112; // a run that would exceed the point budget
// Ids of later features are appended here, above the end of the range, with their text at the
// end of the table in strings.cpp.
inline constexpr ULONG IDS_EXPORT_CANNOT_CREATE = 130; // "Datei kann nicht angelegt werden: "
inline constexpr ULONG IDS_EXPORT_CANNOT_WRITE = 131;  // "Datei kann nicht vollständig ..."
inline constexpr ULONG IDS_EXPORT_FILE_KEPT = 132;     // " Eine vorhandene Datei bleibt ..."
inline constexpr ULONG IDS_EXPORT_COUNT_RANGE = 133;   // "Wert außerhalb ... im Feld 'Anzahl'"
inline constexpr ULONG IDS_EXPORT_NAME_TOO_LONG = 134; // "Der Dateiname ist zu lang: ..."
inline constexpr ULONG IDS_FILE_NOT_RESTORED = 135;    // " Der bisherige Inhalt ... nicht ..."
inline constexpr ULONG IDS_TOO_MANY_POINTS_X = 136;    // the budget, exceeded by the x range
// The pictures of the graph window.
inline constexpr ULONG IDS_PICTURE_SAVE_TITLE = 150; // "Bild speichern"
inline constexpr ULONG IDS_PICTURE_TYPE_PNG = 151;   // "PNG-Bild (*.png)", a file dialog type
inline constexpr ULONG IDS_PICTURE_TYPE_SVG = 152;   // "SVG-Grafik (*.svg)"
inline constexpr ULONG IDS_PICTURE_NOT_COPIED = 153; // "Das Bild kann nicht ... Zwischenablage ..."
inline constexpr ULONG IDS_PICTURE_NOT_PRINTED = 154; // "Das Bild kann nicht gedruckt werden."
// The graph window's status notes for a zoom or a move it cannot make.
inline constexpr ULONG IDS_ZOOM_TOO_NARROW = 155; // "Zoom nicht möglich: Bereich zu klein"
inline constexpr ULONG IDS_ZOOM_TOO_WIDE = 156;   // "Zoom nicht möglich: Werte zu groß ..."
inline constexpr ULONG IDS_MOVE_TOO_NARROW = 157; // "Verschieben nicht möglich: Bereich zu klein"
inline constexpr ULONG IDS_MOVE_TOO_WIDE = 158;   // "Verschieben nicht möglich: Werte zu ..."
// Intersections with the kept functions and the integral.
inline constexpr ULONG IDS_INTERSECTIONS = 170;             // "Schnittpunkte": result title
inline constexpr ULONG IDS_INTERSECT_PARAMETRIC = 171;      // the current function is parametric
inline constexpr ULONG IDS_INTERSECT_NO_PARTNER = 172;      // no visible kept function f(x)
inline constexpr ULONG IDS_INTEGRAL_VALUE = 173;            // "Integral = "
inline constexpr ULONG IDS_INTEGRAL_ERROR = 174;            // "Fehlerschätzung = "
inline constexpr ULONG IDS_INTEGRAL_AREA = 175;             // "Fläche = "
inline constexpr ULONG IDS_AT_X = 176;                      // " bei x = "
inline constexpr ULONG IDS_INTEGRAL_NOT_CONVERGED = 177;    // "Das Integral konvergiert nicht."
inline constexpr ULONG IDS_INTEGRAL_POLE = 178;             // "... Polstelle bei x = "
inline constexpr ULONG IDS_INTEGRAL_NOT_FINITE = 179;       // "... kein endlicher ... bei x = "
inline constexpr ULONG IDS_INTEGRAL_BAD_BOUNDS = 180;       // a or b not a finite number
inline constexpr ULONG IDS_INTEGRAL_PARAMETRIC = 181;       // only for functions f(x)
inline constexpr ULONG IDS_INTEGRAL_TOO_MANY_MEMBERS = 182; // a family of too many members
// The commands of the kept functions, the intersections and the integral.
inline constexpr ULONG IDS_HINT_KEEP = 190;
inline constexpr ULONG IDS_HINT_KEPTLIST = 191;
inline constexpr ULONG IDS_HINT_INTERSECTIONS = 192;
inline constexpr ULONG IDS_HINT_INTEGRAL = 193;
inline constexpr ULONG IDS_KEPT_FULL = 194;      // "Es können höchstens 9 Funktionen ..."
inline constexpr ULONG IDS_KEPT_CAPTION = 195;   // "Funktion behalten"
inline constexpr ULONG IDS_BAD_BOUND_A = 196;    // "Falsches Zahlenformat im Feld 'a'"
inline constexpr ULONG IDS_BAD_BOUND_B = 197;    // "Falsches Zahlenformat im Feld 'b'"
inline constexpr ULONG IDS_KEPT_HIDDEN = 198;    // ", verborgen": a kept function's line
inline constexpr ULONG IDS_INTEGRAL_TITLE = 199; // "Integral": the caption of its boxes
// The plot file's reader: the causes of a refused file and the parts of its place.
inline constexpr ULONG IDS_PLOTFILE_NOT_FOUND = 240;     // "Die Datei existiert nicht."
inline constexpr ULONG IDS_PLOTFILE_NOT_A_FILE = 241;    // a folder, a device or a pipe
inline constexpr ULONG IDS_PLOTFILE_CANNOT_READ = 242;   // "Die Datei kann nicht gelesen werden."
inline constexpr ULONG IDS_PLOTFILE_TOO_LARGE = 243;     // more than PLOT_FILE_MAX_BYTES
inline constexpr ULONG IDS_PLOTFILE_EMPTY = 244;         // "Die Datei ist leer."
inline constexpr ULONG IDS_PLOTFILE_NOT_UTF8 = 245;      // "Die Datei ist kein UTF-8-Text"
inline constexpr ULONG IDS_PLOTFILE_TRUNCATED = 246;     // "Die Datei ist unvollständig: ..."
inline constexpr ULONG IDS_PLOTFILE_SYNTAX = 247;        // "Die Datei ist beschädigt: ..."
inline constexpr ULONG IDS_PLOTFILE_NUMBER_RANGE = 248;  // a number beyond the range of a double
inline constexpr ULONG IDS_PLOTFILE_NOT_PLOT = 249;      // "Die Datei ist keine Plotdatei ..."
inline constexpr ULONG IDS_PLOTFILE_VERSION_OTHER = 250; // "Die Plotdatei hat die Version "
inline constexpr ULONG IDS_PLOTFILE_VERSION_READ = 251;  // "; dieses Programm liest ..."
inline constexpr ULONG IDS_PLOTFILE_MISSING = 252;       // "Das Element fehlt"
inline constexpr ULONG IDS_PLOTFILE_WANT_OBJECT = 253;   // "Falscher Typ: erwartet wird ..."
inline constexpr ULONG IDS_PLOTFILE_WANT_ARRAY = 254;
inline constexpr ULONG IDS_PLOTFILE_WANT_TEXT = 255;
inline constexpr ULONG IDS_PLOTFILE_WANT_NUMBER = 256;
inline constexpr ULONG IDS_PLOTFILE_WANT_INTEGER = 257;
inline constexpr ULONG IDS_PLOTFILE_WANT_BOOLEAN = 258;
inline constexpr ULONG IDS_PLOTFILE_BAD_MODE = 259;       // "Unbekannter Funktionsmodus"
inline constexpr ULONG IDS_PLOTFILE_BAD_OUTPUT = 260;     // "Unbekannte Ausgabe"
inline constexpr ULONG IDS_PLOTFILE_BAD_SCALE_MODE = 261; // "Unbekannte Skalierung"
inline constexpr ULONG IDS_PLOTFILE_BAD_COLOR = 262;      // "Unbekannte Farbe"
inline constexpr ULONG IDS_PLOTFILE_BAD_LINETYPE = 263;   // "Unbekannte Linienart"
inline constexpr ULONG IDS_PLOTFILE_ALLOWED = 264;        // ". Erlaubt sind: "
inline constexpr ULONG IDS_PLOTFILE_TEXT_NOT_CP850 = 265; // a character the code page lacks
inline constexpr ULONG IDS_PLOTFILE_TEXT_CONTROL = 266;   // "Der Text enthält ein Steuerzeichen"
inline constexpr ULONG IDS_PLOTFILE_TEXT_TOO_LONG = 267;  // "Der Text ist länger als 253 Zeichen"
inline constexpr ULONG IDS_PLOTFILE_DECIMALS_RANGE = 268; // "... 0 bis 9 ... 'Nachkommastellen'"
inline constexpr ULONG IDS_PLOTFILE_COUNTX_RANGE = 269;   // "... 1 bis 999 im Feld 'Anzahl X'"
inline constexpr ULONG IDS_PLOTFILE_COUNTY_RANGE = 270;   // "... 1 bis 999 im Feld 'Anzahl Y'"
inline constexpr ULONG IDS_PLOTFILE_TOO_MANY_KEPT = 271;  // "Zu viele behaltene Funktionen ..."
inline constexpr ULONG IDS_PLOTFILE_KEPT_COLOR = 272;     // "Keine Farbe für behaltene Funktionen"
inline constexpr ULONG IDS_PLOTFILE_MEMBER = 273;         // "Element "
inline constexpr ULONG IDS_PLOTFILE_LINE = 274;           // "Zeile "
inline constexpr ULONG IDS_PLOTFILE_COLUMN = 275;         // ", Spalte "
inline constexpr ULONG IDS_PLOTFILE_CHARACTER = 276;      // ", Zeichen "
// The plot file commands of the main window: hints, file dialogs, boxes and status notes.
inline constexpr ULONG IDS_HINT_OPEN = 280;
inline constexpr ULONG IDS_HINT_SAVE = 281;
inline constexpr ULONG IDS_HINT_SAVEAS = 282;
inline constexpr ULONG IDS_PLOTFILE_OPEN_TITLE = 283; // "Plotdatei öffnen"
inline constexpr ULONG IDS_PLOTFILE_SAVE_TITLE = 284; // "Plotdatei speichern"
inline constexpr ULONG IDS_PLOTFILE_TYPE = 285;       // "Plotdatei (*.plotan)", a file dialog type
inline constexpr ULONG IDS_ALL_FILES_TYPE = 286;      // "Alle Dateien (*)"
inline constexpr ULONG IDS_PLOTFILE_NOT_OPENED = 287; // "Plotdatei kann nicht geöffnet werden: "
inline constexpr ULONG IDS_PLOTFILE_STATE_KEPT = 288; // " Eingaben und Einstellungen bleiben ..."
inline constexpr ULONG IDS_PLOTFILE_NOT_SAVED = 289;  // "Plotdatei wird nicht geschrieben: "
inline constexpr ULONG IDS_PLOTFILE_OPENED = 290;     // "Geöffnet: ", the status note
inline constexpr ULONG IDS_PLOTFILE_SAVED = 291;      // "Gespeichert: "

namespace plotan::resources {

// All entries, ordered by id, ids unique; registered with the platform for WinLoadString.
std::span<const StringEntry> StringTable();

} // namespace plotan::resources
