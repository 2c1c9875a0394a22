#pragma once
// One instance per user session. The first start holds a lock file (the
// session's "mutex") and listens on a local socket named after it; a second
// start finds the lock taken, hands its command line to the running instance
// over the socket and ends.
//
// The lock and the socket live in the user's runtime folder when there is one
// (private to the user), else in the temporary folder under a name that holds
// the user name; the socket accepts connections of the same user only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

inline constexpr char kInstanceMutexName[] = "NVK_Kelvo7_QX2009";

class TSingleInstance : public QObject {
  Q_OBJECT
 public:
  // `folder` empty: the runtime folder (or the temporary folder).
  explicit TSingleInstance(QString folder = {}, QObject* parent = nullptr);
  ~TSingleInstance() override;

  // Claims the instance. True: this is the first start and listens from now on.
  // False: another instance runs (or the lock could not be taken).
  bool Claim();
  bool Claimed() const { return FServer != nullptr; }

  // The second start's side: sends the hand-over text and waits until the
  // running instance has taken it. False when no instance answered in time.
  bool HandOver(const QString& text, int timeoutMs = 5000);

  // " " + each parameter, in order; empty without parameters.
  static QString HandOverText(const QStringList& parameters);

  QString ServerName() const { return FServerName; }
  QString LockPath() const { return FLockPath; }

 signals:
  // The running instance received a second start's command line.
  void commandLineReceived(const QString& text);

 private:
  void NewConnection();
  // The lock file is held, but by no running instance.
  bool LockIsStale() const;

  QString FServerName;
  QString FLockPath;
  std::unique_ptr<QLockFile> FLock;
  QLocalServer* FServer = nullptr;
};
