/*
 * Keeps each monitor's facts, joined from the X server's reports and Qt's scale, so that repeated
 * questions are answered from memory. FactsFor fills the list when it is empty, and Forget empties
 * it when a Qt signal or a RandR notice tells of a change, then queues one call of OnChanged. The
 * screen size taken from a notice survives Forget, and the next Read prefers it to XScreenReport.
 */
#include "linux/monitor_facts.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <optional>
#include <string>

#include "core/measure/monitor_report.h"
#include "core/ruler/monitor_choice.h"

namespace linuxui {
namespace {

// The screen's new size in a notice of RandR's; the notice gives it as the screen stands
// unturned.
ScreenReport ScreenFromNotice(const xcb_randr_screen_change_notify_event_t& notice) {
  // Only a quarter turn swaps the sides: 1920 x 1080 with ROTATE_90 becomes 1080 x 1920,
  // millimetres likewise, while a half turn leaves them.
  const bool turned =
      (notice.rotation & (XCB_RANDR_ROTATION_ROTATE_90 | XCB_RANDR_ROTATION_ROTATE_270)) != 0;
  const int32_t width = turned ? notice.height : notice.width;
  const int32_t height = turned ? notice.width : notice.height;
  const int32_t widthMm = turned ? notice.mheight : notice.mwidth;
  const int32_t heightMm = turned ? notice.mwidth : notice.mheight;
  return {{0, 0, width, height}, {widthMm, heightMm}};
}

}  // namespace

core::MonitorFacts FactsOf(const XMonitorReport& monitor, const ScreenReport& screen,
                           double scale) {
  core::MonitorReport report;
  report.edid = monitor.edid;
  report.connection = monitor.outputName.empty() ? monitor.name : monitor.outputName;
  report.bounds = monitor.bounds;
  report.userWidthMillimetres = monitor.definedMillimetres;
  report.connectionSize = monitor.output;
  report.deviceSize = {screen.bounds, screen.millimetres};
  core::MonitorFacts facts = core::FactsOf(report);
  // The report carries no scale, so it is set on the finished facts.
  facts.scale = scale;
  return facts;
}

QScreen* ScreenAt(const core::Rect& bounds) {
  // Qt keeps a screen's top-left corner in device pixels and scales only its size.
  for (QScreen* screen : QGuiApplication::screens()) {
    const QPoint at = screen->geometry().topLeft();
    // Only the corner can be compared: at a scale of 2, a monitor 3840 wide has a geometry 1920
    // wide. Of screens sharing a corner, the first is taken.
    if (at.x() == bounds.left && at.y() == bounds.top) return screen;
  }
  return nullptr;
}

double ScaleOfScreenAt(const core::Rect& bounds, double fallback) {
  const QScreen* screen = ScreenAt(bounds);
  return screen ? screen->devicePixelRatio() : fallback;
}

MonitorFactsCache::MonitorFactsCache() {
  if (xcb_connection_t* c = XConnection()) {
    // Qt asks the server for RandR's notices on the root window; they come through here too.
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr && randr->present) randrFirstEvent_ = randr->first_event;
  }
  // The application object must exist before the cache is made, and still exist when the
  // destructor removes the filter.
  QCoreApplication::instance()->installNativeEventFilter(this);
  // Screens already present send no screenAdded, so they are watched from here.
  for (QScreen* screen : QGuiApplication::screens()) WatchScreen(screen);
  connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
    WatchScreen(screen);
    Forget();
  });
  connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { Forget(); });
  connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { Forget(); });
}

MonitorFactsCache::~MonitorFactsCache() {
  QCoreApplication::instance()->removeNativeEventFilter(this);
}

void MonitorFactsCache::WatchScreen(QScreen* screen) {
  connect(screen, &QScreen::geometryChanged, this, [this] { Forget(); });
  connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { Forget(); });
  // Qt announces a new devicePixelRatio through this signal too.
  connect(screen, &QScreen::physicalDotsPerInchChanged, this, [this] { Forget(); });
}

core::MonitorFacts MonitorFactsCache::FactsFor(const core::Rect& window) {
  if (monitors_.empty()) Read();
  // With no monitor read, the answer is empty facts, and the next call tries again.
  if (monitors_.empty()) return {};
  std::vector<core::Rect> bounds;
  bounds.reserve(monitors_.size());
  for (const Kept& m : monitors_) bounds.push_back(m.bounds);
  // The index chosen among `bounds` fits monitors_ because both have the same order.
  return monitors_[core::MonitorHolding(bounds, window)].facts;
}

// Appends without clearing, so monitors_ must be empty on entry, as FactsFor ensures.
void MonitorFactsCache::Read() {
  const ScreenReport screen = screen_.value_or(XScreenReport());
  const double fallback =
      qGuiApp->primaryScreen() ? qGuiApp->primaryScreen()->devicePixelRatio() : 1.0;
  for (const XMonitorReport& m : MonitorReports()) {
    monitors_.push_back({m.bounds, FactsOf(m, screen, ScaleOfScreenAt(m.bounds, fallback))});
  }
}

void MonitorFactsCache::Forget() {
  // Cleared at every call, even with a notice pending, since facts may have been read again in
  // between.
  monitors_.clear();
  if (changePending_) return;
  // Qt takes in a change of its screens after RandR's notice, in its own events: tell of the
  // change once those have run.
  changePending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Reset before the call, so that a change arising inside OnChanged queues another one.
        changePending_ = false;
        if (OnChanged) OnChanged();
      },
      Qt::QueuedConnection);
}

bool MonitorFactsCache::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || randrFirstEvent_ == 0) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The mask drops the bit that marks an event sent by a client. With a first event of 89, type 89
  // gives 0, the screen change, and 90 gives 1, the general notice.
  const int kind = (event->response_type & 0x7F) - randrFirstEvent_;
  if (kind == XCB_RANDR_SCREEN_CHANGE_NOTIFY) {
    const auto* notice = reinterpret_cast<const xcb_randr_screen_change_notify_event_t*>(event);
    if (notice->root == RootWindow()) screen_ = ScreenFromNotice(*notice);
  }
  if (kind == XCB_RANDR_SCREEN_CHANGE_NOTIFY || kind == XCB_RANDR_NOTIFY) Forget();
  return false;  // Qt follows the screens too
}

}  // namespace linuxui
