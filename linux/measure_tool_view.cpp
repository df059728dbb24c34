#include "linux/measure_tool_view.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "linux/device_geometry.h"
#include "linux/fonts.h"
#include "linux/form.h"
#include "linux/key_map.h"
#include "linux/monitor_facts.h"
#include "linux/screen_pixels.h"

namespace linuxui {

using Kind = core::MeasureToolEvent::Kind;

namespace {

core::PointerModifiers HeldWith(Qt::KeyboardModifiers held) {
  return {.shift = held.testFlag(Qt::ShiftModifier), .alt = held.testFlag(Qt::AltModifier)};
}

}  // namespace

MeasureToolView::MeasureToolView(Input input, Painter paint)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      input_(std::move(input)),
      paint_(std::move(paint)) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers every pixel
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::CrossCursor);
  setWindowTitle(QStringLiteral("Spanlet Measure"));
}

void MeasureToolView::Present(const core::Rect& monitor, const QImage& picture) {
  picture_ = picture;
  origin_ = {monitor.left, monitor.top};
  winId();  // the window exists, so that its screen can be chosen before it shows
  QScreen* screen = ScreenAt(monitor);
  if (screen) {
    windowHandle()->setScreen(screen);
    // Qt's geometry of a screen: its top-left corner in device pixels, its size scaled, so
    // that the window covers the monitor's device pixels exactly.
    setGeometry(screen->geometry());
  }
  canvas_.SetFont(MeasureLabelFont(devicePixelRatioF()));
  grabKeyboard_ = true;
  // Full-screen, so that the window manager keeps it on that monitor above panels and docks.
  showFullScreen();
  raise();
  activateWindow();
  update();
}

void MeasureToolView::Withdraw() {
  grabKeyboard_ = false;
  releaseKeyboard();
  hide();
  picture_ = QImage();
}

void MeasureToolView::InvalidateArea(const core::Rect& area) {
  if (!area.IsEmpty()) update(LogicalArea(area, devicePixelRatioF()));
}

core::Size MeasureToolView::TextSize(std::string_view text) {
  return {canvas_.TextWidth(text), canvas_.TextHeight(text)};
}

core::Size MeasureToolView::SmallTextSize(std::string_view text) {
  canvas_.SetSmallText(true);
  const core::Size size = TextSize(text);
  canvas_.SetSmallText(false);
  return size;
}

void MeasureToolView::paintEvent(QPaintEvent* event) {
  // A paint means the window is on the screen: the keyboard can be grabbed now.
  if (std::exchange(grabKeyboard_, false)) grabKeyboard();
  QPainter painter(this);
  // Draw in device pixels: undo the scale Qt puts on the painter.
  const qreal f = devicePixelRatioF();
  painter.setTransform(QTransform::fromScale(1 / f, 1 / f));
  // One paint over the box that holds every area to repaint, clipped to those areas: a line
  // across the screen repaints the stretches along it, not the whole box it spans.
  QRegion device;
  for (const QRect& piece : event->region()) {
    const core::Rect d = DeviceArea(piece, f);
    device += QRect(d.left, d.top, d.Width(), d.Height());
  }
  const core::Rect area = core::Intersect(
      DeviceArea(event->region().boundingRect(), f), DeviceArea(rect(), f));
  if (area.IsEmpty()) return;
  const QRect r(area.left, area.top, area.Width(), area.Height());
  painter.setClipRegion(device);
  // A window the window manager made larger than the monitor: black beyond the picture.
  if (!picture_.rect().contains(r)) painter.fillRect(r, Qt::black);
  painter.drawImage(r.topLeft(), picture_, r);
  canvas_.Bind(painter, area);
  Form::Guard([&] { paint_(canvas_, area); });
  canvas_.Unbind();
}

core::Point MeasureToolView::ToPicture(const QPointF& logical) const {
  const qreal f = devicePixelRatioF();
  const core::Point rough{qRound(logical.x() * f), qRound(logical.y() * f)};
  if (f == 1) return rough;
  // Scaled, Qt gives a position in whole logical pixels, which name only some device pixels
  // (at 2, every other one): the X server's pointer names each, where it still agrees with the
  // event (the pointer may have gone on since).
  const core::Point screen = PointerOnScreen();
  const core::Point exact{screen.x - origin_.x, screen.y - origin_.y};
  const int reach = static_cast<int>(std::ceil(f));
  const bool agrees = std::abs(exact.x - rough.x) <= reach && std::abs(exact.y - rough.y) <= reach;
  return agrees ? exact : rough;
}

void MeasureToolView::Hand(const core::MeasureToolEvent& event) {
  if (input_) input_(event);
}

void MeasureToolView::mouseMoveEvent(QMouseEvent* event) {
  lastAt_ = ToPicture(event->position());
  Hand({.kind = Kind::kPointerMoved, .at = lastAt_, .pointer = HeldWith(event->modifiers())});
}

void MeasureToolView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    Hand({.kind = Kind::kLeftPressed, .at = ToPicture(event->position())});
  } else if (event->button() == Qt::RightButton) {
    Hand({.kind = Kind::kRightPressed, .at = ToPicture(event->position())});
  }
}

void MeasureToolView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const Qt::KeyboardModifiers held = event->modifiers();
  Hand({.kind = Kind::kLeftReleased, .at = ToPicture(event->position()), .pointer = HeldWith(held)});
}

void MeasureToolView::wheelEvent(QWheelEvent* event) {
  if (const int notches = wheel_.Turn(event->angleDelta().y())) {
    Hand({.kind = Kind::kWheel, .at = ToPicture(event->position()), .notches = notches});
  }
  event->accept();
}

void MeasureToolView::keyReleaseEvent(QKeyEvent* event) {
  // Shift let go where the pointer stands: a line drawn stops stepping.
  if (event->key() == Qt::Key_Shift) {
    Hand({.kind = Kind::kPointerMoved, .at = lastAt_, .pointer = HeldWith(event->modifiers())});
  }
}

void MeasureToolView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Shift) {
    Hand({.kind = Kind::kPointerMoved, .at = lastAt_, .pointer = HeldWith(event->modifiers())});
  }
  const TranslatedKey k = TranslateKey(*event);
  Hand({.kind = Kind::kKeyDown, .key = k.key, .keys = k.modifiers});
  for (const char ch : k.characters) Hand({.kind = Kind::kCharacter, .character = ch});
}

void MeasureToolView::closeEvent(QCloseEvent* event) {
  // The window manager's close (Alt+F4) is the user's Esc: the tool closes its window itself.
  event->ignore();
  Hand({.kind = Kind::kKeyDown, .key = core::Key::kEscape});
}

}  // namespace linuxui
