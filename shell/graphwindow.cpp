/*
 * Shows the curves of a drawing in a window and turns pointer, wheel and key input into new view
 * ranges. An input handler works out a step, TakeStep refuses it or hands its ranges to
 * ShowRanges, and ShowRanges computes new curves, swaps them in and invalidates the client. The
 * next paint then rebuilds the stages that were dropped: polylines, kept image, trace index and
 * marker. Those stages are derived from Curves, KeptCurves and DrawParams, so CurvesChanged has to
 * accompany each replacement of these. History is kept apart from drawing: handlers record or step
 * through it after ShowRanges has succeeded.
 */
#include "shell/graphwindow.h"

#include "platform/desktop.h"
#include "platform/fw/application.h"
#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/stringtable.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "resources/strings.h"
#include "shell/graphtrace.h"
#include "shell/mainwindow.h"
#include "shell/panel.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

const TDispatchEntry<TGraphWindow> GraphTable[] = {
    OnMessage<TGraphWindow>(WM_MOUSEMOVE, &TGraphWindow::WmMouseMove),
    OnMessage<TGraphWindow>(WM_MOUSELEAVE, &TGraphWindow::WmMouseLeave),
    OnMessage<TGraphWindow>(WM_BUTTON1DOWN, &TGraphWindow::WmButton1Down),
    OnMessage<TGraphWindow>(WM_BUTTON1UP, &TGraphWindow::WmButton1Up),
    OnMessage<TGraphWindow>(WM_BUTTON2DOWN, &TGraphWindow::WmButton2Down),
    OnMessage<TGraphWindow>(WM_BUTTON2UP, &TGraphWindow::WmButton2Up),
    OnMessage<TGraphWindow>(WM_MOUSEWHEEL, &TGraphWindow::WmMouseWheel),
    OnMessage<TGraphWindow>(WM_CONTEXTMENU, &TGraphWindow::WmContextMenu),
    OnMessage<TGraphWindow>(WM_CHAR, &TGraphWindow::WmChar),
    OnCommand<TGraphWindow>(CM_PICTURESAVE, &TGraphWindow::CmPictureSave),
    OnCommand<TGraphWindow>(CM_PICTURECOPY, &TGraphWindow::CmPictureCopy),
    OnCommand<TGraphWindow>(CM_PICTUREPRINT, &TGraphWindow::CmPicturePrint),
    OnCommand<TGraphWindow>(CM_ORIGINALVIEW, &TGraphWindow::CmOriginalView),
    OnCommand<TGraphWindow>(CM_WHITEBACKGROUND, &TGraphWindow::CmWhiteBackground),
};

// The members of list whose family parameter is one of members, in their order; the others are
// released.
TCurveList IntegratedMembers(TCurveList list, const std::vector<double> &members)
{
    // tail points at the link to fill next, first head and then the Next of the last curve kept,
    // so appending needs no special case for an empty list.
    TCurve *head = nullptr;
    TCurve **tail = &head;
    for (TCurve *c = list.release(); c;) {
        // Cut off from the list before c is judged: releasing c then cannot take its followers
        // along, and a kept c ends the new list until another is appended.
        TCurve *next = std::exchange(c->Next, nullptr);
        // The t of the first sample stands for the whole curve and is compared exactly, so members
        // must hold the very doubles the sampling produces. A curve without samples is released.
        if (c->First && std::find(members.begin(), members.end(), c->First->T) != members.end()) {
            *tail = c;
            tail = &c->Next;
        } else {
            FreeCurves(c);
        }
        c = next;
    }
    return TCurveList(head);
}

POINTL PointOf(MPARAM mp)
{
    // The casts keep the sign: during a drag the pointer can be left of or below the client, and
    // 0xFFFB has to become -5, not 65531.
    return {static_cast<SHORT>(SHORT1FROMMP(mp)), static_cast<SHORT>(SHORT2FROMMP(mp))};
}

// A zoom box spans at least this many device units on an axis it changes; less on both is a
// click.
constexpr LONG ZOOM_BOX_MIN = 3;

} // namespace

TGraphWindow::TGraphWindow(HWND mainFrame)
    : TFrameWindow(nullptr, pm::LoadString(IDS_GRAPH_TITLE).c_str()), MainFrame(mainFrame)
{
    Attr.FrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
        FCF_TASKLIST | FCF_ACCELTABLE;
    Attr.ResourceId = GraphAccelTableId();
    Attr.WindowId = GRAPH_WINDOW_ID;
    Attr.X = 100;
    Attr.Y = 100;
    Attr.W = 600;
    Attr.H = 400;
    Attr.ClientBackColor = CLR_WHITE;
    Attr.HelpEnabled = false;
}

bool TGraphWindow::Dispatch(TMessage &m)
{
    // The first handler to return true ends the chain, so an entry of GraphTable takes precedence
    // over a main window command, and both over the frame's own handling.
    return DispatchTable(this, GraphTable, m) || MainCommand(m) || TFrameWindow::Dispatch(m);
}

bool TGraphWindow::CreateClient()
{
    if (!TFrameWindow::CreateClient())
        return false;
    // The window's own keys reach it through its client.
    WinSetFocus(HWND_DESKTOP, Client());
    return true;
}

void TGraphWindow::Paint(HPS hps, const RECTL &update)
{
    // Without curves DrawParams means nothing, so just the notice is drawn and none of the stages
    // is touched.
    if (!Curves || !PlotEngine) {
        WinFillRect(hps, &update, CLR_WHITE);
        const std::string text = pm::LoadString(IDS_NO_FUNCTION);
        const POINTL at {10, 10};
        GpiCharStringAt(hps, &at, static_cast<LONG>(text.size()), text.c_str());
        return;
    }
    // The picture is made for the whole client, not for update, so that the kept image also serves
    // later paints of other parts.
    const RECTL rect = ClientRect();
    const SIZEL size {rect.xRight - rect.xLeft, rect.yTop - rect.yBottom};
    const auto picture = [this, &rect](HPS ps) { DrawWindowPicture(ps, rect); };
    if (!PictureKept || !Kept.Fits(hps, size))
        PictureKept = Kept.Draw(hps, size, picture);
    // A surface that keeps no images gets the picture itself.
    if (!PictureKept || !Kept.Show(hps))
        picture(hps);
    // FreshMarker has to come first: after a change of the curves it renews the marker before its
    // point is read. The list is built only while the marker is on.
    const std::vector<TMarkerCurve> list =
        FreshMarker().On() ? MarkerList() : std::vector<TMarkerCurve> {};
    if (const TWorldPoint *p = KeyMarker.Point(list)) {
        const TViewMapping map = ViewMapping(DrawParams, rect);
        // World to device is origin plus value times scale, rounded to the nearest unit: with
        // OriginX 300 and SX 50, X = 1.25 gives 362.5 and so 363. WorldPoint goes the other way.
        const POINTL at {static_cast<LONG>(std::lround(map.OriginX + p->X * map.Scale.SX)),
            static_cast<LONG>(std::lround(map.OriginY + p->Y * map.Scale.SY))};
        DrawTrace(hps, rect, at,
            {KeyMarker.Line(list, TraceDecimals(map.Scale.SX), TraceDecimals(map.Scale.SY))},
            DrawParams.BackColor);
    } else if (TraceOn) {
        // source refers to this vector through a span, so the vector must outlive the trace drawn
        // from it.
        std::vector<TTraceCurves> kept;
        const TTraceSource source = TraceOf(kept);
        DrawTrace(hps, rect, Pointer, TraceLines(source, TraceIndexOf(source), rect, Pointer),
            DrawParams.BackColor);
    }
    if (Boxing)
        DrawZoomBox(hps, BoxStart, Pointer, DrawParams.BackColor);
}

void TGraphWindow::DrawWindowPicture(HPS hps, const RECTL &rect)
{
    PlotEngine->DrawFrame(DrawParams, rect, hps);
    if (Shading)
        DrawShading(hps, rect);
    DrawPictureCurves(*PlotEngine, Polylines(rect), hps);
}

const TMappedPicture &TGraphWindow::Polylines(const RECTL &rect)
{
    // The polylines are in device units of one rectangle, so a difference in a single edge calls
    // for new ones. The result refers to the member Mapped, so a later call for another rect
    // changes what the caller sees.
    const bool sameRect = MappedFor.xLeft == rect.xLeft && MappedFor.yBottom == rect.yBottom &&
        MappedFor.xRight == rect.xRight && MappedFor.yTop == rect.yTop;
    if (!MappedValid || !sameRect) {
        Mapped = MapPicture(*PlotEngine, DrawParams, Lists(), rect);
        MappedFor = rect;
        MappedValid = true;
    }
    return Mapped;
}

TTraceSource TGraphWindow::TraceOf(std::vector<TTraceCurves> &kept) const
{
    kept.clear();
    for (const TKeptCurves &k : KeptCurves) {
        // A kept function whose curves could not be computed has an entry without curves.
        if (!k.Curves)
            continue;
        // Index is looked up in KeptDrawn, the copy taken with the drawing, so mode and family
        // flag match the curves even if KeptFunctions has changed since.
        const TFunctionDefinition &def = KeptDrawn[k.Index].Definition;
        kept.push_back({KeptFunctionName(k.Index), k.Curves.get(), def.Mode,
            def.Mode == MODE_STANDARD && def.HasFamilyParameter != 0});
    }
    const TFunctionMode mode = Source ? Source->Mode : MODE_STANDARD;
    // The result holds a reference to DrawParams, plain pointers to the curves and a span over
    // kept. Use it before any of them is replaced.
    return {DrawParams, Curves.get(), mode, Source && Source->HasFamilyParameter != 0,
        CurveDerivFlags, kept};
}

const TTraceIndex &TGraphWindow::TraceIndexOf(const TTraceSource &source)
{
    // Built at the first trace after a change and reused while the pointer moves. It points at
    // samples of the curves, which is why CurvesChanged drops it.
    if (!TraceIndex)
        TraceIndex = IndexTrace(source);
    return *TraceIndex;
}

void TGraphWindow::CurvesChanged()
{
    Mapped.clear();
    MappedValid = false;
    PictureKept = false;
    TraceIndex.reset();
    // The marker is just flagged here, because callers run this before the new curves are in
    // place. FreshMarker renews it at its next use, when curves and DrawParams belong together
    // again.
    MarkerStale = true;
}

std::vector<TMarkerCurve> TGraphWindow::MarkerList() const
{
    std::vector<TTraceCurves> kept;
    return MarkerCurves(TraceOf(kept));
}

const TTraceMarker &TGraphWindow::FreshMarker()
{
    if (MarkerStale) {
        MarkerStale = false;
        KeyMarker.Renew(MarkerList());
    }
    return KeyMarker;
}

bool TGraphWindow::MarkerKey(USHORT flags, USHORT ch, USHORT vk)
{
    // Keys held with Ctrl or Alt are left alone, so Alt+Left and Alt+Right can still reach the
    // history steps in WmChar.
    if (flags & (KC_KEYUP | KC_CTRL | KC_ALT))
        return false;
    const bool arrow = (flags & KC_VIRTUALKEY) && !(flags & KC_SHIFT) &&
        (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN);
    const bool finding = (flags & KC_CHAR) && (ch == 'n' || ch == 'N' || ch == 'p' || ch == 'P');
    if ((!arrow && !finding) || !Curves || !PlotEngine)
        return false;
    FreshMarker();
    const std::vector<TMarkerCurve> list = MarkerList();
    bool moved = false;
    if (!KeyMarker.On()) {
        // While the marker is off, any of its keys merely sets it on a curve, N and P included. It
        // starts at the pointer's x while the trace is on, else in the middle of the view: for -2
        // to 6 that is x = 2.
        double x = (DrawParams.XMin + DrawParams.XMax) / 2, y = 0;
        if (TraceOn)
            WorldPoint(Pointer, x, y);
        moved = KeyMarker.Start(list, x);
    } else if (finding) {
        moved = KeyMarker.Finding(list, ch == 'n' || ch == 'N', DrawParams.YMax - DrawParams.YMin);
    } else if (vk == VK_LEFT || vk == VK_RIGHT) {
        moved = KeyMarker.Step(list, vk == VK_RIGHT ? 1 : -1);
    } else {
        moved = KeyMarker.Choose(list, vk == VK_DOWN ? 1 : -1);
    }
    if (moved)
        WinInvalidateRect(Client(), nullptr, FALSE);
    // The key counts as taken even when the marker could not move, so it does not go on to default
    // processing.
    return true;
}

std::vector<TPictureCurves> TGraphWindow::Lists() const
{
    return PictureCurves(KeptCurves, Curves.get());
}

void TGraphWindow::SetGraphData(
    const TDrawParams &params, TCurveList curves, std::vector<TKeptCurves> kept)
{
    const TViewRanges ranges {params.XMin, params.XMax, params.YMin, params.YMax};
    // Must be worked out before the members below are overwritten. It is true when the drawing
    // repeats the view this window itself reached. Typed -5 to 5 and zoomed to -4 to 4, a redraw
    // of -4 to 4 keeps Home at -5 to 5 and the history; ranges typed as -3 to 3 become the new
    // Home and start a new history.
    const bool sameView =
        Curves && ViewOfWindow && Source && Source == CurrentPanel && ranges == Shown();
    // Runs before the old curves are released, so the index is gone before the samples it points
    // at.
    CurvesChanged();
    Curves = std::move(curves);
    KeptCurves = std::move(kept);
    KeptDrawn = KeptFunctions;
    // A kept function whose curves failed is left out of the redrawing, which would only say so
    // again.
    for (const TKeptCurves &k : KeptCurves)
        if (!k.Curves)
            KeptDrawn.SetVisible(k.Index, false);
    Shading.reset();
    DrawParams = params;
    // Source points at the panel's live definition and may be null, in which case the view cannot
    // be changed from here. Drawn is a copy, so ShadeIntegral compares with what was drawn even
    // after the definition has been edited.
    Source = CurrentPanel;
    if (Source)
        Drawn = *Source;
    CurveDerivFlags = DerivFlags;
    if (!sameView) {
        Home = ranges;
        History.Start(ranges);
        ViewOfWindow = false;
    }
    // A drag or box begun on the previous picture is given up, since its starting point and ranges
    // belong to that picture. The button's release then does nothing to the view.
    Dragging = false;
    Boxing = false;
    Anchor.Set = false;
    StatusNote(std::string());
}

bool TGraphWindow::ShowRanges(const TViewRanges &r)
{
    if (!Curves || !Source || !PlotEngine)
        return false;
    // The new ranges go into a copy first, so a failed computation leaves Source, the fields and
    // the shown picture as they were.
    TFunctionDefinition drawn = *Source;
    StoreRanges(drawn, r);
    RECTL desktop {};
    WinQueryWindowRect(HWND_DESKTOP, &desktop);
    // The sample count follows the desktop's width, not the client's, so resizing the window needs
    // new polylines but no new curves.
    const LONG samples = desktop.xRight - desktop.xLeft;
    TCurveList curves;
    if (!PlotEngine->ComputeCurves(drawn, drawn.Mode, samples, curves))
        return false;
    std::vector<TKeptCurves> kept = ComputeKeptCurves(*PlotEngine, KeptDrawn, drawn, samples);

    // Fields are written only for an axis that changes, so a text typed into the other one stays.
    const TViewRanges before = RangesOf(*Source);
    StoreRanges(*Source, r);
    // Another panel may be current by now, and its fields belong to a different definition. Source
    // gets the ranges in either case.
    TFunctionPanel *panel = CurrentInputPanel();
    if (panel && panel == Source && panel->HasControls()) {
        if (r.XMin != before.XMin || r.XMax != before.XMax)
            panel->ShowViewAxis(true, r.XMin, r.XMax);
        if (r.YMin != before.YMin || r.YMax != before.YMax)
            panel->ShowViewAxis(false, r.YMin, r.YMax);
    }
    CurvesChanged();
    Curves = std::move(curves);
    KeptCurves = std::move(kept);
    Drawn = drawn;
    DrawParams = MakeDrawParams(DrawParams, r.XMin, r.XMax, r.YMin, r.YMax);
    // The flags describe the groups actually in the list, which the trace uses to tell members
    // from derivatives. A parametric drawing has none.
    CurveDerivFlags = drawn.Mode == MODE_STANDARD ? DerivFlags : 0;
    // Lets SetGraphData recognize a later drawing of these same ranges as this window's own view.
    ViewOfWindow = true;
    StatusNote(std::string());
    WinInvalidateRect(Client(), nullptr, FALSE);
    // The history is left to the caller: zooms push the view at once, a drag pushes it on release,
    // and ViewBack and ViewForward move within the history instead.
    return true;
}

TViewRanges TGraphWindow::Shown() const
{
    return {DrawParams.XMin, DrawParams.XMax, DrawParams.YMin, DrawParams.YMax};
}

RECTL TGraphWindow::ClientRect() const
{
    RECTL rect {};
    WinQueryWindowRect(Client(), &rect);
    return rect;
}

void TGraphWindow::WorldPoint(POINTL at, double &x, double &y) const
{
    const TViewMapping m = ViewMapping(DrawParams, ClientRect());
    // Inverts the mapping of the paint: with OriginX 300 and SX 50, client x 400 is world x 2.
    x = (at.x - m.OriginX) / m.Scale.SX;
    y = (at.y - m.OriginY) / m.Scale.SY;
}

TViewUnits TGraphWindow::Units() const
{
    const RECTL client = ClientRect();
    RECTL desktop {};
    WinQueryWindowRect(HWND_DESKTOP, &desktop);
    const double samples = desktop.xRight - desktop.xLeft - 1;
    // In x the samples can lie closer than the client's device units, and the finer of the two
    // counts: a client 600 wide on a desktop 1920 wide gives max(600, 1919) = 1919. In y the
    // client's height decides.
    return {std::max<double>(client.xRight - client.xLeft, samples),
        static_cast<double>(client.yTop - client.yBottom)};
}

bool TGraphWindow::TakeStep(const TViewStep &step, ULONG tooNarrow, ULONG tooWide)
{
    if (step.Refusal != TViewRefusal::None) {
        StatusNote(pm::LoadString(step.Refusal == TViewRefusal::TooNarrow ? tooNarrow : tooWide));
        return false;
    }
    // A step that ends at the shown ranges returns false without drawing, so callers do not record
    // it as a new view.
    return step.Ranges != Shown() && ShowRanges(step.Ranges);
}

void TGraphWindow::StatusNote(const std::string &text)
{
    TApplication *app = TApplication::Current();
    TFrameWindow *main = app ? app->MainWindow : nullptr;
    // The application's main window is used only if its frame is the MainFrame given to this
    // window; otherwise the note is dropped.
    TStatusLine *status = main && main->Frame() == MainFrame ? main->StatusLine() : nullptr;
    if (!status)
        return;
    const std::string shown = status->FieldText(STATUS_FIELD);
    if (text.empty()) {
        // The earlier text is put back only while the field still shows the note, so a message
        // written there since then survives.
        if (!Note.empty() && shown == Note)
            status->SetFieldText(STATUS_FIELD, NoteBefore);
        Note.clear();
        return;
    }
    // A note that replaces a note must not become the text to restore: after "Ready", note A and
    // note B, NoteBefore is still "Ready".
    if (Note.empty() || shown != Note)
        NoteBefore = shown;
    Note = text;
    status->SetFieldText(STATUS_FIELD, text);
}

void TGraphWindow::WmMouseMove(TMessage &m)
{
    DefaultProcessing(m);
    if (!Curves || !PlotEngine)
        return;
    const POINTL before = Pointer;
    Pointer = PointOf(m.Param1);
    // A move message can arrive without a change of place, and then the marker stays. When the
    // pointer has just entered the client, the crosshair takes over in any case.
    if (!TraceOn || Pointer.x != before.x || Pointer.y != before.y)
        KeyMarker.Off();
    TraceOn = true;
    if (Dragging) {
        // The whole way from where the button went down, at the scale of that picture, so
        // that the rounding of each step does not add up.
        const TDrawParams start = MakeDrawParams(
            DrawParams, DragRanges.XMin, DragRanges.XMax, DragRanges.YMin, DragRanges.YMax);
        const TScale scale = ViewMapping(start, ClientRect()).Scale;
        // The minus signs make the picture follow the pointer: at 50 units per world unit,
        // dragging 100 units to the right moves the ranges by -2.
        const double dx = -(Pointer.x - DragStart.x) / scale.SX;
        const double dy = -(Pointer.y - DragStart.y) / scale.SY;
        // A step taken has already invalidated the client in ShowRanges. After a refused or empty
        // step the repaint below still moves the crosshair.
        if (TakeStep(
                MoveRanges(DragRanges, dx, dy, Units()), IDS_MOVE_TOO_NARROW, IDS_MOVE_TOO_WIDE))
            return;
    }
    WinInvalidateRect(Client(), nullptr, FALSE);
}

void TGraphWindow::WmMouseLeave(TMessage &m)
{
    DefaultProcessing(m);
    if (!TraceOn)
        return;
    TraceOn = false;
    WinInvalidateRect(Client(), nullptr, FALSE);
}

void TGraphWindow::WmButton1Down(TMessage &m)
{
    DefaultProcessing(m);
    WinSetFocus(HWND_DESKTOP, Client());
    // Without Source there is no definition to compute a moved view from, so no drag begins.
    if (!Curves || !Source)
        return;
    Dragging = true;
    DragStart = PointOf(m.Param1);
    DragRanges = Shown();
}

void TGraphWindow::WmButton1Up(TMessage &m)
{
    DefaultProcessing(m);
    // The whole drag enters the history as one view, so a single step back undoes it.
    if (Dragging && Curves)
        RecordView();
    Dragging = false;
}

void TGraphWindow::WmButton2Down(TMessage &m)
{
    DefaultProcessing(m);
    WinSetFocus(HWND_DESKTOP, Client());
    if (!Curves || !Source || !PlotEngine)
        return;
    Boxing = true;
    // Pointer is set as well, so the box starts with no extent instead of reaching to the last
    // place traced.
    BoxStart = Pointer = PointOf(m.Param1);
    m.Result = MRFROMLONG(TRUE);
}

void TGraphWindow::WmButton2Up(TMessage &m)
{
    DefaultProcessing(m);
    if (!Boxing)
        return;
    // Cleared before the repaint is requested, so the box disappears even when the zoom is
    // refused.
    Boxing = false;
    const POINTL end = PointOf(m.Param1);
    // Each axis is judged by itself: a box of 80 by 2 units zooms x and keeps the shown y range.
    const bool acrossX = std::abs(end.x - BoxStart.x) >= ZOOM_BOX_MIN;
    const bool acrossY = std::abs(end.y - BoxStart.y) >= ZOOM_BOX_MIN;
    WinInvalidateRect(Client(), nullptr, FALSE);
    if (!acrossX && !acrossY)
        return; // a click: the context menu follows
    m.Result = MRFROMLONG(TRUE);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    WorldPoint(BoxStart, x0, y0);
    WorldPoint(end, x1, y1);
    TViewRanges to = Shown();
    if (acrossX) {
        // Sorting the corners makes the direction of the drag irrelevant.
        to.XMin = std::min(x0, x1);
        to.XMax = std::max(x0, x1);
    }
    if (acrossY) {
        to.YMin = std::min(y0, y1);
        to.YMax = std::max(y0, y1);
    }
    if (TakeStep(BoxRanges(Shown(), to, Units()), IDS_ZOOM_TOO_NARROW, IDS_ZOOM_TOO_WIDE))
        RecordView();
}

void TGraphWindow::WmMouseWheel(TMessage &m)
{
    m.Result = MRFROMLONG(TRUE);
    if (!Curves || !Source || !PlotEngine)
        return;
    const SHORT turn = static_cast<SHORT>(SHORT1FROMMP(m.Param2));
    const USHORT keys = SHORT2FROMMP(m.Param2);
    const bool ctrl = (keys & KC_CTRL) != 0, shift = (keys & KC_SHIFT) != 0;
    // The turn is signed and need not be a whole notch: 120 gives 1.25, -120 gives 0.8 and 60
    // about 1.118.
    const double zoom = std::pow(WHEEL_ZOOM_PER_NOTCH, turn / 120.0);
    const POINTL at = PointOf(m.Param1);
    const RECTL client = ClientRect();
    // Any change of pointer, view or client size makes the kept world point invalid. Two edges are
    // enough to compare the clients, as a window's own rectangle starts at 0, 0.
    const bool same = Anchor.Set && Anchor.At.x == at.x && Anchor.At.y == at.y &&
        Anchor.View == Shown() && Anchor.Client.xRight == client.xRight &&
        Anchor.Client.yTop == client.yTop;
    double x = Anchor.X, y = Anchor.Y;
    if (!same)
        WorldPoint(at, x, y);
    // Ctrl alone holds y with the factor 1 and Shift alone holds x. With both or neither pressed,
    // both axes zoom.
    const TViewStep step = ZoomRanges(
        Shown(), x, y, shift && !ctrl ? 1.0 : zoom, ctrl && !shift ? 1.0 : zoom, Units());
    if (TakeStep(step, IDS_ZOOM_TOO_NARROW, IDS_ZOOM_TOO_WIDE)) {
        RecordView();
        // Stored after the step, because View must be the view the zoom left, against which the
        // next turn is compared. A refused step leaves the anchor as it was.
        Anchor.Set = true;
        Anchor.At = at;
        Anchor.X = x;
        Anchor.Y = y;
        Anchor.View = Shown();
        Anchor.Client = client;
    }
}

void TGraphWindow::WmContextMenu(TMessage &m)
{
    m.Result = MRFROMLONG(TRUE);
    if (!Curves)
        return;
    const POINTL at = PointOf(m.Param1);
    WinPopupMenu(
        Client(), Frame(), WhiteBackground ? ID_GRAPHMENU_WHITE : ID_GRAPHMENU, at.x, at.y);
}

void TGraphWindow::WmChar(TMessage &m)
{
    const USHORT flags = SHORT1FROMMP(m.Param1);
    const USHORT vk = SHORT2FROMMP(m.Param2);
    if ((flags & KC_VIRTUALKEY) && vk == VK_HOME &&
        !(flags & (KC_KEYUP | KC_CTRL | KC_ALT | KC_SHIFT))) {
        CmOriginalView();
        m.Result = MRFROMLONG(TRUE);
        return;
    }
    if (ViewKey(flags, SHORT1FROMMP(m.Param2), vk)) {
        m.Result = MRFROMLONG(TRUE);
        return;
    }
    // Asked after ViewKey, which gets the first look at the arrow keys. A key the marker turns
    // down goes on to the history keys below.
    if (MarkerKey(flags, SHORT1FROMMP(m.Param2), vk)) {
        m.Result = MRFROMLONG(TRUE);
        return;
    }
    // Backspace and Alt+Left go back one view, Alt+Right forward.
    const USHORT held = flags & (KC_KEYUP | KC_CTRL | KC_ALT | KC_SHIFT);
    // held has to match exactly, so Shift+Backspace or Alt+Shift+Left goes to default processing.
    // A matching key is taken even when there is no view to go back to.
    if ((flags & KC_VIRTUALKEY) &&
        ((vk == VK_BACKSPACE && held == 0) || (vk == VK_LEFT && held == KC_ALT))) {
        ViewBack();
        m.Result = MRFROMLONG(TRUE);
        return;
    }
    if ((flags & KC_VIRTUALKEY) && vk == VK_RIGHT && held == KC_ALT) {
        ViewForward();
        m.Result = MRFROMLONG(TRUE);
        return;
    }
    DefaultProcessing(m);
}

void TGraphWindow::CmOriginalView()
{
    // The second comparison covers a definition whose stored ranges have moved away from Home
    // while the picture still shows it; redrawing then sets both right. The return is recorded as
    // a view, so a step back leads to where the user was.
    if (Curves && Source && (Shown() != Home || RangesOf(*Source) != Home) && ShowRanges(Home))
        RecordView();
}

bool TGraphWindow::ViewBack()
{
    const std::optional<TViewRanges> view = History.Back();
    if (!Curves || !Source || !view || !ShowRanges(*view))
        return false;
    // The position in the history moves only once the view is drawn, so after a failure it still
    // matches the picture. ViewForward keeps the same order.
    History.StepBack();
    return true;
}

bool TGraphWindow::ViewForward()
{
    const std::optional<TViewRanges> view = History.Forward();
    if (!Curves || !Source || !view || !ShowRanges(*view))
        return false;
    History.StepForward();
    return true;
}

pm::RenderFunction TGraphWindow::Picture() const
{
    if (WhiteBackground)
        return PictureOnWhite();
    // The function captures the window, not its data: it draws the curves and ranges present when
    // it runs, so the window and its curves must still exist then.
    return [this](HPS hps, const RECTL &rect) {
        PaintPicture(*PlotEngine, DrawParams, Lists(), rect, hps);
    };
}

bool TGraphWindow::ShadeIntegral(
    const TFunctionDefinition &def, double a, double b, const std::vector<double> &members)
{
    // Remembered so that removing old shading also repaints when no new shading takes its place.
    const bool hadShading = Shading != nullptr;
    Shading.reset();
    // The t values of the members match those of the picture's members only for the same family.
    const bool samePicture = Curves && PlotEngine && def.Mode == Drawn.Mode &&
        def.FunctionText == Drawn.FunctionText &&
        def.HasFamilyParameter == Drawn.HasFamilyParameter &&
        (!def.HasFamilyParameter ||
            (def.TMin == Drawn.TMin && def.TMax == Drawn.TMax && def.TStep == Drawn.TStep));
    if (samePicture && a != b && !members.empty()) {
        TFunctionDefinition region = def;
        // The bounds may come in either order, while the sampling range has to ascend.
        region.XMin = std::min(a, b);
        region.XMax = std::max(a, b);
        RECTL desktop {};
        WinQueryWindowRect(HWND_DESKTOP, &desktop);
        // Derivative curves in the sampled list could be taken for members and shaded too, so none
        // are asked for here.
        const TScopedDerivFlags noDerivatives(0);
        TCurveList sampled;
        // Success alone does not mean shading: if no sampled curve has one of the wanted t values,
        // the list stays empty and the result is false.
        if (PlotEngine->ComputeCurves(
                region, MODE_STANDARD, desktop.xRight - desktop.xLeft, sampled))
            Shading = IntegratedMembers(std::move(sampled), members);
    }
    if (Shading || hadShading) {
        // Only the kept image depends on the shading. Polylines, trace index and marker remain
        // valid.
        ShadingChanged();
        WinInvalidateRect(Client(), nullptr, FALSE);
    }
    return Shading != nullptr;
}

void TGraphWindow::DrawShading(HPS hps, const RECTL &rect) const
{
    const TViewMapping m = ViewMapping(DrawParams, rect);
    auto device = [&m](double x, double y) {
        // Near a pole a value can exceed what a LONG holds, and rounding it would give no usable
        // result. It is therefore limited first, and NaN becomes 0.
        auto clamp = [](double v) {
            const double limit = DEVICE_COORD_LIMIT;
            return std::isnan(v) ? 0.0 : std::clamp(v, -limit, limit);
        };
        return POINTL {static_cast<LONG>(std::lround(clamp(m.OriginX + x * m.Scale.SX))),
            static_cast<LONG>(std::lround(clamp(m.OriginY + y * m.Scale.SY)))};
    };
    for (const TCurve *c = Shading.get(); c; c = c->Next) {
        if (!c->First)
            continue;
        std::vector<POINTL> boundary;
        double lastX = c->First->X;
        for (const TWorldPoint *p = c->First; p; p = p->Next) {
            // Samples without a usable value are left out, so the boundary runs straight from the
            // last good sample to the next.
            if (p->Err != 0 || !std::isfinite(p->Y))
                continue;
            boundary.push_back(device(p->X, p->Y));
            lastX = p->X;
        }
        if (boundary.empty())
            continue;
        // Drops to the axis at the last valid sample; ending the area closes it along the axis to
        // start. For x squared over 1 to 2 the outline is (1,0), (1,1), along the curve to (2,4),
        // then (2,0).
        boundary.push_back(device(lastX, 0));
        const POINTL start = device(c->First->X, 0);
        GpiSetColor(hps, c->Color);
        GpiBeginArea(hps, BA_NOBOUNDARY);
        GpiMove(hps, &start);
        GpiPolyLine(hps, static_cast<LONG>(boundary.size()), boundary.data());
        GpiEndArea(hps);
    }
}

// Sent rather than posted, so the main window has handled the closing before destruction goes on
// and the object is deleted.
void TGraphWindow::WmDestroy(TMessage &) { WinSendMsg(MainFrame, UM_GRAPHCLOSED, MPVOID, MPVOID); }

void TGraphWindow::WindowDestroyed(HWND hwnd)
{
    // Decided before the base class runs, since that call may change HWindow. Windows other than
    // the frame must not delete the object.
    const bool frameGone = hwnd != NULLHANDLE && hwnd == HWindow;
    TFrameWindow::WindowDestroyed(hwnd);
    // The framework touches the object no more once the frame's WM_DESTROY is through.
    if (frameGone)
        delete this;
}
