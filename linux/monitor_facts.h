#pragma once
// What the monitors tell of themselves, for a scale in units other than device pixels
// (core::MonitorFacts): each one's identity and size from the X server (RandR), its scale from
// Qt. Read once and kept, since the ruler asks at every paint, until RandR or Qt reports that
// the screens changed.

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/base/geometry.h"
#include "core/measure/units.h"
#include "linux/x11_display.h"

class QScreen;

namespace linuxui {

// A monitor's facts from what X reports of it (by core::FactsOf's rule: the size the user gave a
// monitor of their own, its output's, its EDID's, the screen's) and the scale Qt gives its
// screen. Its connection is its output, or, where it has none, the monitor itself. The size X
// gives its own monitors is never believed: the server makes one up where the outputs report
// none.
core::MonitorFacts FactsOf(const XMonitorReport& monitor, const ScreenReport& screen, double scale);

// Qt's screen of the monitor at `bounds` (device pixels), or null.
QScreen* ScreenAt(const core::Rect& bounds);
// The device pixel ratio of Qt's screen at `bounds` (device pixels); `fallback` where Qt has
// none there.
double ScaleOfScreenAt(const core::Rect& bounds, double fallback);

class MonitorFactsCache : public QObject, public QAbstractNativeEventFilter {
 public:
  MonitorFactsCache();
  ~MonitorFactsCache() override;
  MonitorFactsCache(const MonitorFactsCache&) = delete;
  MonitorFactsCache& operator=(const MonitorFactsCache&) = delete;

  // The facts of the monitor that holds most of `window`, or of the nearest one when it is on
  // none (as MonitorOf chooses).
  core::MonitorFacts FactsFor(const core::Rect& window);

  // The screens changed; what was kept is forgotten already. Called from the event loop after
  // the notices of the change (Qt's own included), once for several of them.
  std::function<void()> OnChanged;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  struct Kept {
    core::Rect bounds;
    core::MonitorFacts facts;
  };
  void Read();
  void Forget();
  void WatchScreen(QScreen* screen);

  std::vector<Kept> monitors_;  // empty until read
  // The screen as RandR's last notice of a change gave it: the connection's own description
  // of the screen stays as it was when it was made.
  std::optional<ScreenReport> screen_;
  uint8_t randrFirstEvent_ = 0;  // 0: no RandR
  bool changePending_ = false;
};

}  // namespace linuxui
