#pragma once
// Colours as the ruler stores them: 0x00BBGGRR for a plain colour (red in the lowest byte),
// negative for a reference to a system colour whose index is the lowest byte.

#include <cstdint>

namespace core {

using TColor = int32_t;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clGray = 0x00808080;
// System colour index 255: names no system colour and is drawn black, never white.
constexpr TColor clNone = -1;

// The 0x00BBGGRR value that a colour is drawn with. `systemColor` looks up a system colour by
// index (0..30 are defined on Windows); indexes it does not define resolve to black.
using SystemColorLookup = uint32_t (*)(int index);
uint32_t ResolveColor(TColor color, SystemColorLookup systemColor = nullptr);

// The standard Windows system colours of the classic scheme, for platforms (and tests) that
// have no live lookup. Index outside 0..30 gives black.
uint32_t StandardSystemColor(int index);

constexpr uint8_t RedOf(uint32_t rgb) {
  return rgb & 0xFF;
}
constexpr uint8_t GreenOf(uint32_t rgb) {
  return (rgb >> 8) & 0xFF;
}
constexpr uint8_t BlueOf(uint32_t rgb) {
  return (rgb >> 16) & 0xFF;
}

// How well two colours (resolved without a system lookup) read on each other, as the web's
// accessibility guidelines measure it: 1 (alike) to 21 (black on white).
double ContrastRatio(TColor a, TColor b);
// The least contrast for text of the program's own on its background.
inline constexpr double kMinTextContrast = 4.5;
// `preferred` where it reads on `back`, else black or white, whichever reads better.
TColor ReadableOn(TColor back, TColor preferred);

}  // namespace core
