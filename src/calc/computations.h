#pragma once
// The computation of each form, one file each. compute_form (calculation.h) is the switch on the
// form number that runs them; Form 1040 also runs the single-copy schedules at the points where
// their results are needed.
#include "calc/calculation.h"
#include "calc/form_lines.h"

namespace calc {

// The forms by number, as the computations name them.
namespace form {
constexpr FormNumber k1040 = 1, kScheduleA = 2, kScheduleB = 3, kScheduleC = 4, kScheduleD = 5,
                     kScheduleE = 6, kScheduleF = 7, kScheduleG = 8, kScheduleR = 9,
                     kScheduleSE = 10, kScheduleW = 11, k2106 = 12, k2441 = 13, k4562 = 14,
                     k6251 = 16, kStatement = 17, kW2 = 18, kDependents = 19, kAssetDetail = 20,
                     kVehicle = 22, kSection179 = 23, kAcrs = 24, kAmortization = 25, kRental = 26,
                     kPartnerships = 27, kEstates = 28, kListedProperty = 29,
                     kRentalAmortization = 30, k2119 = 31, k3903 = 32, k4136 = 33;
}

// Whether the return holds a copy of form f.
inline bool has_copies(Context& cx, FormNumber f) {
    return cx.forms.record(f).copyCount > 0;
}
inline int copy_count(Context& cx, FormNumber f) {
    return cx.forms.record(f).copyCount;
}
// Whether the return is filed married filing separately: filing status 3 on Form 1040.
inline bool separate_return(Context& cx) {
    return FormLines(cx.forms, form::k1040).code(13) == '3';
}

// Form 1040, for copy 0.
void compute_form_1040(Context& cx);
// Form W-2, copy k: its per-copy results.
void compute_w2(Context& cx, int k);
// Supporting statement, copy k: 17/1 and its total slot.
void compute_statement(Context& cx, int k);
void compute_schedule_a(Context& cx);
void compute_schedule_b(Context& cx);
void compute_schedule_w(Context& cx);
void compute_form_3903(Context& cx);
// Form 2106, copy k.
void compute_form_2106(Context& cx, int k);

}  // namespace calc
