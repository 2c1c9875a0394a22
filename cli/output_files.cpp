#include "cli/output_files.h"

#include <cstdio>
#include <filesystem>

#include "cli/exit_codes.h"

bool OutputsAllowed(TCliContext& ctx, const std::vector<std::string>& paths, bool force)
{
  std::error_code ec;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string& path = paths[i];
    for (std::size_t j = 0; j < i; ++j)
      if (std::filesystem::weakly_canonical(path, ec) == std::filesystem::weakly_canonical(paths[j], ec)) {
        ctx.Fail(kExitUsage, "\"" + path + "\" is named twice");
        return false;
      }
    if (!force && std::filesystem::exists(path, ec)) {
      ctx.Fail(kExitFile, "\"" + path + "\" already exists (use --force to replace it)");
      return false;
    }
  }
  return true;
}

std::unique_ptr<QGuiApplication> DrawingApplication()
{
  // No window is shown, so no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's own notes (a missing runtime folder of the offscreen platform) are no concern of a
  // script; only its errors are passed on.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "kelvo7-cli: %s\n", qPrintable(message));
  });
  static int argc = 1;
  static char name[] = "kelvo7-cli";
  static char* argv[] = {name, nullptr};
  return std::unique_ptr<QGuiApplication>(QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv));
}
