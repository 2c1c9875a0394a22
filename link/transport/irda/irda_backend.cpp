#include "link/transport/irda/irda_backend.h"

#include "link/transport/irda/irda_kernel_backend.h"
#include "link/transport/irda/irda_sim_backend.h"

#include <cstdlib>

std::shared_ptr<TIrDABackend> MakeIrDABackend()
{
  const char* path = std::getenv("KELVO7_IRDA_SOCKET");
  if (path && *path)
    return std::make_shared<TIrDASimBackend>(path);
  return std::make_shared<TIrDAKernelBackend>();
}
