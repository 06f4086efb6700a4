#pragma once
// Allocation of world and device points. Curve lists allocate and release their points one by
// one; new/delete of TWorldPoint and TDevicePoint go through these pools, and the plot code's
// hot loops use the inline calls below directly, so a list of many points costs a pointer bump
// per point instead of a heap call. When every block of a pool is free again, a pool that grew
// past what a usual drawing needs gives its memory back. Not thread-safe, like the rest of the
// plot code. Builds with AddressSanitizer use the plain heap, so that it still sees every point.
#include "plot/curves.h"

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define PLOT_POOL_PLAIN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PLOT_POOL_PLAIN_HEAP 1
#endif
#endif

namespace plotpool {

#ifndef PLOT_POOL_PLAIN_HEAP
// Fixed-size blocks carved from chunks, recycled through a free list. When every block is free
// again the pool starts over at its first chunk, so a list built after the previous one was
// released is laid out in order again, without walking a free list.
template <std::size_t Size, std::size_t Align> class TPool {
public:
    void *Alloc()
    {
        ++live_;
        if (free_) {
            Node *n = free_;
            free_ = n->next;
            return n;
        }
        if (!cur_ || used_ == kPerChunk)
            Advance();
        return cur_->slots + (used_++) * kSlot;
    }

    void Free(void *p) noexcept
    {
        Node *n = static_cast<Node *>(p);
        n->next = free_;
        free_ = n;
        if (--live_ == 0)
            Restart();
    }

    // No destructor: a list may still be released during exit, after this object's lifetime
    // would have ended; the system reclaims the chunks.

private:
    struct Node {
        Node *next;
    };
    static constexpr std::size_t kSlot =
        (Size < sizeof(Node) ? sizeof(Node) : Size + Align - 1) / Align * Align;
    static constexpr std::size_t kPerChunk = 4096;
    // Chunks kept when every block is free again: enough for a drawing of the usual size, so
    // repeated drawings reuse their memory; a pool that grew past this gives it back.
    static constexpr std::size_t kKeptChunks = 64;
    struct Chunk {
        Chunk *next;
        alignas(Align) unsigned char slots[kPerChunk * kSlot];
    };

    void Advance()
    {
        if (cur_ && cur_->next) {
            cur_ = cur_->next;
        } else if (!cur_ && first_) {
            cur_ = first_;
        } else {
            auto *c = static_cast<Chunk *>(std::malloc(sizeof(Chunk)));
            if (!c) {
                --live_;
                throw std::bad_alloc();
            }
            c->next = nullptr;
            (last_ ? last_->next : first_) = c;
            last_ = c;
            cur_ = c;
            ++chunks_;
        }
        used_ = 0;
    }

    void Restart() noexcept
    {
        free_ = nullptr;
        cur_ = nullptr;
        used_ = 0;
        if (chunks_ <= kKeptChunks)
            return;
        while (first_) {
            Chunk *n = first_->next;
            std::free(first_);
            first_ = n;
        }
        last_ = nullptr;
        chunks_ = 0;
    }

    Node *free_ = nullptr;
    Chunk *first_ = nullptr;
    Chunk *last_ = nullptr;
    Chunk *cur_ = nullptr;
    std::size_t used_ = 0;
    std::size_t chunks_ = 0;
    long live_ = 0;
};

using TWorldPool = TPool<sizeof(TWorldPoint), alignof(TWorldPoint)>;
using TDevicePool = TPool<sizeof(TDevicePoint), alignof(TDevicePoint)>;
extern TWorldPool WorldPool;
extern TDevicePool DevicePool;

inline TWorldPoint *NewWorld()
{
    return static_cast<TWorldPoint *>(WorldPool.Alloc());
}
inline void FreeWorld(TWorldPoint *p) noexcept
{
    WorldPool.Free(p);
}
inline TDevicePoint *NewDevice()
{
    return static_cast<TDevicePoint *>(DevicePool.Alloc());
}
inline void FreeDevice(TDevicePoint *p) noexcept
{
    DevicePool.Free(p);
}
#else
inline TWorldPoint *NewWorld()
{
    return static_cast<TWorldPoint *>(::operator new(sizeof(TWorldPoint)));
}
inline void FreeWorld(TWorldPoint *p) noexcept
{
    ::operator delete(p);
}
inline TDevicePoint *NewDevice()
{
    return static_cast<TDevicePoint *>(::operator new(sizeof(TDevicePoint)));
}
inline void FreeDevice(TDevicePoint *p) noexcept
{
    ::operator delete(p);
}
#endif

} // namespace plotpool

// The same as new/delete of a TWorldPoint (contents uninitialised).
TWorldPoint *NewWorldPoint();
void FreeWorldPoint(TWorldPoint *p);
