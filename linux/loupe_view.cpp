/*
 * Present copies the picture's pixels into image_, places the window and asks for a repaint;
 * paintEvent later draws from that copy, so the caller's picture need not outlive the call.
 */
#include "linux/loupe_view.h"

#include <QPainter>

#include "linux/fonts.h"

namespace linuxui {

LoupeView::LoupeView()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setWindowTitle(QStringLiteral("Spanlet Loupe"));
}

void LoupeView::Present(const core::Rect& bounds, const core::PixelImage& picture,
                        const core::LoupeStrip& strip) {
  const qreal f = devicePixelRatioF();
  image_ = QImage(picture.width, picture.height, QImage::Format_RGB32);
  for (int32_t y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(image_.scanLine(y));
    // Format_RGB32 wants the top byte set: 0x123456 is stored as 0xFF123456.
    for (int32_t x = 0; x < picture.width; ++x) row[x] = 0xFF000000u | picture.At(x, y);
  }
  strip_ = strip;
  canvas_.SetFont(ScaleNumberFont(f));
  // Logical coordinates that come nearest the device pixels asked for.
  setGeometry(QRect(qRound(bounds.left / f), qRound(bounds.top / f), qRound(bounds.Width() / f),
                    qRound(bounds.Height() / f)));
  if (!isVisible()) show();
  update();
}

void LoupeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal f = devicePixelRatioF();
  // Undoes Qt's scale: at a ratio of 2 the painter shrinks by 0.5, so one image pixel covers one
  // device pixel.
  painter.setTransform(QTransform::fromScale(1 / f, 1 / f));
  painter.drawImage(0, 0, image_);
  const core::Rect all{0, 0, image_.width(), image_.height()};
  canvas_.Bind(painter, all);
  core::PaintLoupeStrip(canvas_, strip_);
  // The painter ends with this call but canvas_ lives on, so the binding must not stay.
  canvas_.Unbind();
}

}  // namespace linuxui
