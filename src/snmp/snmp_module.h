// The SNMP face as the program holds it. The face lives in a module of its
// own, so that net-snmp and the libraries it brings (OpenSSL, Perl, Kerberos)
// are mapped only into a program started with --snmp: the program opens the
// module by name and makes the face with the one function it exports.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <poll.h>

#include "platform/time/clock.h"
#include "snmp/face_notices.h"
#include "snmp/face_sources.h"

namespace tarvok::snmp {

// The face's part in the program's wait and in the view's refresh.
class face {
 public:
  virtual ~face() = default;
  // The time the library's next timer is due, the descriptors it wants read,
  // what to do when they are, and its timers once the time has come.
  virtual std::optional<platform::Time> due() = 0;
  virtual void add_wanted(std::vector<pollfd>& fds) const = 0;
  virtual void take_ready(const std::vector<pollfd>& fds) = 0;
  virtual void run_timers() = 0;
  // The view's sequence moved.
  virtual void view_changed() = 0;
};

struct face_start {
  face_sources sources;
  const platform::Clock& clock;
  std::string socket;  // the master's AgentX socket; empty: net-snmp's default
  std::function<void(const face_notice&)> tell;
};

inline constexpr const char* module_file = "tarvok-snmp.so";
inline constexpr const char* make_face_symbol = "tarvok_make_snmp_face";
// What the module exports under make_face_symbol; the face is the caller's.
using make_face_function = face* (*)(const face_start&);

}  // namespace tarvok::snmp
