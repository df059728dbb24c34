#include "linux/session_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>

namespace linuxui {
namespace {

int signalPipe[2] = {-1, -1};

void Notify(int) {
  const char byte = 1;
  // The only thing a signal handler may safely do here: wake the event loop.
  [[maybe_unused]] const ssize_t n = write(signalPipe[1], &byte, 1);
}

}  // namespace

void OnSessionEnd(std::function<void()> save) {
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp,
                   [save](QSessionManager&) { save(); });
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, qApp, [save] {
    char byte;
    while (read(signalPipe[0], &byte, 1) > 0) {
    }
    save();
    // Straight out of the event loop: quit() would ask every window to close, and the ruler's
    // close is the save with its error box.
    QApplication::exit(0);
  });
  struct sigaction action {};
  action.sa_handler = Notify;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace linuxui
