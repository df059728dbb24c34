#include "linux/screenshot_portal.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEventLoop>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace linuxui {
namespace {

const QString kPortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kScreenshotInterface = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString kRequestInterface = QStringLiteral("org.freedesktop.portal.Request");

// The request's object path as the portal makes it from our unique name on the bus (":1.42"
// gives "1_42") and the token we chose, so that we can listen there before we ask: the answer
// may come before the call's reply.
QString RequestPath(const QDBusConnection& bus, const QString& token) {
  QString sender = bus.baseService();
  if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
}

QString NewToken() {
  static unsigned serial = 0;
  return QStringLiteral("spanlet%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
}

// What the call itself failing says of the portal.
core::NoPicture CallFailure(const QDBusError& error) {
  switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::Disconnected:
      return core::NoPicture::kPortalNotRunning;
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownObject:
      return core::NoPicture::kPortalHasNoScreenshot;
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
      return core::NoPicture::kNoAnswer;
    default:
      // A portal that D-Bus could not start ("org.freedesktop.DBus.Error.Spawn.ChildExited").
      if (error.name().startsWith(QStringLiteral("org.freedesktop.DBus.Error.Spawn."))) {
        return core::NoPicture::kPortalNotRunning;
      }
      return core::NoPicture::kPortalFailed;
  }
}

}  // namespace

// Listens for the request's Response signal, and ends the wait when it comes.
class PortalRequest : public QObject {
  Q_OBJECT

 public:
  explicit PortalRequest(QEventLoop& wait) : wait_(wait) {}

  bool answered = false;
  uint response = 2;
  QVariantMap results;

 public Q_SLOTS:
  void Response(uint code, const QVariantMap& values) {
    answered = true;
    response = code;
    results = values;
    wait_.quit();
  }

 private:
  QEventLoop& wait_;
};

QImage TakePortalScreenshot(std::chrono::milliseconds answerWithin, core::NoPicture& why) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    why = core::NoPicture::kPortalNotRunning;
    return {};
  }
  QEventLoop wait;
  PortalRequest request(wait);
  const char* slot = SLOT(Response(uint, QVariantMap));
  const QString token = NewToken();
  QString path = RequestPath(bus, token);
  // From any sender: the portal answers from its unique name.
  bus.connect(QString(), path, kRequestInterface, QStringLiteral("Response"), &request, slot);
  QString otherPath;

  QDBusMessage call = QDBusMessage::createMethodCall(
      kPortalService, kPortalObject, kScreenshotInterface, QStringLiteral("Screenshot"));
  const QVariantMap options{{QStringLiteral("handle_token"), token},
                            {QStringLiteral("interactive"), false},
                            {QStringLiteral("modal"), false}};
  call << QString() << options;  // no parent window: the ruler is hidden by now
  const int waitMs = static_cast<int>(answerWithin.count());
  QDBusPendingCallWatcher reply(bus.asyncCall(call, waitMs));
  bool callFailed = false;
  QObject::connect(&reply, &QDBusPendingCallWatcher::finished, &wait, [&] {
    const QDBusPendingReply<QDBusObjectPath> handle = reply;
    if (handle.isError()) {
      callFailed = true;
      why = CallFailure(handle.error());
      wait.quit();
      return;
    }
    // A portal older than handle_token answers on a path of its own making.
    const QString given = handle.value().path();
    if (given != path && !request.answered) {
      otherPath = given;
      bus.connect(QString(), otherPath, kRequestInterface, QStringLiteral("Response"), &request,
                  slot);
    }
  });
  QTimer::singleShot(answerWithin, &wait, &QEventLoop::quit);
  // Keys and clicks wait for the answer: a second W must not ask again meanwhile.
  if (!request.answered && !callFailed) wait.exec(QEventLoop::ExcludeUserInputEvents);

  bus.disconnect(QString(), path, kRequestInterface, QStringLiteral("Response"), &request, slot);
  if (!otherPath.isEmpty()) {
    bus.disconnect(QString(), otherPath, kRequestInterface, QStringLiteral("Response"), &request,
                   slot);
  }
  if (callFailed) return {};
  if (!request.answered) {
    // Withdraws the request, so that a late dialog does not stay for nothing.
    const QString pending = otherPath.isEmpty() ? path : otherPath;
    bus.asyncCall(QDBusMessage::createMethodCall(kPortalService, pending, kRequestInterface,
                                                 QStringLiteral("Close")));
    why = core::NoPicture::kNoAnswer;
    return {};
  }
  if (request.response != 0) {
    why = request.response == 1 ? core::NoPicture::kCancelled : core::NoPicture::kRefused;
    return {};
  }
  const QUrl uri(request.results.value(QStringLiteral("uri")).toString());
  QImage desktop;
  if (uri.isLocalFile()) desktop.load(uri.toLocalFile());
  if (desktop.isNull()) why = core::NoPicture::kUnreadable;
  return desktop;
}

}  // namespace linuxui

#include "screenshot_portal.moc"
