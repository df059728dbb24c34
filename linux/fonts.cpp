#include "linux/fonts.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

#include "core/text/number_font.h"
#include "core/text/text_scale.h"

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

QFont RulerLabelFont(qreal scale, int lineHeight) {
  return DejaVu(core::ScaledFontPixels(kLabelPixels, scale, [lineHeight](int pixels) {
    return QFontMetrics(DejaVu(pixels)).height() <= lineHeight;
  }));
}

QFont ScaleNumberFont(qreal scale) {
  QFont font = DejaVu(kNumberPixels);
  // Small digits drawn solid, in exactly the style's colours.
  font.setStyleStrategy(QFont::NoAntialias);
  // Solid digits must be hinted: unhinted, a stem that falls between two pixel centres lights
  // neither column, and "80" reads "BD". Qt takes hinting from the desktop's font settings but
  // turns it off wherever it scales (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS). Asked for, it is
  // on at every scale: slight hinting, the desktop's default, so that at 100 % the digits stay
  // the pixels they have always been.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setPixelSize(core::ScaleNumberPixels(kNumberPixels, scale, [&font](int pixels) {
    QFont sized = font;
    sized.setPixelSize(pixels);
    return QFontMetrics(sized).horizontalAdvance(QStringLiteral("000"));
  }));
  return font;
}

QFont MeasureLabelFont(qreal scale) {
  // Over a picture of the whole screen the labels have room to grow with it.
  return DejaVu(core::ScaledFontPixels(kLabelPixels, scale, [](int) { return true; }));
}

QFont AboutFont(int designHeight) {
  return DejaVu(designHeight - kAboutShrink);
}

}  // namespace linuxui
