// Spanlet for Linux: a screen ruler. Start-up: the application with its title and icon, the
// About window (hidden), the ruler window (which reads its settings and lays itself out before
// it is first shown), then the ruler shown, activated, and the event loop.

#include <QApplication>
#include <QIcon>
#include <cstring>

#include "linux/about_form.h"
#include "linux/form.h"
#include "linux/ruler_form.h"
#include "linux/session_end.h"

namespace {

// Whether the user chose Qt's platform: QT_QPA_PLATFORM, or -platform (--platform) on the
// command line, which Qt reads in QApplication's constructor.
bool PlatformChosen(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      return true;
    }
  }
  return false;
}

// The ruler places its own window in device pixels through the X server (its saved place, T,
// B, L and R, the arrow keys), and no Wayland client may place its window: the compositor
// does. So on a Wayland session with XWayland the ruler is an X client, unless the user chose
// otherwise. Without XWayland (no DISPLAY) Qt's own choice stands.
void PreferXWayland(int argc, char** argv) {
  const bool wayland =
      !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
  if (wayland && !qEnvironmentVariableIsEmpty("DISPLAY") && !PlatformChosen(argc, argv)) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
}

}  // namespace

int main(int argc, char** argv) {
  PreferXWayland(argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("spanlet"));
  QApplication::setApplicationDisplayName(QStringLiteral("Spanlet"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/spanlet.ico")));
  // The desktop entry's name, by which desktops match the program's windows to the entry (the
  // ruler window names it on X too, see NameDesktopEntry).
  QGuiApplication::setDesktopFileName(QStringLiteral(SPANLET_APP_ID));
  // The ruler ends the program when it closes; hiding it, or closing About, does not.
  QApplication::setQuitOnLastWindowClosed(false);

  // A failure that keeps the windows from being made is said, and the program ends with it.
  int result = 1;
  linuxui::Form::Guard([&] {
    linuxui::AboutForm about;
    linuxui::RulerForm ruler(about);
    ruler.OnClosed = [] { QApplication::exit(0); };
    // When the session ends without a close request, the ruler keeps its place anyway.
    linuxui::OnSessionEnd([&ruler] { ruler.Model().EndSession(); });
    ruler.ShowActivated();
    result = app.exec();
  });
  return result;
}
