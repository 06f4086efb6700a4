#pragma once
// Full-screen output: the graph over the whole screen until the user moves the mouse.
#include "plot/curves.h"

#include <chrono>

// Time between two looks at the pointer while the picture is shown.
inline constexpr std::chrono::milliseconds FULLSCREEN_POLL_INTERVAL {10};

// Maps curves to the desktop rectangle and releases them, draws frame and curves on the screen,
// hides the pointer, locks every window's updates and waits, reading no message, until the
// pointer has moved; then unlocks and shows the pointer again. The picture stays until the
// desktop is repainted, which is the caller's business. Without a screen presentation space an
// error box is shown and nothing is drawn.
void ShowFullScreen(const TDrawParams &params, TCurveList curves);

// The picture of the full-screen output: the frame of the snapshot for the desktop rectangle,
// then the device curves already mapped to it.
void DrawFullScreen(
    const TDrawParams &params, const TDeviceCurve *device, const RECTL &desktop, HPS hps);
