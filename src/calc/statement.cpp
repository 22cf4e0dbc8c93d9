// Supporting statement (form 17), copy k: three pages of 15 described amounts and their total.
#include "calc/computations.h"
#include "calc/form_lines.h"

namespace calc {

namespace {

constexpr int kPages = 3;
constexpr int kRowsPerPage = 15;
constexpr int kEntriesPerPage = 32;  // the heading and the total, then the rows

}  // namespace

void compute_statement(Context& cx, int k) {
    FormLines statement(cx.forms, form::kStatement);
    Wide total = 0;
    for (int page = 0; page < kPages; ++page)
        for (int row = 0; row < kRowsPerPage; ++row)
            total += statement[kEntriesPerPage * page + 3 + 2 * row];
    statement[1] = total;
    cx.results().statement(k).total = statement[1];
}

void compute_statement_total(Context& cx, int k) {
    compute_statement(cx, k);
}

}  // namespace calc
