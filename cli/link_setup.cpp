#include "cli/link_setup.h"

#include <cctype>
#include <ostream>

#include "link/link_errors.h"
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
  // The link's texts in the program's own language (the translation files' source, English); a code
  // the gauge's table names keeps the gauge's text. Both are UTF-8 already.
  const std::string text =
      comm.ErrorText(code) != LinkErrorText(code) ? comm.ErrorText(code) : std::string(LinkErrorSourceText(code));
  ctx.Err << FormatLinkError(text, code) << '\n';
  ctx.ExitCode = kExitLink;
}
