/*
 * Gathers the panel numbers that the help source has to contain, from a fixed list and the main
 * window's help table with its subtables.
 */
#include "resources/helprefs.h"

#include "platform/restypes.h"
#include "resources/resids.h"

std::set<std::uint16_t> ReferencedHelpPanels()
{
    // A set, because numbers recur: panel 14 is listed here and also named by five subtable rows.
    std::set<std::uint16_t> panels {
        PANEL_ANALYSIS, PANEL_EXPORT, PANEL_SETTINGS, PANEL_KEYS, PANEL_DERIVATIVES};
    // If no table is registered, the result is just the five fixed panels.
    if (const HelpTable *table = FindHelpTable(ID_MAINWINDOW)) {
        for (const HelpTableEntry &entry : table->entries) {
            panels.insert(entry.extendedPanelId);
            if (const HelpSubtable *subtable = FindHelpSubtable(entry.subtableId)) {
                for (const HelpSubtableEntry &item : subtable->entries)
                    panels.insert(item.panelId);
            }
        }
    }
    return panels;
}
