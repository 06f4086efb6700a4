#pragma once
// Allocation of world and device points and of polylines. new/delete of TWorldPoint, TDevicePoint
// and TDeviceCurve go through these pools, and the plot code's hot loops use the inline calls
// below directly: the sampling takes runs of consecutive points, and a list is released chain by
// chain. Memory of released points is used again once every point of its chunk is released.
// Chunks come from one chunk source and go back to it, never to the system: the next drawing
// finds its memory already mapped and touched. Not thread-safe, like the rest of the plot code:
// threads may write into points handed out, but only one thread takes and releases them.
//
// Under AddressSanitizer every byte of a chunk that is not a live point is poisoned: a point is
// unpoisoned when it is handed out and poisoned again when it is released, so touching a released
// point, or a slot beyond the points handed out, is reported as a use after poison. Debug builds
// check what the pools rely on (a run lies in one chunk, nothing is released twice, a run released
// whole still has its inner links) with assert.
#include "plot/curves.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PLOT_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLOT_POOL_ASAN 1
#endif
#endif
#ifdef PLOT_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace plotpool {

// Poisons and unpoisons bytes for AddressSanitizer; nothing without it.
inline void Poison([[maybe_unused]] const void *p, [[maybe_unused]] std::size_t n) noexcept
{
#ifdef PLOT_POOL_ASAN
    ASAN_POISON_MEMORY_REGION(p, n);
#endif
}
inline void Unpoison([[maybe_unused]] const void *p, [[maybe_unused]] std::size_t n) noexcept
{
#ifdef PLOT_POOL_ASAN
    ASAN_UNPOISON_MEMORY_REGION(p, n);
#endif
}
// Whether none of the n bytes at p is poisoned; always true without AddressSanitizer.
inline bool Unpoisoned([[maybe_unused]] const void *p, [[maybe_unused]] std::size_t n) noexcept
{
#ifdef PLOT_POOL_ASAN
    return __asan_region_is_poisoned(const_cast<void *>(p), n) == nullptr;
#else
    return true;
#endif
}

// Chunks of kChunkBytes aligned to their size, shared by the pools. Fresh chunks are carved in
// order from growing mappings (beyond the first few MB asked for transparent huge pages, so that
// a long run takes few page faults); a chunk given back is kept on a list and handed out again
// first, most recent first, while its memory is still in the caches. Nothing is returned to the
// system: what a process holds is what its largest drawing needed, which the point budget bounds.
// Under AddressSanitizer a chunk taken is poisoned whole, and one given back is poisoned whole
// by the source but for its own link.
constexpr std::size_t kChunkBytes = std::size_t(1) << 18;
void *TakeChunk();
void GiveChunk(void *chunk) noexcept;
// Bytes mapped so far and bytes of them currently kept as spare chunks.
std::size_t MappedBytes() noexcept;
std::size_t SpareBytes() noexcept;

// Fixed-size blocks carved in order from aligned chunks. A block is not linked anywhere when it
// is released: its chunk counts released blocks, and a chunk whose blocks are all released is
// used again from its start, or given back to the chunk source when it is not the current one.
// So building a list is a pointer bump per point and releasing it touches only the chunk headers.
template <std::size_t Size, std::size_t Align> class TPool {
public:
    void *Alloc()
    {
        if (!cur_ || used_ == kPerChunk)
            NextChunk();
        void *p = cur_->slots + (used_++) * kSlot;
        Unpoison(p, kSlot);
        return p;
    }

    // Between 1 and n blocks in consecutive slots of one chunk; got receives how many. The
    // chunk notes the run (while it has room for the note), so that TakeRun can release it
    // without visiting its blocks.
    void *AllocRun(std::size_t n, std::size_t &got)
    {
        assert(n > 0);
        if (!cur_ || used_ == kPerChunk)
            NextChunk();
        got = n < kPerChunk - used_ ? n : kPerChunk - used_;
        if (got > 1 && cur_->runs < kRunNotes) {
            cur_->runStart[cur_->runs] = static_cast<std::uint32_t>(used_);
            cur_->runLength[cur_->runs] = static_cast<std::uint32_t>(got);
            ++cur_->runs;
        }
        void *p = cur_->slots + used_ * kSlot;
        used_ += got;
        Unpoison(p, got * kSlot);
        return p;
    }

    // The length of the noted run that starts at block p, or 0 when none does; the note is
    // dropped.
    std::size_t TakeRun(const void *p) noexcept
    {
        Chunk *c = ChunkOf(p);
        if (c->runs == 0)
            return 0;
        const auto slot = static_cast<std::uint32_t>(SlotOf(c, p));
        for (std::uint32_t i = 0; i < c->runs; ++i) {
            if (c->runStart[i] == slot) {
                const std::size_t n = c->runLength[i];
                --c->runs;
                c->runStart[i] = c->runStart[c->runs];
                c->runLength[i] = c->runLength[c->runs];
                return n;
            }
        }
        return 0;
    }

    // Releases n blocks that all lie in the chunk of p, each handed out and not yet released.
    void FreeRun(void *p, std::size_t n) noexcept
    {
        Chunk *c = ChunkOf(p);
        assert(n > 0);
        assert((static_cast<unsigned char *>(p) - c->slots) % kSlot == 0 &&
            "a block starts at a slot of its chunk");
        assert(SlotOf(c, p) + n <= HandedOut(c) && "a run lies in the handed-out slots of a chunk");
        assert(c->freed + n <= HandedOut(c) && "no block is released twice");
        assert(Unpoisoned(p, n * kSlot) && "a block released twice or never handed out");
        Poison(p, n * kSlot);
        c->freed += n;
        if (c == cur_) {
            if (c->freed == used_) {
                used_ = 0;
                c->freed = 0;
                c->runs = 0;
            }
        } else if (c->freed == c->used) {
            Recycle(c);
        }
    }
    void Free(void *p) noexcept { FreeRun(p, 1); }

    // No destructor: a list may still be released during exit, after this object's lifetime
    // would have ended; the system reclaims the chunks.
    constexpr TPool() = default;

private:
    static constexpr std::size_t kSlot = (Size + Align - 1) / Align * Align;
    // Runs a chunk notes; further runs in it are released block by block.
    static constexpr std::uint32_t kRunNotes = 32;
    struct Chunk {
        std::size_t used; // blocks handed out, stored when the chunk stops being current
        std::size_t freed;
        // Runs from AllocRun not yet released: first slot and length. A note that outlives its
        // run (its blocks released one by one) is harmless: slots are not handed out again
        // before the chunk is empty, and then the notes are cleared.
        std::uint32_t runs;
        std::uint32_t runStart[kRunNotes];
        std::uint32_t runLength[kRunNotes];
        alignas(Align) unsigned char slots[1];
    };
    static constexpr std::size_t kHeader = offsetof(Chunk, slots);
    static constexpr std::size_t kPerChunk = (kChunkBytes - kHeader) / kSlot;
    // ChunkOf finds a block's chunk by its address. The address after a chunk's last slot lies in
    // the chunk's unused end or is the next chunk's header, never a block: consecutive blocks
    // never cross into another chunk.
    static_assert((kChunkBytes & (kChunkBytes - 1)) == 0 && kPerChunk >= 2);
    static_assert(kPerChunk <= UINT32_MAX);

    static Chunk *ChunkOf(const void *p)
    {
        return reinterpret_cast<Chunk *>(
            reinterpret_cast<std::uintptr_t>(p) & ~(std::uintptr_t(kChunkBytes) - 1));
    }
    static std::size_t SlotOf(const Chunk *c, const void *p)
    {
        return static_cast<std::size_t>(static_cast<const unsigned char *>(p) - c->slots) / kSlot;
    }
    std::size_t HandedOut(const Chunk *c) const { return c == cur_ ? used_ : c->used; }

    void NextChunk()
    {
        if (cur_) {
            cur_->used = used_;
            if (cur_->freed == used_) { // all released while current: reuse it at once
                cur_->freed = 0;
                cur_->runs = 0;
                used_ = 0;
                return;
            }
        }
        Chunk *c = static_cast<Chunk *>(TakeChunk());
        assert(reinterpret_cast<std::uintptr_t>(c) % kChunkBytes == 0 &&
            "a chunk is aligned to its size");
        Unpoison(c, kHeader);
        c->used = 0;
        c->freed = 0;
        c->runs = 0;
        cur_ = c;
        used_ = 0;
    }

    static void Recycle(Chunk *c) noexcept { GiveChunk(c); }

    Chunk *cur_ = nullptr;
    std::size_t used_ = 0;
};

using TWorldPool = TPool<sizeof(TWorldPoint), alignof(TWorldPoint)>;
using TDevicePool = TPool<sizeof(TDevicePoint), alignof(TDevicePoint)>;
// The polylines of device lists: a picture of a family has thousands of them.
using TDeviceCurvePool = TPool<sizeof(TDeviceCurve), alignof(TDeviceCurve)>;
extern TWorldPool WorldPool;
extern TDevicePool DevicePool;
extern TDeviceCurvePool DeviceCurvePool;

inline TWorldPoint *NewWorld() { return static_cast<TWorldPoint *>(WorldPool.Alloc()); }
// Between 1 and n points (n > 0) in consecutive slots, so p + 1 is the point after p; got
// receives how many. A curve of known length is built from a few such runs, linked in slot
// order; FreeWorldChain releases each run at once.
inline TWorldPoint *NewWorldRun(std::size_t n, std::size_t &got)
{
    return static_cast<TWorldPoint *>(WorldPool.AllocRun(n, got));
}
inline void FreeWorld(TWorldPoint *p) noexcept { WorldPool.Free(p); }
// Releases a whole chain of points, one count per run of points in the same chunk. A run from
// NewWorldRun that the chain enters at its first point is released as a whole, reading only the
// link of its last point: its inner links must still be the ones it was built with, and its
// points are released only this way.
inline bool RunLinked(const TWorldPoint *p, std::size_t n) noexcept
{
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (p[i].Next != p + i + 1)
            return false;
    return true;
}
inline void FreeWorldChain(TWorldPoint *p) noexcept
{
    while (p) {
        TWorldPoint *first = p;
        std::size_t n = WorldPool.TakeRun(p);
        if (n != 0) {
            assert(RunLinked(p, n) && "a run released whole still has its inner links");
            p += n - 1;
        } else {
            n = 1;
            // Points built one after another lie in consecutive slots: stepping by address
            // rather than through the loaded link lets the loads run ahead. Consecutive slots
            // are always in one chunk (a chunk's header separates it from the next).
            while (p->Next == p + 1) {
                ++p;
                ++n;
            }
        }
        TWorldPoint *next = p->Next; // read before the run's chunk may be given back
        WorldPool.FreeRun(first, n);
        p = next;
    }
}
inline TDevicePoint *NewDevice() { return static_cast<TDevicePoint *>(DevicePool.Alloc()); }
// Between 1 and n device points (n > 0) in the consecutive slots NewDevice would hand out one by
// one; got receives how many.
inline TDevicePoint *NewDeviceRun(std::size_t n, std::size_t &got)
{
    return static_cast<TDevicePoint *>(DevicePool.AllocRun(n, got));
}
inline void FreeDevice(TDevicePoint *p) noexcept { DevicePool.Free(p); }
inline void FreeDeviceChain(TDevicePoint *p) noexcept
{
    while (p) {
        TDevicePoint *first = p;
        std::size_t n = 1;
        while (p->Next == p + 1) {
            ++p;
            ++n;
        }
        TDevicePoint *next = p->Next; // read before the run's chunk may be given back
        DevicePool.FreeRun(first, n);
        p = next;
    }
}

} // namespace plotpool
