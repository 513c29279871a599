#include "snmp/agentx_subagent.h"

#include <csignal>
#include <cstring>

// net-snmp's headers come in this order; they are C and carry their own
// warnings, so they are kept to this file.
#include <net-snmp/net-snmp-config.h>
#include <net-snmp/net-snmp-includes.h>
#include <net-snmp/agent/net-snmp-agent-includes.h>
#include <net-snmp/agent/agent_callbacks.h>
#include <net-snmp/library/large_fd_set.h>

// net-snmp's subagent module exports it, but none of its installed headers
// declares it.
extern "C" int subagent_open_master_session(void);

namespace tarvok::snmp {
namespace {

constexpr const char* app_name = "tarvok";
// A master reached over the network may vanish without closing the
// connection: the library pings it. A local socket is closed when snmpd ends,
// which is seen at once, so no ping wakes the program while nothing is asked;
// the master is then tried again on our own alarm, as often.
constexpr int network_ping_seconds = 15;
constexpr int rejoin_seconds = 15;
constexpr int most_rounds_per_wake = 16;

agentx_subagent& subagent_of(void* p) { return *static_cast<agentx_subagent*>(p); }

int on_index_start(int, int, void*, void* self) {
  subagent_of(self).on_joined(true);
  return 0;
}

int on_index_stop(int, int, void*, void* self) {
  subagent_of(self).on_joined(false);
  return 0;
}

void on_rejoin_alarm(unsigned int, void* self) { subagent_of(self).on_rejoin_time(); }

int on_library_log(int, int, void* message, void* self) {
  const auto* m = static_cast<const snmp_log_message*>(message);
  if (m != nullptr && m->msg != nullptr) subagent_of(self).on_log(m->priority, m->msg);
  return 0;
}

void set_value(netsnmp_variable_list* vb, const mib_value& v) {
  switch (v.type) {
    case mib_type::integer: {
      const long n = static_cast<long>(v.number);
      snmp_set_var_typed_value(vb, ASN_INTEGER, &n, sizeof n);
      break;
    }
    case mib_type::gauge: {
      const u_long n = static_cast<u_long>(v.number);
      snmp_set_var_typed_value(vb, ASN_GAUGE, &n, sizeof n);
      break;
    }
    case mib_type::counter: {
      const u_long n = static_cast<u_long>(v.number);
      snmp_set_var_typed_value(vb, ASN_COUNTER, &n, sizeof n);
      break;
    }
    case mib_type::octets:
      snmp_set_var_typed_value(vb, ASN_OCTET_STR, v.text.data(), v.text.size());
      break;
  }
}

std::vector<oid> library_oid(const oid_path& path) { return {path.begin(), path.end()}; }

// SNMP's arcs are 32 bits; net-snmp holds them in longs.
std::vector<std::uint32_t> arcs_of(const netsnmp_variable_list* vb) {
  std::vector<std::uint32_t> arcs(vb->name_length);
  for (std::size_t i = 0; i < vb->name_length; ++i) arcs[i] = static_cast<std::uint32_t>(vb->name[i]);
  return arcs;
}

void answer(const mib_image& image, int mode, netsnmp_agent_request_info* info, netsnmp_request_info* r) {
  netsnmp_variable_list* vb = r->requestvb;
  const std::vector<std::uint32_t> asked = arcs_of(vb);
  if (mode == MODE_GET) {
    if (const mib_entry* e = image.find(asked)) {
      set_value(vb, e->value);
    } else {
      netsnmp_set_request_error(info, r, SNMP_NOSUCHINSTANCE);
    }
    return;
  }
  // Past the last instance the request is left alone: the agent goes on to
  // what follows the subtree.
  if (const mib_entry* e = image.next_after(asked)) {
    const std::vector<oid> name = library_oid(e->name);
    snmp_set_var_objid(vb, name.data(), name.size());
    set_value(vb, e->value);
  }
}

int handle_request(netsnmp_mib_handler* handler, netsnmp_handler_registration*, netsnmp_agent_request_info* info,
                   netsnmp_request_info* requests) {
  const agentx_subagent& self = subagent_of(handler->myvoid);
  const int mode = info->mode;
  if (mode != MODE_GET && mode != MODE_GETNEXT) {
    // Every object is read-only: a SET is refused in its first phase.
    for (netsnmp_request_info* r = requests; r != nullptr; r = r->next) {
      if (mode == MODE_SET_RESERVE1) netsnmp_set_request_error(info, r, SNMP_ERR_NOTWRITABLE);
    }
    return SNMP_ERR_NOERROR;
  }
  const mib_image& image = self.image();
  for (netsnmp_request_info* r = requests; r != nullptr; r = r->next) {
    if (r->processed == 0) answer(image, mode, info, r);
  }
  return SNMP_ERR_NOERROR;
}

bool network_socket(const std::string& socket) {
  return socket.starts_with("tcp:") || socket.starts_with("udp:") || socket.starts_with("tcp6:");
}

// No configuration files, no persistent state (a service may run with a
// read-only file system), no signals for its timers, no MIB files read.
void settle_library(const agentx_settings& settings) {
  netsnmp_ds_set_boolean(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_AGENT_ROLE, 1);
  netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_ALARM_DONT_USE_SIG, 1);
  netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_READ_CONFIGS, 1);
  netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DONT_PERSIST_STATE, 1);
  netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_LOAD, 1);
  netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_DISABLE_PERSISTENT_SAVE, 1);
  netsnmp_ds_set_boolean(NETSNMP_DS_LIBRARY_ID, NETSNMP_DS_LIB_NO_TOKEN_WARNINGS, 1);
  if (!settings.socket.empty()) {
    netsnmp_ds_set_string(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_AGENT_X_SOCKET, settings.socket.c_str());
  }
  netsnmp_set_mib_directory("");
  char no_mibs[] = "mibs ";  // the library keeps a copy
  netsnmp_config_remember(no_mibs);
}

}  // namespace

agentx_subagent::agentx_subagent(const agentx_settings& settings, agentx_hooks hooks)
    : hooks_(std::move(hooks)), socket_(settings.socket.empty() ? NETSNMP_AGENTX_SOCKET : settings.socket) {
  // The library writes its sockets without MSG_NOSIGNAL: a master gone in the
  // middle of an answer must not end the program.
  std::signal(SIGPIPE, SIG_IGN);
  snmp_disable_log();
  snmp_register_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, on_library_log, this);
  snmp_enable_calllog();
  settle_library(settings);
  snmp_register_callback(SNMP_CALLBACK_APPLICATION, SNMPD_CALLBACK_INDEX_START, on_index_start, this);
  snmp_register_callback(SNMP_CALLBACK_APPLICATION, SNMPD_CALLBACK_INDEX_STOP, on_index_stop, this);
  init_agent(app_name);
  // init_agent sets its own default ping; ours is set after it.
  pinged_ = network_socket(settings.socket);
  netsnmp_ds_set_int(NETSNMP_DS_APPLICATION_ID, NETSNMP_DS_AGENT_AGENTX_PING_INTERVAL,
                     pinged_ ? network_ping_seconds : 0);

  const std::vector<oid> root = library_oid(tarvok_root());
  netsnmp_mib_handler* handler = netsnmp_create_handler(app_name, handle_request);
  handler->myvoid = this;
  netsnmp_handler_registration* registration =
      netsnmp_handler_registration_create(app_name, handler, root.data(), root.size(), HANDLER_CAN_RONLY);
  netsnmp_register_handler(registration);
  init_snmp(app_name);
  // Without its ping the library joins the master at the start but leaves the
  // subtree's registration to us.
  if (!pinged_ && registered_) register_mib_reattach();
  keep_rejoining(!registered_);
}

// Closes the session (the master drops the registration) and frees the
// library's state; it ends the agent's own part too. The library frees what
// its callbacks were handed: this object is taken back from them first.
agentx_subagent::~agentx_subagent() {
  keep_rejoining(false);
  snmp_unregister_callback(SNMP_CALLBACK_APPLICATION, SNMPD_CALLBACK_INDEX_START, on_index_start, this, 1);
  snmp_unregister_callback(SNMP_CALLBACK_APPLICATION, SNMPD_CALLBACK_INDEX_STOP, on_index_stop, this, 1);
  snmp_unregister_callback(SNMP_CALLBACK_LIBRARY, SNMP_CALLBACK_LOGGING, on_library_log, this, 1);
  snmp_shutdown(app_name);
}

void agentx_subagent::on_joined(bool registered) {
  registered_ = registered;
  keep_rejoining(!registered);
  if (hooks_.joined) hooks_.joined(registered);
}

void agentx_subagent::keep_rejoining(bool needed) {
  if (pinged_) return;
  if (needed && rejoin_alarm_ == 0) {
    rejoin_alarm_ = snmp_alarm_register(rejoin_seconds, SA_REPEAT, on_rejoin_alarm, this);
  } else if (!needed && rejoin_alarm_ != 0) {
    snmp_alarm_unregister(rejoin_alarm_);
    rejoin_alarm_ = 0;
  }
}

// Joined (the library says so: on_joined), the subtree is registered again.
void agentx_subagent::on_rejoin_time() {
  if (!registered_ && subagent_open_master_session() == 0) register_mib_reattach();
}

void agentx_subagent::on_log(int priority, std::string_view text) {
  if (hooks_.library_log) hooks_.library_log(priority, text);
}

std::optional<std::chrono::microseconds> agentx_subagent::sleep_limit() {
  netsnmp_large_fd_set set;
  netsnmp_large_fd_set_init(&set, FD_SETSIZE);
  NETSNMP_LARGE_FD_ZERO(&set);
  int count = 0;
  int block = 1;
  timeval timeout{};
  snmp_select_info2(&count, &set, &timeout, &block);
  wanted_.clear();
  for (int fd = 0; fd < count; ++fd) {
    if (NETSNMP_LARGE_FD_ISSET(fd, &set)) wanted_.push_back(fd);
  }
  netsnmp_large_fd_set_cleanup(&set);
  if (block != 0) return std::nullopt;
  return std::chrono::seconds(timeout.tv_sec) + std::chrono::microseconds(timeout.tv_usec);
}

void agentx_subagent::add_wanted(std::vector<pollfd>& fds) const {
  for (int fd : wanted_) fds.push_back({fd, POLLIN, 0});
}

void agentx_subagent::read_ready(const std::vector<int>& ready) {
  netsnmp_large_fd_set set;
  netsnmp_large_fd_set_init(&set, FD_SETSIZE);
  NETSNMP_LARGE_FD_ZERO(&set);
  for (int fd : ready) NETSNMP_LARGE_FD_SET(fd, &set);
  snmp_read2(&set);
  netsnmp_large_fd_set_cleanup(&set);
}

void agentx_subagent::take_ready(const std::vector<pollfd>& fds) {
  std::vector<int> ready;
  for (const pollfd& p : fds) {
    if (p.revents != 0) ready.push_back(p.fd);
  }
  // A request goes from the master's socket through an internal pipe to the
  // agent and its answer back the same way: the rounds are finished here
  // rather than in as many passes of the main loop.
  for (int round = 0; round < most_rounds_per_wake && !ready.empty(); ++round) {
    read_ready(ready);
    sleep_limit();
    std::vector<pollfd> again;
    add_wanted(again);
    ready.clear();
    if (again.empty() || ::poll(again.data(), again.size(), 0) <= 0) break;
    for (const pollfd& p : again) {
      if (p.revents != 0) ready.push_back(p.fd);
    }
  }
}

void agentx_subagent::run_timers() {
  snmp_timeout();
  run_alarms();
}

void agentx_subagent::notify(const oid_path& type, const std::vector<mib_entry>& varbinds) {
  static const oid trap_oid_name[] = {1, 3, 6, 1, 6, 3, 1, 1, 4, 1, 0};  // snmpTrapOID.0
  const std::vector<oid> type_oid = library_oid(type);
  netsnmp_variable_list* list = nullptr;
  snmp_varlist_add_variable(&list, trap_oid_name, OID_LENGTH(trap_oid_name), ASN_OBJECT_ID,
                            reinterpret_cast<const u_char*>(type_oid.data()), type_oid.size() * sizeof(oid));
  for (const mib_entry& e : varbinds) {
    const std::vector<oid> name = library_oid(e.name);
    netsnmp_variable_list* vb = snmp_varlist_add_variable(&list, name.data(), name.size(), ASN_NULL, nullptr, 0);
    if (vb != nullptr) set_value(vb, e.value);
  }
  send_v2trap(list);
  snmp_free_varbind(list);
}

}  // namespace tarvok::snmp
