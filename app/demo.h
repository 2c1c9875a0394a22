#pragma once
// The demo start: the sample batches shipped with the program are copied into a
// folder of the user's documents, which the file browser then shows.

#include <QString>
#include <QStringList>

// The folder holding the shipped sample batches: "samples" of the program's data folder
// (data_dir.h); empty when it holds none.
QString SamplesFolder(const QString& programDir);

// Copies every "*.kv7" of `samples` into `target` (created when missing); a
// batch already there is kept, so the user's edits survive a second demo start.
// Returns the target's batch files; `error` tells why nothing could be copied.
QStringList PrepareDemoFolder(const QString& samples, const QString& target, QString* error = nullptr);

// "<documents>/Kelvo 7 Samples".
QString DefaultDemoFolder();
