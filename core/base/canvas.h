#pragma once
// The drawing surface the ruler's face is painted on: GDI on Windows, QPainter on Linux, and
// recording, counting and raster canvases in the tests and benchmarks. Colours are kept exactly
// as set (a system colour stays negative) because painting compares them unresolved.

#include <string_view>

#include "core/base/color.h"

namespace core {

enum class BrushStyle { Solid, Clear };

class Canvas {
 public:
  virtual ~Canvas() = default;

  virtual void SetBrushStyle(BrushStyle style) = 0;
  virtual void SetBrushColor(TColor color) = 0;
  virtual TColor PenColor() const = 0;
  virtual void SetPenColor(TColor color) = 0;
  virtual TColor FontColor() const = 0;
  virtual void SetFontColor(TColor color) = 0;

  // Outlines with the pen and fills with the brush exactly x1 <= x < x2, y1 <= y < y2.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  virtual void MoveTo(int x, int y) = 0;
  // Draws from the current point to (x, y), leaving out the end pixel.
  virtual void LineTo(int x, int y) = 0;
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;
  // Fills the text's cell with the brush colour, then draws the text in the font colour.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Writes and measures the text that follows smaller (about four fifths of the size), until
  // set back. A canvas with text of one size only keeps to it.
  virtual void SetSmallText(bool small) { static_cast<void>(small); }
};

}  // namespace core
