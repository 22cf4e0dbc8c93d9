#pragma once
// The display form of amounts and the fixed-width text helpers every screen and printout uses.
#include <cstdint>
#include <limits>
#include <string>

#include "forms/layout.h"
#include "forms/value_store.h"

namespace forms {

// Display form of an Amount: 0 gives width blanks; otherwise the digits with "." before the last
// `decimals` digits (".01" for one cent), "-" in front when negative, right-aligned in width
// (a longer result is not cut).
std::string format_amount(Amount value, int width, int decimals);
// A 16-bit value right-aligned in width; 0 gives width blanks.
std::string format_integer(std::int16_t value, int width);
// What the user typed made into a right-aligned text with exactly two decimals; round_dollars
// is the whole-dollar option applied to "$" fields. A text without room for its two decimals
// (or for the dollar a rounding carries) becomes all asterisks, and the result is false.
bool normalise_amount_text(std::string& text, FieldType type, bool round_dollars);
Amount parse_amount(const std::string& text, FieldType type);
// The same, false (and 0) when the text stands for more than a line can hold.
bool parse_amount_checked(const std::string& text, FieldType type, Amount& value);
std::int32_t parse_integer(const std::string& text);
// Whole-dollar rounding of a computed amount (only when the option is on): half a dollar away
// from zero, and a dollar less in size where the rounded figure would not fit an Amount. Inline,
// since every computed line of every household goes through it.
inline Amount round_to_dollars(Amount amount, bool round_dollars) {
    if (!round_dollars) return amount;
    const std::int64_t a = amount;
    const std::int64_t r = (a < 0 ? -a : a) % 100;
    const std::int64_t sign = a < 0 ? -1 : 1;
    std::int64_t out = r < 50 ? a - sign * r : a + sign * (100 - r);
    if (out > std::numeric_limits<Amount>::max()) out -= 100;
    if (out < std::numeric_limits<Amount>::min()) out += 100;
    return static_cast<Amount>(out);
}

void right_justify(std::string& text);
int shift_left(std::string& text, int n);
int shift_right(std::string& text, int n);
int count_blanks(const std::string& text);
void remove_blanks(std::string& text);
void trim_right(std::string& text);
void zero_fill(std::string& text);
int find_char(const std::string& text, int start, char c);

}  // namespace forms
