#pragma once
// What the commands that write reports share: checking the files asked for, and the
// application that drawing needs.

#include <QGuiApplication>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli_context.h"

// None named twice, none there already unless replacing is allowed. Checked before anything
// is read, so that a refusal writes nothing at all; false after failing `ctx`.
bool OutputsAllowed(TCliContext& ctx, const std::vector<std::string>& paths, bool force);

template <class Format>
std::vector<std::string> PathsOf(const std::vector<std::pair<Format, std::string>>& outputs)
{
  std::vector<std::string> paths;
  for (const auto& output : outputs)
    paths.push_back(output.second);
  return paths;
}

// An application to draw with, offscreen, unless one runs already (then null).
std::unique_ptr<QGuiApplication> DrawingApplication();
