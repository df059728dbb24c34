#include "linux/loupe_view.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QPainter>
#include <QSocketNotifier>
#include <cstdlib>
#include <memory>
#include <utility>

#include "linux/fonts.h"
#include "linux/x11_display.h"

namespace linuxui {
PointerWatch::PointerWatch(std::function<void(core::Point)> moved) : moved_(std::move(moved)) {}

PointerWatch::~PointerWatch() {
  Stop();
}

bool PointerWatch::Start() {
  if (connection_) return true;
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return false;
  }
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
  Reply<xcb_input_xi_query_version_reply_t> version(
      ext && ext->present
          ? xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr)
          : nullptr);
  if (!version || version->major_version < 2) {
    xcb_disconnect(c);
    return false;
  }
  // Raw motion reaches the root window's listeners whatever window the pointer is over and
  // whoever holds a grab: every move of a pointing device (XTest's too), though not a warp
  // that a program makes. Slave devices, as master devices get no raw events of their own.
  struct {
    xcb_input_event_mask_t head;
    uint32_t mask;
  } select{{XCB_INPUT_DEVICE_ALL, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_input_xi_select_events(c, root, 1, &select.head);
  xcb_flush(c);
  connection_ = c;
  xinput_ = ext->major_opcode;
  notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Drain(); });
  return true;
}

void PointerWatch::Stop() {
  notifier_.reset();
  if (connection_) xcb_disconnect(connection_);
  connection_ = nullptr;
}

// Reads every event that has come: however many moves arrived, the pointer is asked where it
// is once.
void PointerWatch::Drain() {
  bool moved = false;
  while (xcb_generic_event_t* e = xcb_poll_for_event(connection_)) {
    if ((e->response_type & 0x7F) == XCB_GE_GENERIC &&
        reinterpret_cast<xcb_ge_generic_event_t*>(e)->extension == xinput_) {
      moved = true;
    }
    std::free(e);
  }
  if (xcb_connection_has_error(connection_)) {
    Stop();
    return;
  }
  if (moved) moved_(PointerOnScreen());
}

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

LoupeView::LoupeView()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setWindowTitle(QStringLiteral("Spanlet Loupe"));
}

void LoupeView::Present(const core::Rect& bounds, const core::PixelImage& picture,
                        const core::LoupeStrip& strip) {
  const qreal f = devicePixelRatioF();
  image_ = QImage(picture.width, picture.height, QImage::Format_RGB32);
  for (int32_t y = 0; y < picture.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(image_.scanLine(y));
    for (int32_t x = 0; x < picture.width; ++x) row[x] = 0xFF000000u | picture.At(x, y);
  }
  strip_ = strip;
  canvas_.SetFont(ScaleNumberFont(f));
  // Logical coordinates that come nearest the device pixels asked for.
  setGeometry(QRect(qRound(bounds.left / f), qRound(bounds.top / f), qRound(bounds.Width() / f),
                    qRound(bounds.Height() / f)));
  if (!isVisible()) show();
  update();
}

void LoupeView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal f = devicePixelRatioF();
  painter.setTransform(QTransform::fromScale(1 / f, 1 / f));
  painter.drawImage(0, 0, image_);
  const core::Rect all{0, 0, image_.width(), image_.height()};
  canvas_.Bind(painter, all);
  core::PaintLoupeStrip(canvas_, strip_);
  canvas_.Unbind();
}

}  // namespace linuxui
