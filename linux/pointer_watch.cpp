#include "linux/pointer_watch.h"

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QSocketNotifier>
#include <cstdlib>
#include <memory>
#include <utility>

#include "linux/screen_pixels.h"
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

}  // namespace linuxui
