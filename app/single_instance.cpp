#include "app/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QThread>
#include <unistd.h>

namespace {

// The end of a hand-over text; the receiver answers with the same byte.
constexpr char kEndOfText = '\0';
// The longest hand-over the receiver accepts: far more than any command line.
constexpr qint64 kMaxHandOverBytes = 1 << 20;
// How long a running instance may take from holding its lock to listening.
constexpr int kStartingMs = 1000;

QString UserTag()
{
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty())
    user = QString::number(::getuid());
  // Only characters that are safe in a file name.
  QString tag;
  for (const QChar c : user)
    tag += c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') ? c : QLatin1Char('_');
  return tag + QLatin1Char('-') + QString::number(::getuid());
}

}  // namespace

TSingleInstance::TSingleInstance(QString folder, QObject* parent) : QObject(parent)
{
  QString name = QString::fromLatin1(kInstanceMutexName);
  if (folder.isEmpty()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
      folder = QDir::tempPath();
      name += QLatin1Char('-') + UserTag();
    }
  }
  FServerName = QDir(folder).filePath(name);
  FLockPath = FServerName + QStringLiteral(".lock");
}

TSingleInstance::~TSingleInstance()
{
  if (FServer)
    FServer->close();
}

QString TSingleInstance::HandOverText(const QStringList& parameters)
{
  QString text;
  for (const QString& p : parameters)
    text += QLatin1Char(' ') + p;
  return text;
}

bool TSingleInstance::Claim()
{
  if (FServer)
    return true;
  FLock = std::make_unique<QLockFile>(FLockPath);
  FLock->setStaleLockTime(0);
  // A lock left by a crashed instance is stale and taken over.
  if (!FLock->tryLock(0) && !(LockIsStale() && FLock->removeStaleLockFile() && FLock->tryLock(0))) {
    FLock.reset();
    return false;
  }
  // A socket file left by a crashed instance would block the name.
  QLocalServer::removeServer(FServerName);
  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(FServerName)) {
    delete server;
    FLock->unlock();
    FLock.reset();
    return false;
  }
  FServer = server;
  connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::NewConnection);
  return true;
}

bool TSingleInstance::LockIsStale() const
{
  // QLockFile already takes over the lock of a process that has gone. Left: a lock file cut short
  // by a crash, and one whose process number has since been given to a live process, this one
  // included. A running instance writes its lock whole and answers on its socket.
  qint64 pid = 0;
  QString host, app;
  if (!FLock->getLockInfo(&pid, &host, &app) || pid <= 0 || pid == QCoreApplication::applicationPid())
    return true;
  QElapsedTimer clock;
  clock.start();
  QLocalSocket socket;
  // It may still be starting: it holds the lock before it listens.
  while (clock.elapsed() < kStartingMs) {
    socket.connectToServer(FServerName);
    if (socket.waitForConnected(kStartingMs)) {
      socket.abort();
      return false;
    }
    QThread::msleep(50);
  }
  return true;
}

void TSingleInstance::NewConnection()
{
  while (QLocalSocket* socket = FServer->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      buffer->append(socket->readAll());
      if (buffer->size() > kMaxHandOverBytes) {
        socket->abort();
        return;
      }
      const qsizetype end = buffer->indexOf(kEndOfText);
      if (end < 0)
        return;
      const QString text = QString::fromUtf8(buffer->left(end));
      buffer->clear();
      // The sender waits for this answer, so the hand-over is synchronous.
      socket->write(QByteArray(1, kEndOfText));
      socket->flush();
      emit commandLineReceived(text);
    });
  }
}

bool TSingleInstance::HandOver(const QString& text, int timeoutMs)
{
  QElapsedTimer clock;
  clock.start();
  QLocalSocket socket;
  // The running instance may still be starting: it holds the lock before it listens.
  for (;;) {
    socket.connectToServer(FServerName);
    if (socket.waitForConnected(std::max<qint64>(1, timeoutMs - clock.elapsed())))
      break;
    if (clock.elapsed() >= timeoutMs)
      return false;
    QThread::msleep(50);
  }
  QByteArray data = text.toUtf8();
  data.replace(kEndOfText, ' ');
  data.append(kEndOfText);
  socket.write(data);
  if (!socket.waitForBytesWritten(std::max<qint64>(1, timeoutMs - clock.elapsed())))
    return false;
  while (socket.bytesAvailable() < 1) {
    if (clock.elapsed() >= timeoutMs || !socket.waitForReadyRead(std::max<qint64>(1, timeoutMs - clock.elapsed())))
      return false;
  }
  socket.disconnectFromServer();
  return true;
}
