#pragma once
// What the window system tells of the screen and the pointer, for whatever reads them: the loupe,
// the pointer's place along the ruler. Coordinates are the screen's device pixels.

#include <cstdint>
#include <string>

#include "core/base/geometry.h"
#include "core/base/pixel_image.h"

namespace core {

class Screen {
 public:
  virtual ~Screen() = default;
  // Where the pointer is now.
  virtual Point PointerPosition() const = 0;
  // The whole rectangle of the monitor that holds a point, or of the nearest one.
  virtual Rect MonitorAt(Point point) const = 0;
  // The rectangle that holds every monitor: what the screen can be read in.
  virtual Rect DesktopBounds() const = 0;
  // How far the pointer's shape reaches right of and below its hot spot, in device pixels.
  virtual int32_t PointerSize() const = 0;
  // The screen's pixels in `area` (inside DesktopBounds), as they are shown now; an empty image
  // when they cannot be read.
  virtual PixelImage CaptureScreen(const Rect& area) = 0;
  // Puts text on the clipboard.
  virtual void CopyText(const std::string& text) = 0;
};

}  // namespace core
