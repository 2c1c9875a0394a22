#include "link/transport/termios_rate.h"

#include <asm/termbits.h>
#include <cerrno>
#include <cstdlib>
#include <sys/ioctl.h>

namespace {

struct TRate {
  int Rate;
  unsigned Code;
};

constexpr TRate kStandardRates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

const TRate& Nearest(int rate)
{
  const TRate* best = &kStandardRates[0];
  for (const auto& r : kStandardRates)
    if (std::abs(static_cast<long>(r.Rate) - rate) < std::abs(static_cast<long>(best->Rate) - rate))
      best = &r;
  return *best;
}

int RateOf(const termios2& t)
{
  if ((t.c_cflag & CBAUD) == BOTHER)
    return static_cast<int>(t.c_ospeed);
  for (const auto& r : kStandardRates)
    if ((t.c_cflag & CBAUD) == r.Code)
      return r.Rate;
  return static_cast<int>(t.c_ospeed);
}

bool Apply(int fd, termios2 t)
{
  if (::ioctl(fd, TCSETS2, &t) != 0)
    return false;
  return true;
}

}  // namespace

int NearestStandardBaudrate(int rate)
{
  return Nearest(rate).Rate;
}

int SetTtyBaudrate(int fd, int rate)
{
  if (rate <= 0) {
    errno = EINVAL;
    return 0;
  }
  termios2 t{};
  if (::ioctl(fd, TCGETS2, &t) != 0)
    return 0;

  // The exact rate; input follows output (IBSHIFT bits cleared).
  termios2 exact = t;
  exact.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  exact.c_cflag |= BOTHER;
  exact.c_ispeed = exact.c_ospeed = static_cast<speed_t>(rate);
  if (Apply(fd, exact)) {
    const int got = GetTtyBaudrate(fd);
    // A driver that can only approximate the rate reports what its divisor gives; take that when it is
    // within the tolerance a UART receiver copes with (about 2 %), else fall back to a standard rate.
    if (got > 0 && std::abs(static_cast<long>(got) - rate) * 50 <= rate)
      return got;
  }

  const TRate& nearest = Nearest(rate);
  termios2 standard = t;
  standard.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  standard.c_cflag |= nearest.Code;
  standard.c_ispeed = standard.c_ospeed = static_cast<speed_t>(nearest.Rate);
  if (!Apply(fd, standard))
    return 0;
  const int got = GetTtyBaudrate(fd);
  return got > 0 ? got : nearest.Rate;
}

int GetTtyBaudrate(int fd)
{
  termios2 t{};
  if (::ioctl(fd, TCGETS2, &t) != 0)
    return 0;
  return RateOf(t);
}
