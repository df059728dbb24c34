#pragma once
// A canvas that draws nothing: it counts the calls a paint makes and measures text with a fixed
// width per character, so a benchmark times the painting logic and not a rasteriser.

#include <cstdint>
#include <string_view>

#include "core/base/canvas.h"

namespace bench_support {

class CountingCanvas : public core::Canvas {
 public:
  static constexpr int kCharWidth = 6;
  static constexpr int kLineHeight = 11;

  int64_t calls() const { return calls_; }

  void SetBrushStyle(core::BrushStyle) override { ++calls_; }
  void SetBrushColor(core::TColor) override { ++calls_; }
  core::TColor PenColor() const override {
    ++calls_;
    return pen_;
  }
  void SetPenColor(core::TColor c) override {
    ++calls_;
    pen_ = c;
  }
  core::TColor FontColor() const override {
    ++calls_;
    return font_;
  }
  void SetFontColor(core::TColor c) override {
    ++calls_;
    font_ = c;
  }
  void Rectangle(int, int, int, int) override { ++calls_; }
  void MoveTo(int, int) override { ++calls_; }
  void LineTo(int, int) override { ++calls_; }
  int TextWidth(std::string_view text) override {
    ++calls_;
    return static_cast<int>(text.size()) * kCharWidth;
  }
  int TextHeight(std::string_view) override {
    ++calls_;
    return kLineHeight;
  }
  void TextOut(int, int, std::string_view) override { ++calls_; }

 private:
  // Counted from const getters too: a call is a call, whatever it asks.
  mutable int64_t calls_ = 0;
  core::TColor pen_ = 0;
  core::TColor font_ = 0;
};

}  // namespace bench_support
