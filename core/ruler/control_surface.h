#pragma once
// The windowless controls of one window and where the pointer's events go among them, the same
// on every front-end:
// - A press goes to the topmost control under the pointer that reacts to presses or clicks;
//   where there is none, to the window itself. A control that reacts to neither lets the press
//   through, so that the window can be dragged by it.
// - A click is a press and a release of the left button on the same control.
// - Hover (enter and leave) and the pointer's shape come from the topmost control under the
//   pointer that reacts to the pointer at all; elsewhere the shape is the default arrow.
// The front-end feeds in its window's pointer events in client coordinates and draws the
// controls in `InDrawingOrder`.

#include <functional>
#include <vector>

#include "core/base/geometry.h"
#include "core/ruler/control.h"

namespace core {

class ControlSurface {
 public:
  // Runs a control's handler inside the window's error guard.
  using Runner = std::function<void(const std::function<void()>&)>;
  explicit ControlSurface(Runner run) : run_(std::move(run)) {}
  ControlSurface(const ControlSurface&) = delete;
  ControlSurface& operator=(const ControlSurface&) = delete;

  // Later controls lie above earlier ones. The controls outlive their place here.
  void Add(Control& control);
  void Remove(Control& control);
  const std::vector<Control*>& InDrawingOrder() const { return controls_; }

  // A button went down at `p`. False when no control took the press: it is the window's.
  bool Press(TMouseButton button, Point p);
  // A button went up at `p`.
  void Release(TMouseButton button, Point p);
  // The press ended elsewhere (the window lost the pointer's capture).
  void CancelPress() { pressed_ = nullptr; }
  // The pointer moved to `p`, or left the window.
  void PointerAt(Point p);
  void PointerLeft() { SetHover(nullptr); }
  TCursor CursorAt(Point p) const;

 private:
  Control* PressTargetAt(Point p) const;
  Control* PointerTargetAt(Point p) const;
  void SetHover(Control* control);
  void Run(const std::function<void()>& handler) const {
    if (handler) run_(handler);
  }

  Runner run_;
  std::vector<Control*> controls_;
  Control* pressed_ = nullptr;  // a press that may become a click
  Control* hover_ = nullptr;
};

}  // namespace core
