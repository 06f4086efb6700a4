#include "plot/pool.h"

#include <sys/mman.h>

namespace plotpool {
namespace {

// Mappings start at 1 MB and grow with what is mapped already, up to 64 MB, so a small program
// maps little and a long run few times. Once 2 MB are mapped the mappings ask for huge pages: a
// long run then takes one page fault per 2 MB, while a small drawing touches only the few 4 KB
// pages it fills instead of clearing a whole huge page.
constexpr std::size_t kFirstMapping = std::size_t(1) << 20;
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kHugeFrom = std::size_t(2) << 20;
constexpr std::size_t kLargestMapping = std::size_t(64) << 20;

struct TSpare {
    TSpare *next;
};

// Zero-initialised before any constructor runs, so that pools of other static objects can use
// it at any time.
struct TChunkSource {
    TSpare *spare;
    unsigned char *next; // fresh chunks of the last mapping: next up to end
    unsigned char *end;
    std::size_t mapped;
    std::size_t spareBytes;
};
TChunkSource Source;

void MapMore()
{
    std::size_t size = Source.mapped < kFirstMapping ? kFirstMapping : Source.mapped;
    if (size > kLargestMapping)
        size = kLargestMapping;
    const bool huge = Source.mapped >= kHugeFrom;
    const std::size_t align = huge ? kHugePage : kChunkBytes;
    // Mapped with room to start on the boundary; the slack on both sides goes back.
    const std::size_t span = size + align;
    void *m = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        throw std::bad_alloc();
    const auto base = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t start = (base + align - 1) & ~(std::uintptr_t(align) - 1);
    if (start > base)
        munmap(m, start - base);
    if (base + span > start + size)
        munmap(reinterpret_cast<void *>(start + size), base + span - (start + size));
#ifdef MADV_HUGEPAGE
    if (huge)
        madvise(reinterpret_cast<void *>(start), size, MADV_HUGEPAGE); // a hint; may fail
#endif
    Poison(reinterpret_cast<void *>(start), size);
    Source.next = reinterpret_cast<unsigned char *>(start);
    Source.end = Source.next + size;
    Source.mapped += size;
}

} // namespace

void *TakeChunk()
{
    if (TSpare *s = Source.spare) {
        Source.spare = s->next;
        Source.spareBytes -= kChunkBytes;
        Poison(s, sizeof *s);
        return s;
    }
    if (Source.next == Source.end)
        MapMore();
    void *c = Source.next;
    Source.next += kChunkBytes;
    return c;
}

void GiveChunk(void *chunk) noexcept
{
    Poison(chunk, kChunkBytes);
    TSpare *s = static_cast<TSpare *>(chunk);
    Unpoison(s, sizeof *s);
    s->next = Source.spare;
    Source.spare = s;
    Source.spareBytes += kChunkBytes;
}

std::size_t MappedBytes() noexcept { return Source.mapped; }
std::size_t SpareBytes() noexcept { return Source.spareBytes; }

TWorldPool WorldPool;
TDevicePool DevicePool;
TDeviceCurvePool DeviceCurvePool;
} // namespace plotpool

void *TWorldPoint::operator new(std::size_t) { return plotpool::NewWorld(); }

void TWorldPoint::operator delete(void *p) noexcept
{
    if (p)
        plotpool::FreeWorld(static_cast<TWorldPoint *>(p));
}

void *TDeviceCurve::operator new(std::size_t) { return plotpool::DeviceCurvePool.Alloc(); }

void TDeviceCurve::operator delete(void *p) noexcept
{
    if (p)
        plotpool::DeviceCurvePool.Free(p);
}

void *TDevicePoint::operator new(std::size_t) { return plotpool::NewDevice(); }

void TDevicePoint::operator delete(void *p) noexcept
{
    if (p)
        plotpool::FreeDevice(static_cast<TDevicePoint *>(p));
}
