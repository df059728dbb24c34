#pragma once
// The measure tool's window on Linux: a still picture of one monitor shown full-screen over it,
// pixel for pixel in device pixels at every scale of Qt's, with what the tool draws over it. It
// hands the pointer, the buttons, the wheel and the keys on as the tool's events, in the
// picture's coordinates.

#include <QImage>
#include <QWidget>
#include <functional>
#include <string_view>

#include "core/base/canvas.h"
#include "core/base/geometry.h"
#include "core/base/wheel_notches.h"
#include "core/measure_tool/measure_tool_model.h"
#include "linux/qt_canvas.h"

namespace linuxui {

class MeasureToolView : public QWidget {
 public:
  using Input = std::function<void(const core::MeasureToolEvent&)>;
  // Draws over the picture what reaches the area (picture coordinates).
  using Painter = std::function<void(core::Canvas& canvas, const core::Rect& area)>;

  MeasureToolView(Input input, Painter paint);

  // Shows `picture` (shared, never changed while shown) full-screen on the monitor at `monitor`
  // (device pixels), in front, active, with the keyboard.
  void Present(const core::Rect& monitor, const QImage& picture);
  // Hides the window, lets the keyboard go and forgets the picture.
  void Withdraw();
  // Paints this area again (picture coordinates, which are the window's device pixels).
  void InvalidateArea(const core::Rect& area);
  // The size of a text in the labels' font.
  core::Size TextSize(std::string_view text);
  core::Size SmallTextSize(std::string_view text);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }

 private:
  // The device pixel under a position of a mouse event.
  core::Point ToPicture(const QPointF& logical) const;
  void Hand(const core::MeasureToolEvent& event);

  Input input_;
  Painter paint_;
  QImage picture_;
  core::Point origin_;  // the monitor's top-left corner on the screen
  QtCanvas canvas_;
  core::WheelNotches wheel_;
  core::Point lastAt_;  // where the pointer was last handed on
  // The keyboard is grabbed once the window is on the screen, which a grab needs.
  bool grabKeyboard_ = false;
};

}  // namespace linuxui
