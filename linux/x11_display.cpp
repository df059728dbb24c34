#include "linux/x11_display.h"

#include "core/ruler/monitor_choice.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace linuxui {
namespace {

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

std::string AtomName(xcb_connection_t* c, xcb_atom_t atom) {
  Reply<xcb_get_atom_name_reply_t> r(
      xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr));
  if (!r) return {};
  return std::string(xcb_get_atom_name_name(r.get()),
                     static_cast<size_t>(xcb_get_atom_name_name_length(r.get())));
}

// The bytes of an output's EDID property, empty where it has none.
std::string OutputEdid(xcb_connection_t* c, xcb_randr_output_t output) {
  Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 4, "EDID"), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE) return {};
  // The base block and up to seven extensions, in 32-bit units.
  constexpr uint32_t kLongs = 8 * 128 / 4;
  Reply<xcb_randr_get_output_property_reply_t> r(xcb_randr_get_output_property_reply(
      c, xcb_randr_get_output_property(c, output, atom->atom, XCB_ATOM_ANY, 0, kLongs, 0, 0),
      nullptr));
  if (!r || r->format != 8) return {};
  return std::string(reinterpret_cast<const char*>(xcb_randr_get_output_property_data(r.get())),
                     static_cast<size_t>(xcb_randr_get_output_property_data_length(r.get())));
}

// What the monitor's first output reports of itself.
void ReadOutput(xcb_connection_t* c, xcb_randr_output_t output, XMonitorReport& report) {
  Reply<xcb_randr_get_output_info_reply_t> info(xcb_randr_get_output_info_reply(
      c, xcb_randr_get_output_info(c, output, XCB_CURRENT_TIME), nullptr));
  if (!info) return;
  report.outputName.assign(
      reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
      static_cast<size_t>(xcb_randr_get_output_info_name_length(info.get())));
  report.edid = OutputEdid(c, output);
  if (info->crtc == XCB_NONE) return;
  Reply<xcb_randr_get_crtc_info_reply_t> crtc(xcb_randr_get_crtc_info_reply(
      c, xcb_randr_get_crtc_info(c, info->crtc, XCB_CURRENT_TIME), nullptr));
  if (!crtc) return;
  // The output's size is the panel's; turned a quarter, its height lies along the picture's
  // width.
  const bool turned =
      (crtc->rotation & (XCB_RANDR_ROTATION_ROTATE_90 | XCB_RANDR_ROTATION_ROTATE_270)) != 0;
  const auto width = static_cast<int32_t>(info->mm_width);
  const auto height = static_cast<int32_t>(info->mm_height);
  report.output = {{crtc->x, crtc->y, crtc->x + crtc->width, crtc->y + crtc->height},
                   turned ? core::Size{height, width} : core::Size{width, height}};
}

// RandR's monitors (version 1.5), with what each reports of itself when `details`; none
// without RandR 1.5.
std::vector<XMonitorReport> RandrMonitors(xcb_connection_t* c, bool details) {
  std::vector<XMonitorReport> monitors;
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
    XMonitorReport mon;
    mon.bounds = {m->x, m->y, m->x + m->width, m->y + m->height};
    mon.primary = m->primary != 0;
    if (details) {
      mon.name = AtomName(c, m->name);
      if (!m->automatic) mon.definedMillimetres = static_cast<int32_t>(m->width_in_millimeters);
      if (xcb_randr_monitor_info_outputs_length(m) > 0) {
        ReadOutput(c, xcb_randr_monitor_info_outputs(m)[0], mon);
      }
    }
    monitors.push_back(std::move(mon));
  }
  return monitors;
}

const xcb_screen_t* DefaultScreen(xcb_connection_t* c) {
  // Qt connects to the display's default screen.
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data;
}

// RandR's monitors, the primary one first; without RandR 1.5 the whole screen as one.
std::vector<XMonitorReport> OrderedMonitors(xcb_connection_t* c, bool details) {
  std::vector<XMonitorReport> monitors = RandrMonitors(c, details);
  if (monitors.empty()) {
    const xcb_screen_t* s = DefaultScreen(c);
    XMonitorReport whole;
    whole.bounds = {0, 0, s->width_in_pixels, s->height_in_pixels};
    whole.name = "screen";
    monitors.push_back(whole);
  }
  // The primary monitor first; without one marked, the first one reported is primary.
  std::stable_partition(monitors.begin(), monitors.end(),
                        [](const XMonitorReport& m) { return m.primary; });
  monitors.front().primary = true;
  return monitors;
}

}  // namespace

xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

unsigned RootWindow() {
  xcb_connection_t* c = XConnection();
  return c ? DefaultScreen(c)->root : 0;
}

std::vector<Monitor> Monitors() {
  xcb_connection_t* c = XConnection();
  if (!c) return {};
  const std::optional<core::Rect> work = NetWorkArea(c);
  std::vector<Monitor> monitors;
  for (const XMonitorReport& report : OrderedMonitors(c, false)) {
    Monitor& m = monitors.emplace_back(Monitor{report.bounds, report.bounds, report.primary});
    if (work) {
      const core::Rect inside = core::Intersect(m.bounds, *work);
      if (!inside.IsEmpty()) m.workArea = inside;
    }
  }
  return monitors;
}

std::vector<XMonitorReport> MonitorReports() {
  xcb_connection_t* c = XConnection();
  return c ? OrderedMonitors(c, true) : std::vector<XMonitorReport>{};
}

ScreenReport XScreenReport() {
  xcb_connection_t* c = XConnection();
  if (!c) return {};
  const xcb_screen_t* s = DefaultScreen(c);
  return {{0, 0, s->width_in_pixels, s->height_in_pixels},
          {s->width_in_millimeters, s->height_in_millimeters}};
}

core::Rect RootBounds() {
  xcb_connection_t* c = XConnection();
  if (!c) return {};
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_get_geometry_reply_t> g(
      xcb_get_geometry_reply(c, xcb_get_geometry(c, RootWindow()), &error));
  std::free(error);
  if (!g) return XScreenReport().bounds;
  return {0, 0, g->width, g->height};
}

namespace {

// Whether the server has an extension of this name.
bool HasExtension(xcb_connection_t* c, std::string_view name) {
  Reply<xcb_query_extension_reply_t> r(xcb_query_extension_reply(
      c, xcb_query_extension(c, static_cast<uint16_t>(name.size()), name.data()), nullptr));
  return r && r->present;
}

// Whether an input device of the server is named as XWayland names those it makes of the
// compositor's seat: "xwayland-pointer:13", "xwayland-keyboard:13".
bool HasXWaylandDevices(xcb_connection_t* c) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
  if (!ext || !ext->present) return false;
  xcb_generic_error_t* error = nullptr;
  Reply<xcb_input_list_input_devices_reply_t> r(
      xcb_input_list_input_devices_reply(c, xcb_input_list_input_devices(c), &error));
  std::free(error);
  if (!r) return false;
  for (xcb_str_iterator_t name = xcb_input_list_input_devices_names_iterator(r.get()); name.rem > 0;
       xcb_str_next(&name)) {
    const std::string_view text(xcb_str_name(name.data),
                                static_cast<size_t>(xcb_str_name_length(name.data)));
    if (text.substr(0, 9) == "xwayland-") return true;
  }
  return false;
}

// Whether an output is named as XWayland names the outputs it makes of the compositor's, where
// it does not take the compositor's names for them: "XWAYLAND0", "XWAYLAND1".
bool HasXWaylandOutputs(xcb_connection_t* c) {
  for (const XMonitorReport& m : RandrMonitors(c, true)) {
    if (m.outputName.rfind("XWAYLAND", 0) == 0) return true;
  }
  return false;
}

}  // namespace

bool IsXWayland() {
  static const bool xwayland = [] {
    xcb_connection_t* c = XConnection();
    // Newer XWayland names itself by an extension of its own; older ones, such as Debian 12's,
    // name their outputs after themselves. Their input devices, once the seat has any, carry
    // the name too.
    return c && (HasExtension(c, "XWAYLAND") || HasXWaylandOutputs(c) || HasXWaylandDevices(c));
  }();
  return xwayland;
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

void RemoveWindowOpacity(QWidget& window) {
  xcb_connection_t* c = XConnection();
  if (!c || !window.internalWinId()) return;
  xcb_delete_property(c, static_cast<xcb_window_t>(window.internalWinId()),
                      Atom(c, "_NET_WM_WINDOW_OPACITY"));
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
