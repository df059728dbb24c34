#pragma once
// Windowless controls drawn by their form over its painted face: labels with transparent
// text and solid shapes. The form routes mouse presses, clicks and hover to them through its
// core::ControlSurface, which raises the events of core::Control.

#include "core/ruler/control.h"
#include "win32/ui/font.h"
#include "win32/ui/input.h"

namespace ui {

class Form;

class GraphicControl : public core::Control {
 public:
  explicit GraphicControl(Form& owner);
  ~GraphicControl() override;

  Form& Owner() const { return owner_; }
  // Draws the control on the form's paint device, in client coordinates.
  virtual void Paint(HDC dc) = 0;
  // The form's screen scale changed.
  virtual void ScaleChanged(int /*dpi*/) {}

 protected:
  void Changed(const core::Rect& oldBounds) override;

 private:
  Form& owner_;
};

class Label : public GraphicControl {
 public:
  explicit Label(Form& owner);

  const FontSpec& Font() const { return font_; }
  void SetFont(const FontSpec& font);
  void SetFontColor(core::TColor color);
  void SetFontUnderline(bool underline);
  // The fill shown where visual styles are off; the ruler's labels always draw transparently.
  core::TColor Color() const { return color_; }
  void SetColor(core::TColor color) { color_ = color; }

  void Paint(HDC dc) override;
  void ScaleChanged(int dpi) override;

 protected:
  core::Size MeasureText(std::string_view text) const override;

 private:
  void RebuildFont();
  FontSpec font_;
  SharedFont hfont_;
  int dpi_ = 96;
  core::TColor color_ = core::clWhite;
};

class Shape : public GraphicControl {
 public:
  explicit Shape(Form& owner) : GraphicControl(owner) {}
  void SetBrushColor(core::TColor c) { brushColor_ = c; }
  void SetPenColor(core::TColor c) { penColor_ = c; }
  void Paint(HDC dc) override;

 private:
  core::TColor brushColor_ = core::clWhite;
  core::TColor penColor_ = core::clBlack;
};

}  // namespace ui
