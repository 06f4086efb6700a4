// Drawing calls on a presentation space (HPS) and their constants.
//
// Coordinates are device units, origin at the lower left, y up. Colours are colour indexes of
// the default palette; line types select dash patterns. A call on a handle that is not an open
// presentation space does nothing and reports failure (FALSE / GPI_ERROR).
#pragma once

#include "platform/pmtypes.h"

inline constexpr LONG GPI_ERROR = 0;
inline constexpr LONG GPI_OK = 1;
inline constexpr LONG GPI_ALTERROR = -1;

// Colour indexes of the default palette.
inline constexpr LONG CLR_ERROR = -255;
inline constexpr LONG CLR_DEFAULT = -3;
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_BROWN = 14;
inline constexpr LONG CLR_PALEGRAY = 15;

// Line types.
inline constexpr LONG LINETYPE_DEFAULT = 0;
inline constexpr LONG LINETYPE_DOT = 1;
inline constexpr LONG LINETYPE_SHORTDASH = 2;
inline constexpr LONG LINETYPE_DASHDOT = 3;
inline constexpr LONG LINETYPE_DOUBLEDOT = 4;
inline constexpr LONG LINETYPE_LONGDASH = 5;
inline constexpr LONG LINETYPE_DASHDOUBLEDOT = 6;
inline constexpr LONG LINETYPE_SOLID = 7;
inline constexpr LONG LINETYPE_INVISIBLE = 8;
inline constexpr LONG LINETYPE_ALTERNATE = 9;

// True for CLR_DEFAULT .. CLR_PALEGRAY, the indexes every surface accepts.
constexpr bool IsColorIndex(LONG color) { return color >= CLR_DEFAULT && color <= CLR_PALEGRAY; }
constexpr bool IsLineType(LONG type)
{
    return type >= LINETYPE_DEFAULT && type <= LINETYPE_ALTERNATE;
}

// Sets the foreground colour for lines and text. FALSE (colour unchanged) for an unknown index.
BOOL GpiSetColor(HPS hps, LONG color);
// The current colour; CLR_ERROR for an invalid handle.
LONG GpiQueryColor(HPS hps);
// Sets the line type for GpiLine. FALSE (unchanged) for an unknown type.
BOOL GpiSetLineType(HPS hps, LONG lineType);
LONG GpiQueryLineType(HPS hps);
// Sets the current position without drawing.
BOOL GpiMove(HPS hps, const POINTL *point);
// Draws from the current position to point (both ends included) and makes point current.
LONG GpiLine(HPS hps, const POINTL *point);
// GpiLine to each of count points in order (none for count 0). GPI_ERROR, drawing nothing, for an
// invalid handle, a negative count or no points.
LONG GpiPolyLine(HPS hps, LONG count, const POINTL *points);
BOOL GpiQueryCurrentPosition(HPS hps, PPOINTL point);
// Draws count CP850 bytes of text with its baseline starting at point, in the current colour;
// the current position moves to the end of the text. A negative count draws nothing.
LONG GpiCharStringAt(HPS hps, const POINTL *point, LONG count, PCSZ text);
// Copies min(length, sizeof(FONTMETRICS)) bytes of the current font's metrics.
BOOL GpiQueryFontMetrics(HPS hps, LONG length, PFONTMETRICS metrics);

// Areas. Between GpiBeginArea and GpiEndArea, GpiLine and GpiPolyLine draw nothing: they trace
// the boundary of the area in figures. A figure begins at the current position; GpiMove ends it
// and begins the next at its point. GpiEndArea closes every figure and fills those of three
// points or more, all together, in the current colour by the alternate rule (a point lies inside
// when a ray from it crosses the boundary an odd number of times); with BA_BOUNDARY it then
// draws each closed figure's boundary in the current colour and line type. The current position
// moves as it does outside an area. Closing the presentation space drops an unfinished area.
inline constexpr ULONG BA_NOBOUNDARY = 0;
inline constexpr ULONG BA_BOUNDARY = 1;
inline constexpr ULONG BA_ALTERNATE = 0;
// GPI_ERROR, beginning nothing, while an area is begun already or for options other than
// BA_NOBOUNDARY or BA_BOUNDARY (with BA_ALTERNATE).
LONG GpiBeginArea(HPS hps, ULONG options);
// GPI_ERROR when no area is begun.
LONG GpiEndArea(HPS hps);
