// The audit trail's lines: one JSON object each, chained. Every line names
// the hash of the line before it ("prev") and ends with the hash of itself
// ("hash", the SHA-256 of the line as it reads without that member), so a
// line altered fails its own hash and a line removed or put elsewhere breaks
// the chain at the line after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "audit/audit_entry.h"

namespace tarvok::audit {

// What the first line names as the line before it.
inline constexpr std::string_view chain_start = "0000000000000000000000000000000000000000000000000000000000000000";

// The members of a line, but its chain: line, time, unix_ms, face, who,
// action, device, field, before, sent, answer, after (each where known),
// outcome, command (where it has one).
nlohmann::ordered_json audit_object(const audit_entry& entry, std::uint64_t number);

// The line for `entry`, number `number`, after the line whose hash is `prev`;
// without its line feed.
std::string audit_line(const audit_entry& entry, std::uint64_t number, std::string_view prev);

struct read_line {
  std::uint64_t number = 0;
  std::string prev;
  std::string hash;
  audit_entry entry;
};

// A line as it reads back; nothing when it is no line of the trail, or its
// own hash does not match it.
std::optional<read_line> read_audit_line(std::string_view line);

}  // namespace tarvok::audit
