#include "cli/link_setup.h"

#include <cctype>
#include <ostream>

#include "batch/cp1252.h"
#include "cli/cli_context.h"
#include "link/nvk_comm.h"
#include "link/transport/serial/com_manager.h"

std::unique_ptr<TCOMManager> MakeManager(const std::map<int, std::string>& portMap)
{
  TCOMManagerOptions options;
  options.PortMap = portMap;
  options.InitialProbe = TCOMManager::kMaxComNumber;
  return std::make_unique<TCOMManager>(options);
}

int ComNumber(std::string name)
{
  for (auto& c : name)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.rfind("COM", 0) == 0)
    name = name.substr(3);
  if (name.empty() || name.size() > 2 || name.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  const int n = std::stoi(name);
  return n >= 1 && n <= TCOMManager::kMaxComNumber ? n : 0;
}

void ReportLinkError(TCliContext& ctx, const TNVKComm& comm, int code)
{
  ctx.Err << Cp1252ToUtf8(comm.ErrorText(code)) << "  (Error " << code << ")\n";
  ctx.ExitCode = kExitLink;
}
