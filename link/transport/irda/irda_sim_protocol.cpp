/*
 * Encodes and decodes the lines of the simulated neighbourhood's protocol and holds the
 * Unix-socket helpers both sides use. Texts and ids go out through Hex(), which writes lowercase
 * digits and "-" for empty, so every field stays one blank-separated word for Words(); Unhex() and
 * ParseId() reverse it. Each line builder has a parser that rejects wrong word counts or malformed
 * fields. ParseDeviceLine() then returns nullopt, and ParseIasAnswer() returns the attribute as
 * default-constructed.
 */
#include "link/transport/irda/irda_sim_protocol.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <sstream>

#include <poll.h>
#include <sys/socket.h>

#include "base/text.h"

namespace irda_sim {

namespace {

bool ParseHexNumber(const std::string& text, std::size_t digits, unsigned& value)
{
  // Requires exactly digits characters: "1f02" gives 0x1f02 for a four-digit field, while "f02" is
  // rejected.
  if (text.size() != digits)
    return false;
  value = 0;
  for (char c : text) {
    const int n = HexDigit(c);
    if (n < 0)
      return false;
    value = value << 4 | static_cast<unsigned>(n);
  }
  return true;
}

}  // namespace

std::string Hex(const std::string& bytes)
{
  static const char* kDigits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    // A byte 0x3c gives '3' then 'c'.
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out.empty() ? "-" : out;  // a word even when empty
}

std::string Hex(const std::vector<std::uint8_t>& bytes)
{
  return Hex(std::string(bytes.begin(), bytes.end()));
}

bool Unhex(const std::string& text, std::string& bytes)
{
  bytes.clear();
  // "-" is the empty text Hex() writes; an empty string also passes and gives no bytes.
  if (text == "-")
    return true;
  if (text.size() % 2 != 0)
    return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0)
      return false;
    // "3c" gives hi 3, lo 12, so the byte is 0x3c.
    bytes += static_cast<char>(hi << 4 | lo);
  }
  return true;
}

std::string IdText(const TIrdaDeviceId& id)
{
  return Hex(std::string(id.begin(), id.end()));
}

bool ParseId(const std::string& text, TIrdaDeviceId& id)
{
  std::string bytes;
  // The byte count must equal the id's size exactly, so a four-byte id needs eight digits.
  if (!Unhex(text, bytes) || bytes.size() != id.size())
    return false;
  std::copy(bytes.begin(), bytes.end(), id.begin());
  return true;
}

std::vector<std::string> Words(const std::string& line)
{
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;)
    words.push_back(w);
  return words;
}

std::string DeviceLine(const TIrdaDeviceEntry& entry)
{
  char numbers[32];
  // Hints1 and Hints2 form one four-digit word, so 0x82 and 0x04 give "8204". The surrounding
  // blanks separate the fields.
  std::snprintf(numbers, sizeof numbers, " %02x%02x %02x ", entry.Hints1, entry.Hints2, entry.CharSet);
  // The name ends at its first NUL, or is taken whole if it has none.
  const auto end = std::find(entry.DeviceName.begin(), entry.DeviceName.end(), '\0');
  return "DEVICE " + IdText(entry.DeviceId) + numbers + Hex(std::string(entry.DeviceName.begin(), end));
}

std::optional<TIrdaDeviceEntry> ParseDeviceLine(const std::string& line)
{
  const auto w = Words(line);
  TIrdaDeviceEntry e;
  unsigned hints = 0, charset = 0;
  std::string name;
  if (w.size() != 5 || w[0] != "DEVICE" || !ParseId(w[1], e.DeviceId) || !ParseHexNumber(w[2], 4, hints) ||
      !ParseHexNumber(w[3], 2, charset) || !Unhex(w[4], name))
    return std::nullopt;
  // Splits the four-digit word back: 0x8204 gives Hints1 0x82 and Hints2 0x04.
  e.Hints1 = static_cast<std::uint8_t>(hints >> 8);
  e.Hints2 = static_cast<std::uint8_t>(hints & 0xFF);
  e.CharSet = static_cast<std::uint8_t>(charset);
  // A name longer than DeviceName is cut to its size.
  std::copy_n(name.begin(), std::min(name.size(), e.DeviceName.size()), e.DeviceName.begin());
  return e;
}

std::string IasAnswerLine(const TIasAttribute& value)
{
  switch (value.Type) {
    case TIasAttribute::iasOctetSeq:
      return "OCTETS " + Hex(value.Octets);
    case TIasAttribute::iasInteger:
      return "INTEGER " + std::to_string(value.Integer);
    case TIasAttribute::iasString:
      return "STRING " + Hex(value.Octets);
    default:
      // Any other type, the missing one included, is answered with NONE.
      return "NONE";
  }
}

TIasAttribute ParseIasAnswer(const std::string& line)
{
  const auto w = Words(line);
  TIasAttribute a;
  std::string bytes;
  if (w.size() == 2 && (w[0] == "OCTETS" || w[0] == "STRING") && Unhex(w[1], bytes)) {
    a.Type = w[0] == "OCTETS" ? TIasAttribute::iasOctetSeq : TIasAttribute::iasString;
    a.Octets.assign(bytes.begin(), bytes.end());
  } else if (w.size() == 2 && w[0] == "INTEGER") {
    try {
      // stoi throws on non-numbers and out-of-range values, and the catch leaves the type
      // unchanged, so "INTEGER x" reads like NONE. A leading number such as "12x" gives 12.
      a.Integer = std::stoi(w[1]);
      a.Type = TIasAttribute::iasInteger;
    } catch (const std::exception&) {
    }
  }
  return a;
}

bool UnixAddress(const std::string& path, sockaddr_un& address)
{
  address = {};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminating NUL, hence the >= comparison.
  if (path.empty() || path.size() >= sizeof address.sun_path)
    return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

bool SendAll(int fd, const std::string& text, int timeoutMs)
{
  std::size_t done = 0;
  while (done < text.size()) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE.
    const ssize_t n = ::send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR)
      continue;
    // Only a full non-blocking socket waits. Each wait gets the whole timeoutMs again, so the
    // total time can exceed it.
    if (n < 0 && errno == EAGAIN) {
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, timeoutMs) <= 0)
        return false;
      continue;
    }
    // A zero return or any other error gives up, and the peer may already have received part of
    // the text.
    if (n <= 0)
      return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace irda_sim
