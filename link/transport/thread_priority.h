#pragma once

// Priority levels of the link's threads, in the order the desktop program has always named them.
enum class TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// Applies a priority to the calling thread as far as the system allows it; best effort, since raising a
// thread's priority needs privileges that an ordinary user does not have.
void ApplyThreadPriority(TThreadPriority priority);
