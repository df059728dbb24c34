#pragma once
// A still picture of a monitor as the measure tool reads it: a view over 32-bit pixels that the
// caller owns and keeps alive while the view is used. Each pixel is 0x··RRGGBB (the top byte,
// alpha or padding, is never read), row by row, `stride` pixels from one row's start to the
// next's, so that a QImage (bytesPerLine / 4) or a DIB section is read where it lies.

#include <cstdint>

#include "core/base/geometry.h"
#include "core/base/pixel_image.h"

namespace core {

struct PictureView {
  const Rgb* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;  // in pixels, at least `width`

  static PictureView Of(const PixelImage& image) {
    return {image.pixels.data(), image.width, image.height, image.width};
  }
  bool Empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
  bool Contains(Point p) const { return p.x >= 0 && p.x < width && p.y >= 0 && p.y < height; }
  const Rgb* Row(int32_t y) const { return pixels + static_cast<intptr_t>(y) * stride; }
  Rgb At(int32_t x, int32_t y) const { return Row(y)[x]; }
  Rect Bounds() const { return {0, 0, width, height}; }
};

// How far apart two colours are: the largest of their three channels' differences, 0 to 255,
// so that a colour that differs in one channel alone (a yellow on white) is as far as any.
constexpr int32_t ColorDifference(Rgb a, Rgb b) {
  int32_t most = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int32_t d =
        static_cast<int32_t>((a >> shift) & 0xFF) - static_cast<int32_t>((b >> shift) & 0xFF);
    const int32_t size = d < 0 ? -d : d;
    if (size > most) most = size;
  }
  return most;
}

// Whether a pixel is an edge against another: their difference exceeds the tolerance. At 0 any
// difference is an edge; at 255 nothing is.
constexpr bool IsEdge(Rgb a, Rgb b, int32_t tolerance) {
  return ((a ^ b) & 0x00FFFFFF) != 0 && ColorDifference(a, b) > tolerance;
}

}  // namespace core
