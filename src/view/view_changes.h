// What a face that showed the installation as it was must be told to show it
// as it is: each change the view takes, said as one event. The view's update
// calls these as it finds a difference, so that an unchanged installation
// costs a comparison and nothing more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "view/events.h"
#include "view/installation_view.h"

namespace tarvok::view {

// Appends to `log` (none: the changes are only counted) the event of each
// change it is shown, dated `unix_ms`.
class change_recorder {
 public:
  change_recorder(event_log* log, std::int64_t unix_ms) : log_(log), unix_ms_(unix_ms) {}

  void port(const port_view& before, const port_view& after);
  void polling(const polling_view& before, const polling_view& after);
  // The device began or stopped answering: `answering` as it is now.
  void answering(const device_view& device, bool answering, const std::string& status_before);
  void field(const std::string& slot, const std::string& name, std::string_view before, std::string_view after);
  void fault_item(const std::string& slot, const fault_item_view& item, meaning before);
  void path(const path_view& before, const path_view& after);

  std::size_t count() const { return count_; }

 private:
  void add(event_kind kind, std::string device, std::string field, std::string before, std::string after,
           std::string text);

  event_log* log_;
  std::int64_t unix_ms_;
  std::size_t count_ = 0;
};

}  // namespace tarvok::view
