// Texts of the string table, exactly as the program shows them (UTF-8 here, CP850 at load).
#include "resources/strings.h"

#include <array>

namespace plotan::resources {
namespace {

// Holds the program's German texts in one compile-time array, proves at build time that their ids
// strictly ascend, and hands the array out in two ways: through a registration object built at
// static initialisation and through a function returning a view. Both refer to the same constant
// data, so nothing here changes at run time. Element type and length are deduced from the entries,
// so a new row needs no count adjusted. Leading and trailing blanks belong to the texts: the three
// labels "erstellt von : ", "erstellt am  : " and "Zeit         : " are padded to 15 characters
// each so that their colons line up.
constexpr std::array kTable = {
    StringEntry {IDS_EXIT_CAPTION, "Programm beenden"},
    StringEntry {IDS_EXIT_QUESTION, "Wollen Sie das Programm wirklich verlassen?"},
    StringEntry {IDS_HINT_DEFAULT, "Plotan v1.0 Gamma - von den Plotan-Entwicklern"},
    StringEntry {IDS_HINT_PROGRAM, "Programmspezifische Befehle"},
    StringEntry {IDS_HINT_ABOUT, "Über dieses Programm..."},
    StringEntry {IDS_HINT_EXIT, "Programm verlassen"},
    StringEntry {IDS_HINT_DRAW, "Schaubild zeichnen"},
    StringEntry {IDS_HINT_MODE_FUNCTION, "In Standardfunktionsmodus wechseln"},
    StringEntry {IDS_HINT_MODE_PARAM, "In Parameterfunktionsmodus wechseln"},
    StringEntry {IDS_HINT_DISCUSSION, "Kurve auswerten"},
    StringEntry {IDS_ZEROS, "Nullstellen"},
    StringEntry {IDS_EXTREMA, "Extrempunkte"},
    StringEntry {IDS_INFLECTION, "Wendepunkte"},
    StringEntry {IDS_ERRORLIST, "Fehlerliste"},
    StringEntry {IDS_HINT_EXPORT, "Daten in Datei auslagern"},
    StringEntry {IDS_HINT_GRAPH, "Schaubild"},
    StringEntry {IDS_HINT_SETTINGS, "Grafeinstellungen"},
    StringEntry {IDS_HINT_OUTPUT, "Grafikausgabe festlegen"},
    StringEntry {IDS_HINT_FULLSCREEN, "Ausgabe auf Gesamtbildschirm"},
    StringEntry {IDS_HINT_WINDOW, "Ausgabe in Grafikfenster"},
    StringEntry {IDS_ERROR, "Fehler"},
    StringEntry {IDS_PS_ERROR, "Fehler beim Beantragen der Presentation Space"},
    StringEntry {IDS_MOVE_MOUSE, "Maus bewegen um Graf zu beenden"},
    StringEntry {IDS_EXPORT_TITLE, "Daten auslagern"},
    StringEntry {IDS_FILE_EXISTS, "Datei existiert bereits. Überschreiben ?"},
    StringEntry {IDS_EXPORT_CREATED_BY, "erstellt von : "},
    StringEntry {IDS_EXPORT_CREATED_ON, "erstellt am  : "},
    StringEntry {IDS_EXPORT_TIME, "Zeit         : "},
    StringEntry {IDS_EXPORT_FUNCTION, "Funktion:"},
    StringEntry {IDS_EXPORT_XRANGE, "x-Definitionsbereich"},
    StringEntry {IDS_EXPORT_TRANGE, "t-Definitionsbereich"},
    StringEntry {IDS_EXPORT_TSTEP, "Schrittweite:"},
    StringEntry {IDS_CALC_ERROR, "Rechenfehler"},
    StringEntry {IDS_CALC_ABORTED, "Berechnung abgebrochen."},
    StringEntry {IDS_DELETE_PREFIX, "Lösche "},
    StringEntry {IDS_DELETE_FILE, "Datei löschen"},
    StringEntry {IDS_GRAPH_TITLE, "ny Plotan - Ausgabe"},
    StringEntry {IDS_NO_FUNCTION, "Keine Funktion aktiv."},
    StringEntry {IDS_INIT_ERROR, "Fehler beim Initialisieren des Programmfensters"},
    StringEntry {IDS_INPUT_ERROR_CAPTION, "Eingabefehler"},
    StringEntry {IDS_BAD_TMIN, "Falsches Zahlenformat im Feld 'Min t'"},
    StringEntry {IDS_BAD_TMAX, "Falsches Zahlenformat im Feld 'Max t'"},
    StringEntry {IDS_BAD_TSTEP, "Falsches Zahlenformat im Feld 'Delta t'"},
    StringEntry {IDS_BAD_XMIN, "Falsches Zahlenformat im Feld 'X-Min'"},
    StringEntry {IDS_BAD_XMAX, "Falsches Zahlenformat im Feld 'X-Max'"},
    StringEntry {IDS_BAD_YMIN, "Falsches Zahlenformat im Feld 'Y-Min'"},
    StringEntry {IDS_BAD_YMAX, "Falsches Zahlenformat im Feld 'Y-Max'"},
    StringEntry {IDS_BAD_DECIMALS, "Falsches Zahlenformat im Feld 'Nachkommastellen'"},
    StringEntry {IDS_BAD_STEPX, "Falsches Zahlenformat im Feld 'Schrittweite X'"},
    StringEntry {IDS_STEPX_NOT_POSITIVE, "'Schrittweite X' muß größer als 0 sein !"},
    StringEntry {IDS_BAD_STEPY, "Falsches Zahlenformat im Feld 'Schrittweite Y'"},
    StringEntry {IDS_STEPY_NOT_POSITIVE, "'Schrittweite Y' muß größer als 0 sein !"},
    StringEntry {IDS_BAD_COUNTX, "Falsches Zahlenformat im Feld 'Anzahl X'"},
    StringEntry {IDS_COUNTX_NOT_POSITIVE, "'Anzahl X' muß größer als 0 sein !"},
    StringEntry {IDS_BAD_COUNTY, "Falsches Zahlenformat im Feld 'Anzahl Y'"},
    StringEntry {IDS_COUNTY_NOT_POSITIVE, "'Anzahl Y' muß größer als 0 sein !"},
    StringEntry {IDS_TAB_GRID, "~Raster"},
    StringEntry {IDS_TAB_LABELS, "~Beschriftung"},
    StringEntry {IDS_TAB_SCALE, "~Skalierung"},
    StringEntry {IDS_TAB_COLORS, "~Farben"},
    StringEntry {IDS_STATUS_AXES_COLORS, "Achsenkreuz - Seite 1 von 3"},
    StringEntry {IDS_TAB_FAMILY_COLORS, "Schar~kurven"},
    StringEntry {IDS_STATUS_FAMILY_COLORS, "Scharkurven - Seite 2 von 3"},
    StringEntry {IDS_TAB_DERIV_COLORS, "~Ableitungen"},
    StringEntry {IDS_STATUS_DERIV_COLORS, "Ableitungen - Seite 3 von 3"},
    StringEntry {IDS_LINETYPE_FIRST + 0, "Gar nicht"},
    StringEntry {IDS_LINETYPE_FIRST + 1, "Durchgehend"},
    StringEntry {IDS_LINETYPE_FIRST + 2, "Punkt"},
    StringEntry {IDS_LINETYPE_FIRST + 3, "Kurzer Strich"},
    StringEntry {IDS_LINETYPE_FIRST + 4, "StrichPunkt"},
    StringEntry {IDS_LINETYPE_FIRST + 5, "PunktPunkt"},
    StringEntry {IDS_LINETYPE_FIRST + 6, "Langer Strich"},
    StringEntry {IDS_LINETYPE_FIRST + 7, "StrichPunktPunkt"},
    StringEntry {IDS_COLOR_FIRST + 0, "Weiss"},
    StringEntry {IDS_COLOR_FIRST + 1, "Schwarz"},
    StringEntry {IDS_COLOR_FIRST + 2, "Blau"},
    StringEntry {IDS_COLOR_FIRST + 3, "Rot"},
    StringEntry {IDS_COLOR_FIRST + 4, "Pink"},
    StringEntry {IDS_COLOR_FIRST + 5, "Grün"},
    StringEntry {IDS_COLOR_FIRST + 6, "Cyan"},
    StringEntry {IDS_COLOR_FIRST + 7, "Gelb"},
    StringEntry {IDS_COLOR_FIRST + 8, "Dunkelgrau"},
    StringEntry {IDS_COLOR_FIRST + 9, "Dunkelblau"},
    StringEntry {IDS_COLOR_FIRST + 10, "Dunkelrot"},
    StringEntry {IDS_COLOR_FIRST + 11, "Dunkelpink"},
    StringEntry {IDS_COLOR_FIRST + 12, "Dunkelgrün"},
    StringEntry {IDS_COLOR_FIRST + 13, "Dunkelcyan"},
    StringEntry {IDS_COLOR_FIRST + 14, "Braun"},
    StringEntry {IDS_COLOR_FIRST + 15, "Fahlgrau"},
    StringEntry {IDS_TMAX_NOT_GREATER, "'Max t' muß größer als 'Min t' sein !"},
    StringEntry {IDS_XMAX_NOT_GREATER, "'Max x' muß größer als 'Min x' sein !"},
    StringEntry {IDS_YMAX_NOT_GREATER, "'Max y' muß größer als 'Min y' sein !"},
    StringEntry {IDS_TSTEP_NOT_POSITIVE, "'Delta t' muß größer als 0 sein !"},
    StringEntry {IDS_GRAPH_INFO, "Graf Information"},
    StringEntry {IDS_BAD_EXPORT_COUNT, "Falsches Zahlenformat im Feld 'Anzahl'"},
    StringEntry {IDS_HINT_FUNCTION, "Funktionspezifische Befehle"},
    StringEntry {IDS_HINT_MODE, "Funktionsmodus wechseln"},
    StringEntry {IDS_HELP_TITLE, "Hilfe zu Plotan"},
    StringEntry {IDS_HINT_HELP_CONTENTS, "Inhalt der Online-Hilfe"},
    StringEntry {IDS_HINT_HELP_INDEX, "Hilfeindex"},
    StringEntry {IDS_HINT_HELP_USING, "Hilfe zum Umgang mit der Hilfe"},
    StringEntry {IDS_HINT_HOTKEYS, "Übersicht Hotkeys"},
    StringEntry {IDS_GROUP_T, "t-Werte"},
    StringEntry {IDS_GROUP_X, "x-Grenzen"},
    StringEntry {IDS_GROUP_Y, "y-Grenzen"},
    StringEntry {IDS_TOO_MANY_POINTS,
        "Zu viele Punkte: die Berechnung wurde abgebrochen. Bitte 'Delta t' vergrößern "
        "oder den Bereich verkleinern."},
    // Texts of later features: append here, in id order.
    StringEntry {IDS_EXPORT_CANNOT_CREATE, "Datei kann nicht angelegt werden: "},
    StringEntry {IDS_EXPORT_CANNOT_WRITE, "Datei kann nicht vollständig geschrieben werden: "},
    StringEntry {IDS_EXPORT_FILE_KEPT, " Eine vorhandene Datei bleibt unverändert."},
    StringEntry {
        IDS_EXPORT_COUNT_RANGE, "Wert außerhalb des Bereichs 2 bis 32768 im Feld 'Anzahl'"},
    StringEntry {IDS_EXPORT_NAME_TOO_LONG,
        "Der Dateiname ist zu lang: mit Pfad sind höchstens 255 Zeichen möglich. Es wurde nichts "
        "geschrieben."},
    StringEntry {IDS_FILE_NOT_RESTORED,
        " Der bisherige Inhalt der Datei konnte nicht wiederhergestellt werden."},
    StringEntry {IDS_TOO_MANY_POINTS_X,
        "Zu viele Punkte: die Berechnung wurde abgebrochen. Der x-Bereich ist für die Genauigkeit "
        "seiner Zahlen zu schmal. Bitte den x-Bereich vergrößern."},
    StringEntry {IDS_PICTURE_SAVE_TITLE, "Bild speichern"},
    StringEntry {IDS_PICTURE_TYPE_PNG, "PNG-Bild (*.png)"},
    StringEntry {IDS_PICTURE_TYPE_SVG, "SVG-Grafik (*.svg)"},
    StringEntry {
        IDS_PICTURE_NOT_COPIED, "Das Bild kann nicht in die Zwischenablage gelegt werden."},
    StringEntry {IDS_PICTURE_NOT_PRINTED, "Das Bild kann nicht gedruckt werden."},
    StringEntry {IDS_ZOOM_TOO_NARROW, "Zoom nicht möglich: Bereich zu klein"},
    StringEntry {IDS_ZOOM_TOO_WIDE, "Zoom nicht möglich: Werte zu groß für die Eingabefelder"},
    StringEntry {IDS_MOVE_TOO_NARROW, "Verschieben nicht möglich: Bereich zu klein"},
    StringEntry {
        IDS_MOVE_TOO_WIDE, "Verschieben nicht möglich: Werte zu groß für die Eingabefelder"},
    StringEntry {IDS_INTERSECTIONS, "Schnittpunkte"},
    StringEntry {IDS_INTERSECT_PARAMETRIC,
        "Die aktuelle Funktion ist eine Parameterkurve. Schnittpunkte werden nur zwischen "
        "Funktionen f(x) bestimmt."},
    StringEntry {IDS_INTERSECT_NO_PARTNER,
        "Keine sichtbare behaltene Funktion f(x). Schnittpunkte werden mit den sichtbaren "
        "behaltenen Funktionen f(x) bestimmt; Parameterkurven nehmen nicht teil."},
    StringEntry {IDS_INTEGRAL_VALUE, "Integral = "},
    StringEntry {IDS_INTEGRAL_ERROR, "Fehlerschätzung = "},
    StringEntry {IDS_INTEGRAL_AREA, "Fläche = "},
    StringEntry {IDS_AT_X, " bei x = "},
    StringEntry {IDS_INTEGRAL_NOT_CONVERGED, "Das Integral konvergiert nicht."},
    StringEntry {IDS_INTEGRAL_POLE, "Das Integral konvergiert nicht: Polstelle bei x = "},
    StringEntry {IDS_INTEGRAL_NOT_FINITE,
        "Das Integral kann nicht berechnet werden: kein endlicher Funktionswert bei x = "},
    StringEntry {IDS_INTEGRAL_BAD_BOUNDS, "Die Grenzen a und b müssen endliche Zahlen sein."},
    StringEntry {IDS_INTEGRAL_PARAMETRIC,
        "Das Integral wird nur für Funktionen f(x) berechnet, nicht für Parameterkurven."},
    StringEntry {IDS_INTEGRAL_TOO_MANY_MEMBERS,
        "Zu viele Scharkurven für das Integral (höchstens 100). Bitte 'Delta t' vergrößern."},
    StringEntry {IDS_HINT_KEEP, "Aktuelle Funktion in die Funktionsliste aufnehmen"},
    StringEntry {IDS_HINT_KEPTLIST, "Behaltene Funktionen zeigen, übernehmen und entfernen"},
    StringEntry {IDS_HINT_INTERSECTIONS, "Schnittpunkte mit den behaltenen Funktionen"},
    StringEntry {IDS_HINT_INTEGRAL, "Bestimmtes Integral und Fläche berechnen"},
    StringEntry {IDS_KEPT_FULL,
        "Es können höchstens 9 Funktionen behalten werden. Bitte zuerst eine Funktion in der "
        "Funktionsliste entfernen."},
    StringEntry {IDS_KEPT_CAPTION, "Funktion behalten"},
    StringEntry {IDS_BAD_BOUND_A, "Falsches Zahlenformat im Feld 'a'"},
    StringEntry {IDS_BAD_BOUND_B, "Falsches Zahlenformat im Feld 'b'"},
    StringEntry {IDS_KEPT_HIDDEN, ", verborgen"},
    StringEntry {IDS_INTEGRAL_TITLE, "Integral"},
};

// Compares each entry only with its predecessor. That is enough to prove the whole table, because
// strict ascent carries over from pair to pair: if a < b and b < c, then a and c can be neither
// equal nor swapped. It has to be constexpr, and has to stand after kTable, since the
// static_assert below evaluates it while compiling. Only ids are looked at; the texts play no part
// in the result.
constexpr bool OrderedUnique()
{
    // Starts at 1 because the body reads entry i - 1; with an unsigned index, a start at 0 would
    // wrap around and read outside the array. For n entries this makes n - 1 comparisons, and a
    // table of a single entry makes none and counts as ordered.
    for (size_t i = 1; i < kTable.size(); ++i) {
        // The >= rejects duplicates as well as descending ids, while gaps are allowed: 46 followed
        // by 50 passes, as does 112 followed by 130. The computed ids are covered too.
        // IDS_LINETYPE_FIRST + 7 is 79 and the next row, IDS_COLOR_FIRST + 0, is 80, so 79 >= 80
        // is false and the loop goes on. A ninth line type at IDS_LINETYPE_FIRST + 8 would also be
        // 80; with the first colour right after it, 80 >= 80 would hold and the function would
        // return false.
        if (kTable[i - 1].id >= kTable[i].id)
            return false;
    }
    // Reached only when no neighbouring pair broke the order, so true speaks for the complete
    // table and not just for the last pair compared.
    return true;
}
// Turns the ordering rule that strings.h promises to callers of StringTable() into a build
// condition: a row inserted in the wrong place or an id used twice stops compilation with this
// message, and the check costs nothing at run time. A new text therefore goes where its id belongs
// in the sequence, which is the end of the table only if its id is higher than 199, the id of the
// present last row.
static_assert(OrderedUnique(), "string table ids must be unique and ascending");

// Exists for the effect of its constructor, which runs during static initialisation; the name is
// not used again in this file. The order relative to static objects of other files is not fixed by
// the language, but kTable is a constant expression and so is complete before any constructor
// runs. kTable also lasts until the program ends, so a view of it taken here cannot dangle. If
// this file is linked from a static library, the object is built only when something else, such as
// a use of StringTable(), pulls the object file in.
const StringTableRegistration registerTable(kTable);

} // namespace

// Converts the array to a span, that is a pointer and a length, without copying an entry. The view
// stays valid for the whole run and is read-only, and its length follows the table when rows are
// added. Because the data is constant, the function can also be called from static initialisers of
// other files. It sits outside the unnamed namespace so that other files can link to it, while
// kTable itself stays private to this one. Callers may rely on ascending ids, for instance for a
// binary search, but not on id and index matching: the first entry has id 4.
std::span<const StringEntry> StringTable() { return kTable; }

} // namespace plotan::resources
