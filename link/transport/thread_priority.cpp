#include "link/transport/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

void ApplyThreadPriority(TThreadPriority priority)
{
  // Niceness per thread; raising above normal needs privileges and silently stays normal without them.
  static constexpr int kNice[] = {19, 10, 5, 0, -5, -10, -15};
  const int nice = kNice[static_cast<int>(priority)];
  const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
  ::setpriority(PRIO_PROCESS, tid, nice);
}
