#pragma once
// The screen as X shows it: where the pointer is and the root window's pixels (through XWayland
// on Wayland desktops, where X sees its own windows only).

#include <QImage>
#include <QWidget>
#include <string>

#include "core/base/geometry.h"
#include "core/base/pixel_image.h"
#include "core/base/screen.h"

namespace linuxui {

// Where the pointer is now (device pixels), asked of the X server.
core::Point PointerOnScreen();
// The root window's pixels of `area` (device pixels, inside the root window), as 0x00RRGGBB;
// an empty image where the server cannot give them.
core::PixelImage RootPixels(const core::Rect& area);
// The same pixels as a picture for Qt to draw (RGB32, rows bytesPerLine() apart); a null image
// where the server cannot give them.
QImage RootImage(const core::Rect& area);
// Puts the pointer at this point of the screen (device pixels, which Qt's scaled coordinates
// cannot all name).
void MovePointerTo(core::Point screen);

// The screen as the model reads it (core/base/screen.h), from the X server and Qt.
class X11Screen : public core::Screen {
 public:
  // `ruler` tells the screen's scale.
  explicit X11Screen(const QWidget& ruler) : ruler_(ruler) {}

  core::Point PointerPosition() const override { return PointerOnScreen(); }
  core::Rect MonitorAt(core::Point point) const override;
  core::Rect DesktopBounds() const override;
  int32_t PointerSize() const override;
  core::PixelImage CaptureScreen(const core::Rect& area) override { return RootPixels(area); }
  void CopyText(const std::string& text) override;

 private:
  const QWidget& ruler_;
};

}  // namespace linuxui
