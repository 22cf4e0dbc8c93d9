// Form 1040 step by step: each case sets lines, computes the return and compares the lines it is
// about. Amounts in cents.
#include <gtest/gtest.h>

#include <vector>

#include "calc/computations.h"
#include "calc_fixture.h"

namespace calc {
namespace {

struct Line {
    forms::LineName line;
    Amount value;
};

struct Case {
    const char* name;
    char status;
    std::vector<Given> given;
    std::vector<Line> expected;
};

using Form1040Steps = CalcTest;

TEST_F(Form1040Steps, Table) {
    const Case cases[] = {
        {"joint dividends under the exclusion",
         '2',
         {{f1040::line9a, 15000}},
         {{f1040::line9b, 15000}, {f1040::line9c, 0}}},
        {"single dividend exclusion",
         '1',
         {{f1040::line9a, 50000}},
         {{f1040::line9b, 10000}, {f1040::line9c, 40000}}},
        {"the exclusion is at most the dividends even when typed",
         '1',
         {{f1040::line9a, 0}, {f1040::line9b, 5000}},
         {{f1040::line9b, 0}, {f1040::line9c, 0}}},
        {"17b at most 17a",
         '1',
         {{f1040::line17a, 100000}, {f1040::line17b, 150000}},
         {{f1040::line17b, 100000}}},
        {"17b below 17a stays",
         '1',
         {{f1040::line17a, 100000}, {f1040::line17b, 60000}},
         {{f1040::line17b, 60000}}},
        {"negative 17a: the larger of the two",
         '1',
         {{f1040::line17a, -50000}, {f1040::line17b, -80000}},
         {{f1040::line17b, -50000}}},
        {"negative 17a with 17b 0: 0 is the larger",
         '1',
         {{f1040::line17a, -50000}, {f1040::line17b, 0}},
         {{f1040::line17b, 0}}},
        // The 1986 social security benefits worksheet: ($28,000 + $5,000 - $25,000) / 2.
        {"21b from the worksheet",
         '1',
         {{f1040::line7_yours, 2800000}, {f1040::line21a, 1000000}},
         {{f1040::line21b, 400000}, {f1040::line23, 3200000}}},
        {"IRA at most the earned income",
         '1',
         {{f1040::line7_yours, 150000}, {f1040::line26_yours, 200000}},
         {{f1040::earned_income_yours, 150000}, {f1040::line26_yours, 150000}}},
        {"IRA at most $2,000",
         '1',
         {{f1040::line7_yours, 3000000}, {f1040::line26_yours, 250000}},
         {{f1040::line26_yours, 200000}}},
        {"spouse without earnings: $2,250 together",
         '2',
         {{f1040::line7_yours, 3000000},
          {f1040::line26_yours, 200000},
          {f1040::line26_spouse, 200000}},
         {{f1040::earned_income_spouse, 0},
          {f1040::line26_yours, 200000},
          {f1040::line26_spouse, 25000},
          {f1040::line26, 225000}}},
        {"working spouse: each up to $2,000",
         '2',
         {{f1040::line7_yours, 3000000},
          {f1040::line7_spouse, 150000},
          {f1040::line26_yours, 200000},
          {f1040::line26_spouse, 200000}},
         {{f1040::earned_income_spouse, 150000},
          {f1040::line26_spouse, 150000},
          {f1040::line26, 350000}}},
        {"Keogh: 20% of farm income, which counts as yours without Schedule F",
         '1',
         {{f1040::line19, 1000000}, {f1040::line27_yours, 500000}},
         {{f1040::earned_income_yours, 1000000}, {f1040::line27_yours, 200000}}},
        {"first business credit entry above 0",
         '1',
         {{f1040::line48_3800, 0}, {f1040::line48_3468, 30000}, {f1040::line48_5884, 50000}},
         {{f1040::line48, 30000}}},
        {"political contributions credit, single",
         '1',
         {{f1040::line43, 20000}},
         {{f1040::line43, 5000}}},
        {"political contributions credit, joint",
         '2',
         {{f1040::line43, 20000}},
         {{f1040::line43, 10000}}},
        {"overpayment applied to next year at most the overpayment",
         '1',
         {{f1040::line58, 50000}, {f1040::line67, 80000}},
         {{f1040::line64, 50000},
          {f1040::line65, 50000},
          {f1040::line67, 50000},
          {f1040::line66, 0},
          {f1040::line68, 0}}},
        {"a negative adjusted gross income stays, taxable income is 0",
         '1',
         {{f1040::line29, 100000}},
         {{f1040::line31, 100000},
          {f1040::line32, -100000},
          {f1040::line37, 0},
          {f1040::line38, 0}}},
        {"non-itemizer's contributions",
         '1',
         {{f1040::line34b_cash, 10000}, {f1040::line34b_other, 5000}},
         {{f1040::line34b, 15000}}},
        {"itemized deductions typed without Schedule A clear the contributions",
         '1',
         {{f1040::line34a, 400000}, {f1040::line34b_cash, 10000}, {f1040::line34b_other, 5000}},
         {{f1040::line34b_cash, 0}, {f1040::line34b_other, 0}, {f1040::line34b, 0}}},
        // 2892000: band middle 2892500, $4,441 + 30% of $3,565 = $5,510.50, so $5,511.
        {"tax table",
         '1',
         {{f1040::line7_yours, 3000000}},
         {{f1040::line36, 108000},
          {f1040::line37, 2892000},
          {f1040::line38_table, 551100},
          {f1040::line38_schedules, 0},
          {f1040::line38, 551100}}},
        // 6284000: $10,543.70 + 38% of $13,420 = $15,643.30 (the float of 0.38 gives 15643.2999).
        {"rate schedules above $50,000",
         '2',
         {{f1040::line7_yours, 6500000}, code_of(f1040::line6b, 'Y')},
         {{f1040::line37, 6284000},
          {f1040::line38_table, 0},
          {f1040::line38_schedules, 1564300},
          {f1040::line38, 1564300}}},
        {"Schedule G's tax when smaller",
         '1',
         {{f1040::line7_yours, 3000000}, {f1040::line38_schedule_g, 10000}},
         {{f1040::line38, 10000}}},
        {"total tax and amount owed",
         '1',
         {{f1040::line7_yours, 3000000},
          {f1040::line51, 100000},
          {f1040::line53, 1000},
          {f1040::line58, 200000}},
         {{f1040::line56, 652100}, {f1040::line68, 452100}, {f1040::line65, 0}}},
        // 6f = 1 + 32767 held at 32767; 32767 x $1,080 held at the largest amount.
        {"exemptions beyond what the lines hold saturate",
         '1',
         {count_of(f1040::line6c, 32767)},
         {{f1040::line36, 2147483647}, {f1040::line37, 0}}},
        {"income beyond what a line holds saturates",
         '1',
         {{f1040::line7_yours, 2000000000}, {f1040::line8, 2000000000}},
         {{f1040::line7, 2000000000}, {f1040::line23, 2147483647}, {f1040::line32, 2147483647}}},
    };
    for (const Case& c : cases) {
        r.copies.make_copy_zero();
        code(f1040::filing_status) = c.status;
        for (const Given& g : c.given) set(g);
        compute_form_1040(cx);
        for (const Line& e : c.expected)
            EXPECT_EQ(amount(e.line), e.value) << c.name << ": 1040 entry " << e.line.entry;
    }
}

TEST_F(Form1040Steps, ExemptionsCountTheBoxesAndDependents) {
    code(f1040::filing_status) = '2';
    code(f1040::line6a_65) = 'Y';
    code(f1040::line6b) = 'Y';
    code(f1040::line6b_65) = 'N';
    count(f1040::line6c) = 2;
    count(f1040::line6d) = 1;
    compute_form_1040(cx);
    EXPECT_EQ(count(f1040::boxes_checked), 3);
    EXPECT_EQ(count(f1040::line6f), 6);
    EXPECT_EQ(amount(f1040::line36), 6 * 108000);
}

TEST_F(Form1040Steps, ZeroBracketAmountByFilingStatus) {
    const std::pair<char, Amount> cases[] = {
        {'1', 248000}, {'4', 248000}, {'2', 367000}, {'5', 367000}, {'3', 183500}};
    for (auto [status, zba] : cases) {
        code(f1040::filing_status) = status;
        compute_form_1040(cx);
        EXPECT_EQ(fm.store().calculation.zeroBracketAmount, zba) << status;
    }
    code(f1040::filing_status) = ' ';  // an unknown status leaves it as it was
    compute_form_1040(cx);
    EXPECT_EQ(fm.store().calculation.zeroBracketAmount, 183500);
}

// Line 20b by section 85: half of what income with the compensation exceeds the base amount
// ($12,000; $18,000 joint; 0 married filing separately), at most the compensation.
TEST_F(Form1040Steps, UnemploymentCompensation) {
    struct Case {
        char status;
        Amount wages, compensation, taxable;
    } cases[] = {
        {'1', 1000000, 400000, 100000},  // ($10,000 + $4,000 - $12,000) / 2
        {'2', 1600000, 400000, 100000},  // ($16,000 + $4,000 - $18,000) / 2
        {'3', 100000, 100000, 100000},   // ($1,000 + $1,000) / 2
        {'4', 1000000, 400000, 100000},  // head of household: $12,000
        {'5', 1000000, 400000, 100000},  // qualifying widow(er): $12,000
        {'1', 5000000, 300000, 300000},  // at most the compensation
        {'1', 500000, 300000, 0},        // below the base amount
        {'2', 0, 0, 0},
    };
    for (const auto& c : cases) {
        r.copies.make_copy_zero();
        code(f1040::filing_status) = c.status;
        amount(f1040::line7_yours) = c.wages;
        amount(f1040::line20a) = c.compensation;
        compute_form_1040(cx);
        EXPECT_EQ(amount(f1040::line20b), c.taxable) << c.status << " " << c.wages;
        EXPECT_EQ(amount(f1040::line23), c.wages + c.taxable);
    }
}

// The worksheet reads the IRA line as it stands; the IRA limit then lowers it, and the next
// calculation settles on the figure of the lowered line.
TEST_F(Form1040Steps, UnemploymentSettlesOnASecondCalculation) {
    amount(f1040::line7_yours) = 1300000;
    amount(f1040::line20a) = 400000;
    amount(f1040::line26_yours) = 500000;
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line26_yours), 200000);
    EXPECT_EQ(amount(f1040::line20b), 0);  // ($13,000 + $4,000 - $5,000 - $12,000) / 2
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line20b), 150000);  // ($17,000 - $2,000 - $12,000) / 2
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line20b), 150000);
}

TEST_F(Form1040Steps, WholeDollarOption) {
    r.options.roundToDollars = true;
    amount(f1040::line7_yours) = 1000000;
    amount(f1040::line20a) = 400101;  // half the excess is $1,000.505
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line20b), 100100);
    r.options.roundToDollars = false;
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line20b), 100050);
}

}  // namespace
}  // namespace calc
