/*
 * Draws rectangles, lines and text through a QPainter borrowed between Bind and Unbind. Colours,
 * fonts and the pen's position live in the canvas, so setting and measuring work unbound, while
 * drawing calls then paint nothing. Rectangles and straight lines become whole-pixel fills, and
 * colours are resolved only when drawn.
 */
#include "linux/qt_canvas.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdlib>

#include "core/base/color.h"

namespace linuxui {
namespace {

QString FromBytes(std::string_view text) {
  // The scale writes only digits; anything else is taken as UTF-8.
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

int Sign(int v) {
  return (v > 0) - (v < 0);
}

}  // namespace

QColor ToQColor(core::TColor color) {
  const uint32_t rgb = core::ResolveColor(color);
  return QColor(core::RedOf(rgb), core::GreenOf(rgb), core::BlueOf(rgb));
}

// font_ is declared before metrics_ and so is built before it is used here.
QtCanvas::QtCanvas() : metrics_(font_) {}

void QtCanvas::SetFont(const QFont& font) {
  normal_ = small_ = font;
  if (font.pixelSize() > 0) {
    // Four fifths, rounded to the nearest pixel: 13 gives 54 / 5 = 10. A font sized in points has
    // a pixelSize of -1 and takes the other branch.
    small_.setPixelSize(std::max(1, (font.pixelSize() * 4 + 2) / 5));
  } else {
    small_.setPointSizeF(font.pointSizeF() * 4 / 5);
  }
  SetSmallText(false);
}

void QtCanvas::SetSmallText(bool small) {
  font_ = small ? small_ : normal_;
  metrics_ = QFontMetrics(font_);
  if (painter_) painter_->setFont(font_);
}

void QtCanvas::Bind(QPainter& painter, const core::Rect& clip) {
  painter_ = &painter;
  // Kept only for ClipRect to report; the painter's own clipping is not changed.
  clip_ = clip;
  painter_->setRenderHint(QPainter::Antialiasing, false);
  painter_->setFont(font_);
}

void QtCanvas::Unbind() {
  painter_ = nullptr;
  clip_.reset();
}

std::optional<core::Rect> QtCanvas::ClipRect() const {
  return clip_;
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  // x2 and y2 lie just outside: (0, 0, 10, 5) covers columns 0 to 9 and rows 0 to 4. An empty or
  // reversed rectangle draws nothing.
  if (!painter_ || x2 <= x1 || y2 <= y1) return;
  const QRect area(x1, y1, x2 - x1, y2 - y1);
  if (brushStyle_ == core::BrushStyle::Solid) painter_->fillRect(area, ToQColor(brushColor_));
  // The outline is one pixel wide, inside the rectangle.
  const QColor pen = ToQColor(penColor_);
  painter_->fillRect(QRect(x1, y1, area.width(), 1), pen);
  painter_->fillRect(QRect(x1, y2 - 1, area.width(), 1), pen);
  painter_->fillRect(QRect(x1, y1, 1, area.height()), pen);
  painter_->fillRect(QRect(x2 - 1, y1, 1, area.height()), pen);
}

void QtCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void QtCanvas::LineTo(int x, int y) {
  const int fromX = x_;
  const int fromY = y_;
  // The position moves on even when nothing is drawn, so the next line starts from here.
  x_ = x;
  y_ = y;
  if (!painter_ || (fromX == x && fromY == y)) return;
  const QColor pen = ToQColor(penColor_);
  const int dx = x - fromX;
  const int dy = y - fromY;
  // The end pixel is left out. The ruler draws only straight ticks; those are filled as exact
  // pixel runs, which no rounding of a pen can move.
  if (dy == 0) {
    // Leftwards from 10 to 4, the run starts at 5 and is 6 wide: pixel 10 is drawn, 4 is not.
    const int left = dx > 0 ? fromX : x + 1;
    painter_->fillRect(QRect(left, fromY, std::abs(dx), 1), pen);
    return;
  }
  if (dx == 0) {
    const int top = dy > 0 ? fromY : y + 1;
    painter_->fillRect(QRect(fromX, top, 1, std::abs(dy)), pen);
    return;
  }
  // Any other line: stop one step short along its longer axis.
  QPoint end(x, y);
  if (std::abs(dx) >= std::abs(dy)) {
    end.rx() -= Sign(dx);
    // From (0, 0) to (6, 3), x stops at 5 and y is 3 * 5 / 6 = 2. Neither division can be by zero,
    // as straight lines have returned above.
    end.ry() = fromY + dy * (end.x() - fromX) / dx;
  } else {
    end.ry() -= Sign(dy);
    end.rx() = fromX + dx * (end.y() - fromY) / dy;
  }
  // A pen of width 0 is cosmetic: one pixel wide whatever the painter's transform.
  painter_->setPen(QPen(pen, 0));
  painter_->drawLine(QPoint(fromX, fromY), end);
}

int QtCanvas::TextWidth(std::string_view text) {
  return metrics_.horizontalAdvance(FromBytes(text));
}

int QtCanvas::TextHeight(std::string_view) {
  return metrics_.height();
}

void QtCanvas::TextOut(int x, int y, std::string_view text) {
  if (!painter_) return;
  const QString s = FromBytes(text);
  if (brushStyle_ == core::BrushStyle::Solid) {
    painter_->fillRect(QRect(x, y, metrics_.horizontalAdvance(s), metrics_.height()),
                       ToQColor(brushColor_));
  }
  painter_->setPen(ToQColor(fontColor_));
  // y is the top of the text but Qt draws from the baseline: a top of 20 with an ascent of 9 gives
  // 29.
  painter_->drawText(QPoint(x, y + metrics_.ascent()), s);
}

}  // namespace linuxui
