#pragma once
// Pixels as the screen shows them: 0x00RRGGBB, row by row.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

using Rgb = uint32_t;

struct PixelImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<Rgb> pixels;
  Rgb At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  friend bool operator==(const PixelImage&, const PixelImage&) = default;
};

}  // namespace core
