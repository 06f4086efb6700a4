/*
 * Shows one computed drawing in a window and lets the pointer, the wheel and the Home key change
 * the part of the plane it covers. SetGraphData hands over the curves and parameters and notes the
 * definition they came from; Paint then scales them to the client and adds the trace. Dragging,
 * zooming and the return to the original view work out new ranges and pass them to ShowRanges,
 * which computes fresh curves and only then replaces the old state. The window can stand without a
 * picture, so the handlers test for one before they use it.
 */
#include "shell/graphwindow.h"

#include "platform/desktop.h"
#include "platform/pm.h"
#include "platform/pmwindow.h"
#include "platform/stringtable.h"
#include "plot/settings.h"
#include "resources/resids.h"
#include "resources/strings.h"
#include "shell/graphtrace.h"
#include "shell/panel.h"
#include "shell/panelfields.h"

#include <cmath>
#include <string>
#include <utility>

// The frame comes first because its background would cover the curves. PlotEngine must be set
// before the call.
void PaintGraph(const TDrawParams &params, const TCurve *curves, const RECTL &rect, HPS hps)
{
    PlotEngine->DrawFrame(params, rect, hps);
    TDeviceCurveList device;
    PlotEngine->MapCurves(params, rect, device, curves);
    PlotEngine->DrawDeviceCurves(device.get(), hps);
}

namespace {

const TDispatchEntry<TGraphWindow> GraphTable[] = {
    OnMessage<TGraphWindow>(WM_MOUSEMOVE, &TGraphWindow::WmMouseMove),
    OnMessage<TGraphWindow>(WM_MOUSELEAVE, &TGraphWindow::WmMouseLeave),
    OnMessage<TGraphWindow>(WM_BUTTON1DOWN, &TGraphWindow::WmButton1Down),
    OnMessage<TGraphWindow>(WM_BUTTON1UP, &TGraphWindow::WmButton1Up),
    OnMessage<TGraphWindow>(WM_MOUSEWHEEL, &TGraphWindow::WmMouseWheel),
    OnMessage<TGraphWindow>(WM_CONTEXTMENU, &TGraphWindow::WmContextMenu),
    OnMessage<TGraphWindow>(WM_CHAR, &TGraphWindow::WmChar),
    OnCommand<TGraphWindow>(CM_PICTURESAVE, &TGraphWindow::CmPictureSave),
    OnCommand<TGraphWindow>(CM_PICTURECOPY, &TGraphWindow::CmPictureCopy),
    OnCommand<TGraphWindow>(CM_PICTUREPRINT, &TGraphWindow::CmPicturePrint),
    OnCommand<TGraphWindow>(CM_ORIGINALVIEW, &TGraphWindow::CmOriginalView),
};

POINTL PointOf(MPARAM mp)
{
    // The halves are signed: a pointer 10 units left of the client arrives as 0xFFF6, which
    // without the cast to SHORT would become 65526 instead of -10.
    return {static_cast<SHORT>(SHORT1FROMMP(mp)), static_cast<SHORT>(SHORT2FROMMP(mp))};
}

// Writes one axis into the panel's fields (the panel's own six-decimal text of each value).
void ShowAxis(const TEdit *minEdit, const TEdit *maxEdit, double min, double max)
{
    if (minEdit && maxEdit) {
        WinSetWindowText(minEdit->HWindow, FormatFieldValue(min).c_str());
        WinSetWindowText(maxEdit->HWindow, FormatFieldValue(max).c_str());
    }
}

} // namespace

TGraphWindow::TGraphWindow(HWND mainFrame)
    : TFrameWindow(nullptr, pm::LoadString(IDS_GRAPH_TITLE).c_str()), MainFrame(mainFrame)
{
    Attr.FrameFlags =
        FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON | FCF_TASKLIST;
    Attr.ResourceId = 0;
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
    // A message without a row in GraphTable goes on to the frame class. Handlers that still want
    // the normal treatment call DefaultProcessing themselves.
    return DispatchTable(this, GraphTable, m) || TFrameWindow::Dispatch(m);
}

bool TGraphWindow::CreateClient()
{
    if (!TFrameWindow::CreateClient())
        return false;
    // The keys (Home) reach the window through its client.
    WinSetFocus(HWND_DESKTOP, Client());
    return true;
}

void TGraphWindow::Paint(HPS hps, const RECTL &update)
{
    if (!Curves || !PlotEngine) {
        WinFillRect(hps, &update, CLR_WHITE);
        const std::string text = pm::LoadString(IDS_NO_FUNCTION);
        const POINTL at {10, 10};
        GpiCharStringAt(hps, &at, static_cast<LONG>(text.size()), text.c_str());
        return;
    }
    // The picture is laid out for the whole client, not for the update rectangle, since the scale
    // follows from the full size.
    const RECTL rect = ClientRect();
    PaintGraph(DrawParams, Curves.get(), rect, hps);
    if (TraceOn) {
        // Source is null when the drawing arrived while CurrentPanel was null; the trace then
        // reads the curves as a standard function without a family parameter.
        const TFunctionMode mode = Source ? Source->Mode : MODE_STANDARD;
        const TTraceSource source {DrawParams, Curves.get(), mode,
            Source && Source->HasFamilyParameter != 0, CurveDerivFlags};
        DrawTrace(hps, rect, Pointer, TraceLines(source, rect, Pointer), DrawParams.BackColor);
    }
}

void TGraphWindow::SetGraphData(const TDrawParams &params, TCurveList curves)
{
    Curves = std::move(curves);
    DrawParams = params;
    // This is a pointer, not a copy, so the definition must outlive the window. TMainWindow's
    // destructor closes the graph window before it lets its panels go.
    Source = CurrentPanel;
    CurveDerivFlags = DerivFlags;
    Home = {params.XMin, params.XMax, params.YMin, params.YMax};
    // A drag begun on the previous picture must end here, or the next pointer move would bring
    // back ranges derived from the old DragRanges.
    Dragging = false;
}

bool TGraphWindow::ShowRanges(const TViewRanges &r)
{
    if (!Curves || !Source || !PlotEngine)
        return false;
    // The ranges are tried on a copy, so a failed computation leaves the definition, the fields
    // and the picture untouched.
    TFunctionDefinition drawn = *Source;
    StoreRanges(drawn, r);
    RECTL desktop {};
    WinQueryWindowRect(HWND_DESKTOP, &desktop);
    TCurveList curves;
    // The width passed on is the desktop's, not the client's, so the curves do not depend on the
    // present size of the window.
    if (!PlotEngine->ComputeCurves(drawn, drawn.Mode, desktop.xRight - desktop.xLeft, curves))
        return false;

    // Fields are written only for an axis that changes, so a text typed into the other one stays.
    const TViewRanges before = RangesOf(*Source);
    // The old ranges have to be read before this store, otherwise the comparisons below would find
    // no change and the fields would keep their old texts.
    StoreRanges(*Source, r);
    TFunctionPanel *panel = CurrentInputPanel();
    // After a switch of mode the visible fields belong to the other definition and must not
    // receive these ranges.
    if (panel && panel == Source && panel->HasControls()) {
        if (r.XMin != before.XMin || r.XMax != before.XMax)
            ShowAxis(panel->XMinEdit, panel->XMaxEdit, r.XMin, r.XMax);
        if (r.YMin != before.YMin || r.YMax != before.YMax)
            ShowAxis(panel->YMinEdit, panel->YMaxEdit, r.YMin, r.YMax);
    }
    Curves = std::move(curves);
    DrawParams = MakeDrawParams(DrawParams, r.XMin, r.XMax, r.YMin, r.YMax);
    CurveDerivFlags = drawn.Mode == MODE_STANDARD ? DerivFlags : 0;
    WinInvalidateRect(Client(), nullptr, FALSE);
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
    POINTL origin {};
    TScale scale {};
    // Inverts the mapping of the picture: with the origin at device x 100 and 50 units per world
    // unit, a pointer at 250 gives x = 3. PlotEngine must be set.
    PlotEngine->CalcScale(DrawParams, ClientRect(), origin, scale);
    x = (at.x - origin.x) / scale.SX;
    y = (at.y - origin.y) / scale.SY;
}

void TGraphWindow::WmMouseMove(TMessage &m)
{
    DefaultProcessing(m);
    if (!Curves || !PlotEngine)
        return;
    Pointer = PointOf(m.Param1);
    TraceOn = true;
    if (Dragging) {
        // The whole way from where the button went down, at the scale of that picture, so
        // that the rounding of the fields does not add up.
        POINTL origin {};
        TScale scale {};
        const TDrawParams start = MakeDrawParams(
            DrawParams, DragRanges.XMin, DragRanges.XMax, DragRanges.YMin, DragRanges.YMax);
        PlotEngine->CalcScale(start, ClientRect(), origin, scale);
        // The ranges move against the pointer, so the picture follows it: 50 units to the right at
        // 25 units per world unit give dx = -2.
        const double dx = -(Pointer.x - DragStart.x) / scale.SX;
        const double dy = -(Pointer.y - DragStart.y) / scale.SY;
        const std::optional<TViewRanges> moved = MoveRanges(DragRanges, dx, dy);
        // A successful ShowRanges has already asked for a repaint. With unchanged ranges or a
        // failed computation the request below still moves the crosshair.
        if (moved && *moved != Shown() && ShowRanges(*moved))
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
    if (!Curves || !Source)
        return;
    Dragging = true;
    DragStart = PointOf(m.Param1);
    DragRanges = Shown();
}

void TGraphWindow::WmButton1Up(TMessage &m)
{
    DefaultProcessing(m);
    Dragging = false;
}

void TGraphWindow::WmMouseWheel(TMessage &m)
{
    // Set before the tests, so the turn counts as handled even when there is nothing to zoom.
    m.Result = MRFROMLONG(TRUE);
    if (!Curves || !Source || !PlotEngine)
        return;
    const SHORT turn = static_cast<SHORT>(SHORT1FROMMP(m.Param2));
    const USHORT keys = SHORT2FROMMP(m.Param2);
    const bool ctrl = (keys & KC_CTRL) != 0, shift = (keys & KC_SHIFT) != 0;
    // A turn of 120 gives 1.25, -120 gives 0.8, and a fine wheel's 60 gives about 1.118, so two
    // half notches equal a whole one.
    const double zoom = std::pow(WHEEL_ZOOM_PER_NOTCH, turn / 120.0);
    double x = 0, y = 0;
    WorldPoint(PointOf(m.Param1), x, y);
    // A factor of 1.0 leaves its axis alone. With Ctrl and Shift held together neither exception
    // applies and both axes zoom, as with no key.
    const std::optional<TViewRanges> zoomed =
        ZoomRanges(Shown(), x, y, shift && !ctrl ? 1.0 : zoom, ctrl && !shift ? 1.0 : zoom);
    if (zoomed && *zoomed != Shown())
        ShowRanges(*zoomed);
}

void TGraphWindow::WmContextMenu(TMessage &m)
{
    m.Result = MRFROMLONG(TRUE);
    if (!Curves)
        return;
    const POINTL at = PointOf(m.Param1);
    WinPopupMenu(Client(), Frame(), ID_GRAPHMENU, at.x, at.y);
}

void TGraphWindow::WmChar(TMessage &m)
{
    const USHORT flags = SHORT1FROMMP(m.Param1);
    const USHORT vk = SHORT2FROMMP(m.Param2);
    // Key-up messages are left out so that one press acts once, and Home with a modifier keeps its
    // default treatment.
    if ((flags & KC_VIRTUALKEY) && vk == VK_HOME &&
        !(flags & (KC_KEYUP | KC_CTRL | KC_ALT | KC_SHIFT))) {
        CmOriginalView();
        m.Result = MRFROMLONG(TRUE);
        return;
    }
    DefaultProcessing(m);
}

void TGraphWindow::CmOriginalView()
{
    // The stored definition is compared too: the panel may have changed it since the drawing,
    // while the picture still shows the Home ranges.
    if (Curves && Source && (Shown() != Home || RangesOf(*Source) != Home))
        ShowRanges(Home);
}

pm::RenderFunction TGraphWindow::Picture() const
{
    // The function captures this and reads the curves when it is called, so the window must still
    // exist then.
    return [this](HPS hps, const RECTL &rect) { PaintGraph(DrawParams, Curves.get(), rect, hps); };
}

void TGraphWindow::WmDestroy(TMessage &) { WinSendMsg(MainFrame, UM_GRAPHCLOSED, MPVOID, MPVOID); }

void TGraphWindow::WindowDestroyed(HWND hwnd)
{
    // Compared before the base call, so the answer does not depend on what that call does to
    // HWindow. The client's destruction must not delete the object.
    const bool frameGone = hwnd != NULLHANDLE && hwnd == HWindow;
    TFrameWindow::WindowDestroyed(hwnd);
    // The framework touches the object no more once the frame's WM_DESTROY is through.
    if (frameGone)
        delete this;
}
