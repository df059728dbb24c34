#include "linux/screen_pixels.h"

#include <xcb/xcb.h>

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>

#include "linux/x11_display.h"

namespace linuxui {

core::Point PointerOnScreen() {
  xcb_connection_t* c = XConnection();
  if (!c) return {};
  Reply<xcb_query_pointer_reply_t> r(
      xcb_query_pointer_reply(c, xcb_query_pointer(c, RootWindow()), nullptr));
  if (!r) return {};
  return {r->root_x, r->root_y};
}

namespace {

// Reads the root window's pixels of `area` into rows `stride` pixels apart from `first`, each
// 0xTTRRGGBB with `top` as its top byte; false (and nothing written) where the server cannot
// give them.
bool ReadRootPixels(const core::Rect& area, uint32_t* first, int32_t stride, uint32_t top) {
  xcb_connection_t* c = XConnection();
  if (!c || area.IsEmpty()) return false;
  // The error is taken here (XWayland answers BadMatch for a root window that shows nothing),
  // so that it never reaches Qt's event loop, which would print it.
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_image_reply_t> r(xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, RootWindow(), static_cast<int16_t>(area.left),
                    static_cast<int16_t>(area.top), static_cast<uint16_t>(area.Width()),
                    static_cast<uint16_t>(area.Height()), ~0u),
      &error));
  Reply<xcb_generic_error_t> failed(error);
  if (failed) return false;
  // True colour of 24 bits, 32 bits a pixel in the server's byte order: what every X server
  // of today shows; anything else is not read.
  const size_t width = static_cast<size_t>(area.Width());
  const size_t count = width * area.Height();
  if (!r || r->depth != 24 ||
      static_cast<size_t>(xcb_get_image_data_length(r.get())) != count * 4) {
    return false;
  }
  const uint8_t* p = xcb_get_image_data(r.get());
  const bool msb = xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  for (int32_t y = 0; y < area.Height(); ++y) {
    uint32_t* row = first + static_cast<ptrdiff_t>(y) * stride;
    for (size_t x = 0; x < width; ++x, p += 4) {
      row[x] = top | (msb ? core::Rgb(p[1]) << 16 | core::Rgb(p[2]) << 8 | p[3]
                          : core::Rgb(p[2]) << 16 | core::Rgb(p[1]) << 8 | p[0]);
    }
  }
  return true;
}

}  // namespace

core::PixelImage RootPixels(const core::Rect& area) {
  core::PixelImage image;
  if (area.IsEmpty()) return image;
  image.pixels.resize(static_cast<size_t>(area.Width()) * area.Height());
  if (!ReadRootPixels(area, image.pixels.data(), area.Width(), 0)) return {};
  image.width = area.Width();
  image.height = area.Height();
  return image;
}

QImage RootImage(const core::Rect& area) {
  if (area.IsEmpty() || !XConnection()) return {};
  QImage image(area.Width(), area.Height(), QImage::Format_RGB32);
  if (image.isNull() ||
      !ReadRootPixels(area, reinterpret_cast<uint32_t*>(image.bits()),
                      static_cast<int32_t>(image.bytesPerLine() / 4), 0xFF000000u)) {
    return {};
  }
  return image;
}

void MovePointerTo(core::Point screen) {
  xcb_connection_t* c = XConnection();
  if (!c) {
    // Another platform: the nearest point Qt can name.
    const qreal f = qGuiApp->devicePixelRatio();
    QCursor::setPos(qRound(screen.x / f), qRound(screen.y / f));
    return;
  }
  xcb_warp_pointer(c, XCB_NONE, RootWindow(), 0, 0, 0, 0, static_cast<int16_t>(screen.x),
                   static_cast<int16_t>(screen.y));
  xcb_flush(c);
}

core::Rect X11Screen::MonitorAt(core::Point point) const {
  return MonitorOf({point.x, point.y, point.x + 1, point.y + 1}).bounds;
}

core::Rect X11Screen::DesktopBounds() const {
  return XScreenReport().bounds;
}

// The pointer's shape is 32 pixels at the design's 96 pixels per inch.
int32_t X11Screen::PointerSize() const {
  return qRound(32 * ruler_.devicePixelRatioF());
}

void X11Screen::CopyText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace linuxui
