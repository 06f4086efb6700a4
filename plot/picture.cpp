/*
 * Turns curve lists into device polylines and draws them in list order, the current curve last and
 * so on top. MapPicture maps the lists and tags each result with a line type, or -1 for none of
 * its own; DrawPictureCurves switches types by that tag. PaintPicture draws the frame first, then
 * the curves over it.
 */
#include "plot/picture.h"

#include "platform/pmgpi.h"

LONG KeptMemberLineType(std::size_t member)
{
    static constexpr LONG kTypes[] = {LINETYPE_SOLID, LINETYPE_DOT, LINETYPE_SHORTDASH,
        LINETYPE_DASHDOT, LINETYPE_DOUBLEDOT, LINETYPE_LONGDASH, LINETYPE_DASHDOUBLEDOT};
    // The types repeat after seven: member 7 is solid again, like member 0.
    return kTypes[member % std::size(kTypes)];
}

std::vector<TPictureCurves> PictureCurves(
    const std::vector<TKeptCurves> &kept, const TCurve *current)
{
    // The entries only point into kept and current, so both must outlive the returned list.
    std::vector<TPictureCurves> lists;
    for (const TKeptCurves &k : kept)
        if (k.Curves)
            lists.push_back({k.Curves.get(), true});
    lists.push_back({current, false});
    return lists;
}

TMappedPicture MapPicture(TPlotEngine &engine, const TDrawParams &params,
    std::span<const TPictureCurves> lists, const RECTL &rect)
{
    TMappedPicture picture;
    for (const TPictureCurves &list : lists) {
        if (!list.MemberLineTypes) {
            TMappedCurves mapped {nullptr, -1};
            engine.MapCurves(params, rect, mapped.Device, list.Curves);
            picture.push_back(std::move(mapped));
            continue;
        }
        std::size_t member = 0;
        for (const TCurve *c = list.Curves; c; c = c->Next, ++member) {
            // The member alone, its points borrowed.
            const TCurve alone {c->First, c->Color, nullptr};
            TMappedCurves mapped {nullptr, KeptMemberLineType(member)};
            engine.MapCurves(params, rect, mapped.Device, &alone);
            // A member without a valid sample in the y range gives no polyline and is dropped;
            // member still counts it, so the others keep their types.
            if (mapped.Device)
                picture.push_back(std::move(mapped));
        }
    }
    return picture;
}

void DrawPictureCurves(TPlotEngine &engine, const TMappedPicture &picture, HPS hps)
{
    // True while a kept member's type is set on hps, so that it never carries over to an untyped
    // list or past the end.
    bool own = false;
    for (const TMappedCurves &mapped : picture) {
        if (mapped.LineType >= 0) {
            GpiSetLineType(hps, mapped.LineType);
            own = true;
        } else if (own) {
            GpiSetLineType(hps, LINETYPE_DEFAULT);
            own = false;
        }
        engine.DrawDeviceCurves(mapped.Device.get(), hps);
    }
    if (own)
        GpiSetLineType(hps, LINETYPE_DEFAULT);
}

void PaintPicture(TPlotEngine &engine, const TDrawParams &params,
    std::span<const TPictureCurves> lists, const RECTL &rect, HPS hps)
{
    engine.DrawFrame(params, rect, hps);
    DrawPictureCurves(engine, MapPicture(engine, params, lists, rect), hps);
}
