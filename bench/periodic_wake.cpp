// A program that does nothing but wake: poll() on a pseudo-terminal of its
// own that nobody writes to, with a timeout, N times a second. What it costs
// is what waking costs on the machine, the floor under any program's idle
// figure at the same wake rate.
//
//   periodic_wake WAKES_PER_SECOND    (runs until ended)
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const double rate = argc == 2 ? std::atof(argv[1]) : 0;
  if (rate <= 0) {
    std::fprintf(stderr, "usage: periodic_wake WAKES_PER_SECOND\n");
    return 2;
  }
  int master = -1;
  int slave = -1;
  if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return 1;
  // Three sources, as tarvok polls its signals, its keyboard and its port.
  pollfd sources[3] = {{slave, POLLIN, 0}, {slave, POLLIN, 0}, {slave, POLLIN, 0}};
  const int timeout_ms = static_cast<int>(1000 / rate);
  for (;;) ::poll(sources, 3, timeout_ms);
}
