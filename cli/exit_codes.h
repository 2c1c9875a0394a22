#pragma once
// The exit codes of kelvo7-cli, as the README documents them.

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 1;  // wrong arguments
inline constexpr int kExitFile = 2;   // a file or the input could not be read, or a file not written
inline constexpr int kExitLink = 3;   // the gauge answered with an error, or the link failed
// Two meanings share 4; the command that was run tells them apart.
inline constexpr int kExitIncomplete = 4;  // gauge download: some batch did not arrive whole
inline constexpr int kExitNotPassed = 4;   // check: some batch did not pass its acceptance criteria
