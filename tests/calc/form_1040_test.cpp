// Form 1040 step by step: each case sets lines, computes the return and compares the lines it is
// about. Amounts in cents.
#include <gtest/gtest.h>

#include <vector>

#include "calc/computations.h"
#include "calc_fixture.h"

namespace calc {
namespace {

struct Line {
    FormNumber form;
    int entry;
    Amount value;
};

struct Case {
    const char* name;
    char status;
    std::vector<Line> given;
    std::vector<Line> expected;
};

using Form1040Steps = CalcTest;

TEST_F(Form1040Steps, Table) {
    const Case cases[] = {
        {"joint dividends under the exclusion",
         '2',
         {{1, 35, 15000}},
         {{1, 36, 15000}, {1, 37, 0}}},
        {"single dividend exclusion", '1', {{1, 35, 50000}}, {{1, 36, 10000}, {1, 37, 40000}}},
        {"the exclusion is at most the dividends even when typed",
         '1',
         {{1, 35, 0}, {1, 36, 5000}},
         {{1, 36, 0}, {1, 37, 0}}},
        {"17b at most 17a", '1', {{1, 45, 100000}, {1, 46, 150000}}, {{1, 46, 100000}}},
        {"17b below 17a stays", '1', {{1, 45, 100000}, {1, 46, 60000}}, {{1, 46, 60000}}},
        {"negative 17a: the larger of the two",
         '1',
         {{1, 45, -50000}, {1, 46, -80000}},
         {{1, 46, -50000}}},
        {"negative 17a with 17b 0: 0 is the larger",
         '1',
         {{1, 45, -50000}, {1, 46, 0}},
         {{1, 46, 0}}},
        // The 1986 social security benefits worksheet: ($28,000 + $5,000 - $25,000) / 2.
        {"21b from the worksheet",
         '1',
         {{1, 30, 2800000}, {1, 51, 1000000}},
         {{1, 52, 400000}, {1, 54, 3200000}}},
        {"IRA at most the earned income",
         '1',
         {{1, 30, 150000}, {1, 60, 200000}},
         {{1, 55, 150000}, {1, 60, 150000}}},
        {"IRA at most $2,000", '1', {{1, 30, 3000000}, {1, 60, 250000}}, {{1, 60, 200000}}},
        {"spouse without earnings: $2,250 together",
         '2',
         {{1, 30, 3000000}, {1, 60, 200000}, {1, 61, 200000}},
         {{1, 56, 0}, {1, 60, 200000}, {1, 61, 25000}, {1, 62, 225000}}},
        {"working spouse: each up to $2,000",
         '2',
         {{1, 30, 3000000}, {1, 31, 150000}, {1, 60, 200000}, {1, 61, 200000}},
         {{1, 56, 150000}, {1, 61, 150000}, {1, 62, 350000}}},
        {"Keogh: 20% of farm income, which counts as yours without Schedule F",
         '1',
         {{1, 48, 1000000}, {1, 63, 500000}},
         {{1, 55, 1000000}, {1, 63, 200000}}},
        {"first business credit entry above 0",
         '1',
         {{1, 95, 0}, {1, 96, 30000}, {1, 97, 50000}},
         {{1, 99, 30000}}},
        {"political contributions credit, single", '1', {{1, 90, 20000}}, {{1, 90, 5000}}},
        {"political contributions credit, joint", '2', {{1, 90, 20000}}, {{1, 90, 10000}}},
        {"overpayment applied to next year at most the overpayment",
         '1',
         {{1, 109, 50000}, {1, 118, 80000}},
         {{1, 115, 50000}, {1, 116, 50000}, {1, 118, 50000}, {1, 117, 0}, {1, 119, 0}}},
        {"negative adjusted gross income is 0",
         '1',
         {{1, 67, 100000}},
         {{1, 70, 100000}, {1, 71, 0}, {1, 78, 0}, {1, 82, 0}}},
        {"non-itemizer's contributions", '1', {{1, 73, 10000}, {1, 74, 5000}}, {{1, 75, 15000}}},
        {"itemized deductions typed without Schedule A clear the contributions",
         '1',
         {{1, 72, 400000}, {1, 73, 10000}, {1, 74, 5000}},
         {{1, 73, 0}, {1, 74, 0}, {1, 75, 0}}},
        // 2892000: band middle 2892500, $4,441 + 30% of $3,565 = $5,510.50, so $5,511.
        {"tax table",
         '1',
         {{1, 30, 3000000}},
         {{1, 77, 108000}, {1, 78, 2892000}, {1, 79, 551100}, {1, 80, 0}, {1, 82, 551100}}},
        // 6284000: $10,543.70 + 38% of $13,420 = $15,643.30 (the float of 0.38 gives 15643.2999).
        {"rate schedules above $50,000",
         '2',
         {{1, 30, 6500000}, {1, 20, 'Y'}},
         {{1, 78, 6284000}, {1, 79, 0}, {1, 80, 1564300}, {1, 82, 1564300}}},
        {"Schedule G's tax when smaller",
         '1',
         {{1, 30, 3000000}, {1, 81, 10000}},
         {{1, 82, 10000}}},
        {"total tax and amount owed",
         '1',
         {{1, 30, 3000000}, {1, 102, 100000}, {1, 104, 1000}, {1, 109, 200000}},
         {{1, 107, 652100}, {1, 119, 452100}, {1, 116, 0}}},
        // 1/29 = 1 + 32767 held at 32767; 32767 x $1,080 held at the largest amount.
        {"exemptions beyond what the lines hold saturate",
         '1',
         {{1, 24, 32767}},
         {{1, 77, 2147483647}, {1, 78, 0}}},
        {"income beyond what a line holds saturates",
         '1',
         {{1, 30, 2000000000}, {1, 34, 2000000000}},
         {{1, 33, 2000000000}, {1, 54, 2147483647}, {1, 71, 2147483647}}},
    };
    for (const Case& c : cases) {
        r.copies.make_copy_zero();
        code(1, 13) = c.status;
        for (const Line& g : c.given) {
            if (g.entry >= 17 && g.entry <= 22) {
                code(g.form, g.entry) = static_cast<char>(g.value);
            } else if (g.entry == 24) {
                fm.integer(1, 24) = static_cast<std::int16_t>(g.value);
            } else {
                amount(g.form, g.entry) = g.value;
            }
        }
        compute_form_1040(cx);
        for (const Line& e : c.expected)
            EXPECT_EQ(amount(e.form, e.entry), e.value)
                << c.name << ": " << e.form << "/" << e.entry;
    }
}

TEST_F(Form1040Steps, ExemptionsCountTheBoxesAndDependents) {
    code(1, 13) = '2';
    code(1, 18) = 'Y';  // you are 65 or over
    code(1, 20) = 'Y';  // spouse
    code(1, 21) = 'N';
    fm.integer(1, 24) = 2;
    fm.integer(1, 26) = 1;
    compute_form_1040(cx);
    EXPECT_EQ(fm.integer(1, 23), 3);
    EXPECT_EQ(fm.integer(1, 29), 6);
    EXPECT_EQ(amount(1, 77), 6 * 108000);
}

TEST_F(Form1040Steps, ZeroBracketAmountByFilingStatus) {
    const std::pair<char, Amount> cases[] = {
        {'1', 248000}, {'4', 248000}, {'2', 367000}, {'5', 367000}, {'3', 183500}};
    for (auto [status, zba] : cases) {
        code(1, 13) = status;
        compute_form_1040(cx);
        EXPECT_EQ(fm.store().calculation.zeroBracketAmount, zba) << status;
    }
    code(1, 13) = ' ';  // an unknown status leaves it as it was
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
        code(1, 13) = c.status;
        amount(1, 30) = c.wages;
        amount(1, 49) = c.compensation;
        compute_form_1040(cx);
        EXPECT_EQ(amount(1, 50), c.taxable) << c.status << " " << c.wages;
        EXPECT_EQ(amount(1, 54), c.wages + c.taxable);
    }
}

// The worksheet reads the IRA line as it stands; the IRA limit then lowers it, and the next
// calculation settles on the figure of the lowered line.
TEST_F(Form1040Steps, UnemploymentSettlesOnASecondCalculation) {
    amount(1, 30) = 1300000;
    amount(1, 49) = 400000;
    amount(1, 60) = 500000;
    compute_form_1040(cx);
    EXPECT_EQ(amount(1, 60), 200000);
    EXPECT_EQ(amount(1, 50), 0);  // ($13,000 + $4,000 - $5,000 - $12,000) / 2
    compute_form_1040(cx);
    EXPECT_EQ(amount(1, 50), 150000);  // ($17,000 - $2,000 - $12,000) / 2
    compute_form_1040(cx);
    EXPECT_EQ(amount(1, 50), 150000);
}

TEST_F(Form1040Steps, WholeDollarOption) {
    r.options.roundToDollars = true;
    amount(1, 30) = 1000000;
    amount(1, 49) = 400101;  // half the excess is $1,000.505
    compute_form_1040(cx);
    EXPECT_EQ(amount(1, 50), 100100);
    r.options.roundToDollars = false;
    compute_form_1040(cx);
    EXPECT_EQ(amount(1, 50), 100050);
}

}  // namespace
}  // namespace calc
