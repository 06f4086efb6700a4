#pragma once
// The graph output window: a sizeable top-level frame that keeps the world curves and the
// drawing parameters of the last drawing sent to it and scales them into its client area at
// every paint.
#include "platform/fw/frame.h"
#include "plot/curves.h"

inline constexpr ULONG GRAPH_WINDOW_ID = 1001;

// Draws one graph into a presentation space: the frame of the snapshot (background, axes,
// scales) for rect, then the curves mapped to rect. Only the device list is built, and it is
// released before returning; curves are not changed.
void PaintGraph(const TDrawParams &params, const TCurve *curves, const RECTL &rect, HPS hps);

class TGraphWindow : public TFrameWindow {
public:
    // mainFrame receives UM_GRAPHCLOSED when this window is destroyed. The object deletes
    // itself once its frame is gone, releasing its curves.
    explicit TGraphWindow(HWND mainFrame);

    void Paint(HPS hps, const RECTL &update) override;
    void WmDestroy(TMessage &m) override;

    // Releases the previous curves, takes over curves (may be none) and copies params. Does not
    // repaint.
    void SetGraphData(const TDrawParams &params, TCurveList curves);

    TCurveList Curves;
    TDrawParams DrawParams {}; // meaningful only while Curves is set

protected:
    void WindowDestroyed(HWND hwnd) override;

private:
    HWND MainFrame;
};
