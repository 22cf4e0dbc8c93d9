// Schedule C (form 4), profit or loss from business, one copy per business. Its results wait in
// slot k for Form 1040 line 12 and for Schedule SE.
#include "calc/computations.h"
#include "calc/form_lines.h"
#include "calc/schedule_computations.h"

namespace calc {

void compute_schedule_c(Context& cx, int k) {
    FormLines c(cx.forms, form::kScheduleC);
    // Part I, income.
    c[13] = c[11] - c[12];  // line 1c, receipts less returns and allowances
    // Part III, cost of goods sold: lines 1 to 5, less the inventory at the end of the year.
    c[19] = c[14] + c[15] + c[16] + c[17] + c[18];  // line 6
    c[21] = c[19] - c[20];                          // line 8, to Part I line 2
    c[22] = c[13] - c[21];                          // line 3, gross profit
    c[25] = c[22] + c[23] + c[24];                  // line 5, gross income
    // Part II, deductions. Depreciation comes from the Forms 4562 attached to line 12; a line
    // that is only overridden keeps what the user typed.
    if (c.has_detail(32))
        c[32] = sum_attached_copies(cx, form::k4562, form::kScheduleC, k,
                                    forms::result_array(form::k4562, "depreciation_total"));
    c[50] = smaller(c[49], c[50]);  // line 31b, the jobs credit is at most the wages
    c[51] = c[49] - c[50];          // line 31c
    Wide deductions = c[51] + c[52] + c[53];
    for (int e = 26; e <= 48; ++e) deductions += c[e];
    c[54] = deductions;     // line 32, total deductions
    c[55] = c[25] - c[54];  // line 33, net profit or loss
    forms::ScheduleCResults slot = cx.results().schedule_c(k);
    slot.owner = c.code(0);
    slot.gross_income = saturate(c[25]);
    slot.net_profit = saturate(c[55]);
}

}  // namespace calc
