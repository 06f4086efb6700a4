#pragma once
// The graph output window: a sizeable top-level frame that keeps the world curves and the
// drawing parameters of the last drawing sent to it and shows them scaled into its client area:
// the visible kept functions first, each in its colour, then the current function (picture.h).
// The picture is built in stages, each kept until what it depends on changes: the device
// polylines (the curves, their ranges, the client's size), the picture of frame, shading and
// curves drawn from them (kept as an image of the surface the window is painted on), and over
// that at every paint the trace. A paint for the pointer alone copies the kept picture.
//
// Beside that it answers the pointer: while the pointer is over the client a crosshair and a box
// show where it points (graphtrace.h); the wheel zooms around the pointer (Ctrl: only x, Shift:
// only y), dragging with button 1 moves the picture, dragging with button 2 zooms to the box it
// draws, Home and "Ursprünglicher Ausschnitt" bring back the ranges typed for the drawing the
// window was sent, "+" and "-" zoom around the middle and Ctrl+arrow keys move the view
// (graphkeys.cpp), Backspace (Alt+Left) and Alt+Right step back and forward through the views
// since then (graphhistory.h); the arrow keys and N, P move a marker along the curves
// (graphmarker.h). Each change of the view is drawn anew from the
// stored definition, which keeps the exact ranges, and written into the input panel's fields in
// their most exact form, so that F2 with the fields untouched draws the same view again. A step
// that cannot be made (too narrow for doubles, or beyond what the fields hold) changes nothing
// and says why in the main window's status line. The context menu saves the
// picture (PNG or SVG), copies it to the clipboard or prints it: always the picture of the
// client's size without the trace and the shaded integral, as plotan-cli render draws it; with
// "Weißer Hintergrund" checked on a white background, each colour that would hardly show on white
// darkened (ColorOnWhite), while the screen keeps its colours.
//
// The keys of the main window's accelerator table run its commands from here too.
//
// A computed integral may shade the region between the curve and the x axis over its bounds
// (ShadeIntegral): drawn over the frame below the curves, until the next drawing is sent.
#include "definition/kept.h"
#include "platform/fw/frame.h"
#include "platform/keptimage.h"
#include "platform/render.h"
#include "platform/restypes.h"
#include "plot/curves.h"
#include "plot/keptcurves.h"
#include "plot/picture.h"
#include "shell/graphhistory.h"
#include "shell/graphmarker.h"
#include "shell/graphranges.h"
#include "shell/graphtrace.h"

#include <cstdint>
#include <optional>
#include <vector>

struct TFunctionDefinition;

inline constexpr ULONG GRAPH_WINDOW_ID = 1001;
// The zoom of one notch of the wheel (120 units of its turn).
inline constexpr double WHEEL_ZOOM_PER_NOTCH = 1.25;

// The colour a picture on white draws for color: white, yellow, pale gray, cyan, green and pink
// become black, brown, dark gray, dark cyan, dark green and dark pink; others stay.
LONG ColorOnWhite(LONG color);

// The accelerator table of the graph window: the keys of its context menu and of the main window.
ResId GraphAccelTableId();

class TGraphWindow : public TFrameWindow {
public:
    // mainFrame receives UM_GRAPHCLOSED when this window is destroyed. The object deletes
    // itself once its frame is gone, releasing its curves.
    explicit TGraphWindow(HWND mainFrame);

    bool CreateClient() override; // the client, which then takes the keyboard
    void Paint(HPS hps, const RECTL &update) override;
    void WmDestroy(TMessage &m) override;

    // Releases the previous curves and shading, takes over curves (may be none) and the kept
    // functions' curves kept (ComputeKeptCurves of KeptFunctions) and copies params. Does not
    // repaint. The drawing comes from CurrentPanel with DerivFlags as they are now: the window
    // keeps that definition and a copy of KeptFunctions (the ones whose curves failed hidden) for
    // its later redrawing, and params' ranges as the ones Home restores.
    void SetGraphData(
        const TDrawParams &params, TCurveList curves, std::vector<TKeptCurves> kept = {});

    TCurveList Curves;
    TDrawParams DrawParams {};           // meaningful only while Curves is set
    TKeptFunctionList KeptDrawn;         // the kept functions of the drawing
    std::vector<TKeptCurves> KeptCurves; // their curves, in draw order
    TCurveList Shading;                  // the shaded integral's members over [a, b], or none

    // Shades the integral of def from a to b: the members of def whose family parameter is one of
    // members (the t of each member whose integral was computed), sampled over [a, b] with the
    // drawing's sample count, each in its curve's colour; then repaints. Shading shown before
    // goes. Nothing is shaded unless the window shows a picture of def's function (mode, text,
    // family flag and t values), a < b or b < a, and the members can be sampled. False when
    // nothing is shaded.
    bool ShadeIntegral(
        const TFunctionDefinition &def, double a, double b, const std::vector<double> &members);

    // ---- The pointer, the keys and the context menu -----------------------------------------

    void WmMouseMove(TMessage &m);
    void WmMouseLeave(TMessage &m);
    void WmButton1Down(TMessage &m);
    void WmButton1Up(TMessage &m);
    // Dragging with button 2 draws a box and zooms to it; a press without a drag leaves the
    // button to the context menu.
    void WmButton2Down(TMessage &m);
    void WmButton2Up(TMessage &m);
    void WmMouseWheel(TMessage &m);
    void WmContextMenu(TMessage &m);
    void WmChar(TMessage &m);

    // The commands of the context menu. Each does nothing while there is no picture.
    void CmPictureSave();
    void CmPictureCopy();
    void CmPicturePrint();
    void CmOriginalView();
    // Turns the white background of saved, copied and printed pictures on or off (for the run).
    void CmWhiteBackground();
    // The view before (after) the shown one in the window's history (graphhistory.h), drawn as
    // a zoom is; false when there is none or it cannot be drawn.
    bool ViewBack();
    bool ViewForward();

    // Draws the ranges: curves computed anew from the kept definition with these ranges (the
    // samples of a drawing, DerivFlags as they are), then the ranges stored into it and, where
    // an axis changed, written into the panel's fields while they are shown. False, and nothing
    // changed, when the curves cannot be computed (the plot engine has said why).
    bool ShowRanges(const TViewRanges &ranges);

    // Where the trace is shown (client coordinates), while the pointer is over the client.
    bool Tracing() const { return TraceOn; }
    POINTL TracePoint() const { return Pointer; }
    // The marker of the keys on a curve (graphmarker.h): Left and Right move it sample by
    // sample, Up and Down choose the curve, N and P take it to the next and previous zero of the
    // curve; the box shows its sample. The pointer's move takes the trace back to the crosshair.
    const TTraceMarker &Marker() { return FreshMarker(); }

protected:
    bool Dispatch(TMessage &m) override;
    void WindowDestroyed(HWND hwnd) override;

private:
    TViewRanges Shown() const; // the ranges of the picture
    RECTL ClientRect() const;
    // The world point drawn at a client point of the picture.
    void WorldPoint(POINTL at, double &x, double &y) const;
    // The device units the picture tells apart (graphranges.h).
    TViewUnits Units() const;
    // Takes a step of the view, or says in the status line why it cannot be taken (string
    // tooNarrow or tooWide). True when the view changed.
    bool TakeStep(const TViewStep &step, ULONG tooNarrow, ULONG tooWide);
    // The status line of the main window shows text (CP850); an empty text takes back the last
    // one put there, when the status line still shows it, for what it showed before.
    void StatusNote(const std::string &text);
    // The picture of the client's size, drawn as the paint draws it without the trace, or on
    // white while WhiteBackground.
    pm::RenderFunction Picture() const;
    pm::RenderFunction PictureOnWhite() const;
    bool WhiteBackground = false;

    // "+" and "-" zoom around the middle of the view by a notch of the wheel (Ctrl: only x,
    // Shift: only y), Ctrl+arrow keys move it by a tenth of its width or height. True when taken.
    bool ViewKey(USHORT flags, USHORT ch, USHORT vk);
    // The keys of the main window's accelerator table (the frame's own table) send their command
    // on to the main window, unless its menu has disabled it. True for such a command.
    bool MainCommand(TMessage &m);

    // Draws the shading over the frame (world points mapped to rect).
    void DrawShading(HPS hps, const RECTL &rect) const;
    // The lists the picture draws, in draw order.
    std::vector<TPictureCurves> Lists() const;

    // The stages of the picture. CurvesChanged: the curves, the kept ones or the ranges were
    // replaced, so every stage goes; ShadingChanged: only the picture does.
    void CurvesChanged();
    void ShadingChanged() { PictureKept = false; }
    // The polylines of the lists mapped to rect, mapped anew only when rect or the curves changed.
    const TMappedPicture &Polylines(const RECTL &rect);
    // The window's picture for rect: the frame, the shading, the curves.
    void DrawWindowPicture(HPS hps, const RECTL &rect);
    // The trace's view of the picture (its kept functions into kept) and the index of its samples,
    // made once for the curves.
    TTraceSource TraceOf(std::vector<TTraceCurves> &kept) const;
    const TTraceIndex &TraceIndexOf(const TTraceSource &source);

    // The marker's keys; false when the key is not one of them.
    bool MarkerKey(USHORT flags, USHORT ch, USHORT vk);
    std::vector<TMarkerCurve> MarkerList() const;
    const TTraceMarker &FreshMarker();

    HWND MainFrame;
    TTraceMarker KeyMarker;
    bool MarkerStale = false;              // the curves changed since the marker took its sample
    TFunctionDefinition *Source = nullptr; // the definition the picture comes from
    TFunctionDefinition Drawn {};          // its function data when it was last drawn
    // The ranges typed for the drawing sent to the window. A drawing of the view the window
    // itself wrote into the fields keeps them, and the history, as they were.
    TViewRanges Home {};
    TViewHistory History;
    bool ViewOfWindow = false; // the fields were last written by a change of the view here
    // The shown view is the newest in the history.
    void RecordView() { History.Push(Shown()); }
    std::uint8_t CurveDerivFlags = 0; // the derivative groups in Curves
    bool TraceOn = false;
    POINTL Pointer {0, 0};
    bool Dragging = false;
    POINTL DragStart {0, 0};
    TViewRanges DragRanges {};
    bool Boxing = false; // button 2 is held: the box from BoxStart to the pointer
    POINTL BoxStart {0, 0};
    // The world point the last zoom held under the pointer, at client point At, and the view
    // and client that zoom left: while the wheel turns on at the same point, the zoom keeps that
    // point instead of taking it again from each new picture, which would let it creep.
    struct {
        bool Set = false;
        POINTL At {0, 0};
        double X = 0, Y = 0;
        TViewRanges View {};
        RECTL Client {};
    } Anchor;
    std::string Note;       // the status text of the last refused step, while shown
    std::string NoteBefore; // what the status line showed before it

    TMappedPicture Mapped; // the polylines, while MappedValid, for the client MappedFor
    RECTL MappedFor {};
    bool MappedValid = false;
    pm::KeptImage Kept;       // the picture, while PictureKept
    bool PictureKept = false; // Kept holds the picture of the curves and shading as they are
    std::optional<TTraceIndex> TraceIndex;
};
