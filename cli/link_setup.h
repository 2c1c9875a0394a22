#pragma once
// What the commands that talk to a gauge share: the port list, COM names and the engine's errors.

#include <map>
#include <memory>
#include <string>

#include "cli/exit_codes.h"

class TCliContext;
class TCOMManager;
class TNVKComm;

// The port list the desktop program would see: the settings file's [Ports] map, else the serial
// devices of this machine. Every COM number is probed, so a mapped COM40 is found too.
std::unique_ptr<TCOMManager> MakeManager(const std::map<int, std::string>& portMap);
// "COM3", "com3", "3" -> 3; 0 when it names no COM port.
int ComNumber(std::string name);
// The error of the engine in the program's language, with its code; sets the exit code.
void ReportLinkError(TCliContext& ctx, const TNVKComm& comm, int code);
