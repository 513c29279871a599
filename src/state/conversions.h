// Reading device answers: the digit groups of hexadecimal values, number texts,
// and the conventions every decoder shares (error answers, the value part).
#pragma once

#include <string>
#include <string_view>

namespace tarvok::state {

// '0'-'9' give 0-9; any other byte its code minus 55 ("A"-"F" give 10-15).
// Nothing is checked: garbage gives garbage, possibly negative (a CR gives -42).
int hex_digit(char c);
// 16 x first + second; reads exactly two characters.
int hex_pair(std::string_view two);
// Four digits, first most significant; reads exactly four characters.
int hex_quad(std::string_view four);

// Decimal text of the low byte of `value`, without leading zeros ("0" to "255").
// Taking the byte keeps an address made of garbage digits a valid address text.
std::string byte_decimal(int value);

// A decimal point placed by the text's length: 8 -> 5.3, 7 -> 5.2, 6 to 2 before
// the last digit, any other length "0." and the first character.
std::string insert_point(std::string_view digits);

// A field's text without the blanks that pad it to its width, both ends.
std::string_view unpadded(std::string_view text);

// An answer containing "?" anywhere is a device's refusal.
bool is_error_answer(std::string_view answer);

// Whether the answer has a value part at all.
bool has_value_part(std::string_view answer);

// Everything after the first "_", carriage return and "]" included; empty when
// the answer has no "_".
std::string_view answer_value(std::string_view answer);

// `text` up to its first carriage return. An answer cut short of its carriage
// return ends at its "]" instead, so the end mark never becomes part of a value.
std::string_view first_line(std::string_view text);

// The value part of an answer: answer_value up to the first carriage return.
std::string_view answer_line(std::string_view answer);

// Whether `count` characters from `pos` lie within `text`. Decoders read a group
// only when it is there: a short answer leaves the values it lacks unchanged.
bool has_group(std::string_view text, std::size_t pos, std::size_t count);

}  // namespace tarvok::state
