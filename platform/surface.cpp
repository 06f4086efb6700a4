// Presentation-space handles and the Gpi calls on them.
#include "platform/surface.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/pmgpi.h"
#include "platform/pmwin.h"

namespace pm {
namespace {

// Handle = generation << 32 | (slot index + 1): a closed handle never names a later space.
struct Slot {
    Surface *surface = nullptr;
    // Empty when the space was opened by reference; the caller then owns the surface and must keep
    // it alive until ClosePS.
    std::unique_ptr<Surface> owned;
    POINTL position {0, 0};
    LONG color = CLR_DEFAULT;
    LONG lineType = LINETYPE_DEFAULT;
    // Raised by one on every Open of the slot, so the first handle a slot gives out carries 1.
    // Closing leaves it unchanged.
    std::uint32_t generation = 0;
    // The area being traced (GpiBeginArea to GpiEndArea): its options and figures.
    bool inArea = false;
    ULONG areaOptions = 0;
    // Each figure starts with its starting point, followed by the ends of its lines.
    std::vector<std::vector<POINTL>> figures;
};

// Open may grow this vector, which invalidates every Slot pointer obtained from Find before it.
std::vector<Slot> &Slots()
{
    static std::vector<Slot> slots;
    return slots;
}

std::vector<size_t> &FreeSlots()
{
    static std::vector<size_t> free;
    return free;
}

// Splits the handle again: 0x200000003 asks for slots[2] at generation 2. A closed slot still has
// its last generation, so the null surface is what rejects its handle until the slot is reused;
// from then on the generation differs.
Slot *Find(HPS hps)
{
    const std::uint64_t value = hps;
    const std::uint64_t index = (value & 0xFFFFFFFFu);
    // A low half of zero, as in a null handle, would make index - 1 wrap around.
    if (index == 0)
        return nullptr;
    auto &slots = Slots();
    if (index > slots.size())
        return nullptr;
    Slot &slot = slots[index - 1];
    if (!slot.surface || slot.generation != static_cast<std::uint32_t>(value >> 32))
        return nullptr;
    return &slot;
}

HPS Open(Surface *surface, std::unique_ptr<Surface> owned)
{
    auto &slots = Slots();
    auto &free = FreeSlots();
    size_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = slots.size();
        slots.emplace_back();
    }
    Slot &slot = slots[index];
    // Read before the reset below, which would otherwise start the count again and let old handles
    // match.
    const std::uint32_t generation = slot.generation + 1;
    slot = Slot {};
    slot.generation = generation;
    slot.surface = surface;
    slot.owned = std::move(owned);
    return static_cast<HPS>((static_cast<std::uint64_t>(generation) << 32) | (index + 1));
}

} // namespace

static_assert(sizeof(HPS) >= 8, "presentation-space handles carry a generation");

HPS OpenPS(Surface &surface) { return Open(&surface, nullptr); }

HPS OpenPS(std::unique_ptr<Surface> surface)
{
    if (!surface)
        return NULLHANDLE;
    // Taken before the call, because the move into the parameter could happen before get() is
    // evaluated.
    Surface *raw = surface.get();
    return Open(raw, std::move(surface));
}

BOOL ClosePS(HPS hps)
{
    Slot *slot = Find(hps);
    if (!slot)
        return FALSE;
    slot->surface->Flush();
    slot->surface = nullptr;
    // Ownership leaves the slot first: the surface's destructor may open a space, and that could
    // reuse this slot or move the vector's storage.
    auto owned = std::move(slot->owned);
    FreeSlots().push_back(static_cast<size_t>((hps & 0xFFFFFFFFu) - 1));
    owned.reset(); // after the slot is free: a destructor may open or close other spaces
    return TRUE;
}

Surface *SurfaceOf(HPS hps)
{
    Slot *slot = Find(hps);
    return slot ? slot->surface : nullptr;
}

} // namespace pm

using pm::Find;

BOOL GpiSetColor(HPS hps, LONG color)
{
    auto *s = Find(hps);
    // The colour is recorded only once the surface has accepted it, so a refused one leaves the
    // queried value as it was.
    if (!s || !s->surface->SetColor(color))
        return FALSE;
    s->color = color;
    return TRUE;
}

LONG GpiQueryColor(HPS hps)
{
    auto *s = Find(hps);
    return s ? s->color : CLR_ERROR;
}

BOOL GpiSetLineType(HPS hps, LONG lineType)
{
    auto *s = Find(hps);
    if (!s || !s->surface->SetLineType(lineType))
        return FALSE;
    s->lineType = lineType;
    return TRUE;
}

LONG GpiQueryLineType(HPS hps)
{
    auto *s = Find(hps);
    return s ? s->lineType : -1;
}

namespace {

// The figure of the area that the next line continues: the last one, or a new one beginning at
// the current position.
std::vector<POINTL> &OpenFigure(pm::Slot &s)
{
    // A line drawn straight after GpiBeginArea from (10,10) to (20,10) yields the figure {(10,10),
    // (20,10)}.
    if (s.figures.empty())
        s.figures.push_back({s.position});
    return s.figures.back();
}

} // namespace

BOOL GpiMove(HPS hps, const POINTL *point)
{
    auto *s = Find(hps);
    if (!s || !point)
        return FALSE;
    // Within an area a move begins a new figure and the surface is not told.
    if (s->inArea)
        s->figures.push_back({*point});
    else
        s->surface->Move(*point);
    s->position = *point;
    return TRUE;
}

LONG GpiLine(HPS hps, const POINTL *point)
{
    auto *s = Find(hps);
    if (!s || !point)
        return GPI_ERROR;
    if (s->inArea)
        OpenFigure(*s).push_back(*point);
    else
        s->surface->Line(*point);
    s->position = *point;
    return GPI_OK;
}

LONG GpiPolyLine(HPS hps, LONG count, const POINTL *points)
{
    auto *s = Find(hps);
    if (!s || count < 0 || (count > 0 && !points))
        return GPI_ERROR;
    // A count of zero succeeds, even with null points, and leaves the position alone.
    if (count > 0) {
        if (s->inArea) {
            std::vector<POINTL> &figure = OpenFigure(*s);
            figure.insert(figure.end(), points, points + count);
        } else {
            s->surface->PolyLine(points, static_cast<std::size_t>(count));
        }
        s->position = points[count - 1];
    }
    return GPI_OK;
}

LONG GpiBeginArea(HPS hps, ULONG options)
{
    auto *s = Find(hps);
    // Areas do not nest: a second begin fails and keeps the figures traced so far.
    if (!s || s->inArea || (options != BA_NOBOUNDARY && options != BA_BOUNDARY))
        return GPI_ERROR;
    s->inArea = true;
    s->areaOptions = options;
    s->figures.clear();
    return GPI_OK;
}

LONG GpiEndArea(HPS hps)
{
    auto *s = Find(hps);
    if (!s || !s->inArea)
        return GPI_ERROR;
    s->inArea = false;
    std::vector<std::vector<POINTL>> figures = std::move(s->figures);
    s->figures.clear();
    if (figures.empty())
        return GPI_OK;
    std::vector<std::vector<POINTL>> filled;
    // Fewer than three points enclose nothing, so such a figure is not filled, though with two
    // points it still gets a boundary.
    for (const std::vector<POINTL> &f : figures)
        if (f.size() >= 3)
            filled.push_back(f);
    if (!filled.empty())
        s->surface->FillArea(filled);
    if (s->areaOptions == BA_BOUNDARY) {
        for (const std::vector<POINTL> &f : figures) {
            if (f.size() < 2)
                continue;
            // Closes the outline: for a triangle, move to f[0], draw to f[1] and f[2], then back
            // to f[0].
            s->surface->Move(f[0]);
            s->surface->PolyLine(f.data() + 1, f.size() - 1);
            s->surface->Line(f[0]);
        }
    }
    // The surface has not followed the position through the area.
    s->surface->Move(s->position);
    return GPI_OK;
}

BOOL GpiQueryCurrentPosition(HPS hps, PPOINTL point)
{
    auto *s = Find(hps);
    if (!s || !point)
        return FALSE;
    *point = s->position;
    return TRUE;
}

LONG GpiCharStringAt(HPS hps, const POINTL *point, LONG count, PCSZ text)
{
    auto *s = Find(hps);
    if (!s || !point || count < 0 || (count > 0 && !text))
        return GPI_ERROR;
    const LONG advance =
        s->surface->CharStringAt(*point, std::string_view(text ? text : "", count));
    // Added in 64 bits and then clamped: x 2147483000 plus an advance of 1000 gives 2147483647
    // instead of overflowing.
    const std::int64_t x = static_cast<std::int64_t>(point->x) + advance;
    s->position = {static_cast<LONG>(std::clamp<std::int64_t>(x, INT32_MIN, INT32_MAX)), point->y};
    return GPI_OK;
}

BOOL GpiQueryFontMetrics(HPS hps, LONG length, PFONTMETRICS metrics)
{
    auto *s = Find(hps);
    if (!s || !metrics || length < 0)
        return FALSE;
    const FONTMETRICS fm = s->surface->FontMetrics();
    // Copies no more than the caller's length, so a shorter buffer receives just the leading bytes
    // and a longer one keeps its tail unchanged.
    std::memcpy(metrics, &fm, std::min<size_t>(static_cast<size_t>(length), sizeof fm));
    return TRUE;
}

BOOL WinFillRect(HPS hps, const RECTL *rect, LONG color)
{
    auto *s = Find(hps);
    if (!s || !rect)
        return FALSE;
    // Goes straight to the surface, even while an area is being traced, and changes neither the
    // recorded colour nor the position.
    return s->surface->FillRect(*rect, color) ? TRUE : FALSE;
}
