#pragma once
// Every move of the pointer anywhere on the screen, from the X server.

#include <functional>
#include <memory>

#include "core/base/geometry.h"

class QSocketNotifier;
struct xcb_connection_t;

namespace linuxui {

// Every move of the pointer anywhere on the screen, in device pixels, while started: XInput 2's
// raw motion on the root window, heard on a connection of its own so that Qt's own selections
// stay as they are. Stopped, the connection is closed and nothing of it runs.
class PointerWatch {
 public:
  explicit PointerWatch(std::function<void(core::Point)> moved);
  ~PointerWatch();
  PointerWatch(const PointerWatch&) = delete;
  PointerWatch& operator=(const PointerWatch&) = delete;

  // False where the server has no XInput 2.
  bool Start();
  void Stop();

 private:
  void Drain();

  std::function<void(core::Point)> moved_;
  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<QSocketNotifier> notifier_;
  uint8_t xinput_ = 0;  // the extension's major opcode
};

}  // namespace linuxui
