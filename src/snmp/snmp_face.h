// The installation for a network manager: the subagent serves the subtree
// made from the view, the fault history and its own notification log, and
// turns the view's new events into numbered notifications. It runs from the
// program's own wait and holds up nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <poll.h>

#include "platform/time/clock.h"
#include "snmp/agentx_subagent.h"
#include "snmp/face_notices.h"
#include "snmp/face_sources.h"
#include "snmp/mib_image.h"
#include "snmp/notification_log.h"
#include "snmp/snmp_module.h"

namespace tarvok::snmp {

class snmp_face final : public face {
 public:
  snmp_face(face_sources sources, const platform::Clock& clock, const agentx_settings& settings,
            std::function<void(const face_notice&)> tell);

  // For the program's wait: the time the library's next timer is due, the
  // descriptors it wants read, what to do when they are, and its timers.
  std::optional<platform::Time> due() override;
  void add_wanted(std::vector<pollfd>& fds) const override;
  void take_ready(const std::vector<pollfd>& fds) override;
  void run_timers() override;

  // The view's sequence moved: its new events that a manager is told of go
  // out as notifications, each kept in the log under its number.
  void view_changed() override;

  const notification_log& log() const { return log_; }

 private:
  // What the image was made from; anything else that changes comes with an event.
  struct image_key {
    std::uint64_t sequence = 0, frames = 0, answers = 0, timeouts = 0;
    std::size_t faults = 0;
    std::uint32_t last_notification = 0;
    bool operator==(const image_key&) const = default;
  };

  const mib_image& image();
  image_key key_now() const;
  void joined(bool registered);

  face_sources sources_;
  const platform::Clock& clock_;
  std::function<void(const face_notice&)> tell_;
  notification_log log_;
  std::uint64_t events_seen_ = 0;
  mib_image image_;
  std::optional<image_key> image_made_from_;
  bool was_registered_ = false;
  std::optional<platform::Time> timers_due_;  // when the library's next timer is due, as it told last
  bool asked_ = false;                        // timers_due_ and the descriptors stand until the library is called
  std::unique_ptr<agentx_subagent> subagent_;
};

}  // namespace tarvok::snmp
