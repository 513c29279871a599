// The faces the program serves, as its start line names them: the terminal or
// headless, the metrics file, and whatever face a later option adds (an entry
// {"http", "127.0.0.1:9187"}, {"snmp", "/var/agentx/master"}).
#pragma once

#include <string>
#include <vector>

namespace tarvok::run {

struct served_face {
  std::string name;   // "terminal", "headless", "metrics"
  std::string where;  // its file or address; empty when it has none
};

using served_faces = std::vector<served_face>;

// "headless, metrics /var/lib/tarvok/tarvok.prom"
std::string faces_text(const served_faces& faces);

}  // namespace tarvok::run
