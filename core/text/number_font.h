#pragma once
// How large the scale's numbers are drawn on a screen of another scale. Like all text they grow
// with the screen, but the ruler's pixels do not: long ticks stay 20 device pixels apart, and a
// number of three digits must still fit between two of them with a pixel to spare.

#include <functional>

namespace core {

inline constexpr int kLongTickSpacing = 20;

// The width in device pixels of "000" in the numbers' font at a size of `pixels`.
using DigitsWidth = std::function<int(int pixels)>;

// The size of the numbers' font, in pixels, for a font designed at `designPixels`, on a screen
// of `scale` (device pixels per logical pixel): the design size scaled with the screen, halves
// rounded up; above the design size, the largest size down from there at which `digitsWidth`
// stays under kLongTickSpacing, else the design size.
int ScaleNumberPixels(int designPixels, double scale, const DigitsWidth& digitsWidth);

}  // namespace core
