/*
 * Draws each text through the same canvas that measured it and turns the pixels into lines of
 * characters. The canvas lives through the whole loop and is bound to a new image for each text,
 * so each Bind needs its Unbind before that image's painter goes.
 */
#include "tests/unit_linux/number_pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <string>

#include "core/base/color.h"
#include "linux/fonts.h"
#include "linux/qt_canvas.h"

namespace testing_support {
namespace {

constexpr core::TColor kInk = core::clBlack;

QString Picture(const QImage& image) {
  QString s;
  // Both colours compared are opaque, so only pure ink matches: a pixel blended at a glyph's edge
  // prints as a dot.
  const QRgb ink = linuxui::ToQColor(kInk).rgb();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) s += image.pixel(x, y) == ink ? u'#' : u'.';
    s += u'\n';
  }
  return s;
}

}  // namespace

QString NumberPictures(qreal scale, const QStringList& texts) {
  const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  linuxui::QtCanvas canvas;
  canvas.SetFont(linuxui::ScaleNumberFont(scale));
  // Room for a glyph that reaches past its cell.
  constexpr int margin = 2;
  QString out = QStringLiteral("scale %1 size %2 margin %3\n")
                    .arg(scale)
                    .arg(canvas.Font().pixelSize())
                    .arg(margin);
  for (const QString& text : texts) {
    const std::string s = text.toStdString();
    const int width = canvas.TextWidth(s);
    const int height = canvas.TextHeight(s);
    QImage image(width + 2 * margin, height + 2 * margin, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
      // The inner block ends the painter before Picture reads the image.
      QPainter painter(&image);
      // The image's ratio makes the painter scale up by it; at a ratio of 2 the margin of 2 would
      // land on pixel 4 without this.
      painter.setTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
      canvas.Bind(painter, {0, 0, image.width(), image.height()});
      canvas.SetBrushColor(core::clWhite);
      canvas.SetFontColor(kInk);
      canvas.TextOut(margin, margin, s);
      canvas.Unbind();
    }
    out += QStringLiteral("%1 %2 %3\n").arg(text).arg(width).arg(height) + Picture(image);
  }
  return out;
}

}  // namespace testing_support
