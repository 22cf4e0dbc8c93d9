// Forms W-2, the supporting statement, Schedules A, B and W and Forms 3903 and 2106, and the
// rule that the calculation writes a guarded line only while its flag byte is 0.
#include <gtest/gtest.h>

#include <limits>

#include "calc/computations.h"
#include "calc_fixture.h"

namespace calc {
namespace {

using Forms = CalcTest;

TEST_F(Forms, W2SlotsFollowTheOwner) {
    CopyIndex c = add_w2('1', 2500000, 300000, 178750, 90000);
    amount(w2::box6) = 10000;  // allocated tips count as wages
    amount(w2::box17_second_state) = 5000;
    amount(w2::box20) = 2500;
    compute_w2(cx, 1);
    forms::W2Results w = fm.results().w2(1);
    EXPECT_EQ(w.your_wages, 2510000);
    EXPECT_EQ(w.spouse_wages, 0);
    EXPECT_EQ(w.your_social_security_wages, 2500000);
    EXPECT_EQ(w.federal_tax_withheld, 300000);
    EXPECT_EQ(w.your_social_security_tax, 178750);
    EXPECT_EQ(w.state_and_local_taxes, 97500);
    EXPECT_EQ(amount(w2::box10), 2500000);  // the copy's own lines are not changed
    // The copy changes hands: its amounts leave your slots.
    code(w2::whose) = '2';
    compute_w2(cx, 1);
    EXPECT_EQ(w.your_wages, 0);
    EXPECT_EQ(w.spouse_wages, 2510000);
    EXPECT_EQ(w.your_social_security_wages, 0);
    EXPECT_EQ(w.spouse_social_security_wages, 2500000);
    EXPECT_EQ(w.your_social_security_tax, 0);
    EXPECT_EQ(w.spouse_social_security_tax, 178750);
    EXPECT_EQ(w.federal_tax_withheld, 300000);
    (void)c;
}

TEST_F(Forms, StatementTotalsItsFortyFiveItems) {
    add(form::kStatement, 0, f1040::line22);
    FormLines s(fm, form::kStatement);
    using forms::statement::kEntriesPerPage;
    // Item `row` of page `page`, both from 0: every page holds the title and the total again.
    auto item = [](int page, int row) {
        return statement::item1 + kEntriesPerPage * page + 2 * row;
    };
    s[statement::total] = 999;  // a typed total is replaced
    compute_statement_total(cx, 1);
    EXPECT_EQ(s[statement::total], 0);
    EXPECT_EQ(fm.results().statement(1).total, 0);
    s[item(0, 0)] = 100000;
    s[item(0, 14)] = 2000;
    s[item(1, 0)] = 300;
    s[item(2, 14)] = 4;
    s[statement::item1_description + kEntriesPerPage] = 0;  // descriptions are not amounts
    compute_statement_total(cx, 1);
    EXPECT_EQ(s[statement::total], 102304);
    EXPECT_EQ(s[statement::total + kEntriesPerPage], 102304);  // the total shows on every page
    EXPECT_EQ(fm.results().statement(1).total, 102304);
}

TEST_F(Forms, ScheduleB) {
    add(form::kScheduleB, 0, f1040::line8);
    FormLines b(fm, form::kScheduleB);
    b[schedule_b::line1] = 80000;
    b[schedule_b::line2] = 20000;
    b[schedule_b::line5] = 60000;
    b[schedule_b::line6] = 10000;
    b[schedule_b::line7] = 5000;
    compute_schedule_b(cx);
    EXPECT_EQ(amount(f1040::line8), 100000);
    EXPECT_EQ(b[schedule_b::line8], 15000);
    EXPECT_EQ(amount(f1040::line9a), 45000);
    b[schedule_b::line7] = 70000;  // distributions above the dividends
    compute_schedule_b(cx);
    EXPECT_EQ(amount(f1040::line9a), 0);
}

// Capital gain distributions without a Schedule D: 40% of them on line 14.
TEST_F(Forms, CapitalGainDistributionsOnLine14) {
    add(form::kScheduleB, 0, f1040::line8);
    FormLines(fm, form::kScheduleB)[schedule_b::line6] = 12345;
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line14), 4938);
}

TEST_F(Forms, ScheduleAZeroBracketByFilingStatus) {
    add(form::kScheduleA, 0, f1040::line34a);
    FormLines a(fm, form::kScheduleA);
    struct Case {
        char status;
        Amount itemized, zero_bracket, excess;
    } cases[] = {
        {'1', 400000, 248000, 152000}, {'2', 400000, 367000, 33000},
        {'3', 400000, 183500, 216500}, {'4', 400000, 248000, 152000},
        {'5', 400000, 367000, 33000},  {'2', 300000, 367000, 0},  // itemizing below it
        {'1', 200000, 248000, 0},
    };
    for (const Case& c : cases) {
        code(f1040::filing_status) = c.status;
        a[schedule_a::line11a] = c.itemized;
        // A non-itemizer's contributions count only while Schedule A does not exceed the zero
        // bracket amount: with an excess the filer itemizes (1986 Form 1040 line 34b).
        amount(f1040::line34b_cash) = 1000;
        compute_form_1040(cx);
        EXPECT_EQ(a[schedule_a::line24], c.itemized) << c.status;
        EXPECT_EQ(a[schedule_a::line25], c.zero_bracket) << c.status;
        EXPECT_EQ(amount(f1040::line34a), c.excess) << c.status;
        EXPECT_EQ(amount(f1040::line34b), c.excess > 0 ? 0 : 1000) << c.status;
    }
}

TEST_F(Forms, ScheduleAMedicalAndTaxes) {
    add_w2('1', 4000000, 0, 0, 120000);
    add_w2('2', 2000000, 0, 0, 30000);
    for (int k = 1; k <= 2; ++k) {
        open(k);
        compute_w2(cx, k);
    }
    add(form::kScheduleA, 0, f1040::line34a);
    FormLines a(fm, form::kScheduleA);
    code(f1040::filing_status) = '2';
    a[schedule_a::line1] = 200000;
    a[schedule_a::line2b] = 150000;
    a[schedule_a::line7] = 50000;
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line32), 6000000);
    EXPECT_EQ(a[schedule_a::line3], 350000);
    EXPECT_EQ(a[schedule_a::line4], 300000);  // 5% of $60,000
    EXPECT_EQ(a[schedule_a::line5], 50000);
    EXPECT_EQ(a[schedule_a::line6], 150000);  // state and local taxes of both W-2s
    EXPECT_EQ(a[schedule_a::line10], 200000);
    // No medical expenses: nothing to subtract, whatever the income.
    a[schedule_a::line1] = 0;
    a[schedule_a::line2b] = 0;
    compute_form_1040(cx);
    EXPECT_EQ(a[schedule_a::line4], 0);
    EXPECT_EQ(a[schedule_a::line5], 0);
}

TEST_F(Forms, Form3903LimitsOfASeparateReturn) {
    using namespace f3903;
    add(form::k3903, 0, f1040::line24);
    FormLines m(fm, form::k3903);
    struct Case {
        char status;
        Amount hunting_limit, total_limit;
    } cases[] = {{'3', 75000, 150000}, {'1', 100000, 300000}, {'2', 100000, 300000}};
    for (const Case& c : cases) {
        code(f1040::filing_status) = c.status;
        m.count(line1a) = 120;  // 70 miles: the distance test is met
        m.count(line1b) = 50;
        m[line2] = 40000;
        m[line3] = 10000;
        m[line4] = 60000;
        m[line5] = 40000;
        m[line8] = 250000;
        compute_form_3903(cx);
        EXPECT_EQ(m.count(line1c), 70) << c.status;
        EXPECT_EQ(m[line6], 100000);
        EXPECT_EQ(m[line7], c.hunting_limit) << c.status;
        EXPECT_EQ(m[line10], c.hunting_limit + 250000);
        EXPECT_EQ(m[line11], c.total_limit) << c.status;
        EXPECT_EQ(amount(f1040::line24), 50000 + c.total_limit) << c.status;
    }
    m.count(line1a) = 10;  // the new workplace nearer than the old one: not less than zero
    compute_form_3903(cx);
    EXPECT_EQ(m.count(line1c), 0);
    EXPECT_EQ(m[line12], 0);
}

TEST_F(Forms, Form2106ReimbursementExcessGoesIntoWages) {
    using namespace f2106;
    code(f1040::filing_status) = '2';
    amount(f1040::line7_yours) = 2000000;
    CopyIndex yours = add(form::k2106, 0, f1040::line25);
    FormLines e(fm, form::k2106);
    code(whose) = '1';
    e[line2] = 10000;
    e[line3] = 20000;
    e[line8] = 80000;  // reimbursed 50000 more than spent
    compute_form_2106(cx, 1);
    EXPECT_EQ(e[line7], 30000);
    EXPECT_EQ(e[line9], 0);
    EXPECT_EQ(e[line10], 50000);
    CopyIndex spouse = add(form::k2106, 0, f1040::line25);
    code(whose) = '2';
    e[line6] = 90000;
    e[line8] = 15000;
    compute_form_2106(cx, 2);
    EXPECT_EQ(e[line9], 75000);
    EXPECT_EQ(e[line10], 0);
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line7_reimbursements), 50000);
    EXPECT_EQ(amount(f1040::line7), 2050000);
    EXPECT_EQ(amount(f1040::earned_income_yours), 2050000);  // with your excess
    EXPECT_EQ(amount(f1040::line25), 75000);                 // the spouse's deductible expenses
    (void)yours;
    (void)spouse;
}

TEST_F(Forms, ScheduleWTenPercentOfTheSmallerEarnedIncome) {
    code(f1040::filing_status) = '2';
    add(form::kScheduleW, 0, f1040::line30);
    struct Case {
        Amount yours, spouse, deduction;
    } cases[] = {
        {1000000, 2000000, 100000},  // 10% of $10,000
        {5000000, 4000000, 300000},  // the smaller is over $30,000
        {3000000, 0, 0},             // one spouse without earnings
    };
    for (const Case& c : cases) {
        amount(f1040::line7_yours) = c.yours;
        amount(f1040::line7_spouse) = c.spouse;
        compute_form_1040(cx);
        EXPECT_EQ(amount(schedule_w::line1_a), c.yours);  // line 1 is Form 1040's wages
        EXPECT_EQ(amount(schedule_w::line6), smaller(smaller(c.yours, c.spouse), 3000000));
        EXPECT_EQ(amount(f1040::line30), c.deduction) << c.yours << " " << c.spouse;
    }
    // The IRA deductions are subtracted from the earned income.
    amount(f1040::line7_yours) = 1000000;
    amount(f1040::line7_spouse) = 2000000;
    amount(f1040::line26_yours) = 200000;
    compute_form_1040(cx);
    EXPECT_EQ(amount(schedule_w::line4_a), 200000);
    EXPECT_EQ(amount(schedule_w::line5_a), 800000);
    EXPECT_EQ(amount(f1040::line30), 80000);
}

// An override of Schedule W's wages is the return's figure, since the line is Form 1040's
// wages line as well: the W-2s leave it on both forms, and Schedule W works with it. The
// override set on either form's line holds for the other.
TEST_F(Forms, ScheduleWWagesOverriddenStandOverTheW2s) {
    code(f1040::filing_status) = '2';
    add_w2('1', 3000000, 0);
    add_w2('2', 2000000, 0);
    add(form::kScheduleW, 0, f1040::line30);
    recalculate_all(cx);
    ASSERT_EQ(amount(schedule_w::line1_a), 3000000);
    flag(schedule_w::line1_a) |= forms::kOverrideBit;
    amount(schedule_w::line1_a) = 1234500;
    recalculate_all(cx);
    EXPECT_EQ(amount(f1040::line7_yours), 1234500);
    EXPECT_EQ(amount(f1040::line7), 3234500);
    EXPECT_EQ(amount(schedule_w::line2_a), 0);
    EXPECT_EQ(amount(schedule_w::line6), 1234500);
    EXPECT_EQ(amount(f1040::line30), 123450);
    // The spouse's wages, not overridden, are still the W-2's.
    EXPECT_EQ(amount(f1040::line7_spouse), 2000000);
    // Overridden on Form 1040's line instead, the figure stands on Schedule W too.
    flag(schedule_w::line1_a) = 0;
    flag(f1040::line7_yours) |= forms::kOverrideBit;
    amount(f1040::line7_yours) = 1000000;
    recalculate_all(cx);
    EXPECT_EQ(amount(schedule_w::line1_a), 1000000);
    EXPECT_EQ(amount(f1040::line30), 100000);
    // Back to calculated on both, the W-2s give the wages again.
    flag(f1040::line7_yours) &= static_cast<std::uint8_t>(~forms::kOverrideBit);
    recalculate_all(cx);
    EXPECT_EQ(amount(schedule_w::line1_a), 3000000);
    EXPECT_EQ(amount(f1040::line30), 200000);
}

// Every line the calculation guards, in a return that computes each of them: with the flag 0
// the calculation writes it; overridden, or carrying supporting detail, it keeps its value.
TEST_F(Forms, GuardedLinesKeepTheirValue) {
    code(f1040::filing_status) = '2';
    add_w2('1', 3000000, 400000, 350000, 100000);
    add_w2('2', 1000000, 100000, 71500, 20000);
    add(form::kScheduleA, 0, f1040::line34a);
    add(form::kScheduleW, 0, f1040::line30);
    amount(f1040::line9a) = 50000;
    amount(f1040::line20a) = 400000;
    amount(f1040::line26_yours) = 100000;
    amount(f1040::line26_spouse) = 100000;
    struct Guarded {
        forms::LineName line;
        Amount kept;  // a value the calculation would not write
    } guarded[] = {
        {f1040::line9b, 7000},
        {f1040::line14, 7000},
        {f1040::line20b, 7000},
        {f1040::earned_income_yours, 7000},
        {f1040::earned_income_spouse, 7000},
        {f1040::line26_yours, 250000},
        {f1040::line26_spouse, 250000},
        {f1040::line27_yours, 150000},
        {f1040::line27_spouse, 150000},
        {f1040::line35, 4242},
        {f1040::line57, 4242},
        {f1040::line61, 4242},
        {schedule_a::line6, 4242},
        {schedule_w::line2_a, 4242},
        {schedule_w::line2_b, 4242},
        {schedule_w::line4_a, 4242},
        {schedule_w::line4_b, 4242},
    };
    for (const Guarded& g : guarded) {
        std::uint8_t& f = flag(g.line);
        f = 0;
        amount(g.line) = g.kept;
        recalculate_all(cx);
        EXPECT_NE(amount(g.line), g.kept) << g.line.form << "/" << g.line.entry << " calculated";
        for (std::uint8_t guard : {forms::kOverrideBit, std::uint8_t{7}}) {
            f = guard;
            amount(g.line) = g.kept;
            recalculate_all(cx);
            EXPECT_EQ(amount(g.line), g.kept)
                << g.line.form << "/" << g.line.entry << " flag " << int(guard);
        }
        f = 0;
    }
}

}  // namespace
}  // namespace calc

namespace calc {
namespace {

// Every amount of the return at the largest (then the smallest) value a line holds: every sum
// and product is held at the ends of the range instead of overflowing (the sanitizer build
// stops on any signed overflow).
TEST_F(Forms, ExtremeAmountsSaturate) {
    code(f1040::filing_status) = '2';
    add_w2('1', 0, 0);
    add_w2('2', 0, 0);
    CopyIndex e2106 = add(form::k2106, 0, f1040::line25);
    add(form::kStatement, e2106, f2106::line5);
    add(form::kStatement, 0, f1040::line22);
    const struct {
        FormNumber form;
        forms::LineName line;
    } schedules[] = {{form::kScheduleA, f1040::line34a},
                     {form::kScheduleB, f1040::line8},
                     {form::kScheduleW, f1040::line30},
                     {form::k3903, f1040::line24}};
    for (const auto& s : schedules) add(s.form, 0, s.line);
    for (Amount v : {std::numeric_limits<Amount>::max(), std::numeric_limits<Amount>::min()}) {
        for (CopyIndex c = fm.copy_counter; c >= 0; --c) {
            open(c);
            FormNumber f = fm.copies()[c].form;
            for (int e = 0; e < forms::entry_count(f); ++e) {
                forms::EntryShape shape = forms::entry_shape(f, e);
                if (shape.kind == forms::ValueKind::Four) amount({f, e}) = v;
                if (shape.kind == forms::ValueKind::Integer)
                    fm.integer({f, e}) = v > 0 ? std::numeric_limits<std::int16_t>::max()
                                               : std::numeric_limits<std::int16_t>::min();
            }
        }
        recalculate_all(cx);
        if (v > 0) {
            EXPECT_EQ(amount(f1040::line7), v);  // wages of the W-2s and the 2106 excess, held
            EXPECT_EQ(amount(f1040::line23), v);
            EXPECT_EQ(amount(f1040::line36), v);  // 32767 exemptions of $1,080
            EXPECT_EQ(amount(f1040::line22), v);  // the statement of 45 largest items
        } else {
            EXPECT_EQ(amount(f1040::line23), v);
            EXPECT_EQ(amount(f1040::line32), 0);  // never below 0
            EXPECT_EQ(amount(f1040::line56), v);  // the other taxes typed, held at the smallest
            EXPECT_EQ(amount(f1040::line65), 0);
        }
    }
}

}  // namespace
}  // namespace calc
