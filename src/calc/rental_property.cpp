// Rental property (form 26), one copy per property of Schedule E Part I. Its amortization and
// depreciation come from the items attached to those lines; its totals wait in slot k.
#include "calc/computations.h"
#include "calc/form_lines.h"
#include "calc/schedule_computations.h"

namespace calc {

void compute_rental_property(Context& cx, int k) {
    FormLines p(cx.forms, form::kRental);
    Wide expenses = 0;
    for (int e = 4; e <= 17; ++e) expenses += p[e];
    p[18] = expenses;
    // A line that is only overridden keeps what the user typed.
    if (p.has_detail(19))
        p[19] = sum_attached_copies(cx, form::kRentalAmortization, form::kRental, k,
                                    forms::result_array(form::kRentalAmortization, "amortization"));
    if (p.has_detail(20))
        p[20] = sum_attached_copies(cx, form::k4562, form::kRental, k,
                                    forms::result_array(form::k4562, "depreciation_total"));
    p[22] = p[19] + p[20] + p[21];  // amortization, depreciation and other deductions
    p[23] = p[18] + p[22];          // all deductions
    p[24] = p[2] + p[3] - p[23];    // net income or loss of the property
    forms::RentalResults slot = cx.results().rental(k);
    slot.rents = saturate(p[2]);
    slot.royalties = saturate(p[3]);
    slot.mortgage_interest = saturate(p[10]);
    slot.total_expenses = saturate(p[18]);
    slot.deductions = saturate(p[22]);
    slot.net_income = saturate(p[24]);
}

}  // namespace calc
