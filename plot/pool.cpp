#include "plot/pool.h"

TWorldPoint *NewWorldPoint()
{
    return new TWorldPoint;
}

void FreeWorldPoint(TWorldPoint *p)
{
    delete p;
}
