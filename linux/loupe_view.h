#pragma once
// The loupe's window on Linux: it shows the model's picture with the strip over it.

#include <QImage>
#include <QWidget>

#include "core/base/geometry.h"
#include "core/loupe/loupe.h"
#include "linux/qt_canvas.h"

namespace linuxui {

// The loupe's window: no frame, above every other window, not in the taskbar, never active,
// and not in the pointer's way (clicks go through it).
class LoupeView : public QWidget {
 public:
  LoupeView();
  // Shows `picture` with the strip over it at `bounds` (device pixels).
  void Present(const core::Rect& bounds, const core::PixelImage& picture,
               const core::LoupeStrip& strip);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
  core::LoupeStrip strip_;
  QtCanvas canvas_;
};

}  // namespace linuxui
