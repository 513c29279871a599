#include "snmp/snmp_face.h"

#include "snmp/notification_varbinds.h"
#include "snmp/subtree_image.h"

namespace tarvok::snmp {

snmp_face::snmp_face(face_sources sources, const platform::Clock& clock, const agentx_settings& settings,
                     std::function<void(const face_notice&)> tell)
    : sources_(sources), clock_(clock), tell_(std::move(tell)), events_seen_(sources.events.last_sequence()) {
  agentx_hooks hooks{
      [this]() -> const mib_image& { return image(); },
      [this](bool registered) { joined(registered); },
      // The library's own messages about its connection are said in the
      // notices; the rest is of no use to the operator.
      nullptr,
  };
  subagent_ = std::make_unique<agentx_subagent>(settings, std::move(hooks));
  tell_(subagent_->registered() ? master_joined(subagent_->socket()) : master_absent(subagent_->socket(), false));
}

void snmp_face::joined(bool registered) {
  // Called from within the subagent's start too, before subagent_ is set.
  const std::string socket = subagent_ ? subagent_->socket() : std::string();
  if (registered) {
    was_registered_ = true;
    if (subagent_) tell_(master_joined(socket));
  } else if (subagent_) {
    tell_(master_absent(socket, was_registered_));
  }
}

std::optional<platform::Time> snmp_face::due() {
  // Only the library's own calls change its timers and descriptors: asked
  // once after each, not at every wait (asking costs more than the wait).
  if (asked_) return timers_due_;
  asked_ = true;
  const auto limit = subagent_->sleep_limit();
  if (!limit) {
    timers_due_.reset();
  } else {
    timers_due_ = clock_.now() + std::chrono::duration_cast<platform::Time>(*limit);
  }
  return timers_due_;
}

void snmp_face::add_wanted(std::vector<pollfd>& fds) const { subagent_->add_wanted(fds); }

void snmp_face::take_ready(const std::vector<pollfd>& fds) {
  asked_ = false;
  subagent_->take_ready(fds);
}

void snmp_face::run_timers() {
  asked_ = false;
  subagent_->run_timers();
}

void snmp_face::view_changed() {
  const view::event_log& events = sources_.events;
  const std::uint64_t seen = events_seen_;
  // Should more have come than the event log keeps, what it still has is told.
  const std::vector<view::event> fresh = events.since(seen).value_or(events.last(view::event_log::default_capacity));
  events_seen_ = events.last_sequence();
  for (const view::event& e : fresh) {
    if (e.sequence <= seen) continue;
    std::optional<notification> n = notification_of(e);
    if (!n) continue;
    const notification& kept = log_.add(std::move(*n));
    if (!subagent_->registered()) continue;
    asked_ = false;
    subagent_->notify(notification_oid(kept.kind), notification_varbinds(kept));
  }
}

snmp_face::image_key snmp_face::key_now() const {
  const view::installation_view& v = sources_.view;
  return {v.sequence, v.counters.frames_sent, v.counters.answers_received, v.counters.timeouts,
          sources_.faults.count(), log_.last_number()};
}

const mib_image& snmp_face::image() {
  const image_key now = key_now();
  if (image_made_from_ != now) {
    image_ = subtree_image(sources_, log_);
    image_made_from_ = now;
  }
  return image_;
}

}  // namespace tarvok::snmp
