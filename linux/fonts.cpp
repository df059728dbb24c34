#include "linux/fonts.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "core/text/number_font.h"

namespace linuxui {
namespace {

QFont DejaVu(int pixels) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(std::max(1, pixels));
  f.setStyleHint(QFont::SansSerif);
  return f;
}

// DejaVu Sans is wider than the Windows faces: these pixel sizes give the captions and numbers
// the widths that Trebuchet MS at 13 pixels and Tahoma at 9 pixels give them there.
constexpr int kLabelPixels = 12;
constexpr int kNumberPixels = 9;
constexpr int kAboutShrink = 1;  // Trebuchet MS at 13 and 24 pixels: DejaVu at 12 and 23

}  // namespace

QFont RulerLabelFont(qreal scale) {
  return DejaVu(qRound(kLabelPixels * scale));
}

QFont ScaleNumberFont(qreal scale) {
  QFont font = DejaVu(kNumberPixels);
  // Small digits drawn solid, in exactly the style's colours.
  font.setStyleStrategy(QFont::NoAntialias);
  font.setPixelSize(core::ScaleNumberPixels(kNumberPixels, scale, [&font](int pixels) {
    QFont sized = font;
    sized.setPixelSize(pixels);
    return QFontMetrics(sized).horizontalAdvance(QStringLiteral("000"));
  }));
  return font;
}

QFont AboutFont(int designHeight) {
  return DejaVu(designHeight - kAboutShrink);
}

}  // namespace linuxui
