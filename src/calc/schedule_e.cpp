// Schedule E (form 6), supplemental income: rents and royalties of the rental property copies,
// partnerships and S corporations, estates and trusts, into Form 1040 line 18 (6/23 and 1/47
// are one value).
#include "calc/computations.h"
#include "calc/form_lines.h"
#include "calc/schedule_computations.h"

namespace calc {

namespace {

// The sum of one column of a list's rows.
Wide column_total(Context& cx, FormNumber list, int rows, int width, int column) {
    FormLines l(cx.forms, list);
    Wide total = 0;
    for (int r = 0; r < rows; ++r) total += l[r * width + column];
    return total;
}

void keep_negative(FormLines& e, int entry) {
    if (e[entry] > 0) e[entry] = -e[entry];
}

}  // namespace

void compute_schedule_e(Context& cx) {
    FormLines e(cx.forms, form::kScheduleE);
    // Part I, the rental properties.
    for (int line : {1, 2, 3, 4, 5, 7, 8}) e[line] = 0;
    for (int k = 1; k <= copy_count(cx, form::kRental); ++k) {
        forms::RentalResults p = cx.results().rental(k);
        e[1] += p.rents;
        e[2] += p.royalties;
        e[3] += p.mortgage_interest;
        e[4] += p.total_expenses;
        e[5] += p.deductions;
        if (p.net_income >= 0)
            e[7] += p.net_income;  // income
        else
            e[8] += p.net_income;  // losses
    }
    e[6] = e[4] + e[5];
    e[9] = e[7] + e[8];
    e[11] = e[9] + e[10];
    // Part II, partnerships and S corporations: the list's losses are made negative first.
    if (has_copies(cx, form::kPartnerships)) {
        compute_partnership_list(cx);
        e[12] = column_total(cx, form::kPartnerships, 15, 6, 4);
        e[13] = column_total(cx, form::kPartnerships, 15, 6, 5);
    } else {
        keep_negative(e, 12);
    }
    keep_negative(e, 15);
    e[14] = e[12] + e[13];
    e[16] = e[14] + e[15];
    // Part III, estates and trusts.
    if (has_copies(cx, form::kEstates)) {
        compute_estate_list(cx);
        e[17] = column_total(cx, form::kEstates, 5, 4, 2);
        e[18] = column_total(cx, form::kEstates, 5, 4, 3);
    } else {
        keep_negative(e, 17);
    }
    keep_negative(e, 21);
    e[19] = e[17] + e[18];
    e[22] = e[20] + e[21];
    e[23] = e[11] + e[16] + e[19] + e[22];  // total supplemental income, Form 1040 line 18
}

}  // namespace calc
