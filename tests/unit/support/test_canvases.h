#pragma once
// Canvases for tests: one that records every call, one that rasterises into a pixel grid.

#include <string>
#include <vector>

#include "core/base/canvas.h"

namespace testing_support {

// Text measure of the test canvases: `digitWidth` pixels per character, `lineHeight` high,
// except '1', which is narrower so that proportional digits are exercised.
struct TestFont {
  int digitWidth = 6;
  int lineHeight = 11;
  bool narrowOne = false;
  int Width(std::string_view s) const {
    int w = 0;
    for (char c : s) w += (narrowOne && c == '1') ? digitWidth - 3 : digitWidth;
    return w;
  }
};

class RecordingCanvas : public core::Canvas {
 public:
  explicit RecordingCanvas(TestFont font = {}) : font_(font) {}
  std::vector<std::string> calls;

  void SetBrushStyle(core::BrushStyle s) override;
  void SetBrushColor(core::TColor c) override;
  core::TColor PenColor() const override { return pen_; }
  void SetPenColor(core::TColor c) override;
  core::TColor FontColor() const override { return font_color_; }
  void SetFontColor(core::TColor c) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  int TextWidth(std::string_view t) override { return font_.Width(t); }
  int TextHeight(std::string_view) override { return font_.lineHeight; }
  void TextOut(int x, int y, std::string_view t) override;

  // Drawing calls only (lines and text with the colour they were drawn in).
  std::vector<std::string> Drawn() const { return drawn_; }

 private:
  TestFont font_;
  core::TColor pen_ = 0;
  core::TColor font_color_ = 0;
  int cx_ = 0, cy_ = 0;
  std::vector<std::string> drawn_;
};

// A pixel grid with the drawing rules of the real canvas: lines leave out their end pixel,
// text fills its cell with the brush colour and then marks glyph pixels in the font colour.
class RasterCanvas : public core::Canvas {
 public:
  RasterCanvas(int width, int height, TestFont font = {});
  // Only pixels inside the clip are changed, as the window system clips a repaint.
  void SetClip(int left, int top, int right, int bottom);
  core::TColor At(int x, int y) const { return pixels_[y * width_ + x]; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  void SetBrushStyle(core::BrushStyle) override {}
  void SetBrushColor(core::TColor c) override { brush_ = c; }
  core::TColor PenColor() const override { return pen_; }
  void SetPenColor(core::TColor c) override { pen_ = c; }
  core::TColor FontColor() const override { return font_color_; }
  void SetFontColor(core::TColor c) override { font_color_ = c; }
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override { cx_ = x, cy_ = y; }
  void LineTo(int x, int y) override;
  int TextWidth(std::string_view t) override { return Sized(font_.Width(t)); }
  int TextHeight(std::string_view) override { return Sized(font_.lineHeight); }
  void TextOut(int x, int y, std::string_view t) override;
  // Small text is four fifths of the font's size, as the fake tool window measures it.
  void SetSmallText(bool small) override { small_ = small; }

 private:
  int Sized(int size) const { return small_ ? size * 4 / 5 : size; }
  void Plot(int x, int y, core::TColor c);
  bool small_ = false;
  int width_, height_;
  TestFont font_;
  int clipL_, clipT_, clipR_, clipB_;
  std::vector<core::TColor> pixels_;
  core::TColor brush_ = 0, pen_ = 0, font_color_ = 0;
  int cx_ = 0, cy_ = 0;
};

}  // namespace testing_support
