#pragma once
// Pictures for the measure tool's tests: a grid of pixels drawn with filled rectangles, read
// through a PictureView, optionally with padding at the end of each row (as a window system's
// rows often have) that holds a colour no test draws with, so that a read past a row shows.

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/base/geometry.h"
#include "core/measure_tool/picture.h"

namespace core {
// Rectangles in test failures as their four sides.
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace core

namespace testing_support {

inline constexpr core::Rgb kBlack = 0x000000;
inline constexpr core::Rgb kWhite = 0xFFFFFF;
// What lies in a row's padding.
inline constexpr core::Rgb kPadding = 0x12AB34;

class TestPicture {
 public:
  TestPicture(int32_t width, int32_t height, core::Rgb fill, int32_t padding = 0)
      : width_(width),
        height_(height),
        stride_(width + padding),
        pixels_(static_cast<size_t>(stride_) * height, kPadding) {
    Fill({0, 0, width, height}, fill);
  }
  TestPicture& Fill(const core::Rect& r, core::Rgb color) {
    for (int32_t y = r.top; y < r.bottom; ++y) {
      for (int32_t x = r.left; x < r.right; ++x) pixels_[y * stride_ + x] = color;
    }
    return *this;
  }
  TestPicture& Set(int32_t x, int32_t y, core::Rgb color) {
    return Fill({x, y, x + 1, y + 1}, color);
  }
  core::PictureView View() const { return {pixels_.data(), width_, height_, stride_}; }

 private:
  int32_t width_, height_, stride_;
  std::vector<core::Rgb> pixels_;
};

}  // namespace testing_support
