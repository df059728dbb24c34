#include "linux/controls.h"

#include <QFontMetrics>
#include <QPainter>

#include "linux/form.h"
#include "linux/qt_canvas.h"

namespace linuxui {

GraphicControl::GraphicControl(Form& owner) : owner_(owner) {
  owner_.AddControl(*this);
}

GraphicControl::~GraphicControl() {
  owner_.RemoveControl(*this);
}

void GraphicControl::Changed(const core::Rect& oldBounds) {
  owner_.InvalidateArea(oldBounds);
  owner_.InvalidateArea(BoundsRect());
}

Label::Label(Form& owner) : GraphicControl(owner) {}

void Label::SetFont(const QFont& font) {
  font_ = font;
  if (AutoSize()) AdjustSize();
  Changed(BoundsRect());
}

void Label::SetFontColor(core::TColor color) {
  if (color == fontColor_) return;
  fontColor_ = color;
  Changed(BoundsRect());
}

void Label::SetFontUnderline(bool underline) {
  if (underline == font_.underline()) return;
  font_.setUnderline(underline);
  Changed(BoundsRect());
}

core::Size Label::MeasureCaption() const {
  const QFontMetrics m(font_);
  const QString text = QString::fromUtf8(Caption().c_str());
  // An empty caption still takes one line's height.
  return {text.isEmpty() ? 0 : m.horizontalAdvance(text), m.height()};
}

void Label::Paint(QPainter& painter) {
  const core::Rect& b = BoundsRect();
  int flags = Qt::AlignLeft;
  if (Alignment() == core::TAlignment::taRightJustify) flags = Qt::AlignRight;
  if (Alignment() == core::TAlignment::taCenter) flags = Qt::AlignHCenter;
  painter.setFont(font_);
  painter.setPen(ToQColor(fontColor_));
  // The text is not clipped to the box, as a label's text is not.
  painter.drawText(QRect(b.left, b.top, b.Width(), b.Height()),
                   flags | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                   QString::fromUtf8(Caption().c_str()));
}

void Shape::Paint(QPainter& painter) {
  const core::Rect& b = BoundsRect();
  if (b.IsEmpty()) return;
  painter.fillRect(QRect(b.left, b.top, b.Width(), b.Height()), ToQColor(color_));
}

}  // namespace linuxui
