// All of the plain platform layer: types, constants and calls.
#pragma once

#include "platform/pmdos.h"
#include "platform/pmgpi.h"
#include "platform/pmtypes.h"
#include "platform/pmwin.h"
#include "platform/pmwinconst.h"
