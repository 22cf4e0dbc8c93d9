#pragma once
// What the return's Form 1040 says of the whole return (the figures of the result line) and
// what its filing status sets on it.
#include "forms/form_model.h"

namespace forms {

// The figures the result line tells: the total tax (Form 1040 line 56), the refund (line 65)
// or the balance due (line 68), and the required forms the return lacks (the bits of
// forms/required_forms.h), which the calculation found.
struct ResultLine {
    Amount tax = 0;
    Amount refund = 0;
    Amount balance_due = 0;
    std::uint8_t missing_forms = 0;
};

// The result line of the return as its Form 1040 stands.
ResultLine result_line(FormModel& fm);

// What choosing filing status `status` sets on Form 1040: a joint return has the spouse's
// exemption box checked; any other status takes the spouse's boxes (exemption, 65 or over,
// blind) to "N" and the spouse's wages, IRA and Keogh amounts to 0. Which lines the screen
// then offers is the screen's own affair.
void set_filing_status_values(FormModel& fm, char status);

}  // namespace forms
