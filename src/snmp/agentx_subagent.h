// net-snmp's agent library as an AgentX subagent of the host's snmpd: it
// registers the subtree, answers GET and GETNEXT from the image it is
// handed, refuses every SET with notWritable, sends notifications, and
// joins the master again when snmpd restarts or starts late (tried every
// 15 s). It never blocks: the program's own wait polls its descriptors and
// keeps its timers.
//
// net-snmp keeps its whole state in globals of its own (the sessions, the
// registrations, the timers, the settings), so there is one subagent per
// process, and nothing but this file touches the library.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <poll.h>

#include "snmp/mib_image.h"

namespace tarvok::snmp {

struct agentx_settings {
  std::string socket;  // the master's AgentX socket; empty: net-snmp's default
};

struct agentx_hooks {
  std::function<const mib_image&()> image;       // what a GET or GETNEXT reads now
  std::function<void(bool registered)> joined;   // the master took the subtree, or the connection to it ended
  std::function<void(int priority, std::string_view text)> library_log;  // net-snmp's own messages (syslog priorities)
};

class agentx_subagent {
 public:
  agentx_subagent(const agentx_settings& settings, agentx_hooks hooks);
  ~agentx_subagent();
  agentx_subagent(const agentx_subagent&) = delete;
  agentx_subagent& operator=(const agentx_subagent&) = delete;

  bool registered() const { return registered_; }
  // Where the master is looked for, as net-snmp names it.
  const std::string& socket() const { return socket_; }

  // The wait's part, in its order: how long the library may sleep (nothing:
  // as long as the rest likes), the descriptors it wants read, what to do when
  // some are readable, and its timers once the time has come.
  std::optional<std::chrono::microseconds> sleep_limit();
  void add_wanted(std::vector<pollfd>& fds) const;
  void take_ready(const std::vector<pollfd>& fds);
  void run_timers();

  // Sent to the master, which passes it on to its trap sinks; lost while no
  // master is there (the notification log keeps it).
  void notify(const oid_path& type, const std::vector<mib_entry>& varbinds);

  // Called from the library; public only for its C callbacks.
  void on_joined(bool registered);
  void on_rejoin_time();
  void on_log(int priority, std::string_view text);
  const mib_image& image() const { return hooks_.image(); }

 private:
  void read_ready(const std::vector<int>& ready);
  void keep_rejoining(bool needed);

  agentx_hooks hooks_;
  std::string socket_;
  bool registered_ = false;
  bool pinged_ = false;             // the library pings the master and joins it again by itself
  unsigned int rejoin_alarm_ = 0;   // ours, while a master reached by a local socket is away
  std::vector<int> wanted_;
};

}  // namespace tarvok::snmp
