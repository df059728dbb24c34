#include "core/base/color.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace core {
namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) {
  return r | (g << 8) | (b << 16);
}

// The classic Windows scheme, by system colour index (scroll bar = 0 ... menu bar = 30).
constexpr std::array<uint32_t, 31> kStandardSystemColors = {
    Rgb(212, 208, 200),  // scroll bar
    Rgb(58, 110, 165),   // desktop background
    Rgb(10, 36, 106),    // active caption
    Rgb(128, 128, 128),  // inactive caption
    Rgb(212, 208, 200),  // menu
    Rgb(255, 255, 255),  // window
    Rgb(0, 0, 0),        // window frame
    Rgb(0, 0, 0),        // menu text
    Rgb(0, 0, 0),        // window text
    Rgb(255, 255, 255),  // caption text
    Rgb(212, 208, 200),  // active border
    Rgb(212, 208, 200),  // inactive border
    Rgb(128, 128, 128),  // application workspace
    Rgb(10, 36, 106),    // highlight
    Rgb(255, 255, 255),  // highlight text
    Rgb(212, 208, 200),  // button face
    Rgb(128, 128, 128),  // button shadow
    Rgb(128, 128, 128),  // grey text
    Rgb(0, 0, 0),        // button text
    Rgb(212, 208, 200),  // inactive caption text
    Rgb(255, 255, 255),  // button highlight
    Rgb(64, 64, 64),     // 3D dark shadow
    Rgb(212, 208, 200),  // 3D light
    Rgb(0, 0, 0),        // tooltip text
    Rgb(255, 255, 225),  // tooltip background
    Rgb(181, 181, 181),  // alternate button face
    Rgb(0, 0, 128),      // hot-tracked item
    Rgb(166, 202, 240),  // gradient of the active caption
    Rgb(192, 192, 192),  // gradient of the inactive caption
    Rgb(10, 36, 106),    // menu highlight
    Rgb(212, 208, 200),  // menu bar
};

bool IsDefinedSystemIndex(int index) {
  return index >= 0 && index < static_cast<int>(kStandardSystemColors.size());
}

}  // namespace

uint32_t StandardSystemColor(int index) {
  return IsDefinedSystemIndex(index) ? kStandardSystemColors[index] : 0;
}

uint32_t ResolveColor(TColor color, SystemColorLookup systemColor) {
  if (color >= 0) return static_cast<uint32_t>(color) & 0x00FFFFFF;
  const int index = static_cast<int>(static_cast<uint32_t>(color) & 0xFF);
  // Undefined indexes, 255 among them (clNone), are black: asking the system for them would
  // return whatever it returns for an unknown index, which must never be taken for white.
  if (!IsDefinedSystemIndex(index)) return 0;
  return systemColor ? (systemColor(index) & 0x00FFFFFF) : StandardSystemColor(index);
}

namespace {

double Luminance(TColor color) {
  const uint32_t rgb = ResolveColor(color);
  const auto linear = [](uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(RedOf(rgb)) + 0.7152 * linear(GreenOf(rgb)) + 0.0722 * linear(BlueOf(rgb));
}

}  // namespace

double ContrastRatio(TColor a, TColor b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor ReadableOn(TColor back, TColor preferred) {
  if (ContrastRatio(back, preferred) >= kMinTextContrast) return preferred;
  return ContrastRatio(back, clBlack) >= ContrastRatio(back, clWhite) ? clBlack : clWhite;
}

}  // namespace core
