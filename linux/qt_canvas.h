#pragma once
// The ruler's drawing surface over QPainter. Like the Windows canvas it keeps its pen, brush and
// font colours between paints as the values last set (system colours unresolved) and draws
// only while bound to a painter. Coordinates are device pixels: whoever binds a painter has
// already undone the screen's scaling on it.

#include <QFont>
#include <QFontMetrics>
#include <optional>

#include "core/base/canvas.h"
#include "core/base/geometry.h"

class QPainter;

namespace linuxui {

// The colour a TColor is drawn in (a system colour resolved from the classic table; undefined
// indexes, -1 among them, black).
QColor ToQColor(core::TColor color);

class QtCanvas : public core::Canvas {
 public:
  QtCanvas();

  // The font that TextOut draws with and the measures use; its size is in device pixels.
  void SetFont(const QFont& font);
  const QFont& Font() const { return font_; }

  // Binds the canvas to `painter` for drawing, with `clip` the area being repainted (device
  // pixels); Unbind before the painter ends.
  void Bind(QPainter& painter, const core::Rect& clip);
  void Unbind();
  std::optional<core::Rect> ClipRect() const;

  void SetBrushStyle(core::BrushStyle style) override { brushStyle_ = style; }
  void SetBrushColor(core::TColor color) override { brushColor_ = color; }
  core::TColor PenColor() const override { return penColor_; }
  void SetPenColor(core::TColor color) override { penColor_ = color; }
  core::TColor FontColor() const override { return fontColor_; }
  void SetFontColor(core::TColor color) override { fontColor_ = color; }
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void TextOut(int x, int y, std::string_view text) override;
  void SetSmallText(bool small) override;

 private:
  QPainter* painter_ = nullptr;
  std::optional<core::Rect> clip_;
  QFont font_;  // the one in use: normal_ or small_
  QFontMetrics metrics_;
  QFont normal_;
  QFont small_;
  core::BrushStyle brushStyle_ = core::BrushStyle::Solid;
  core::TColor brushColor_ = core::clWhite;
  core::TColor penColor_ = core::clBlack;
  core::TColor fontColor_ = core::clBlack;
  int x_ = 0;
  int y_ = 0;
};

}  // namespace linuxui
