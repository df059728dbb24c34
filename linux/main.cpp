// Spanlet for Linux: a screen ruler. Start-up: the application with its title and icon, the
// About window (hidden), the ruler window (which reads its settings and lays itself out before
// it is first shown), then the ruler shown, activated, and the event loop.

#include <QApplication>
#include <QIcon>

#include "linux/about_form.h"
#include "linux/ruler_form.h"
#include "linux/session_end.h"

int main(int argc, char** argv) {
  // The ruler places its own window in device pixels through the X server, which no Wayland
  // client may do: on a Wayland session it runs through XWayland, whatever Qt would choose.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("spanlet"));
  QApplication::setApplicationDisplayName(QStringLiteral("Spanlet"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/spanlet.ico")));
  // The ruler ends the program when it closes; hiding it, or closing About, does not.
  QApplication::setQuitOnLastWindowClosed(false);

  linuxui::AboutForm about;
  linuxui::RulerForm ruler(about);
  ruler.OnClosed = [] { QApplication::exit(0); };
  // When the session ends without a close request, the ruler keeps its place anyway.
  linuxui::OnSessionEnd([&ruler] { ruler.Model().EndSession(); });
  ruler.ShowActivated();
  return app.exec();
}
