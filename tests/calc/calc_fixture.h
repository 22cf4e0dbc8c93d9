#pragma once
// A return on the form data of the source tree, with its work file, ready to be computed.
#include <gtest/gtest.h>

#include <cstring>

#include "calc/calculation.h"
#include "calc/form_lines.h"
#include "calc/income_lists.h"
#include "forms/names.h"
#include "test_support.h"
#include "ui/result_line.h"

namespace calc {

// A value typed on a line: an amount, a one-character code or a 16-bit count. Lines are
// named as forms/names.h names them: {schedule_c::line1a, 500000}.
struct Given {
    forms::LineName line;
    Amount value;
    char kind = '$';  // '$' amount, 'c' character, 'i' count

    Given(forms::LineName l, Amount v, char k = '$') : line(l), value(v), kind(k) {}
};
inline Given code_of(forms::LineName l, char c) {
    return {l, c, 'c'};
}
inline Given count_of(forms::LineName l, Amount n) {
    return {l, n, 'i'};
}

// A field of a sale on a capital asset detail copy, reached from the description (a) of the
// copy's first sale as the calculation reaches it: six sales of seven fields, (a) and the dates
// (b) and (c), then these.
enum SaleColumn { kSalesPrice = 3, kCost = 4, kLoss = 5, kGain = 6 };
inline forms::LineName sale_line(int sale, SaleColumn column) {
    constexpr int kSaleWidth = 7;
    return {forms::form::kAssetDetail, asset_detail::line1_a + (sale - 1) * kSaleWidth + column};
}
// A field of the partnership or the estate list of Schedule E, by its row and column.
inline forms::LineName list_line(const IncomeList& list, int row, int column) {
    return {list.form, list.entry(row, column)};
}

struct CalcTest : ::testing::Test {
    testing_support::Program p;
    core::Resident& r = *p.resident;
    forms::FormModel& fm = r.forms;
    Context cx{fm, r.copies, r.options};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testing_support::load_forms(r));
        ASSERT_EQ(r.copies.create_work_file(p.files, "C:TEMP!.S86"), 1);
        r.copies.make_copy_zero();
        r.options.roundToDollars = false;
    }

    // Row 23 as the session draws it from the figures of the return computed by c.
    void show_result_line(Context& c) {
        ui::show_result_line(r.screen, forms::result_line(c.forms));
    }

    forms::Amount& amount(forms::LineName l) { return fm.amount(l); }
    char& code(forms::LineName l) { return fm.character(l); }
    std::int16_t& count(forms::LineName l) { return fm.integer(l); }
    std::uint8_t& flag(forms::LineName l) { return fm.line(l).flag; }
    // Types the value on its line of the current copy.
    void set(const Given& g) {
        switch (g.kind) {
            case 'c':
                code(g.line) = static_cast<char>(g.value);
                break;
            case 'i':
                count(g.line) = static_cast<std::int16_t>(g.value);
                break;
            default:
                amount(g.line) = g.value;
                break;
        }
    }

    // A new copy of form f on the named line of copy parent, made current for its values to be
    // set.
    CopyIndex add(FormNumber f, CopyIndex parent, forms::LineName line) {
        EXPECT_EQ(fm.copies()[parent].form, line.form) << "a line of another form";
        CopyIndex c = r.copies.add_copy(f, parent, line.entry);
        EXPECT_GT(c, 0);
        open(c);
        return c;
    }
    // Makes copy c current, as the session does before editing it.
    void open(CopyIndex c) {
        FormNumber f = fm.copies()[c].form;
        fm.ensure_layout(f);
        r.copies.set_current_copy(f, c);
    }
    // Computes copy c, made current first as the session makes it before computing it.
    void compute(CopyIndex c) {
        open(c);
        compute_copy(cx, c);
    }
    // A W-2 copy on the wages line of Form 1040: owner '1' yours, '2' the spouse's.
    CopyIndex add_w2(char owner, forms::Amount wages, forms::Amount withheld,
                     forms::Amount social_security_tax = 0, forms::Amount state_tax = 0) {
        CopyIndex c = add(forms::form::kW2, 0, f1040::line7_yours);
        code(w2::whose) = owner;
        amount(w2::box10) = wages;
        amount(w2::box12) = wages;
        amount(w2::box9) = withheld;
        amount(w2::box11) = social_security_tax;
        amount(w2::box17) = state_tax;
        return c;
    }
};

}  // namespace calc
