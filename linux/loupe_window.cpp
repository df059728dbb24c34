#include "linux/loupe_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <utility>

#include "linux/x11_display.h"

namespace linuxui {

LoupeWindow::LoupeWindow(const QWidget& ruler, std::function<void(core::Point)> pointerMoved)
    : ruler_(ruler), watch_(std::move(pointerMoved)) {}

bool LoupeWindow::TrackPointer(bool on) {
  if (on) return watch_.Start();
  watch_.Stop();
  return true;
}

core::Rect LoupeWindow::MonitorAt(core::Point point) const {
  return MonitorOf({point.x, point.y, point.x + 1, point.y + 1}).bounds;
}

core::Rect LoupeWindow::DesktopBounds() const {
  return XScreenReport().bounds;
}

// The pointer's shape is 32 pixels at the design's 96 pixels per inch.
int32_t LoupeWindow::PointerSize() const {
  return qRound(32 * ruler_.devicePixelRatioF());
}

void LoupeWindow::CopyText(const std::string& text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace linuxui
