// The two ways a decoder stores a new text in a field: by comparing texts, or
// by a one-character signature test on the stored text for choice texts.
#pragma once

#include <string_view>

#include "state/field_entry.h"

namespace tarvok::state {

// Longest text a field's buffer holds. Device texts longer than this (an address,
// lock or equipment text of unexpected length) are cut to it so that no value can
// overrun its place on the screen; every text the decoders make themselves fits.
int field_capacity(const field_entry& entry);

// Text rule: replaces the stored text (cut to capacity) when it differs, clearing
// `shown`; otherwise sets `shown`. Returns whether the text was replaced.
bool store_text(field_entry& entry, std::string_view text);

// Signature rule: the stored text counts as unchanged when it passes the new
// choice's test (e.g. a stored "N/A" passes the test of "A"). A text without a
// signature of its own falls back to the text rule. Returns whether replaced.
bool store_choice(field_entry& entry, std::string_view choice);

// Replaces the text without comparing and without touching `shown`; for values
// that are copied into another table and drawn with its next full redraw.
void copy_text(field_entry& entry, std::string_view text);

}  // namespace tarvok::state
