#pragma once
// Where the program's shared data lives: translations, help pages, sample batches and the
// simulated gauge's fixtures. It is found from the program's own folder, never by a path of
// the build machine, so the same program runs installed under /usr, unpacked into any
// folder, and from its build tree.

#include <QString>

// "<programDir>/../share/kelvo7" when that folder exists (installed; the build tree stages
// its data there as well), else "share/kelvo7" of the build tree the program lies in; empty
// when neither exists.
QString DataDir(const QString& programDir);
// The same for the running program.
QString DataDir();
// The top folder of the CMake build tree holding programDir (the nearest folder at or above
// it with a CMakeCache.txt); empty when it lies in none.
QString BuildTreeDir(const QString& programDir);
