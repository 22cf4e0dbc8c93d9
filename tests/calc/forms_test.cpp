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
    amount(18, 3) = 10000;  // allocated tips count as wages
    amount(18, 8) = 5000;   // a second state
    amount(18, 9) = 2500;   // local tax
    compute_w2(cx, 1);
    forms::W2Results w = fm.results().w2(1);
    EXPECT_EQ(w.your_wages, 2510000);
    EXPECT_EQ(w.spouse_wages, 0);
    EXPECT_EQ(w.your_social_security_wages, 2500000);
    EXPECT_EQ(w.federal_tax_withheld, 300000);
    EXPECT_EQ(w.your_social_security_tax, 178750);
    EXPECT_EQ(w.state_and_local_taxes, 97500);
    EXPECT_EQ(amount(18, 2), 2500000);  // the copy's own lines are not changed
    // The copy changes hands: its amounts leave your slots.
    code(18, 0) = '2';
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
    add(17, 0, 53);
    FormLines s(fm, 17);
    s[1] = 999;  // a typed total is replaced
    compute_statement_total(cx, 1);
    EXPECT_EQ(s[1], 0);
    EXPECT_EQ(fm.results().statement(1).total, 0);
    s[3] = 100000;  // page 1, first item
    s[31] = 2000;   // page 1, last item
    s[35] = 300;    // page 2, first item
    s[95] = 4;      // page 3, last item
    s[2 + 32] = 0;  // descriptions are not amounts
    compute_statement_total(cx, 1);
    EXPECT_EQ(s[1], 102304);
    EXPECT_EQ(s[33], 102304);  // the total shows on every page
    EXPECT_EQ(fm.results().statement(1).total, 102304);
}

TEST_F(Forms, ScheduleB) {
    add(3, 0, 34);
    FormLines b(fm, 3);
    b[0] = 80000;
    b[2] = 20000;
    b[4] = 60000;
    b[5] = 10000;
    b[6] = 5000;
    compute_schedule_b(cx);
    EXPECT_EQ(amount(1, 34), 100000);
    EXPECT_EQ(b[7], 15000);
    EXPECT_EQ(amount(1, 35), 45000);
    b[6] = 70000;  // distributions above the dividends
    compute_schedule_b(cx);
    EXPECT_EQ(amount(1, 35), 0);
}

// Capital gain distributions without a Schedule D: 40% of them on line 14.
TEST_F(Forms, CapitalGainDistributionsOnLine14) {
    add(3, 0, 34);
    FormLines(fm, 3)[5] = 12345;
    compute_form_1040(cx);
    EXPECT_EQ(amount(1, 42), 4938);
}

TEST_F(Forms, ScheduleAZeroBracketByFilingStatus) {
    add(2, 0, 72);
    FormLines a(fm, 2);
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
        code(1, 13) = c.status;
        a[13] = c.itemized;  // home mortgage interest
        // A non-itemizer's contributions count only while Schedule A does not exceed the zero
        // bracket amount: with an excess the filer itemizes (1986 Form 1040 line 34b).
        amount(1, 73) = 1000;
        compute_form_1040(cx);
        EXPECT_EQ(a[29], c.itemized) << c.status;
        EXPECT_EQ(a[30], c.zero_bracket) << c.status;
        EXPECT_EQ(amount(1, 72), c.excess) << c.status;
        EXPECT_EQ(amount(1, 75), c.excess > 0 ? 0 : 1000) << c.status;
    }
}

TEST_F(Forms, ScheduleAMedicalAndTaxes) {
    add_w2('1', 4000000, 0, 0, 120000);
    add_w2('2', 2000000, 0, 0, 30000);
    for (int k = 1; k <= 2; ++k) {
        open(k);
        compute_w2(cx, k);
    }
    add(2, 0, 72);
    FormLines a(fm, 2);
    code(1, 13) = '2';
    a[0] = 200000;
    a[2] = 150000;
    a[8] = 50000;
    compute_form_1040(cx);
    EXPECT_EQ(amount(1, 71), 6000000);
    EXPECT_EQ(a[4], 350000);
    EXPECT_EQ(a[5], 300000);  // 5% of $60,000
    EXPECT_EQ(a[6], 50000);
    EXPECT_EQ(a[7], 150000);  // state and local taxes of both W-2s
    EXPECT_EQ(a[12], 200000);
    // No medical expenses: nothing to subtract, whatever the income.
    a[0] = 0;
    a[2] = 0;
    compute_form_1040(cx);
    EXPECT_EQ(a[5], 0);
    EXPECT_EQ(a[6], 0);
}

TEST_F(Forms, Form3903LimitsOfASeparateReturn) {
    using namespace f3903;
    add(32, 0, 58);
    FormLines m(fm, 32);
    struct Case {
        char status;
        Amount hunting_limit, total_limit;
    } cases[] = {{'3', 75000, 150000}, {'1', 100000, 300000}, {'2', 100000, 300000}};
    for (const Case& c : cases) {
        code(1, 13) = c.status;
        m.count(line1a) = 10;  // new workplace nearer than the old one
        m.count(line1b) = 50;
        m[line2] = 40000;
        m[line3] = 10000;
        m[line4] = 60000;
        m[line5] = 40000;
        m[line8] = 250000;
        compute_form_3903(cx);
        EXPECT_EQ(m.count(line1c), 0) << c.status;
        EXPECT_EQ(m[line6], 100000);
        EXPECT_EQ(m[line7], c.hunting_limit) << c.status;
        EXPECT_EQ(m[line10], c.hunting_limit + 250000);
        EXPECT_EQ(m[line11], c.total_limit) << c.status;
        EXPECT_EQ(amount(1, 58), 50000 + c.total_limit) << c.status;
    }
    m.count(line1a) = 120;
    compute_form_3903(cx);
    EXPECT_EQ(m.count(line1c), 70);
}

TEST_F(Forms, Form2106ReimbursementExcessGoesIntoWages) {
    using namespace f2106;
    code(1, 13) = '2';
    amount(f1040::line7_yours) = 2000000;
    CopyIndex yours = add(12, 0, 59);
    FormLines e(fm, 12);
    code(whose) = '1';
    e[line2] = 10000;
    e[line3] = 20000;
    e[line8] = 80000;  // reimbursed 50000 more than spent
    compute_form_2106(cx, 1);
    EXPECT_EQ(e[line7], 30000);
    EXPECT_EQ(e[line9], 0);
    EXPECT_EQ(e[line10], 50000);
    CopyIndex spouse = add(12, 0, 59);
    code(whose) = '2';
    e[line6] = 90000;
    e[line8] = 15000;
    compute_form_2106(cx, 2);
    EXPECT_EQ(e[line9], 75000);
    EXPECT_EQ(e[line10], 0);
    compute_form_1040(cx);
    EXPECT_EQ(amount(1, 32), 50000);
    EXPECT_EQ(amount(1, 33), 2050000);
    EXPECT_EQ(amount(f1040::earned_income_yours), 2050000);  // with your excess
    EXPECT_EQ(amount(1, 59), 75000);                         // the spouse's deductible expenses
    (void)yours;
    (void)spouse;
}

TEST_F(Forms, ScheduleWTenPercentOfTheSmallerEarnedIncome) {
    code(1, 13) = '2';
    add(11, 0, 69);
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
        EXPECT_EQ(amount(1, 69), c.deduction) << c.yours << " " << c.spouse;
    }
    // The IRA deductions are subtracted from the earned income.
    amount(f1040::line7_yours) = 1000000;
    amount(f1040::line7_spouse) = 2000000;
    amount(f1040::line26_yours) = 200000;
    compute_form_1040(cx);
    EXPECT_EQ(amount(schedule_w::line4_a), 200000);
    EXPECT_EQ(amount(schedule_w::line5_a), 800000);
    EXPECT_EQ(amount(1, 69), 80000);
}

// While line 1 of Schedule W is overridden, its wages are those of the last calculation.
TEST_F(Forms, ScheduleWKeepsTheWagesOfTheLastCalculationWhileOverridden) {
    code(1, 13) = '2';
    add(11, 0, 69);
    amount(f1040::line7_yours) = 1000000;
    amount(f1040::line7_spouse) = 2000000;
    compute_form_1040(cx);
    flag(schedule_w::line1_a) = forms::kOverrideBit;
    // Typed on Schedule W, which is also Form 1040's line.
    amount(schedule_w::line1_a) = 1500000;
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::earned_income_yours), 1500000);
    // Earned income beyond the wages of the last calculation.
    EXPECT_EQ(amount(schedule_w::line2_a), 500000);
    EXPECT_EQ(amount(schedule_w::line3_a), 1500000);
}

// Every line the calculation guards, in a return that computes each of them: with the flag 0
// the calculation writes it; overridden, or carrying supporting detail, it keeps its value.
TEST_F(Forms, GuardedLinesKeepTheirValue) {
    code(1, 13) = '2';
    add_w2('1', 3000000, 400000, 350000, 100000);
    add_w2('2', 1000000, 100000, 71500, 20000);
    add(2, 0, 72);
    add(11, 0, 69);
    amount(1, 35) = 50000;
    amount(1, 49) = 400000;
    amount(f1040::line26_yours) = 100000;
    amount(f1040::line26_spouse) = 100000;
    struct Guarded {
        forms::LineName line;
        Amount kept;  // a value the calculation would not write
    } guarded[] = {
        {{1, 36}, 7000},
        {{1, 42}, 7000},
        {{1, 50}, 7000},
        {f1040::earned_income_yours, 7000},
        {f1040::earned_income_spouse, 7000},
        {f1040::line26_yours, 250000},
        {f1040::line26_spouse, 250000},
        {f1040::line27_yours, 150000},
        {f1040::line27_spouse, 150000},
        {f1040::line35, 4242},
        {{1, 108}, 4242},
        {{1, 112}, 4242},
        {{2, 7}, 4242},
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
    code(1, 13) = '2';
    add_w2('1', 0, 0);
    add_w2('2', 0, 0);
    CopyIndex e2106 = add(12, 0, 59);
    add(17, e2106, f2106::line5);
    add(17, 0, 53);
    for (FormNumber f : {2, 3, 11, 32}) add(f, 0, f == 2 ? 72 : f == 3 ? 34 : f == 11 ? 69 : 58);
    for (Amount v : {std::numeric_limits<Amount>::max(), std::numeric_limits<Amount>::min()}) {
        for (CopyIndex c = fm.copy_counter; c >= 0; --c) {
            open(c);
            FormNumber f = fm.copies()[c].form;
            for (int e = 0; e < forms::entry_count(f); ++e) {
                forms::EntryShape shape = forms::entry_shape(f, e);
                if (shape.kind == forms::ValueKind::Four) amount(f, e) = v;
                if (shape.kind == forms::ValueKind::Integer)
                    fm.integer(f, e) = v > 0 ? std::numeric_limits<std::int16_t>::max()
                                             : std::numeric_limits<std::int16_t>::min();
            }
        }
        recalculate_all(cx);
        if (v > 0) {
            EXPECT_EQ(amount(1, 33), v);  // wages of the W-2s and the 2106 excess, held
            EXPECT_EQ(amount(1, 54), v);
            EXPECT_EQ(amount(f1040::line36), v);  // 32767 exemptions of $1,080
            EXPECT_EQ(amount(1, 53), v);          // the statement of 45 largest items
        } else {
            EXPECT_EQ(amount(1, 54), v);
            EXPECT_EQ(amount(1, 71), 0);   // never below 0
            EXPECT_EQ(amount(1, 107), v);  // the other taxes typed, held at the smallest
            EXPECT_EQ(amount(1, 116), 0);
        }
    }
}

}  // namespace
}  // namespace calc
