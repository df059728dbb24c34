#include "linux/device_geometry.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QRect>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <memory>

#include "core/base/paint_pieces.h"
#include "linux/x11_display.h"

namespace linuxui {
namespace {

int32_t Clamp(int64_t v, int64_t lo, int64_t hi) {
  return static_cast<int32_t>(std::clamp(v, lo, hi));
}

// The nearest rectangle an X window can have.
core::Rect Representable(const core::Rect& r) {
  const int32_t left = Clamp(r.left, -32768, DeviceGeometry::kLargest);
  const int32_t top = Clamp(r.top, -32768, DeviceGeometry::kLargest);
  const int32_t width = Clamp(static_cast<int64_t>(r.right) - r.left, 1, DeviceGeometry::kLargest);
  const int32_t height = Clamp(static_cast<int64_t>(r.bottom) - r.top, 1, DeviceGeometry::kLargest);
  return {left, top, left + width, top + height};
}

bool SameSize(const core::Rect& a, const core::Rect& b) {
  return a.Width() == b.Width() && a.Height() == b.Height();
}

int32_t Floor(double v) {
  return static_cast<int32_t>(std::floor(v));
}
int32_t Ceil(double v) {
  return static_cast<int32_t>(std::ceil(v));
}

}  // namespace

core::Rect DeviceArea(const QRect& logical, double scale) {
  return {Floor(logical.left() * scale), Floor(logical.top() * scale),
          Ceil((logical.left() + logical.width()) * scale),
          Ceil((logical.top() + logical.height()) * scale)};
}

QRect LogicalArea(const core::Rect& device, double scale) {
  const int32_t left = Floor(device.left / scale);
  const int32_t top = Floor(device.top / scale);
  return QRect(left, top, Ceil(device.right / scale) - left, Ceil(device.bottom / scale) - top);
}

std::vector<core::Rect> DeviceAreasToPaint(const QRegion& region, double scale,
                                           const core::Rect& client) {
  const auto from = [](const QRect& r) {
    return core::Rect{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  };
  std::vector<core::Rect> pieces;
  for (const QRect& r : region) pieces.push_back(from(r));
  std::vector<core::Rect> areas;
  for (const core::Rect& piece :
       core::PiecesToPaint(std::move(pieces), from(region.boundingRect()))) {
    const core::Rect area = core::Intersect(
        DeviceArea(QRect(piece.left, piece.top, piece.Width(), piece.Height()), scale), client);
    if (!area.IsEmpty()) areas.push_back(area);
  }
  return areas;
}

DeviceGeometry::DeviceGeometry(QWidget& window) : window_(window) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

DeviceGeometry::~DeviceGeometry() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

void DeviceGeometry::SetGeometry(const core::Rect& wanted) {
  const core::Rect r = Representable(wanted);
  if (r == geometry_ && pending_.size() <= 1) return;
  geometry_ = r;
  Send(r);
}

void DeviceGeometry::Reassert() {
  Send(geometry_);
}

void DeviceGeometry::SetSizeLimits(core::Size smallest, core::Size largest) {
  smallest_ = smallest;
  largest_ = largest;
  SendSizeHints();
}

void DeviceGeometry::Send(const core::Rect& r) {
  xcb_connection_t* c = XConnection();
  if (!c) {
    SendThroughQt(r);
    return;
  }
  // The limits must never hold back a size the program asks for itself.
  SendSizeHints();
  pending_.push_back(r);
  const std::array<uint32_t, 4> values = {
      static_cast<uint32_t>(r.left), static_cast<uint32_t>(r.top), static_cast<uint32_t>(r.Width()),
      static_cast<uint32_t>(r.Height())};
  xcb_configure_window(c, static_cast<xcb_window_t>(window_.winId()),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                           XCB_CONFIG_WINDOW_HEIGHT,
                       values.data());
  xcb_flush(c);
}

void DeviceGeometry::SendThroughQt(const core::Rect& r) {
  // A platform other than X, which only a user's choice gives (the ruler asks for X even on
  // Wayland): Qt's own geometry, in its scaled coordinates, as near as they come. A Wayland
  // compositor takes the size and places the window itself.
  const qreal f = window_.devicePixelRatioF();
  window_.setGeometry(qRound(r.left / f), qRound(r.top / f), std::max(1, qRound(r.Width() / f)),
                      std::max(1, qRound(r.Height() / f)));
}

void DeviceGeometry::SendSizeHints() {
  xcb_connection_t* c = XConnection();
  if (!c) return;
  // WM_NORMAL_HINTS (ICCCM 4.1.2.3): flags, 4 obsolete fields, minimum and maximum size,
  // increments, aspects, base size, gravity.
  enum : uint32_t {
    kUSPosition = 1,
    kUSSize = 2,
    kPMinSize = 16,
    kPMaxSize = 32,
    kPWinGravity = 512
  };
  constexpr uint32_t kNorthWestGravity = 1;
  const core::Size now{geometry_.Width(), geometry_.Height()};
  std::array<uint32_t, 18> hints{};
  hints[0] = kUSPosition | kUSSize | kPMinSize | kPMaxSize | kPWinGravity;
  hints[1] = static_cast<uint32_t>(geometry_.left);
  hints[2] = static_cast<uint32_t>(geometry_.top);
  hints[3] = static_cast<uint32_t>(now.width);
  hints[4] = static_cast<uint32_t>(now.height);
  hints[5] = static_cast<uint32_t>(std::max(1, std::min(smallest_.width, now.width)));
  hints[6] = static_cast<uint32_t>(std::max(1, std::min(smallest_.height, now.height)));
  hints[7] = static_cast<uint32_t>(std::max(largest_.width, now.width));
  hints[8] = static_cast<uint32_t>(std::max(largest_.height, now.height));
  hints[17] = kNorthWestGravity;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window_.winId()),
                      XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                      static_cast<uint32_t>(hints.size()), hints.data());
}

bool DeviceGeometry::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_CONFIGURE_NOTIFY) return false;
  const auto* notify = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
  if (!window_.internalWinId() || notify->window != window_.internalWinId()) return false;
  // The window manager's own notices (sent events) give the place on the screen; the server's
  // give it within the window manager's frame, of which only the size means anything here.
  const bool onScreen = (event->response_type & 0x80) != 0;
  Notified({notify->x, notify->y, notify->x + notify->width, notify->y + notify->height}, onScreen);
  return false;  // Qt follows the window too
}

core::Point DeviceGeometry::PlaceOnScreen() const {
  xcb_connection_t* c = XConnection();
  const auto wid = static_cast<xcb_window_t>(window_.internalWinId());
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> r(
      xcb_translate_coordinates_reply(
          c, xcb_translate_coordinates(c, wid, static_cast<xcb_window_t>(RootWindow()), 0, 0),
          nullptr),
      &std::free);
  if (!r) return {geometry_.left, geometry_.top};
  return {r->dst_x, r->dst_y};
}

void DeviceGeometry::Notified(const core::Rect& reported, bool onScreen) {
  const auto matches = [&](const core::Rect& p) {
    return onScreen ? p == reported : SameSize(p, reported);
  };
  const auto it = std::find_if(pending_.begin(), pending_.end(), matches);
  if (it != pending_.end() && std::next(it) != pending_.end()) {
    // The answer to an older request: newer ones are on their way.
    pending_.erase(pending_.begin(), std::next(it));
    return;
  }
  // The answer to the latest request, or a change the window system made by itself: the
  // window is now where the window manager put it, which may differ from what was asked.
  pending_.clear();
  core::Rect now = reported;
  if (!onScreen) {
    const core::Point at = PlaceOnScreen();
    now = {at.x, at.y, at.x + reported.Width(), at.y + reported.Height()};
  }
  if (now == geometry_) return;
  const core::Rect before = geometry_;
  geometry_ = now;
  if (OnChangedBySystem) OnChangedBySystem(before);
}

}  // namespace linuxui
