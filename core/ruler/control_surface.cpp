/*
 * Sends a window's pointer events to the topmost control that wants them, remembering one pressed
 * and one hovered control between events. Press and Release together make a click, while PointerAt
 * turns moves into leave and enter events. Handlers run through run_.
 */
#include "core/ruler/control_surface.h"

#include <algorithm>

namespace core {
namespace {

bool TakesPresses(const Control& c) {
  return c.OnClick || c.OnMouseDown;
}

bool TakesPointer(const Control& c) {
  return TakesPresses(c) || c.OnMouseEnter || c.OnMouseLeave;
}

template <typename Takes>
Control* TopmostAt(const std::vector<Control*>& controls, Point p, Takes takes) {
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    if (takes(**it) && (*it)->BoundsRect().Contains(p)) return *it;
  }
  return nullptr;
}

}  // namespace

void ControlSurface::Add(Control& control) {
  controls_.push_back(&control);
}

void ControlSurface::Remove(Control& control) {
  controls_.erase(std::remove(controls_.begin(), controls_.end(), &control), controls_.end());
  // Forgotten here so that a later release or move cannot reach a control that has left the
  // surface.
  if (pressed_ == &control) pressed_ = nullptr;
  if (hover_ == &control) hover_ = nullptr;
}

Control* ControlSurface::PressTargetAt(Point p) const {
  return TopmostAt(controls_, p, TakesPresses);
}

Control* ControlSurface::PointerTargetAt(Point p) const {
  return TopmostAt(controls_, p, TakesPointer);
}

bool ControlSurface::Press(TMouseButton button, Point p) {
  Control* control = PressTargetAt(p);
  // Set before the handler runs, so a handler that removes its control also cancels the click. A
  // press of another button drops a pending left one.
  pressed_ = button == TMouseButton::mbLeft ? control : nullptr;
  if (!control) return false;
  if (control->OnMouseDown) run_([&] { control->OnMouseDown(button); });
  return true;
}

void ControlSurface::Release(TMouseButton button, Point p) {
  if (button != TMouseButton::mbLeft) return;
  Control* pressed = pressed_;
  pressed_ = nullptr;
  if (pressed && pressed == PressTargetAt(p)) Run(pressed->OnClick);
}

void ControlSurface::PointerAt(Point p) {
  SetHover(PointerTargetAt(p));
}

void ControlSurface::SetHover(Control* control) {
  if (control == hover_) return;
  Control* left = hover_;
  // Updated before either handler runs, so a handler that asks for the same hover again returns at
  // once.
  hover_ = control;
  if (left) Run(left->OnMouseLeave);
  if (control) Run(control->OnMouseEnter);
}

TCursor ControlSurface::CursorAt(Point p) const {
  const Control* c = PointerTargetAt(p);
  return c ? c->Cursor() : TCursor::crDefault;
}

}  // namespace core
