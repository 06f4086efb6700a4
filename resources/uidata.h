// The resources defined in resources_ui itself, for the registry.
#pragma once

#include <span>

#include "resources/restypes.h"

std::span<const MenuTemplate *const> BuiltinMenus();
std::span<const AccelTable *const> BuiltinAccelTables();
std::span<const HelpTable *const> BuiltinHelpTables();
std::span<const HelpSubtable *const> BuiltinHelpSubtables();
std::span<const DialogTemplate *const> BuiltinDialogs();
std::span<const BitmapResource *const> BuiltinImages();
