// The partnership list (form 27, 15 rows) and the estate and trust list (form 28, 5 rows) of
// Schedule E Parts II and III: a loss typed without its sign is made negative.
#include "calc/computations.h"
#include "calc/form_lines.h"
#include "calc/schedule_computations.h"

namespace calc {

namespace {

void keep_losses_negative(Context& cx, FormNumber list, int rows, int width, int loss) {
    FormLines l(cx.forms, list);
    for (int r = 0; r < rows; ++r) {
        const int e = r * width + loss;
        if (l[e] > 0) l[e] = -l[e];
    }
}

}  // namespace

void compute_partnership_list(Context& cx) {
    // Rows of name, two codes, identifying number, loss, income.
    keep_losses_negative(cx, form::kPartnerships, 15, 6, 4);
}

void compute_estate_list(Context& cx) {
    // Rows of name, identifying number, loss, income.
    keep_losses_negative(cx, form::kEstates, 5, 4, 2);
}

}  // namespace calc
