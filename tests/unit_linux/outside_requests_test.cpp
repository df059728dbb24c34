// Where the running ruler listens: one socket per user and X display, named safely whatever
// DISPLAY holds, in the runtime folder where a socket's path fits there, else in the temporary
// folder with the user's id.
#include "linux/outside_requests.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <utility>

namespace {

TEST(RequestSocketPath, OnePerUserAndDisplayNamedSafely) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  const QString temp = QDir::tempPath() + QStringLiteral("/spanlet-%1-").arg(::getuid());
  const QString longFolder = runtime.path() + QLatin1Char('/') + QString(90, u'r');
  ASSERT_TRUE(QDir().mkpath(longFolder));
  struct Case {
    QString runtime;
    QByteArray display;
    QString expected;
  };
  const Case cases[] = {
      {runtime.path(), ":0", runtime.path() + "/spanlet-_0.socket"},
      // The screen is not part of the display.
      {runtime.path(), ":0.1", runtime.path() + "/spanlet-_0.socket"},
      {runtime.path(), "host.example:10.0", runtime.path() + "/spanlet-host.example_10.socket"},
      // Nothing of DISPLAY leads out of the folder.
      {runtime.path(), "../../etc/x:1", runtime.path() + "/spanlet-.._.._etc_x_1.socket"},
      {runtime.path(), "", runtime.path() + "/spanlet-none.socket"},
      // No runtime folder, one that is not absolute, not there, or too deep for a socket.
      {"", ":0", temp + "_0.socket"},
      {"run/user", ":0", temp + "_0.socket"},
      {runtime.path() + "/missing", ":0", temp + "_0.socket"},
      {longFolder, ":0", temp + "_0.socket"},
  };
  const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray savedDisplay = qgetenv("DISPLAY");
  const QByteArray savedWayland = qgetenv("WAYLAND_DISPLAY");
  qunsetenv("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    qputenv("XDG_RUNTIME_DIR", c.runtime.toLocal8Bit());
    qputenv("DISPLAY", c.display);
    EXPECT_EQ(linuxui::RequestSocketPath(), c.expected)
        << c.runtime.toStdString() << " " << c.display.toStdString();
  }
  for (const auto& [name, value] :
       {std::pair{"XDG_RUNTIME_DIR", savedRuntime}, std::pair{"DISPLAY", savedDisplay},
        std::pair{"WAYLAND_DISPLAY", savedWayland}}) {
    if (value.isNull()) {
      qunsetenv(name);
    } else {
      qputenv(name, value);
    }
  }
}

}  // namespace
