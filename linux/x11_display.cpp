#include "linux/x11_display.h"

#include "core/monitor_choice.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace linuxui {
namespace {

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 1, static_cast<uint16_t>(strlen(name)), name), nullptr));
  return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// CARDINAL values of a root window property, or nothing when it is not set.
std::optional<std::vector<uint32_t>> RootCardinals(xcb_connection_t* c, const char* name) {
  const xcb_atom_t atom = Atom(c, name);
  if (atom == XCB_ATOM_NONE) return std::nullopt;
  Reply<xcb_get_property_reply_t> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, RootWindow(), atom, XCB_ATOM_CARDINAL, 0, 1024), nullptr));
  if (!r || r->format != 32 || r->type != XCB_ATOM_CARDINAL) return std::nullopt;
  const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
  const int n = xcb_get_property_value_length(r.get()) / 4;
  return std::vector<uint32_t>(v, v + n);
}

// The desktop's work area, from the window manager: one rectangle across every monitor, for
// the current virtual desktop.
std::optional<core::Rect> NetWorkArea(xcb_connection_t* c) {
  const auto area = RootCardinals(c, "_NET_WORKAREA");
  if (!area || area->size() < 4) return std::nullopt;
  size_t desktop = 0;
  if (const auto current = RootCardinals(c, "_NET_CURRENT_DESKTOP"); current && !current->empty())
    desktop = (*current)[0];
  if (4 * desktop + 4 > area->size()) desktop = 0;
  const auto* a = area->data() + 4 * desktop;
  const int32_t x = static_cast<int32_t>(a[0]);
  const int32_t y = static_cast<int32_t>(a[1]);
  return core::Rect{x, y, x + static_cast<int32_t>(a[2]), y + static_cast<int32_t>(a[3])};
}

std::vector<Monitor> RandrMonitors(xcb_connection_t* c) {
  std::vector<Monitor> monitors;
  Reply<xcb_randr_query_version_reply_t> version(
      xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
  if (!version || version->major_version < 1 ||
      (version->major_version == 1 && version->minor_version < 5)) {
    return monitors;
  }
  Reply<xcb_randr_get_monitors_reply_t> r(
      xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, RootWindow(), 1), nullptr));
  if (!r) return monitors;
  for (auto it = xcb_randr_get_monitors_monitors_iterator(r.get()); it.rem;
       xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t* m = it.data;
    if (m->width == 0 || m->height == 0) continue;
    Monitor mon;
    mon.bounds = {m->x, m->y, m->x + m->width, m->y + m->height};
    mon.primary = m->primary != 0;
    monitors.push_back(mon);
  }
  return monitors;
}

}  // namespace

xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

unsigned RootWindow() {
  xcb_connection_t* c = XConnection();
  if (!c) return 0;
  // Qt connects to the display's default screen.
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

std::vector<Monitor> Monitors() {
  xcb_connection_t* c = XConnection();
  if (!c) return {};
  std::vector<Monitor> monitors = RandrMonitors(c);
  if (monitors.empty()) {
    const xcb_screen_t* s = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    monitors.push_back({{0, 0, s->width_in_pixels, s->height_in_pixels}, {}, true});
  }
  // The primary monitor first; without one marked, the first one reported is primary.
  std::stable_partition(monitors.begin(), monitors.end(),
                        [](const Monitor& m) { return m.primary; });
  monitors.front().primary = true;
  const std::optional<core::Rect> work = NetWorkArea(c);
  for (Monitor& m : monitors) {
    m.workArea = m.bounds;
    if (work) {
      const core::Rect inside = core::Intersect(m.bounds, *work);
      if (!inside.IsEmpty()) m.workArea = inside;
    }
  }
  return monitors;
}

void NameDesktopEntry(QWidget& window) {
  xcb_connection_t* c = XConnection();
  const QByteArray name = QGuiApplication::desktopFileName().toUtf8();
  if (!c || name.isEmpty()) return;
  const auto wid = static_cast<xcb_window_t>(window.winId());
  const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
  for (const char* property : {"_KDE_NET_WM_DESKTOP_FILE", "_GTK_APPLICATION_ID"}) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, wid, Atom(c, property), utf8, 8,
                        static_cast<uint32_t>(name.size()), name.constData());
  }
  xcb_flush(c);
}

void StartWindowManagerMoveResize(QWidget& window, MoveResize how, core::Point from) {
  xcb_connection_t* c = XConnection();
  if (!c || !window.internalWinId()) return;
  Reply<xcb_query_pointer_reply_t> pointer(
      xcb_query_pointer_reply(c, xcb_query_pointer(c, RootWindow()), nullptr));
  if (!pointer || !(pointer->mask & XCB_BUTTON_MASK_1)) return;
  // The window manager takes the pointer; the grab that the press gave this program must go.
  xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
  enum : uint32_t { kSizeRight = 3, kSizeBottom = 5, kMove = 8 };
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window.internalWinId());
  message.type = Atom(c, "_NET_WM_MOVERESIZE");
  message.data.data32[0] = static_cast<uint32_t>(from.x);
  message.data.data32[1] = static_cast<uint32_t>(from.y);
  message.data.data32[2] = how == MoveResize::kMove        ? kMove
                           : how == MoveResize::kSizeRight ? kSizeRight
                                                           : kSizeBottom;
  message.data.data32[3] = 1;  // the left button
  message.data.data32[4] = 1;  // asked for by an application
  xcb_send_event(c, 0, RootWindow(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
}

Monitor MonitorOf(const core::Rect& window) {
  const std::vector<Monitor> monitors = Monitors();
  if (monitors.empty()) return {};
  std::vector<core::Rect> bounds;
  for (const Monitor& m : monitors) bounds.push_back(m.bounds);
  return monitors[core::MonitorHolding(bounds, window)];
}

Monitor PrimaryMonitor() {
  const std::vector<Monitor> monitors = Monitors();
  return monitors.empty() ? Monitor{} : monitors.front();
}

}  // namespace linuxui
