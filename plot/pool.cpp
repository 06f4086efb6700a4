#include "plot/pool.h"

namespace plotpool {
#ifndef PLOT_POOL_PLAIN_HEAP
TWorldPool WorldPool;
TDevicePool DevicePool;
#endif
} // namespace plotpool

void *TWorldPoint::operator new(std::size_t) { return plotpool::NewWorld(); }

void TWorldPoint::operator delete(void *p) noexcept
{
    if (p)
        plotpool::FreeWorld(static_cast<TWorldPoint *>(p));
}

void *TDevicePoint::operator new(std::size_t) { return plotpool::NewDevice(); }

void TDevicePoint::operator delete(void *p) noexcept
{
    if (p)
        plotpool::FreeDevice(static_cast<TDevicePoint *>(p));
}
