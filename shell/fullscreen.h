#pragma once
// Full-screen output: the graph over the whole screen until the user moves the mouse.
#include "plot/curves.h"
#include "plot/keptcurves.h"
#include "plot/picture.h"

#include <chrono>
#include <vector>

// Time between two looks at the pointer while the picture is shown.
inline constexpr std::chrono::milliseconds FULLSCREEN_POLL_INTERVAL {10};

// Maps the kept functions' curves kept and curves (the current function's) to the desktop
// rectangle as the graph window's picture maps them and releases them, draws frame and curves
// on the screen, hides the pointer, locks every window's updates and waits, reading no message,
// until the pointer has moved; then unlocks and shows the pointer again. The picture stays until
// the desktop is repainted, which is the caller's business. Without a screen presentation space
// an error box is shown and nothing is drawn.
void ShowFullScreen(
    const TDrawParams &params, TCurveList curves, std::vector<TKeptCurves> kept = {});

// The picture of the full-screen output: the frame of the snapshot for the desktop rectangle,
// then the device curves already mapped to it (one list, or a picture's lists in draw order).
void DrawFullScreen(
    const TDrawParams &params, const TDeviceCurve *device, const RECTL &desktop, HPS hps);
void DrawFullScreen(
    const TDrawParams &params, const TMappedPicture &picture, const RECTL &desktop, HPS hps);
