// Schedule F (form 7), farm income and expenses, one copy. The net farm profit or loss is Form
// 1040 line 19 (7/47 and 1/48 are one value).
#include "calc/computations.h"
#include "calc/form_lines.h"
#include "calc/schedule_computations.h"

namespace calc {

void compute_schedule_f(Context& cx) {
    FormLines f(cx.forms, form::kScheduleF);
    // Part I, cash method: sales of livestock bought for resale, less their cost.
    f[8] = f[6] - f[7];
    // Amounts of which a part is taxable: the taxable part is at most the whole.
    f[11] = smaller(f[11], f[10]);
    f[12] = f[10] - f[11];
    f[51] = smaller(f[51], f[50]);
    f[52] = f[50] - f[51];
    // Part III, accrual method: gross income less the change in inventory.
    f[58] = f[49] + f[52] + f[53] + f[54] + f[55] + f[56] + f[57];
    f[61] = f[59] + f[60];
    f[63] = f[61] - f[62];
    f[64] = f[58] - f[63];
    // Gross farm income: the accrual figure when there is one, else the cash-method sum.
    if (f[64] != 0)
        f[19] = f[64];
    else
        f[19] = f[8] + f[9] + f[12] + f[13] + f[14] + f[15] + f[16] + f[17] + f[18];
    // Part II, expenses. Depreciation comes from the Form 4562 attached to its line.
    if (f.has_detail(23))
        f[23] = sum_attached_copies(cx, form::k4562, form::kScheduleF, 1,
                                    forms::result_array(form::k4562, "depreciation_total"));
    f[33] = smaller(f[32], f[33]);  // the jobs credit is at most the wages
    f[34] = f[32] - f[33];
    Wide expenses = 0;
    for (int e = 20; e <= 31; ++e) expenses += f[e];
    for (int e = 34; e <= 45; ++e) expenses += f[e];
    f[46] = expenses;
    f[47] = f[19] - f[46];  // net farm profit or loss, Form 1040 line 19
}

}  // namespace calc
