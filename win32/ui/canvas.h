#pragma once
// The window's drawing surface over GDI. It keeps its pen, brush and font colours between
// paints as the values last set (system colours unresolved), and is bound to a device context
// only while something draws.

#include <optional>
#include <unordered_map>

#include "core/base/canvas.h"
#include "core/base/geometry.h"
#include "win32/ui/font.h"
#include "win32/ui/handles.h"

namespace ui {

class GdiCanvas : public core::Canvas {
 public:
  GdiCanvas();
  ~GdiCanvas() override;

  void SetFont(const FontSpec& font, int dpi);
  // The same face with a character height of `pixels` on any screen.
  void SetFontPixels(const FontSpec& font, int pixels);

  // Binds the canvas to `dc` for drawing; Unbind before the DC goes away.
  void Bind(HDC dc);
  void Unbind();
  // The part of the surface that drawing can reach right now, or nothing when unbound.
  std::optional<core::Rect> ClipRect() const;

  void SetBrushStyle(core::BrushStyle style) override { brushStyle_ = style; }
  void SetBrushColor(core::TColor color) override { brushColor_ = color; }
  core::TColor PenColor() const override { return penColor_; }
  void SetPenColor(core::TColor color) override;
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
  void UseFont(HFONT font);
  HDC MeasureDc();
  HPEN PenFor(COLORREF rgb);
  HBRUSH BrushFor(COLORREF rgb);
  SIZE Extent(std::string_view text);

  HDC dc_ = nullptr;
  HGDIOBJ oldPen_ = nullptr, oldBrush_ = nullptr, oldFont_ = nullptr;
  UniqueMemoryDc measureDc_;
  UniqueFont font_;
  UniqueFont smallFont_;  // font_'s face at four fifths of its height
  bool small_ = false;
  FontSpec spec_;  // what font_ was made of, and for which pixels per inch
  int dpi_ = 96;
  core::BrushStyle brushStyle_ = core::BrushStyle::Solid;
  core::TColor brushColor_ = core::clWhite;
  core::TColor penColor_ = core::clBlack;
  core::TColor fontColor_ = core::clBlack;
  // Two tick colours alternate at every tick: keep the pens instead of making one per tick.
  std::unordered_map<COLORREF, UniquePen> pens_;
  std::unordered_map<COLORREF, UniqueBrush> brushes_;
};

}  // namespace ui
