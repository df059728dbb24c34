#pragma once
// Every move of the pointer anywhere on the screen, over any program's window, while started:
// a low-level mouse hook. The hook only notes where the pointer went and posts one message to
// a hidden window of its own; the moves that come before that message is handled are told as
// one, at the latest place, once the hook has returned. Stopped, the hook is gone: nothing of
// it runs while nobody watches, and nothing ever runs while the pointer rests.

#include <functional>

#include "core/base/geometry.h"
#include "win32/ui/window.h"

namespace ui {

class PointerWatch : public Window {
 public:
  // `moved` gets the pointer's new place in screen coordinates (device pixels).
  explicit PointerWatch(std::function<void(core::Point)> moved);
  ~PointerWatch() override;

  // False where the system refuses the hook.
  bool Start();
  void Stop();
  bool Started() const { return hook_ != nullptr; }

 private:
  static LRESULT CALLBACK MouseHook(int code, WPARAM wp, LPARAM lp);
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

  // The hook has no place for a pointer of ours: the one watch that is started.
  static PointerWatch* started_;

  std::function<void(core::Point)> moved_;
  HHOOK hook_ = nullptr;
  core::Point latest_;
  bool posted_ = false;  // a message is on its way, which will tell `latest_`
};

}  // namespace ui
