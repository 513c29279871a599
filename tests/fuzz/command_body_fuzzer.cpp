// The body of a command over HTTP as any client may send it: it is read as a
// body or refused with a reason, never both and never neither; the reason can
// always go into a JSON reply; a body read is what the client meant (a path's
// field is one of the switch unit's four); and a body written from what was
// read reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_require.h"
#include "scratch_folder.h"
#include "web/command_body.h"

namespace tarvok::fuzz {
namespace {

using json = nlohmann::json;

// A reply carries the reason as a JSON string: the text must be one.
void require_reply_text(const std::string& text) {
  try {
    (void)json(text).dump();
  } catch (const json::exception&) {
    __builtin_trap();
  }
}

template <typename Body>
void require_one_of(const web::body_reading<Body>& r) {
  require(r.body.has_value() != !r.error.empty());
  require_reply_text(r.error);
}

void field_body(std::string_view text) {
  const auto read = web::read_field_body(text);
  require_one_of(read);
  if (!read.body) return;
  require_reply_text(read.body->value);
  const std::string again = json{{"value", read.body->value}, {"confirm", read.body->confirm}}.dump();
  const auto back = web::read_field_body(again);
  require(back.body && back.body->value == read.body->value && back.body->confirm == read.body->confirm);
}

void path_body(std::string_view path, std::string_view text) {
  const auto read = web::read_path_body(path, text);
  require_one_of(read);
  if (!read.body) return;
  const std::string& field = read.body->field_of_switch;
  const std::string prefix = path == "uplink" ? "UL" : "DL";
  require(field == prefix + "S" || field == prefix + "M");
  const char* member = field.back() == 'S' ? "unit" : "mode";
  const std::string again = json{{member, read.body->value}, {"confirm", read.body->confirm}}.dump();
  const auto back = web::read_path_body(path, again);
  require(back.body && back.body->field_of_switch == field && back.body->value == read.body->value &&
          back.body->confirm == read.body->confirm);
}

}  // namespace
}  // namespace tarvok::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tarvok;
  // The face refuses a longer body before reading it.
  if (size > web::body_limit) return 0;
  const std::string_view text = fuzz::as_text(data, size);
  fuzz::field_body(text);
  fuzz::path_body("uplink", text);
  fuzz::path_body("downlink", text);
  fuzz::require_reply_text(web::empty_body_error(text));
  return 0;
}
