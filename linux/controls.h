#pragma once
// Windowless controls that the ruler window draws over its painted face, in device pixels:
// labels with transparent text and a solid shape (the grip). The window routes presses,
// clicks and hover to them through its core::ControlSurface, which raises the events of
// core::Control.

#include <QFont>

#include "core/base/color.h"
#include "core/ruler/control.h"
#include "core/ruler/ruler_window.h"

class QPainter;

namespace linuxui {

class Form;

class GraphicControl : public core::Control {
 public:
  explicit GraphicControl(Form& owner);
  ~GraphicControl() override;

  // Draws the control, in device pixels and client coordinates.
  virtual void Paint(QPainter& painter) = 0;

 protected:
  void Changed(const core::Rect& oldBounds) override;
  Form& Owner() const { return owner_; }

 private:
  Form& owner_;
};

class Label : public GraphicControl {
 public:
  explicit Label(Form& owner);

  // The font's size is in device pixels.
  void SetFont(const QFont& font);
  const QFont& Font() const { return font_; }
  core::TColor FontColor() const { return fontColor_; }
  void SetFontColor(core::TColor color);
  bool FontUnderline() const { return font_.underline(); }
  void SetFontUnderline(bool underline);

  void Paint(QPainter& painter) override;

 protected:
  core::Size MeasureText(std::string_view text) const override;

 private:
  QFont font_;
  core::TColor fontColor_ = core::clWhite;
};

class Shape : public GraphicControl {
 public:
  explicit Shape(Form& owner) : GraphicControl(owner) {}
  void SetColor(core::TColor color) { color_ = color; }
  void Paint(QPainter& painter) override;

 private:
  core::TColor color_ = core::clSilver;
};

}  // namespace linuxui
