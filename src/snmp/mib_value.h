// One object instance of the subtree as the agent hands it out: its name and
// a value of one of the few SMIv2 types the MIB uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "snmp/oid_layout.h"

namespace tarvok::snmp {

// Unsigned32 and Gauge32 share one encoding.
enum class mib_type { integer, gauge, counter, octets };

struct mib_value {
  mib_type type = mib_type::integer;
  std::int64_t number = 0;  // integer: Integer32; gauge: 0 to 2^32-1; counter: taken modulo 2^32
  std::string text;         // octets: a DisplayString, printable ASCII of at most 255 characters
};

struct mib_entry {
  oid_path name;
  mib_value value;
};

mib_value integer_value(std::int64_t n);
mib_value gauge_value(std::uint64_t n);    // held at 2^32-1, as Gauge32 is
mib_value counter_value(std::uint64_t n);  // wraps, as Counter32 does
// TruthValue: true(1), false(2).
mib_value truth_value(bool b);
// A DisplayString: what is not printable ASCII (a device's own bytes) becomes
// '?', and the text is cut to 255 characters.
mib_value text_value(std::string_view text);

}  // namespace tarvok::snmp
