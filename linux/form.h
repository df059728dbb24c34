#pragma once
// A top-level window whose place, size and drawing are in device pixels, with windowless
// controls over its painted face: the Linux stand-in for the Windows layer's form. It turns
// Qt's events into the events the ruler's handlers expect (key down, characters, presses,
// clicks, hover, paint, resize, close) and runs each handler inside the error guard.

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/geometry.h"
#include "linux/device_geometry.h"
#include "linux/qt_canvas.h"

namespace linuxui {

class GraphicControl;

enum class MouseButton { kLeft, kRight, kMiddle };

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
  // Moves and resizes at once; a size change moves the controls by their anchors and raises
  // OnResize before this returns.
  void SetBounds(const core::Rect& r);
  void SetSizeLimits(core::Size smallest, core::Size largest);

  // The device pixels of one logical pixel, as Qt scales this window.
  qreal Scale() const;

  QtCanvas& Canvas() { return canvas_; }
  // Asks for a repaint of this area (device pixels, client coordinates).
  void InvalidateArea(const core::Rect& area);
  // Paints the invalid areas now.
  void PaintNow();

  // Shows the window and brings it to the front, activated.
  void ShowActivated();

  void AddControl(GraphicControl& control);
  void RemoveControl(GraphicControl& control);
  // The control that a press at this client point goes to, or none.
  GraphicControl* ControlAt(core::Point p) const;

  // Runs `handler` and turns an error that escapes it into the error box.
  static bool Guard(const std::function<void()>& handler);

  std::function<void()> OnPaint;
  std::function<void()> OnResize;
  std::function<void(uint16_t virtualKey, bool shift, bool ctrl)> OnKeyDown;
  std::function<void(char character)> OnKeyPress;
  std::function<void(MouseButton button, core::Point client)> OnMouseDown;
  // The context-menu request: at the pointer (a right click) or from the keyboard.
  std::function<void(QPoint globalLogical)> OnContextMenu;
  // Asked to close; throwing abandons the close.
  std::function<void()> OnClose;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  core::Point ToDevice(const QPointF& logical) const;
  void SizeChanged(const core::Rect& before);
  void SetHover(GraphicControl* control);
  void UpdateCursor(GraphicControl* control);

  DeviceGeometry geometry_;
  QtCanvas canvas_;
  std::vector<GraphicControl*> controls_;
  GraphicControl* hover_ = nullptr;
  GraphicControl* pressed_ = nullptr;
};

}  // namespace linuxui
