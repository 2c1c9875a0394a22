#pragma once
// Where a batch goes when its own file cannot be written as the program ends (a
// folder that became read-only or vanished): a copy in the user's state folder,
// "$XDG_STATE_HOME/Kelvo 7/", and a notice that the next start turns into a message.

#include <QString>
#include <QStringList>

class TBatchObject;

// "$XDG_STATE_HOME/Kelvo 7" ($XDG_STATE_HOME when absolute, else ~/.local/state).
QString RecoveryFolder();

// Writes `record` as a new file in the recovery folder, named after its own file and
// the time. Returns the recovery file's path, empty when that failed too (`error` says
// why). The record is bound to the recovery file afterwards.
QString WriteRecoveryCopy(TBatchObject& record, QString* error = nullptr);

// Remembers for the next start that `original` was saved as `recovery`.
bool AddRecoveryNotice(const QString& original, const QString& recovery);
// The notices not yet shown, as messages for the user; reading them removes them.
QStringList TakeRecoveryNotices();
