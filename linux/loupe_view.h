#pragma once
// The loupe on Linux: the window that shows the model's picture, the pointer's moves anywhere
// on the screen, and the screen's pixels, all from the X server (through XWayland on Wayland
// desktops, where X sees its own windows only).

#include <QWidget>
#include <functional>
#include <memory>

#include "core/base/geometry.h"
#include "core/loupe/loupe.h"
#include "linux/qt_canvas.h"

class QSocketNotifier;
struct xcb_connection_t;

namespace linuxui {

// Every move of the pointer anywhere on the screen, in device pixels, while started: XInput 2's
// raw motion on the root window, heard on a connection of its own so that Qt's own selections
// stay as they are. Stopped, the connection is closed and nothing of it runs.
class PointerWatch {
 public:
  explicit PointerWatch(std::function<void(core::Point)> moved);
  ~PointerWatch();
  PointerWatch(const PointerWatch&) = delete;
  PointerWatch& operator=(const PointerWatch&) = delete;

  // False where the server has no XInput 2.
  bool Start();
  void Stop();

 private:
  void Drain();

  std::function<void(core::Point)> moved_;
  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  uint8_t xinput_ = 0;  // the extension's major opcode
};

// Where the pointer is now (device pixels), asked of the X server.
core::Point PointerOnScreen();
// The root window's pixels of `area` (device pixels, inside the root window), as 0x00RRGGBB;
// an empty image where the server cannot give them.
core::PixelImage RootPixels(const core::Rect& area);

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
