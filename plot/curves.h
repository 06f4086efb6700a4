#pragma once
// Curve lists and the plot object: sampling of functions, families and numerical derivatives into
// world point lists, their mapping to device coordinates and their drawing.
#include "platform/pm.h"
#include "plot/settings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct TFunctionDefinition;
class TSampleBatch;

// One sample. Singly linked; a curve's samples are in the order of computation (increasing x in
// standard mode, increasing t in parametric mode).
struct TWorldPoint {
    double X;         // abscissa; x(t) in parametric mode
    double Y;         // f(x), a derivative value, or y(t); 0 when the evaluation failed
    std::uint8_t Err; // engine error code of this sample, 0 = valid
    std::uint8_t Pos; // where in the function text this sample's own fault lies; 0 for none
    double T;         // family parameter of the member, or t of a parametric curve
    TWorldPoint *Next;

    TWorldPoint() = default;
    TWorldPoint(
        double x, double y, std::uint8_t err, double t, TWorldPoint *next, std::uint8_t pos = 0)
        : X(x), Y(y), Err(err), Pos(pos), T(t), Next(next)
    {
    }

    // Points come from a pool (plot/pool.h): lists of many points are built and freed fast.
    static void *operator new(std::size_t);
    static void operator delete(void *p) noexcept;
};

// One curve of a curve list. A list is held by a TCurveList.
struct TCurve {
    TWorldPoint *First; // none for an empty curve
    std::int32_t Color; // colour index the curve is drawn in
    TCurve *Next;
};

// One polyline vertex in device units (origin lower left, y up).
struct TDevicePoint {
    std::int32_t X;
    std::int32_t Y;
    TDevicePoint *Next;

    static void *operator new(std::size_t);
    static void operator delete(void *p) noexcept;
};

// One polyline; never empty. A device list is held by a TDeviceCurveList.
struct TDeviceCurve {
    TDevicePoint *First;
    std::int32_t Color;
    TDeviceCurve *Next;

    static void *operator new(std::size_t);
    static void operator delete(void *p) noexcept;
};

// Release every curve of a list and its points (none: nothing to do); the deleters of the handles
// below call them.
void FreeCurves(TCurve *curves) noexcept;
void FreeDeviceCurves(TDeviceCurve *curves) noexcept;

struct TCurveListDeleter {
    void operator()(TCurve *curves) const noexcept { FreeCurves(curves); }
};
struct TDeviceCurveListDeleter {
    void operator()(TDeviceCurve *curves) const noexcept { FreeDeviceCurves(curves); }
};

// Owning handles of a curve list and of a device list: whoever holds one owns the list.
using TCurveList = std::unique_ptr<TCurve, TCurveListDeleter>;
using TDeviceCurveList = std::unique_ptr<TDeviceCurve, TDeviceCurveListDeleter>;

// Device units per world unit.
struct TScale {
    double SX;
    double SY;
};

// The mapping of a rectangle in doubles: the device point of world (0, 0), rounded half away from
// zero as CalcScale rounds it but not kept within the device limit, and the scale. MapCurves
// places world x at OriginX + x * SX (y likewise), so a device point d shows world
// (d - OriginX) / SX however far the view lies from the world origin. A range of zero width gives
// an infinite scale, and then an origin that may be infinite or not a number.
struct TViewMapping {
    double OriginX = 0;
    double OriginY = 0;
    TScale Scale {0, 0};
};
TViewMapping ViewMapping(const TDrawParams &Params, const RECTL &Rect);

// Mapped coordinates are kept within +-DEVICE_COORD_LIMIT, a range every drawing surface handles
// exactly; a segment whose far end lies beyond it is shortened along its own direction.
constexpr std::int32_t DEVICE_COORD_LIMIT = 4000000;

// The samples per member a ComputeCurves run takes: the number asked for, clamped to this range.
constexpr std::int32_t PLOT_SAMPLES_MIN = 2;
constexpr std::int32_t PLOT_SAMPLES_MAX = 32768;
// The samples per curve the input panel's MinMax fits the y range to, whatever the screen width.
constexpr std::int32_t MINMAX_SAMPLES = 1000;

// Most world points (members and derivatives together) one ComputeCurves run may hold. A run that
// would need more stops before it allocates past this with a budget code (below).
constexpr long PLOT_POINT_BUDGET = 4194304;

// Failure codes handed out by ComputeCurves for a run stopped by the point budget, by its cause:
// the family's t range for its step (or a parametric t range), or an x range so narrow for the
// size of its numbers that adding the x step no longer moves x. They lie outside the engine's
// codes; ComputeErrorText gives their texts.
constexpr std::uint8_t PLOT_ERR_TOO_MANY_POINTS = 200;
constexpr std::uint8_t PLOT_ERR_X_RANGE_TOO_NARROW = 201;

// Whether a ComputeCurves run of def in mode with samples per member (clamped as ComputeCurves
// clamps them) and the derivative flags derivFlags needs more than PLOT_POINT_BUDGET points
// certainly, judged from the ranges alone: such a run fails with PLOT_ERR_TOO_MANY_POINTS before
// it samples anything.
bool ExceedsPointBudget(const TFunctionDefinition &def, std::uint8_t mode, std::int32_t samples,
    std::uint8_t derivFlags);

// The error text of a failed sample: the engine's message for its code at the position of its
// own fault (ERRORTEXTAT), whatever failed after it.
std::string SampleErrorText(const TWorldPoint &p);

// The text the user sees for a failure code of ComputeCurves: the engine's ERRORTEXT, or the
// budget message of its cause (strings IDS_TOO_MANY_POINTS and IDS_TOO_MANY_POINTS_X, shown with
// the caption "Rechenfehler").
std::string ComputeErrorText(std::uint8_t code);

// The plot object. It keeps no curves between calls: every ComputeCurves parses anew and leaves
// the expression engine reset. Not re-entrant (the engine is not).
class TPlotEngine {
public:
    // Fills LineTypeTable and ColorTable from the string table.
    TPlotEngine();
    virtual ~TPlotEngine();
    TPlotEngine(const TPlotEngine &) = delete;
    TPlotEngine &operator=(const TPlotEngine &) = delete;

    // Background, axes, arrow heads, scales (ticks or grid lines, numbers) for the snapshot in
    // the rectangle, which starts at (0, 0). Leaves the colour at ScaleColor and the line type at
    // LINETYPE_DEFAULT. A scale whose ticks would fall closer than one device unit, or a count
    // below 2 in count mode, draws no ticks, grid lines or numbers for that axis.
    virtual void DrawFrame(const TDrawParams &Params, const RECTL &Rect, HPS Ps);

    // Samples Def: Mode MODE_STANDARD a function of x (a family when it has the parameter t, with
    // the derivatives DerivFlags asks for), MODE_PARAMETRIC a parametric pair. Samples is the
    // number of points across the x range (MODE_STANDARD), clamped to PLOT_SAMPLES_MIN ..
    // PLOT_SAMPLES_MAX. On success Curves is the new list (none when nothing was sampled). On
    // failure the error box has been shown, Curves is none, and failCode (optional) receives the
    // engine code of the text that did not parse or of the evaluation that stopped the sampling,
    // or a budget code (PLOT_ERR_TOO_MANY_POINTS, PLOT_ERR_X_RANGE_TOO_NARROW). Every text that
    // does not parse has its own box "Fehler" with the ERRORTEXT of its code; failCode then has the
    // code of the last of them.
    virtual bool ComputeCurves(const TFunctionDefinition &Def, std::uint8_t Mode,
        std::int32_t Samples, TCurveList &Curves, std::uint8_t *failCode = nullptr);

    // A new list with one curve per source curve, in Color, holding the central differences: two
    // points fewer than the source (empty for fewer than three). The source is not changed.
    void Differentiate(std::int32_t Color, TCurveList &Result, const TCurve *Source);

    // SX = xRight / (XMax - XMin), SY = yTop / (YMax - YMin); Origin = the device point of world
    // (0, 0), rounded half away from zero and kept within +-DEVICE_COORD_LIMIT.
    void CalcScale(const TDrawParams &Params, const RECTL &Rect, POINTL &Origin, TScale &Scale);

    // Polylines of the curve list: cut at every failed sample and at every excursion beyond the
    // y range (a segment into or out of the band is drawn up to the point beyond it).
    void MapCurves(const TDrawParams &Params, const RECTL &Rect, TDeviceCurveList &Result,
        const TCurve *Curves);

    // Each polyline in list order: colour, move to its first point, a line to each further one.
    void DrawDeviceCurves(const TDeviceCurve *Curves, HPS Ps);

private:
    // The sample arrays ComputeCurves samples into, kept from run to run so that a run allocates
    // nothing but its curves once they have grown to its size; a very long run lets them go.
    std::unique_ptr<TSampleBatch> RunSamples;
};

// The program's plot object, created by the application object at start-up.
extern TPlotEngine *PlotEngine;
