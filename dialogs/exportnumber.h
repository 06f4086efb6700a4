#pragma once
// The number format of the export file: pm::FormatExportReal (platform/numtext.h).
#include "platform/numtext.h"
