// Schedule R (form 9), credit for the elderly and the permanently and totally disabled, into
// Form 1040 line 42 (9/21 and 1/89 are one value; 9/15 is adjusted gross income, 1/71).
#include <initializer_list>

#include "calc/computations.h"
#include "calc/form_lines.h"
#include "calc/schedule_computations.h"
#include "calc/single_precision.h"

namespace calc {

namespace {

// The initial amount of Part III and the income above which it is reduced, by the filing
// category of Part I (boxes 1 to 9).
struct Category {
    std::initializer_list<int> boxes;
    Wide initial;
    Wide income_limit;
};
const Category kCategories[] = {
    {{0, 1}, 500000, 750000},      // single, head of household, qualifying widow(er)
    {{2, 4, 5}, 750000, 1000000},  // married filing jointly, both spouses qualify
    {{3, 6}, 500000, 1000000},     // married filing jointly, one spouse qualifies
    {{7, 8}, 375000, 500000},      // married filing separately
};

constexpr double kCreditRate = 0.15;

}  // namespace

void compute_schedule_r(Context& cx) {
    FormLines r(cx.forms, form::kScheduleR);
    FormLines f1040(cx.forms, form::k1040);
    r[9] = 0;
    r[16] = 0;
    for (const Category& c : kCategories) {
        bool checked = false;
        for (int box : c.boxes) checked |= r.code(box) == 'Y';
        if (!checked) continue;
        r[9] = c.initial;
        r[16] = c.income_limit;
        break;
    }
    // Under 65 and disabled: the initial amount is at most the taxable disability income.
    r[11] = r[10] > 0 ? smaller(r[9], r[10]) : Wide{r[9]};
    r[14] = r[12] + r[13];  // nontaxable pensions and benefits
    r[17] = max0(f1040[71] - r[16]);
    r[18] = cx.round(saturate(r[17] / 2));
    r[19] = r[18] + r[14];
    r[20] = max0(r[11] - r[19]);
    // 15% of what is left: the amount in single precision times the double rate, rounded back
    // to single precision.
    float credit = static_cast<float>(static_cast<double>(static_cast<float>(r[20])) * kCreditRate);
    r[21] = cx.round(saturate(truncate_cents(credit)));  // Form 1040 line 42
}

}  // namespace calc
