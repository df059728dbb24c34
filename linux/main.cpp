// Spanlet for Linux: a screen ruler. Start-up: the command line (--help answered without a
// display; an option handed to the ruler already running, if one answers), the application with
// its title and icon, the About window (hidden), the ruler window (which reads its settings and
// lays itself out before it is first shown), then the ruler shown, activated, listening for
// later starts, and the event loop.

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/command_line.h"
#include "linux/about_form.h"
#include "linux/form.h"
#include "linux/outside_requests.h"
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

core::CommandLine ReadCommandLine(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return core::ParseCommandLine(arguments);
}

std::string ProgramName(const char* argv0) {
  const std::string_view path = argv0 ? argv0 : "";
  const size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return std::string(name.empty() ? "spanlet" : name);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = ProgramName(argc > 0 ? argv[0] : nullptr);
  // The help needs no display.
  if (ReadCommandLine(argc, argv).action == core::StartAction::kHelp) {
    std::fputs(core::CommandLineHelp(program).c_str(), stdout);
    return 0;
  }
  PreferXWayland(argc, argv);
  QApplication app(argc, argv);
  // Qt has taken its own options (-platform, -display, ...) out of argv by now.
  const core::CommandLine line = ReadCommandLine(argc, argv);
  for (const std::string& argument : line.ignored) {
    std::fputs(core::IgnoredArgumentNote(program, argument).c_str(), stderr);
  }
  if (line.unknownMeasureMode) {
    std::fputs(core::UnknownMeasureModeNote(program, *line.unknownMeasureMode).c_str(), stderr);
  }
  if (const auto request = core::RunningRulerRequest(line)) {
    if (linuxui::SendToRunningRuler(*request)) return 0;
  }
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
    // Later starts with an option reach this ruler, unless another one of this user and
    // display listens already.
    linuxui::RequestListener listener(
        [&ruler](core::OutsideRequest request) { ruler.Model().Requested(request); });
    ruler.ShowActivated();
    listener.Listen();
    if (const auto request = core::NewRulerRequest(line)) {
      QTimer::singleShot(0, &ruler, [&ruler, r = *request] { ruler.Model().Requested(r); });
    }
    result = app.exec();
  });
  return result;
}
