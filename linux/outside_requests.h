#pragma once
// The program started again with an option (core/app/command_line.h) reaches the ruler that
// already runs for the same user on the same X display through a local socket: the first
// ruler listens on it, a later start sends one word (core/ruler/outside_request.h) and waits
// briefly for "ok". The socket lies in $XDG_RUNTIME_DIR, or in the temporary folder with the
// user's id in its name, and is named after the display.

#include <QLocalServer>
#include <QString>
#include <functional>

#include "core/ruler/outside_request.h"

namespace linuxui {

// Where the ruler of this user and display listens.
QString RequestSocketPath();

// Hands `request` to the ruler listening there; true once it said it took it.
bool SendToRunningRuler(core::OutsideRequest request);

// The running ruler's end: each request that arrives is handed to `received`, on the GUI
// thread, after the sender has its answer.
class RequestListener {
 public:
  explicit RequestListener(std::function<void(core::OutsideRequest)> received);
  RequestListener(const RequestListener&) = delete;
  RequestListener& operator=(const RequestListener&) = delete;

  // Listens, unless another ruler answers there already (this one then runs without); a
  // socket left behind by a ruler that ended is replaced. False when not listening.
  bool Listen();

 private:
  void Serve(class QLocalSocket* connection);

  std::function<void(core::OutsideRequest)> received_;
  QLocalServer server_;
};

}  // namespace linuxui
