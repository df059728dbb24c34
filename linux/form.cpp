/*
 * Turns Qt's events into calls of the form's handlers, with pointer places in device pixels, and
 * keeps the window's rectangle through DeviceGeometry. A press goes to the controls first and
 * reaches OnMouseDown only if none takes it. Each area to paint is drawn by OnPaint, then by the
 * controls on top. A system move or resize is only noted when asked for and starts with the next
 * pointer move.
 */
#include "linux/form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/base/guard.h"
#include "linux/controls.h"
#include "linux/key_map.h"
#include "linux/x11_display.h"

namespace linuxui {
namespace {

Qt::CursorShape ShapeOf(core::TCursor cursor) {
  switch (cursor) {
    case core::TCursor::crSizeWE:
      return Qt::SizeHorCursor;
    case core::TCursor::crSizeNS:
      return Qt::SizeVerCursor;
    case core::TCursor::crHandPoint:
      return Qt::PointingHandCursor;
    case core::TCursor::crDefault:
      break;
  }
  return Qt::ArrowCursor;
}

int32_t Floor(qreal v) {
  return static_cast<int32_t>(std::floor(v));
}

// The cast is unchecked: it relies on AddControl, which takes GraphicControls, being the way into
// the list.
GraphicControl& Drawn(core::Control* control) {
  return *static_cast<GraphicControl*>(control);
}

// Buttons other than left and right, side buttons included, count as the middle one.
core::TMouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return core::TMouseButton::mbLeft;
    case Qt::RightButton:
      return core::TMouseButton::mbRight;
    default:
      return core::TMouseButton::mbMiddle;
  }
}

}  // namespace

void ShowErrorBox(QWidget* parent, const std::string& text) {
  // Written and flushed before the box opens, because critical() does not return until the user
  // closes it.
  std::fprintf(stderr, "spanlet: %s\n", text.c_str());
  std::fflush(stderr);
  QMessageBox::critical(parent, QApplication::applicationDisplayName(),
                        QString::fromStdString(text));
}

Form::Form()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      geometry_(*this) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the face covers every pixel: no background fill
  setAttribute(Qt::WA_NoSystemBackground);
  // Without tracking, Qt reports moves only while a button is down, and hover and cursor would not
  // follow the pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  geometry_.OnChangedBySystem = [this](const core::Rect& before) { GeometryChanged(before); };
}

Form::~Form() = default;

qreal Form::Scale() const {
  return devicePixelRatioF();
}

// Rounds down rather than towards zero, so a place just outside the left or top edge stays
// outside: at a scale of 1.5, -0.2 becomes -0.3 and then pixel -1, not 0.
core::Point Form::ToDevice(const QPointF& logical) const {
  const qreal f = Scale();
  return {Floor(logical.x() * f), Floor(logical.y() * f)};
}

void Form::Place(const core::Rect& r) {
  const core::Rect before = BoundsRect();
  if (!internalWinId()) {
    // Before the window exists: give Qt the nearest place it can name, so that it creates the
    // window there and never sends a place of its own afterwards; the exact one follows.
    const qreal f = Scale();
    setGeometry(QRect(qRound(r.left / f), qRound(r.top / f), std::max(1, qRound(r.Width() / f)),
                      std::max(1, qRound(r.Height() / f))));
    // Asking for the id makes Qt create the native window, at the geometry just set.
    winId();
  }
  geometry_.SetGeometry(r);
  // SetGeometry takes the request at once but does not call OnChangedBySystem, so the change is
  // announced here. A later notice that confirms the same rectangle is then no change, and the
  // handlers do not run twice.
  GeometryChanged(before);
}

void Form::SetSizeLimits(core::Size smallest, core::Size largest) {
  geometry_.SetSizeLimits(smallest, largest);
}

// One change can raise both events, size first: dragging the left edge from 0 to 10 alters the
// width and the place. `after` is read once, so OnMove is decided by this change even if OnResize
// moves the window again.
void Form::GeometryChanged(const core::Rect& before) {
  const core::Rect after = BoundsRect();
  if ((after.Width() != before.Width() || after.Height() != before.Height()) && OnResize) {
    Guard(OnResize);
  }
  if ((after.left != before.left || after.top != before.top) && OnMove) Guard(OnMove);
}

void Form::InvalidateArea(const core::Rect& area) {
  if (area.IsEmpty()) return;
  // The logical area is rounded outwards so that no device pixel is missed: at 1.5, device pixels
  // 100 to 101 become logical 66 to 68, which cover 99 to 102.
  update(LogicalArea(area, Scale()));
}

void Form::PaintNow() {
  // repaint() paints before it returns, where update() would wait for the event loop.
  if (isVisible()) repaint();
}

void Form::ShowActivated() {
  if (isMinimized()) {
    showNormal();
  } else {
    show();
  }
  raise();
  activateWindow();
}

// Only notes the wish. mousePressEvent clears the note before it calls OnMouseDown, so a request
// made in that handler lasts until the next move or release; a click without movement starts
// nothing.
void Form::StartSystemMove() {
  pendingDrag_ = SystemDrag::kMove;
}

void Form::StartSystemResize(Qt::Edge edge) {
  pendingDrag_ = edge == Qt::RightEdge ? SystemDrag::kResizeRight : SystemDrag::kResizeBottom;
}

void Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Showing sends Qt's own size hints and idea of the window's place, in its scaled pixels,
  // after this event: send ours once it is done.
  QMetaObject::invokeMethod(
      this, [this] { geometry_.Reassert(); }, Qt::QueuedConnection);
}

void Form::AddControl(GraphicControl& control) {
  controls_.Add(control);
  control.AttachToClient({Width(), Height()});
}

void Form::AttachControls() {
  for (core::Control* c : controls_.InDrawingOrder()) c->AttachToClient({Width(), Height()});
}

void Form::RemoveControl(GraphicControl& control) {
  controls_.Remove(control);
}

bool Form::Guard(const std::function<void()>& handler) {
  return core::Guarded(
      handler, [](const std::string& text) { ShowErrorBox(QApplication::activeWindow(), text); });
}

void Form::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Draw in device pixels: undo the scale Qt puts on the painter.
  const qreal f = Scale();
  painter.setTransform(QTransform::fromScale(1 / f, 1 / f));
  for (const core::Rect& area : DeviceAreasToPaint(event->region(), f, {0, 0, Width(), Height()})) {
    PaintArea(painter, area);
  }
}

// The save and restore keep this area's clip and text hint from reaching the next one. The hint is
// set after OnPaint, so it applies to the controls' text and not to the face.
void Form::PaintArea(QPainter& painter, const core::Rect& area) {
  painter.save();
  painter.setClipRect(QRect(area.left, area.top, area.Width(), area.Height()));
  canvas_.Bind(painter, area);
  if (OnPaint) Guard(OnPaint);
  canvas_.Unbind();
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (core::Control* c : controls_.InDrawingOrder()) {
    if (!core::Intersect(c->BoundsRect(), area).IsEmpty()) Drawn(c).Paint(painter);
  }
  painter.restore();
}

// The key is handed on first, then the characters it gives, one call for each.
void Form::keyPressEvent(QKeyEvent* event) {
  const TranslatedKey k = TranslateKey(*event);
  if (OnKeyDown) Guard([&] { OnKeyDown(k.key, k.modifiers); });
  for (const char ch : k.characters) {
    if (OnKeyPress) Guard([&] { OnKeyPress(ch); });
  }
  for (const char ch : k.altCharacters) {
    if (OnAltKeyPress) Guard([&] { OnAltKeyPress(ch); });
  }
}

void Form::mousePressEvent(QMouseEvent* event) {
  pendingDrag_ = SystemDrag::kNone;
  const QPointF global = event->globalPosition() * Scale();
  // Kept in device pixels on the screen, for the window manager's move or resize that may follow.
  pressedAt_ = QPoint(qRound(global.x()), qRound(global.y()));
  const core::Point p = ToDevice(event->position());
  const core::TMouseButton button = ButtonOf(event->button());
  if (!controls_.Press(button, p) && OnMouseDown) Guard([&] { OnMouseDown(button, p); });
}

void Form::mouseReleaseEvent(QMouseEvent* event) {
  pendingDrag_ = SystemDrag::kNone;
  if (event->button() == Qt::RightButton) {
    if (OnContextMenu) Guard([&] { OnContextMenu(event->globalPosition().toPoint()); });
    // A right release ends here and is not passed to the controls.
    return;
  }
  controls_.Release(ButtonOf(event->button()), ToDevice(event->position()));
}

void Form::mouseMoveEvent(QMouseEvent* event) {
  if (pendingDrag_ != SystemDrag::kNone) {
    // The note is cleared as it is read, so a drag starts at most once. If the left button is no
    // longer down, the event counts as a plain pointer move.
    const SystemDrag drag = std::exchange(pendingDrag_, SystemDrag::kNone);
    if (event->buttons().testFlag(Qt::LeftButton)) {
      // From the place of the press, so that the window keeps its place under the pointer.
      const MoveResize how = drag == SystemDrag::kMove          ? MoveResize::kMove
                             : drag == SystemDrag::kResizeRight ? MoveResize::kSizeRight
                                                                : MoveResize::kSizeBottom;
      StartWindowManagerMoveResize(*this, how, {pressedAt_.x(), pressedAt_.y()});
      return;
    }
  }
  PointerAt(ToDevice(event->position()));
}

void Form::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  // The pointer may come onto the window without moving (the window appeared under it).
  PointerAt(ToDevice(event->position()));
}

void Form::PointerAt(core::Point p) {
  controls_.PointerAt(p);
  UpdateCursor(p);
  if (OnPointerMoved) Guard([&] { OnPointerMoved(p); });
}

void Form::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  controls_.PointerLeft();
  if (OnPointerLeft) Guard(OnPointerLeft);
}

void Form::UpdateCursor(core::Point p) {
  const Qt::CursorShape shape = ShapeOf(controls_.CursorAt(p));
  if (cursor().shape() != shape) setCursor(shape);
}

void Form::contextMenuEvent(QContextMenuEvent* event) {
  // A right click opens the menu when the button is released; this is the keyboard's request,
  // which opens it at the window's top-left corner.
  if (event->reason() != QContextMenuEvent::Keyboard) return;
  const qreal f = Scale();
  // The menu's place is in logical pixels, like the mouse's globalPosition(): at 1.5, a window at
  // device x 300 gives 200.
  if (OnContextMenu) Guard([&] { OnContextMenu(QPoint(qRound(Left() / f), qRound(Top() / f))); });
}

void Form::closeEvent(QCloseEvent* event) {
  // With no OnClose the window closes; a handler that fails before it answers leaves this true as
  // well.
  bool close = true;
  if (OnClose) Guard([&] { close = OnClose(); });
  if (close) {
    event->accept();
    if (OnClosed) OnClosed();
  } else {
    event->ignore();  // the window stays
  }
}

}  // namespace linuxui
