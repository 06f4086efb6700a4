// The registered string tables (StringTableRegistration, platform/restypes.h) as CP850 text, for
// code that wants a string without a buffer; WinLoadString reads the same texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/pmtypes.h"

namespace pm {

// The CP850 text of id, or nothing for an unknown id. The view stays valid for the whole run
// unless the id is registered anew.
std::optional<std::string_view> FindString(ULONG id);

// The CP850 text of id; "" for an unknown id.
std::string LoadString(ULONG id);

} // namespace pm
