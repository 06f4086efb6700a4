#pragma once
// Allocation of world points. Curve lists allocate and release their points one by one; these
// two functions are the only place that does it.
#include "plot/curves.h"

TWorldPoint *NewWorldPoint();
void FreeWorldPoint(TWorldPoint *p);
