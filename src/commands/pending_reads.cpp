#include "commands/pending_reads.h"

#include <algorithm>

#include "state/field_tables.h"

namespace tarvok::commands {
namespace {

bool read_by(const field_target& t, const fields_read& r) {
  if (t.unit != r.unit || t.table != r.table) return false;
  if (t.table == state::field_table::comm) return r.comm_field == t.field;
  if (t.table == state::field_table::status) return r.operating;
  return true;
}

}  // namespace

void take_reads(arbiter_state& arbiter, const record_parts& parts, const state::device_state& devices,
                const fields_read& read) {
  std::erase_if(arbiter.reads, [&](const pending_read& r) {
    if (!read_by(r.target, read)) return false;
    const state::field_entry* entry = state::field_at(devices, r.target.table, r.target.unit, r.target.field);
    record_done(parts, devices, r, entry != nullptr ? std::optional<std::string>(entry->value) : std::nullopt);
    return true;
  });
}

void end_read_cycle(arbiter_state& arbiter, const record_parts& parts, const state::device_state& devices) {
  std::erase_if(arbiter.reads, [&](pending_read& r) {
    if (--r.cycles_left > 0) return false;
    record_done(parts, devices, r, std::nullopt);
    return true;
  });
}

void end_all_reads(arbiter_state& arbiter, const record_parts& parts, const state::device_state& devices) {
  for (const pending_read& r : arbiter.reads) record_done(parts, devices, r, std::nullopt);
  arbiter.reads.clear();
}

}  // namespace tarvok::commands
