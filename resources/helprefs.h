// Every help panel the program refers to: the panels of the help subtables of all registered
// help tables, the extended-help panels, and the panels the dialogs' "~Hilfe" buttons and the
// keys help show directly.
#pragma once

#include <cstdint>
#include <set>

std::set<std::uint16_t> ReferencedHelpPanels();
