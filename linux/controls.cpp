/*
 * Draws the text and the solid block that lie over a Form's face, and ties them to that form. A
 * control joins the form's list when it is built and leaves it when it is destroyed, so the form
 * has to outlive it. Changing a label's look only marks areas of the form for repainting; the form
 * calls Paint later.
 */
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

// The old place is repainted as well, or a control that moved or shrank would leave its former
// pixels behind.
void GraphicControl::Changed(const core::Rect& oldBounds) {
  owner_.InvalidateArea(oldBounds);
  owner_.InvalidateArea(BoundsRect());
}

Label::Label(Form& owner) : GraphicControl(owner) {}

void Label::SetFont(const QFont& font) {
  font_ = font;
  // Comes after the new font is stored, since MeasureText measures with font_.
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

// The first line counts with its full height and each further one with the line spacing, so two
// lines take height() + 1 * lineSpacing().
core::Size Label::MeasureText(std::string_view caption) const {
  const QFontMetrics m(font_);
  const QStringList lines =
      QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())).split(u'\n');
  int width = 0;
  for (const QString& line : lines) width = std::max(width, m.horizontalAdvance(line));
  // An empty caption still takes one line's height; lines part at '\n'.
  return {width, m.height() + static_cast<int>(lines.size() - 1) * m.lineSpacing()};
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
                   flags | Qt::AlignTop | Qt::TextDontClip,
                   QString::fromUtf8(Caption().c_str()));
}

void Shape::Paint(QPainter& painter) {
  const core::Rect& b = BoundsRect();
  if (b.IsEmpty()) return;
  painter.fillRect(QRect(b.left, b.top, b.Width(), b.Height()), ToQColor(color_));
}

}  // namespace linuxui
