#include "linux/outside_requests.h"

#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>
#include <optional>
#include <string_view>
#include <utility>

namespace linuxui {
namespace {

// A ruler answers at once; one that does not within these is as good as none.
constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 2000;
// Longer than any request's word with its newline; a sender that says more is not one of us.
constexpr qint64 kMaxLine = 32;
// What sockaddr_un holds of a path, its terminating zero aside.
constexpr qsizetype kMaxSocketPath = 107;
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

// The X display without its screen (":0.0" and ":0" are one display), in characters that
// are safe in a file name.
QString DisplayKey() {
  QByteArray display = qgetenv("DISPLAY");
  if (display.isEmpty()) display = qgetenv("WAYLAND_DISPLAY");
  const qsizetype colon = display.lastIndexOf(':');
  const qsizetype dot = display.indexOf('.', colon < 0 ? 0 : colon);
  if (colon >= 0 && dot > colon) display.truncate(dot);
  QString key;
  for (const char c : display.left(64)) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == '-';
    key += safe ? QChar::fromLatin1(c) : QChar(u'_');
  }
  return key.isEmpty() ? QStringLiteral("none") : key;
}

bool FitsSocket(const QString& path) {
  return QFile::encodeName(path).size() <= kMaxSocketPath;
}

// Only a socket of this user is talked to or taken over; the temporary folder is everyone's.
bool OwnedByUser(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && info.ownerId() == ::getuid();
}

}  // namespace

QString RequestSocketPath() {
  const QString name = QStringLiteral("spanlet-%1.socket").arg(DisplayKey());
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) {
    const QString path = QDir(runtime).filePath(name);
    if (FitsSocket(path)) return path;
  }
  return QDir(QDir::tempPath())
      .filePath(QStringLiteral("spanlet-%1-%2.socket").arg(::getuid()).arg(DisplayKey()));
}

bool SendToRunningRuler(core::OutsideRequest request) {
  const QString path = RequestSocketPath();
  if (!OwnedByUser(path)) return false;
  QLocalSocket socket;
  socket.connectToServer(path);
  if (!socket.waitForConnected(kConnectMs)) return false;
  const std::string_view word = core::RequestWord(request);
  socket.write(QByteArray(word.data(), static_cast<qsizetype>(word.size())) + '\n');
  if (!socket.waitForBytesWritten(kConnectMs)) return false;
  QElapsedTimer clock;
  clock.start();
  while (socket.bytesAvailable() < kAnswer.size()) {
    const qint64 left = kAnswerMs - clock.elapsed();
    if (left <= 0) return false;
    if (!socket.waitForReadyRead(static_cast<int>(left)) &&
        socket.bytesAvailable() < kAnswer.size()) {
      return false;
    }
  }
  return socket.read(kAnswer.size()) == kAnswer;
}

RequestListener::RequestListener(std::function<void(core::OutsideRequest)> received)
    : received_(std::move(received)) {
  QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] {
    while (QLocalSocket* connection = server_.nextPendingConnection()) Serve(connection);
  });
}

bool RequestListener::Listen() {
  const QString path = RequestSocketPath();
  if (QFileInfo::exists(path)) {
    QLocalSocket other;
    other.connectToServer(path);
    if (other.waitForConnected(kConnectMs)) return false;
    if (!OwnedByUser(path)) return false;
    QLocalServer::removeServer(path);
  }
  if (!server_.listen(path)) return false;
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

void RequestListener::Serve(QLocalSocket* connection) {
  connection->setReadBufferSize(kMaxLine);
  const auto drop = [connection] {
    connection->abort();
    connection->deleteLater();
  };
  QObject::connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
  // A sender that says nothing is not waited for.
  QTimer::singleShot(kAnswerMs, connection, drop);
  const auto read = [this, connection, drop] {
    if (!connection->canReadLine()) {
      if (connection->bytesAvailable() >= kMaxLine) drop();
      return;
    }
    QByteArray line = connection->readLine(kMaxLine);
    if (!line.endsWith('\n')) line.clear();
    line.chop(1);
    const std::optional<core::OutsideRequest> request =
        core::RequestNamed(std::string_view(line.constData(), static_cast<size_t>(line.size())));
    // A word that names no request is not answered.
    if (request) connection->write(kAnswer);
    connection->disconnectFromServer();
    if (request) {
      QTimer::singleShot(0, &server_, [this, r = *request] { received_(r); });
    }
  };
  QObject::connect(connection, &QLocalSocket::readyRead, connection, read);
  if (connection->bytesAvailable() > 0) read();
}

}  // namespace linuxui
