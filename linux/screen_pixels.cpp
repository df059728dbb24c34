#include "linux/screen_pixels.h"

#include <xcb/xcb.h>

#include <QClipboard>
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

core::PixelImage RootPixels(const core::Rect& area) {
  core::PixelImage image;
  xcb_connection_t* c = XConnection();
  if (!c || area.IsEmpty()) return image;
  Reply<xcb_get_image_reply_t> r(xcb_get_image_reply(
      c,
      xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, RootWindow(), static_cast<int16_t>(area.left),
                    static_cast<int16_t>(area.top), static_cast<uint16_t>(area.Width()),
                    static_cast<uint16_t>(area.Height()), ~0u),
      nullptr));
  // True colour of 24 bits, 32 bits a pixel in the server's byte order: what every X server
  // of today shows; anything else is not read.
  const size_t count = static_cast<size_t>(area.Width()) * area.Height();
  if (!r || r->depth != 24 ||
      static_cast<size_t>(xcb_get_image_data_length(r.get())) != count * 4) {
    return image;
  }
  const uint8_t* data = xcb_get_image_data(r.get());
  const bool msb = xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  image.width = area.Width();
  image.height = area.Height();
  image.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = data + 4 * i;
    image.pixels[i] = msb ? core::Rgb(p[1]) << 16 | core::Rgb(p[2]) << 8 | p[3]
                          : core::Rgb(p[2]) << 16 | core::Rgb(p[1]) << 8 | p[0];
  }
  return image;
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
