/*
 * Works out the loupe's geometry and pixels without reading the screen or owning a window.
 * LoupeSource gives the square to read round the pointer, MagnifiedLoupe turns the pixels read
 * there into the picture, LoupePlace says where it stands, and PaintLoupeStrip draws the text band
 * at its bottom. These agree only when given the same zoom. Rectangles are half-open: right and
 * bottom lie one past the last pixel.
 */
#include "core/loupe/loupe.h"

#include <algorithm>
#include <iterator>

#include "core/base/color.h"
#include "core/text/int_convert.h"

namespace core {
namespace {

// The loupe keeps this far from what it must not cover.
constexpr int32_t kLoupeGap = 8;
// The strip's text keeps this far from the band's edges.
constexpr int32_t kStripPadding = 2;

// Red sits in bits 16 to 23, green in 8 to 15, blue in 0 to 7; the casts drop whatever lies above
// the wanted byte.
uint8_t Red(Rgb c) {
  return static_cast<uint8_t>(c >> 16);
}
uint8_t Green(Rgb c) {
  return static_cast<uint8_t>(c >> 8);
}
uint8_t Blue(Rgb c) {
  return static_cast<uint8_t>(c);
}
Rgb MakeRgb(int r, int g, int b) {
  return static_cast<Rgb>(r) << 16 | static_cast<Rgb>(g) << 8 | static_cast<Rgb>(b);
}

// A position that keeps a span of `size` inside [low, high), as near `wanted` as it can (at
// `low` when the span is longer).
int32_t Within(int32_t wanted, int32_t size, int32_t low, int32_t high) {
  // The outer max lets `low` win when the span is too long: size 160 in [0, 100) gives min(wanted,
  // -60), then 0.
  return std::max(low, std::min(wanted, high - size));
}

// Each pixel of the image's edge black on a light pixel, white on a dark one.
void FrameEdge(PixelImage& image) {
  const auto frame = [&](int32_t x, int32_t y) {
    Rgb& p = image.pixels[static_cast<size_t>(y) * image.width + x];
    p = IsLight(p) ? 0x000000 : 0xFFFFFF;
  };
  for (int32_t x = 0; x < image.width; ++x) {
    frame(x, 0);
    // The guards here and below keep a one-pixel-wide or one-pixel-high image from being framed
    // twice: a second visit would read the black just written and turn it white.
    if (image.height > 1) frame(x, image.height - 1);
  }
  for (int32_t y = 1; y + 1 < image.height; ++y) {
    frame(0, y);
    if (image.width > 1) frame(image.width - 1, y);
  }
}

// Draws the one-pixel outline just inside `r`, clipped pixel by pixel, so `r` may reach past the
// image. Corners are written twice, harmlessly, as the colour is fixed.
void Ring(PixelImage& image, Rect r, Rgb color) {
  for (int32_t x = r.left; x < r.right; ++x) {
    for (const int32_t y : {r.top, r.bottom - 1}) {
      if (x >= 0 && x < image.width && y >= 0 && y < image.height) {
        image.pixels[static_cast<size_t>(y) * image.width + x] = color;
      }
    }
  }
  for (int32_t y = r.top; y < r.bottom; ++y) {
    for (const int32_t x : {r.left, r.right - 1}) {
      if (x >= 0 && x < image.width && y >= 0 && y < image.height) {
        image.pixels[static_cast<size_t>(y) * image.width + x] = color;
      }
    }
  }
}

}  // namespace

// The first step above `zoom` wins, so kLoupeZooms must stay in ascending order: 4 gives 8, and 16
// stays 16.
int32_t ZoomIn(int32_t zoom) {
  for (const int32_t z : kLoupeZooms) {
    if (z > zoom) return z;
  }
  return kLoupeZooms[std::size(kLoupeZooms) - 1];
}

// Keeps the last step below `zoom`: 16 gives 8, and 2 finds none and stays 2.
int32_t ZoomOut(int32_t zoom) {
  int32_t out = kLoupeZooms[0];
  for (const int32_t z : kLoupeZooms) {
    if (z < zoom) out = z;
  }
  return out;
}

int32_t LoupeZoomOrDefault(int32_t zoom) {
  for (const int32_t z : kLoupeZooms) {
    if (z == zoom) return z;
  }
  return kDefaultLoupeZoom;
}

Rect LoupeSource(Point pointer, int32_t zoom) {
  // The check also keeps a zero zoom out of the division. The steps divide kLoupeSize evenly (80,
  // 40, 20 and 10 pixels), so the magnified picture fills the loupe exactly; a new step has to do
  // so too.
  const int32_t side = kLoupeSize / LoupeZoomOrDefault(zoom);
  const int32_t left = pointer.x - side / 2;
  const int32_t top = pointer.y - side / 2;
  return {left, top, left + side, top + side};
}

namespace {

Rect LoupeAt(int32_t left, int32_t top) {
  return {left, top, left + kLoupeSize, top + kLoupeSize};
}

bool InsideOf(const Rect& r, const Rect& monitor) {
  return r.left >= monitor.left && r.top >= monitor.top && r.right <= monitor.right &&
         r.bottom <= monitor.bottom;
}

// Across the ruler from its ticks, else on the ticked side, clear of `clear` too; nothing where
// neither fits on the monitor.
std::optional<Rect> OffTheRuler(Point pointer, const Rect& clear, const Rect& monitor,
                                const RulerArea& ruler) {
  const Rect& r = ruler.bounds;
  std::optional<Rect> sides[2];
  if (ruler.horizontal) {
    // Along the ruler the loupe is pushed back onto the monitor; across it the position is left as
    // computed, and InsideOf below rejects it if it sticks out.
    const int32_t left =
        Within(pointer.x - kLoupeSize / 2, kLoupeSize, monitor.left, monitor.right);
    // The outermost of the ruler's edge and the clear area's edge counts, since near an edge the
    // magnified area can reach past the ruler.
    sides[0] = LoupeAt(left, std::min(r.top, clear.top) - kLoupeGap - kLoupeSize);
    sides[1] = LoupeAt(left, std::max(r.bottom, clear.bottom) + kLoupeGap);
  } else {
    const int32_t top = Within(pointer.y - kLoupeSize / 2, kLoupeSize, monitor.top, monitor.bottom);
    sides[0] = LoupeAt(std::min(r.left, clear.left) - kLoupeGap - kLoupeSize, top);
    sides[1] = LoupeAt(std::max(r.right, clear.right) + kLoupeGap, top);
  }
  for (const std::optional<Rect>& side : sides) {
    if (InsideOf(*side, monitor)) return side;
  }
  return std::nullopt;
}

}  // namespace

Rect LoupePlace(Point pointer, int32_t zoom, const Rect& monitor, int32_t pointerSize,
                const std::optional<RulerArea>& ruler) {
  const Rect source = LoupeSource(pointer, zoom);
  // What the loupe keeps clear of: the area it shows and the pointer's shape.
  const Rect clear{std::min(source.left, pointer.x), std::min(source.top, pointer.y),
                   std::max(source.right, pointer.x + pointerSize),
                   std::max(source.bottom, pointer.y + pointerSize)};
  // The ruler matters only with the pointer on it; when neither side fits, placement goes on as if
  // there were no ruler.
  if (ruler && ruler->bounds.Contains(pointer)) {
    if (const std::optional<Rect> off = OffTheRuler(pointer, clear, monitor, *ruler)) return *off;
  }
  // Sliding along one axis cannot cover the clear area, because the other axis already holds the
  // loupe kLoupeGap away from it.
  const int32_t top = Within(pointer.y - kLoupeSize / 2, kLoupeSize, monitor.top, monitor.bottom);
  const int32_t left = Within(pointer.x - kLoupeSize / 2, kLoupeSize, monitor.left, monitor.right);
  // With the pointer at x 500, zoom 4 and a pointer size of 32, the clear area spans 480 to 532
  // and the loupe 540 to 700. On a monitor ending at 600 that fails, and the left side gives 312
  // to 472.
  if (clear.right + kLoupeGap + kLoupeSize <= monitor.right) {
    return LoupeAt(clear.right + kLoupeGap, top);
  }
  if (clear.left - kLoupeGap - kLoupeSize >= monitor.left) {
    return LoupeAt(clear.left - kLoupeGap - kLoupeSize, top);
  }
  if (clear.bottom + kLoupeGap + kLoupeSize <= monitor.bottom) {
    return LoupeAt(left, clear.bottom + kLoupeGap);
  }
  if (clear.top - kLoupeGap - kLoupeSize >= monitor.top) {
    return LoupeAt(left, clear.top - kLoupeGap - kLoupeSize);
  }
  // A monitor too small for any of it: beside the pointer all the same.
  return LoupeAt(clear.right + kLoupeGap, top);
}

// The weights add up to 1000, so the threshold is a grey of 127: 127 itself counts as dark, 128 as
// light.
bool IsLight(Rgb color) {
  // Rec. 601 luma, in whole numbers.
  return 299 * Red(color) + 587 * Green(color) + 114 * Blue(color) > 127 * 1000;
}

Rgb GridColor(Rgb color) {
  // Lightness is judged once for the whole colour, so the channels all move the same way and stay
  // within 0 to 255: 0xFFFF00 is light and becomes 0xC0C000, black becomes 0x3F3F3F.
  const auto step = [light = IsLight(color)](int c) {
    return light ? c - c / 4 : c + (255 - c) / 4;
  };
  return MakeRgb(step(Red(color)), step(Green(color)), step(Blue(color)));
}

PixelImage MagnifiedLoupe(const PixelImage& source, int32_t zoom) {
  // Same correction as in LoupeSource, so a source taken with an unknown zoom still comes out at
  // kLoupeSize. `source.pixels` must hold width times height entries.
  zoom = LoupeZoomOrDefault(zoom);
  PixelImage image;
  image.width = source.width * zoom;
  image.height = source.height * zoom;
  image.pixels.resize(static_cast<size_t>(image.width) * image.height);
  const bool grid = zoom >= kLoupeGridFrom;
  for (int32_t y = 0; y < image.height; ++y) {
    Rgb* row = &image.pixels[static_cast<size_t>(y) * image.width];
    const Rgb* from = &source.pixels[static_cast<size_t>(y / zoom) * source.width];
    const bool gridRow = grid && y % zoom == 0;
    for (int32_t sx = 0; sx < source.width; ++sx) {
      const Rgb c = from[sx];
      Rgb* cell = row + static_cast<ptrdiff_t>(sx) * zoom;
      // A cell's first row is all grid colour; in its other rows only the first pixel is, which
      // makes the vertical lines.
      if (gridRow) {
        std::fill(cell, cell + zoom, GridColor(c));
      } else {
        std::fill(cell, cell + zoom, c);
        if (grid) cell[0] = GridColor(c);
      }
    }
  }
  if (source.width > 0 && source.height > 0) {
    // Matches the side / 2 offset in LoupeSource, so this cell is the pointer's pixel.
    const int32_t cx = source.width / 2, cy = source.height / 2;
    const Rgb framed = source.At(cx, cy);
    const Rgb inner = IsLight(framed) ? 0x000000 : 0xFFFFFF;
    const Rect cell{cx * zoom, cy * zoom, (cx + 1) * zoom, (cy + 1) * zoom};
    // The rings lie outside the cell and leave its colour visible: at zoom 4 the cell spans 80 to
    // 84, the inner ring 79 to 85 and the outer 78 to 86.
    Ring(image, {cell.left - 1, cell.top - 1, cell.right + 1, cell.bottom + 1}, inner);
    Ring(image, {cell.left - 2, cell.top - 2, cell.right + 2, cell.bottom + 2}, inner ^ 0xFFFFFF);
  }
  // Drawn last, so that the frame contrasts with the finished pixels, grid included.
  FrameEdge(image);
  return image;
}

std::string ColorText(Rgb color) {
  return std::string("#").append(HexDigits(color & 0xFFFFFF, 6));
}

Rect LoupeStripArea(int32_t textHeight) {
  // Two lines of text with padding above, between and below: a text height of 13 makes a band of
  // 32, from 128 to 160.
  const int32_t height = 2 * textHeight + 3 * kStripPadding;
  return {0, kLoupeSize - height, kLoupeSize, kLoupeSize};
}

void PaintLoupeStrip(Canvas& canvas, const LoupeStrip& strip) {
  const int32_t line = canvas.TextHeight("0");
  const Rect band = LoupeStripArea(line);
  canvas.SetBrushStyle(BrushStyle::Solid);
  canvas.SetBrushColor(kLoupeStripBack);
  // Outlined in the text's colour: the loupe's frame goes on round the strip.
  canvas.SetPenColor(kLoupeStripText);
  canvas.Rectangle(band.left, band.top, band.right, band.bottom);
  canvas.SetFontColor(kLoupeStripText);
  const int32_t x = band.left + kStripPadding;
  const int32_t y1 = band.top + kStripPadding;
  const int32_t y2 = y1 + line + kStripPadding;
  canvas.TextOut(x, y1, strip.place);
  // The swatch: a square of the colour, outlined in white so that a dark one shows.
  const TColor swatch =
      static_cast<TColor>(MakeRgb(Blue(strip.swatch), Green(strip.swatch), Red(strip.swatch)));
  canvas.SetPenColor(kLoupeStripText);
  canvas.SetBrushColor(swatch);
  canvas.Rectangle(x, y2, x + line, y2 + line);
  // Puts the band's colour back, so that the swatch's brush is not still set while the text is
  // written.
  canvas.SetBrushColor(kLoupeStripBack);
  canvas.TextOut(x + line + kStripPadding * 2, y2, strip.color);
}

}  // namespace core
