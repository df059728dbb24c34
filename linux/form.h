#pragma once
// A top-level window whose place, size and drawing are in device pixels, with windowless
// controls over its painted face: the Linux stand-in for the Windows layer's form. It turns
// Qt's events into the events the ruler's handlers expect (key down, characters, presses,
// clicks, hover, paint, resize, close) and runs each handler inside the error guard.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/base/geometry.h"
#include "core/menu/keys.h"
#include "core/ruler/control_surface.h"
#include "core/ruler/ruler_window.h"
#include "linux/device_geometry.h"
#include "linux/qt_canvas.h"

namespace linuxui {

class GraphicControl;

class Form : public QWidget {
 public:
  Form();
  ~Form() override;

  // Device pixels, screen coordinates.
  int32_t Left() const { return geometry_.Geometry().left; }
  int32_t Top() const { return geometry_.Geometry().top; }
  int32_t Width() const { return geometry_.Geometry().Width(); }
  int32_t Height() const { return geometry_.Geometry().Height(); }
  core::Rect BoundsRect() const { return geometry_.Geometry(); }
  // Moves and resizes at once; a size change raises OnResize and a move OnMove before this
  // returns.
  void Place(const core::Rect& r);
  void SetSizeLimits(core::Size smallest, core::Size largest);

  // The device pixels of one logical pixel, as Qt scales this window.
  qreal Scale() const;

  QtCanvas& Canvas() { return canvas_; }
  // Asks for a repaint of this area (device pixels, client coordinates).
  void InvalidateArea(const core::Rect& area);
  // Paints the invalid areas now.
  void PaintNow();

  // Shows the window (restored if it was minimized) and brings it to the front, activated.
  void ShowActivated();
  // The window system's own move and resize, following the pointer while the left button is
  // down; asked for during a press.
  void StartSystemMove();
  void StartSystemResize(Qt::Edge edge);

  void AddControl(GraphicControl& control);
  void RemoveControl(GraphicControl& control);
  // The controls take the present client size as the one their anchors start from.
  void AttachControls();

  // Runs `handler`; a failure of any kind that escapes it is shown in the error box.
  static bool Guard(const std::function<void()>& handler);

  std::function<void()> OnPaint;
  std::function<void()> OnResize;
  // The window's place on the screen changed, whatever changed it.
  std::function<void()> OnMove;
  std::function<void(core::Key key, core::KeyModifiers modifiers)> OnKeyDown;
  std::function<void(char character)> OnKeyPress;
  std::function<void(char character)> OnAltKeyPress;  // typed with Alt held
  std::function<void(core::TMouseButton button, core::Point client)> OnMouseDown;
  // The pointer came onto the window or moved over it (client coordinates, device pixels), or
  // left it.
  std::function<void(core::Point client)> OnPointerMoved;
  std::function<void()> OnPointerLeft;
  // The context-menu request: at the pointer (a right click) or from the keyboard.
  std::function<void(QPoint globalLogical)> OnContextMenu;
  // Asked to close; false abandons the close.
  std::function<bool()> OnClose;
  // The window closed.
  std::function<void()> OnClosed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  core::Point ToDevice(const QPointF& logical) const;
  // Raises OnResize and OnMove for what changed since `before`.
  void GeometryChanged(const core::Rect& before);
  void UpdateCursor(core::Point p);
  // The pointer is at `p` (client coordinates, device pixels): hover, cursor and OnPointerMoved.
  void PointerAt(core::Point p);
  // Paints one rectangle of a paint event's region (device pixels, inside the window).
  void PaintArea(QPainter& painter, const core::Rect& area);

  // A move or resize asked for by a press, handed to the window manager once the pointer
  // moves with the button still down. Handed over at the press itself, a quick click could end
  // before the window manager takes the pointer, which then leaves the window following the
  // pointer with no button down.
  enum class SystemDrag { kNone, kMove, kResizeRight, kResizeBottom };
  SystemDrag pendingDrag_ = SystemDrag::kNone;
  QPoint pressedAt_;  // device pixels, on the screen

  DeviceGeometry geometry_;
  QtCanvas canvas_;
  // Every control here is a GraphicControl (AddControl takes no other).
  core::ControlSurface controls_{Guard};
};

// The error box: `text` as given, the program's title as caption, an error icon, OK; the text
// also goes to the error output, for whoever started the ruler from a terminal or keeps its
// output.
void ShowErrorBox(QWidget* parent, const std::string& text);

}  // namespace linuxui
