// A repaint of part of the ruler must leave inside that part exactly the pixels a full paint
// leaves there, for any face, clip, font and colours, equal colours included.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

#include "core/base/canvas.h"
#include "core/base/geometry.h"
#include "core/ruler/scale.h"

namespace {

// Advance widths per character, as a screen font has them: every digit its own width.
struct Font {
  int widths[10] = {};
  int lineHeight = 0;

  int Width(std::string_view text) const {
    int w = 0;
    for (char c : text) w += c >= '0' && c <= '9' ? widths[c - '0'] : widths[0];
    return w;
  }
};

// Pixels of one window of the face, drawn with the rules of the real canvas: lines leave out
// their end pixel, text fills its cell with the brush and then marks glyph pixels. Only what
// falls in the window is computed, so faces of any length stay cheap.
class WindowCanvas : public core::Canvas {
 public:
  WindowCanvas(core::Rect window, Font font, core::TColor pen, core::TColor textColor)
      : window_(window),
        font_(font),
        pixels_(static_cast<size_t>(window.Width()) * window.Height(), kUntouched),
        pen_(pen),
        fontColor_(textColor) {}

  bool operator==(const WindowCanvas& other) const { return pixels_ == other.pixels_; }

  void SetBrushStyle(core::BrushStyle) override {}
  void SetBrushColor(core::TColor c) override { brush_ = c; }
  core::TColor PenColor() const override { return pen_; }
  void SetPenColor(core::TColor c) override { pen_ = c; }
  core::TColor FontColor() const override { return fontColor_; }
  void SetFontColor(core::TColor c) override { fontColor_ = c; }

  void Rectangle(int x1, int y1, int x2, int y2) override {
    ForEachIn({x1, y1, x2, y2}, [&](int x, int y) {
      const bool edge = x == x1 || x == x2 - 1 || y == y1 || y == y2 - 1;
      Plot(x, y, edge ? pen_ : brush_);
    });
  }
  void MoveTo(int x, int y) override { cx_ = x, cy_ = y; }
  void LineTo(int x, int y) override {
    // The ruler draws only horizontal and vertical lines.
    if (x != cx_ && y != cy_) {
      std::fprintf(stderr, "paint_fuzz: a slanted line from %d,%d to %d,%d\n", cx_, cy_, x, y);
      std::abort();
    }
    const core::Rect span = x == cx_ ? core::Rect{x, std::min(y, cy_), x + 1, std::max(y, cy_) + 1}
                                     : core::Rect{std::min(x, cx_), y, std::max(x, cx_) + 1, y + 1};
    ForEachIn(span, [&](int px, int py) {
      if (px != x || py != y) Plot(px, py, pen_);
    });
    cx_ = x, cy_ = y;
  }
  int TextWidth(std::string_view text) override { return font_.Width(text); }
  int TextHeight(std::string_view) override { return font_.lineHeight; }
  void TextOut(int x, int y, std::string_view text) override {
    ForEachIn({x, y, x + font_.Width(text), y + font_.lineHeight},
              [&](int px, int py) { Plot(px, py, brush_); });
    int gx = x;
    for (char c : text) {
      const int cw = font_.Width({&c, 1});
      ForEachIn({gx, y, gx + cw, y + font_.lineHeight}, [&](int px, int py) {
        if (((px - gx) * 7 + (py - y) * 3 + c) % 5 < 2) Plot(px, py, fontColor_);
      });
      gx += cw;
    }
  }

 private:
  static constexpr core::TColor kUntouched = 0x7F7F7F7F;

  template <typename F>
  void ForEachIn(const core::Rect& r, F plot) {
    const core::Rect in = core::Intersect(r, window_);
    for (int y = in.top; y < in.bottom; ++y)
      for (int x = in.left; x < in.right; ++x) plot(x, y);
  }
  void Plot(int x, int y, core::TColor c) {
    pixels_[static_cast<size_t>(y - window_.top) * window_.Width() + (x - window_.left)] = c;
  }

  core::Rect window_;
  Font font_;
  std::vector<core::TColor> pixels_;
  core::TColor brush_ = 0, pen_, fontColor_;
  int cx_ = 0, cy_ = 0;
};

// A few colours, so that equal pairs (ticks in the background colour, both text colours the
// same) come up often; one is a system colour, which stays negative.
core::TColor PickColor(FuzzedDataProvider& in) {
  constexpr core::TColor kColors[] = {0x000000, 0xFFFFFF, 0x00C0FF, 0x0000FF,
                                      static_cast<core::TColor>(0x8000000F)};
  return kColors[in.ConsumeIntegralInRange<size_t>(0, std::size(kColors) - 1)];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  core::ScaleFace face;
  face.direction = in.ConsumeIntegral<uint8_t>();
  const bool horizontal = face.direction == core::rdHorizontal;
  // Longer than any window can be, and the odd negative size.
  const int32_t length = in.ConsumeIntegralInRange<int32_t>(-50, 40000);
  const int32_t thickness = in.ConsumeIntegralInRange<int32_t>(-10, 400);
  face.width = horizontal ? length : thickness;
  face.height = horizontal ? thickness : length;
  face.colors.BackColor = PickColor(in);
  face.colors.TickColor1 = PickColor(in);
  face.colors.TickColor2 = PickColor(in);
  face.colors.TextColor1 = PickColor(in);
  face.colors.TextColor2 = PickColor(in);

  Font font;
  for (int& w : font.widths) w = in.ConsumeIntegralInRange(1, 24);
  font.lineHeight = in.ConsumeIntegralInRange(1, 40);

  // A clip of at most 48 x 48 pixels anywhere on, around or off the face.
  const int32_t along = in.ConsumeIntegralInRange<int32_t>(-100, 40100);
  const int32_t across = in.ConsumeIntegralInRange<int32_t>(-60, 460);
  core::Rect clip{horizontal ? along : across, horizontal ? across : along, 0, 0};
  clip.right = clip.left + in.ConsumeIntegralInRange<int32_t>(0, 48);
  clip.bottom = clip.top + in.ConsumeIntegralInRange<int32_t>(0, 48);

  // Whatever the canvas held from an earlier paint must not matter.
  const core::TColor oldPen = PickColor(in);
  const core::TColor oldFont = PickColor(in);

  // The unit and its size in device pixels, from a fraction of a pixel to far apart.
  face.unit =
      static_cast<core::Unit>(in.ConsumeIntegralInRange<size_t>(0, std::size(core::kAllUnits) - 1));
  face.pixelsPerUnit = in.ConsumeFloatingPointInRange<double>(0.01, 500.0);

  WindowCanvas full(clip, font, oldPen, oldFont);
  core::PaintScale(full, face);
  WindowCanvas part(clip, font, oldFont, oldPen);
  core::PaintScale(part, face, clip);
  if (!(part == full)) {
    std::fprintf(stderr,
                 "paint_fuzz: repaint differs: direction %d, face %d x %d, unit %d at %g, clip "
                 "%d,%d-%d,%d\n",
                 face.direction, face.width, face.height, static_cast<int>(face.unit),
                 face.pixelsPerUnit, clip.left, clip.top, clip.right, clip.bottom);
    std::abort();
  }
  return 0;
}
