#pragma once
// The loupe: a small square window that follows the pointer anywhere on the screen and shows the
// pixels around it magnified, the pointer's pixel framed, with a strip that tells that pixel's
// place on the screen, its place along the ruler and its colour. Here is everything about it
// that needs no window system: its zoom steps, the area it shows, where it stands, the
// magnified picture and the strip. The front-ends only read the screen and show the window.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/canvas.h"
#include "core/base/geometry.h"
#include "core/base/pixel_image.h"

namespace core {

// The loupe's side in device pixels, and the steps of its zoom (+ and - walk them, and stop at
// either end).
inline constexpr int32_t kLoupeSize = 160;
inline constexpr int32_t kLoupeZooms[] = {2, 4, 8, 16};
inline constexpr int32_t kDefaultLoupeZoom = 4;
int32_t ZoomIn(int32_t zoom);
int32_t ZoomOut(int32_t zoom);
// `zoom` when it is one of the steps, else the default (a hand-edited value).
int32_t LoupeZoomOrDefault(int32_t zoom);
// From this zoom on, a grid parts the magnified pixels.
inline constexpr int32_t kLoupeGridFrom = 8;

// The screen area the loupe shows around the pointer: kLoupeSize / zoom pixels square, with
// the pointer's pixel at (side / 2, side / 2) in it.
Rect LoupeSource(Point pointer, int32_t zoom);

// The ruler, as the loupe keeps off it: its rectangle on the screen and how it lies.
struct RulerArea {
  Rect bounds;
  bool horizontal = true;
};

// Where the loupe stands: beside the pointer, on `monitor` (the whole monitor that holds the
// pointer), never over the area it shows nor over the pointer's shape (`pointerSize` pixels to
// the right of and below its hot spot). It stands to the right of both, centred on the
// pointer's height; where the monitor has no room there, to the left; then below; then above.
// With the pointer on the ruler, it keeps off the ruler's readout and numbers: it stands across
// the ruler from what is measured (above a horizontal ruler, left of a vertical one, whose ticks
// are at its bottom and right edges), else on the ticked side, wherever that fits.
Rect LoupePlace(Point pointer, int32_t zoom, const Rect& monitor, int32_t pointerSize,
                const std::optional<RulerArea>& ruler = std::nullopt);

// What stands where the screen cannot be read (off every monitor): a dark grey.
inline constexpr Rgb kLoupeNothing = 0x202020;

// The loupe's picture: `source` (LoupeSource's side square) magnified `zoom` times to
// kLoupeSize square; from kLoupeGridFrom on, each magnified pixel's first column and row drawn
// a quarter of the way towards the middle grey (darker on a light pixel, lighter on a dark
// one), a grid that reads on any colour; the pointer's pixel framed by two rings around it,
// the inner in black or white against that pixel, the outer in the other; and a frame of one
// pixel around the whole, each pixel black or white against the one it stands on, so that the
// loupe is never taken for part of the screen.
PixelImage MagnifiedLoupe(const PixelImage& source, int32_t zoom);
// Whether a colour is light (its luminance above the middle).
bool IsLight(Rgb color);
// The grid's colour over a pixel of this colour.
Rgb GridColor(Rgb color);

// "#RRGGBB".
std::string ColorText(Rgb color);

// The strip along the loupe's bottom edge: its two lines, the pointer's pixel on the screen and
// along the ruler ("612, 340   112 px"), then its colour ("#1A2B3C") after a swatch of it.
struct LoupeStrip {
  std::string place;
  std::string color;
  Rgb swatch = 0;
};
// The strip's colours: white text on a dark slate.
inline constexpr TColor kLoupeStripBack = 0x00302020;
inline constexpr TColor kLoupeStripText = clWhite;
// The strip's band, in the loupe's client coordinates, for text of this height.
Rect LoupeStripArea(int32_t textHeight);
// Paints the strip over the loupe's picture.
void PaintLoupeStrip(Canvas& canvas, const LoupeStrip& strip);

}  // namespace core
