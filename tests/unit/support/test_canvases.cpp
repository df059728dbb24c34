/*
 * Implements two canvases for checking drawing code. The recorder turns calls into text and keeps
 * the pen, font colour and position, so that a line or text can be logged with the state it was
 * drawn in. The raster canvas sends rectangles, lines and text through Plot, which alone writes
 * pixels and applies the clip.
 */
#include "tests/unit/support/test_canvases.h"

#include <cstdio>
#include <cstdlib>

namespace testing_support {
namespace {
// Takes longs to match %ld; arguments the format does not use are ignored. Callers append drawn
// text outside it, so a '%' in a caption is not read as a format and long captions are not cut at
// 127 characters.
std::string Fmt(const char* f, long a = 0, long b = 0, long c = 0, long d = 0) {
  char buf[128];
  std::snprintf(buf, sizeof buf, f, a, b, c, d);
  return buf;
}
}  // namespace

void RecordingCanvas::SetBrushStyle(core::BrushStyle s) {
  calls.push_back(s == core::BrushStyle::Solid ? "BrushStyle(solid)" : "BrushStyle(clear)");
}
void RecordingCanvas::SetBrushColor(core::TColor c) {
  calls.push_back(Fmt("BrushColor(%ld)", c));
}
void RecordingCanvas::SetPenColor(core::TColor c) {
  pen_ = c;
  calls.push_back(Fmt("PenColor(%ld)", c));
}
void RecordingCanvas::SetFontColor(core::TColor c) {
  font_color_ = c;
  calls.push_back(Fmt("FontColor(%ld)", c));
}
void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  // Goes to the call list alone, so Drawn() leaves rectangles out.
  calls.push_back(Fmt("Rectangle(%ld,%ld,%ld,%ld)", x1, y1, x2, y2));
}
void RecordingCanvas::MoveTo(int x, int y) {
  cx_ = x, cy_ = y;
  calls.push_back(Fmt("MoveTo(%ld,%ld)", x, y));
}
void RecordingCanvas::LineTo(int x, int y) {
  calls.push_back(Fmt("LineTo(%ld,%ld)", x, y));
  // Must come before the position moves on: MoveTo(2,3) then LineTo(2,9) with pen 255 gives
  // "Line(2,3,2,9) pen 255".
  drawn_.push_back(Fmt("Line(%ld,%ld,%ld,%ld)", cx_, cy_, x, y) + Fmt(" pen %ld", pen_));
  cx_ = x, cy_ = y;
}
void RecordingCanvas::TextOut(int x, int y, std::string_view t) {
  const std::string text(t);
  calls.push_back(Fmt("TextOut(%ld,%ld,", x, y) + text + ")");
  drawn_.push_back(Fmt("Text(%ld,%ld,", x, y) + text + Fmt(") font %ld", font_color_));
}

RasterCanvas::RasterCanvas(int width, int height, TestFont font)
    : width_(width),
      height_(height),
      font_(font),
      clipL_(0),
      clipT_(0),
      clipR_(width),
      clipB_(height),
      pixels_(static_cast<size_t>(width) * height, 0x7F7F7F7F) {}

void RasterCanvas::SetClip(int left, int top, int right, int bottom) {
  clipL_ = left, clipT_ = top, clipR_ = right, clipB_ = bottom;
}

void RasterCanvas::Plot(int x, int y, core::TColor c) {
  if (x < clipL_ || x >= clipR_ || y < clipT_ || y >= clipB_) return;
  // SetClip does not cut the clip to the grid, so this check keeps the write inside the vector.
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
  pixels_[y * width_ + x] = c;
}

void RasterCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) {
      // Right and bottom are exclusive: a 3 x 3 rectangle has eight pen pixels around one brush
      // pixel, and one a pixel wide is all pen.
      const bool edge = x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
      Plot(x, y, edge ? pen_ : brush_);
    }
}

void RasterCanvas::LineTo(int x, int y) {
  // Bresenham's line, the end pixel left out: the ruler's straight ticks, the measure tool's
  // slanted lines.
  const int dx = std::abs(x - cx_), sx = cx_ < x ? 1 : -1;
  const int dy = -std::abs(y - cy_), sy = cy_ < y ? 1 : -1;
  int err = dx + dy;
  for (int px = cx_, py = cy_; px != x || py != y;) {
    Plot(px, py, pen_);
    // Both tests need the error from before this step, and the first may change it. From (0,0) to
    // (3,1) the pixels are (0,0), (1,0) and (2,1).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, px += sx;
    if (e2 <= dx) err += dx, py += sy;
  }
  cx_ = x, cy_ = y;
}

void RasterCanvas::TextOut(int x, int y, std::string_view t) {
  const int w = TextWidth(t);
  const int h = TextHeight(t);
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) Plot(px, py, brush_);
  // A glyph marks a pattern that depends on the character, so different texts differ.
  int gx = x;
  for (char c : t) {
    // Small text rounds each advance down separately: two 6-pixel characters advance 4 each, 8 in
    // all, while the filled cell is 12 * 4 / 5 = 9 wide.
    const int cw = Sized(font_.Width(std::string_view(&c, 1)));
    for (int py = 1; py < h - 1; ++py)
      for (int px = 0; px < cw - 1 && gx + px < x + w; ++px)
        if (((px * 7 + py * 3 + c) % 5) < 2) Plot(gx + px, y + py, font_color_);
    gx += cw;
  }
}

}  // namespace testing_support
