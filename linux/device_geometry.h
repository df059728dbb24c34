#pragma once
// A top-level window's place and size in device pixels, set and followed through the X server.
//
// Qt keeps a window's geometry in its own scaled coordinates, in which not every device pixel
// can be named (at a scale of 1.5, 333 logical pixels are 499.5 device pixels). The ruler
// measures device pixels, so it configures its X window itself and follows the window
// manager's answers:
// - A request is taken at once, as the window's geometry, the way a Windows window's rectangle
//   is at once what SetWindowPos asked for; the window manager carries it out later.
// - A notice that answers a request older than the latest changes nothing: the latest is still
//   on its way. The answer to the latest request, or a notice that answers none (the user
//   dragged the window), gives the window's real geometry, which may differ from the request
//   (window managers keep windows on the screen); a difference is reported.

#include <QAbstractNativeEventFilter>
#include <deque>
#include <functional>
#include <vector>

#include "core/base/geometry.h"

class QWidget;
class QRect;
class QRegion;

namespace linuxui {

// Qt's logical pixels and the device pixels of a window scaled by `scale`: the device pixels
// that a logical rectangle touches, and the logical rectangle that holds every device pixel of
// an area.
core::Rect DeviceArea(const QRect& logical, double scale);
QRect LogicalArea(const core::Rect& device, double scale);
// The areas to paint for a paint event's region (logical pixels): device pixels within
// `client`, its rectangles one by one, or their bounding box where they are many
// (core/base/paint_pieces.h).
std::vector<core::Rect> DeviceAreasToPaint(const QRegion& region, double scale,
                                           const core::Rect& client);

class DeviceGeometry : public QAbstractNativeEventFilter {
 public:
  // The largest coordinate and length an X window can have.
  static constexpr int32_t kLargest = 32767;

  explicit DeviceGeometry(QWidget& window);
  ~DeviceGeometry() override;
  DeviceGeometry(const DeviceGeometry&) = delete;
  DeviceGeometry& operator=(const DeviceGeometry&) = delete;

  core::Rect Geometry() const { return geometry_; }
  // Asks for this place and size. X windows are 1 to 32767 pixels wide and high and lie within
  // -32768..32767; the geometry becomes the nearest such rectangle.
  void SetGeometry(const core::Rect& wanted);
  // Sends the current geometry again, after Qt may have sent one of its own (when showing).
  void Reassert();
  // The smallest and largest size the window manager may give the window when the user
  // resizes it.
  void SetSizeLimits(core::Size smallest, core::Size largest);

  // The window system moved or resized the window by itself; `before` is where it was.
  std::function<void(const core::Rect& before)> OnChangedBySystem;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void Send(const core::Rect& r);
  void SendThroughQt(const core::Rect& r);
  void SendSizeHints();
  void Notified(const core::Rect& reported, bool onScreen);
  // Where the window's top-left corner is on the screen now, asked of the X server.
  core::Point PlaceOnScreen() const;

  QWidget& window_;
  core::Rect geometry_;
  // Requests the window manager has not answered yet, oldest first.
  std::deque<core::Rect> pending_;
  core::Size smallest_{1, 1};
  core::Size largest_{kLargest, kLargest};
};

}  // namespace linuxui
