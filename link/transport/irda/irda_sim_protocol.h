#pragma once

// The requests of the simulated infrared neighbourhood on its Unix-domain socket. A client connects
// and sends one line; texts travel as hexadecimal so that any byte may occur in them.
//   DISCOVER <room>                       -> DEVICES <count>, then one DEVICE line per entry; closed
//   DEVICE <id> <hints> <charset> <name>  (id 8 hex digits, hints 4, charset 2, name hex)
//   IAS <id> <class> <attribute>          -> OCTETS <hex> | INTEGER <n> | STRING <hex> | NONE; closed
//   CONNECT <id> <service>                -> OK (the connection then carries the session) | REFUSED
//   LISTEN <service> <path> [<class>:<attribute>:<octets> ...]
//                                         -> OK; the device in range connects to the Unix socket at
//                                            path; the request's connection stays open while listening

#include "link/transport/irda/irda_backend.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <sys/un.h>

namespace irda_sim {

std::string Hex(const std::string& bytes);
std::string Hex(const std::vector<std::uint8_t>& bytes);
// False when text is not whole hexadecimal bytes.
bool Unhex(const std::string& text, std::string& bytes);
std::string IdText(const TIrdaDeviceId& id);
bool ParseId(const std::string& text, TIrdaDeviceId& id);
// The words of a line (split at blanks).
std::vector<std::string> Words(const std::string& line);

std::string DeviceLine(const TIrdaDeviceEntry& entry);
std::optional<TIrdaDeviceEntry> ParseDeviceLine(const std::string& line);
std::string IasAnswerLine(const TIasAttribute& value);
TIasAttribute ParseIasAnswer(const std::string& line);

// The socket address of path; false when the path is empty or too long for one.
bool UnixAddress(const std::string& path, sockaddr_un& address);
// Sends all of text, waiting up to timeoutMs whenever the socket is full; false when it could not.
bool SendAll(int fd, const std::string& text, int timeoutMs);

}  // namespace irda_sim
