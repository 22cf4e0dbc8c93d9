// Form 3903 (form 32), moving expenses: the deduction of Form 1040 line 24.
#include "calc/computations.h"
#include "calc/form_lines.h"

namespace calc {

namespace {

// Limits of 1986; a married person filing separately gets half of each.
constexpr Amount kHouseHuntingLimit = 150000;         // $1,500
constexpr Amount kHouseHuntingLimitSeparate = 75000;  // $750
constexpr Amount kIndirectLimit = 300000;             // $3,000
constexpr Amount kIndirectLimitSeparate = 150000;     // $1,500

}  // namespace

void compute_form_3903(Context& cx) {
    FormLines m(cx.forms, form::k3903);
    const bool separate = separate_return(cx);
    m.count(2) = max0(m.count(0) - m.count(1));  // line 1c, miles
    m[7] = m[5] + m[6];                          // line 6
    m[8] = smaller(m[7], separate ? kHouseHuntingLimitSeparate : kHouseHuntingLimit);  // line 7
    m[11] = m[8] + m[9] + m[10];                                                       // line 10
    m[12] = smaller(m[11], separate ? kIndirectLimitSeparate : kIndirectLimit);        // line 11
    m[13] = m[3] + m[4] + m[12];  // line 12, also Form 1040 line 24
}

}  // namespace calc
