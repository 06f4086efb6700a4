// The string table as CP850 text, for code that wants it without a buffer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/pmtypes.h"

namespace pm {

// The CP850 text of id, or nothing for an unknown id. The view stays valid for the whole run.
std::optional<std::string_view> FindString(ULONG id);

// The CP850 text of id; "" for an unknown id.
std::string LoadString(ULONG id);

} // namespace pm
