#pragma once
// The printed form of line values: money, numbers, percentages, texts and check boxes.
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/form_model.h"

namespace print {

using forms::Amount;
using forms::FormNumber;

// 12 columns: the magnitude with two decimals and "," between groups of three digits, in
// parentheses when negative, else followed by one blank; right-aligned, never cut. 0 gives
// 12 blanks.
std::string format_money(Amount cents);

// The printed form of entry k of a form, by the type of its field (the form's layout must be
// the selected one): texts at their width, "YES"/"NO", the one character of a box, numbers
// right-aligned in the field's width, money, and percentages with four decimals. A zero number
// gives blanks; a zero percentage a "." in the fifth column from the right. An entry outside
// the form's table gives an empty text.
std::string format_item_text(forms::FormModel& fm, FormNumber form, int k);

// The value of form N entry k, read only as far as the value store holds it.
std::string entry_text(forms::FormModel& fm, FormNumber form, int k);  // trailing blanks kept
char entry_char(forms::FormModel& fm, FormNumber form, int k);
Amount entry_amount(forms::FormModel& fm, FormNumber form, int k);

// n right-aligned in width (never cut), and n with leading zeros to width digits.
std::string right_number(long long n, int width);
std::string zero_number(long long n, int width);
std::string trim_right(std::string_view text);

}  // namespace print
