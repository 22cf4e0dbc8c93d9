#pragma once
// The calculator's conversions between numbers and text: the value of a typed field, that value
// in cents, and the display form of a result.
#include <string>
#include <string_view>

#include "wage/withholding_tables.h"

namespace wage {

// The leading decimal number of a typed text of digits and points: the digits up to a second
// point count, the rest is ignored; an empty text or a lone point is 0.
double leading_number(std::string_view text);

// A typed amount in whole cents, rounded to the nearest cent (halves away from zero).
Cents cents_of(double dollars);

// An amount as the calculation screen shows it, "######.##  ": right-aligned in nine places,
// then two blanks. An amount with more than six places before the point is shown whole after a
// '%' so that no digit is lost.
std::string format_cents(Cents amount);

}  // namespace wage
