/*
 * The first matching test decides, so a lost port is reported ahead of whatever polling says.
 */
#include "web/health.h"

namespace tarvok::web {

health health_of(const view::installation_view& v) {
  if (v.devices.empty()) return {503, "starting: the configuration is not read yet"};
  if (!v.port.up) return {503, "port lost: " + v.port.name};
  if (v.polling.runs) return {200, "polling"};
  return {200, "polling paused: " + v.polling.text};
}

}  // namespace tarvok::web
