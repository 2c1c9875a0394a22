#pragma once

// Runs a program as a person would from a shell, for the tests of the command-line programs.

#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>

struct TRun {
  int Exit = -1;
  std::string Out, Err;
};

// Runs commandLine through the shell; both streams are captured through files in dir.
inline TRun RunShell(const std::string& commandLine, const std::string& dir)
{
  const std::string out = dir + "/out.txt", err = dir + "/err.txt";
  const std::string full = commandLine + " >'" + out + "' 2>'" + err + "'";
  const int status = std::system(full.c_str());
  TRun r;
  r.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream o(out), e(err);
  r.Out.assign(std::istreambuf_iterator<char>(o), {});
  r.Err.assign(std::istreambuf_iterator<char>(e), {});
  return r;
}
