#pragma once
// The fonts of the Linux front-end: DejaVu Sans, which Debian installs with Qt, in sizes that
// match the Windows fonts' measures.

#include <QFont>

namespace linuxui {

// The ruler's caption labels, in device pixels on a screen of this scale, no larger than keeps
// their line within `lineHeight` device pixels.
QFont RulerLabelFont(qreal scale, int lineHeight);
// The scale's numbers, in device pixels, sized for a screen of this scale by
// core/text/number_font.h.
QFont ScaleNumberFont(qreal scale);
// The measure tool's labels, in device pixels on a screen of this scale.
QFont MeasureLabelFont(qreal scale);
// The About window's text of this design height (logical pixels; Qt scales them).
QFont AboutFont(int designHeight);

}  // namespace linuxui
