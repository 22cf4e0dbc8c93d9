// Schedule C, Schedule F and Schedule SE.
#include <gtest/gtest.h>

#include "calc/computations.h"
#include "calc/schedule_computations.h"
#include "calc_fixture.h"

namespace calc {
namespace {

struct Business : CalcTest {
    // A Schedule C on Form 1040 line 12 with its gross receipts and one deduction (line 6).
    CopyIndex add_business(char owner, Amount receipts, Amount expenses) {
        CopyIndex c = add(form::kScheduleC, 0, 40);
        code(4, 0) = owner;
        amount(4, 11) = receipts;
        amount(4, 26) = expenses;
        compute(c);
        return c;
    }
    // A Schedule SE on Form 1040 line 51.
    CopyIndex add_se(char owner) {
        CopyIndex c = add(form::kScheduleSE, 0, 102);
        code(10, 0) = owner;
        code(10, 10) = 'N';
        return c;
    }
};

TEST_F(Business, ScheduleCLines) {
    CopyIndex c = add(form::kScheduleC, 0, 40);
    code(4, 0) = '2';
    amount(4, 11) = 5000000;  // gross receipts
    amount(4, 12) = 100000;   // returns and allowances
    amount(4, 14) = 300000;   // inventory at the beginning of the year
    amount(4, 15) = 1200000;  // purchases
    amount(4, 20) = 500000;   // inventory at the end of the year
    amount(4, 23) = 20000;    // other income
    amount(4, 26) = 150000;   // advertising
    amount(4, 48) = 10000;    // the last deduction line before wages
    amount(4, 49) = 400000;   // wages
    amount(4, 50) = 450000;   // jobs credit, more than the wages
    amount(4, 52) = 7000;
    amount(4, 53) = 3000;
    compute(c);
    EXPECT_EQ(amount(4, 13), 4900000);
    EXPECT_EQ(amount(4, 19), 1500000);
    EXPECT_EQ(amount(4, 21), 1000000);
    EXPECT_EQ(amount(4, 22), 3900000);
    EXPECT_EQ(amount(4, 25), 3920000);
    EXPECT_EQ(amount(4, 50), 400000) << "the jobs credit is at most the wages";
    EXPECT_EQ(amount(4, 51), 0);
    EXPECT_EQ(amount(4, 54), 170000) << "lines 31a and 31b are not deductions themselves";
    EXPECT_EQ(amount(4, 55), 3750000);
    forms::ScheduleCResults r = cx.results().schedule_c(1);
    EXPECT_EQ(r.owner, '2');
    EXPECT_EQ(r.gross_income, 3920000);
    EXPECT_EQ(r.net_profit, 3750000);
}

TEST_F(Business, ScheduleFCashAndAccrual) {
    CopyIndex f = add(form::kScheduleF, 0, 48);
    code(7, 0) = '1';
    amount(7, 6) = 800000;   // sales of livestock bought for resale
    amount(7, 7) = 500000;   // their cost
    amount(7, 9) = 1000000;  // sales of products raised
    amount(7, 10) = 200000;  // a total of which part is taxable
    amount(7, 11) = 250000;  // its taxable part, more than the total
    amount(7, 20) = 400000;  // first expense line
    amount(7, 32) = 100000;  // wages
    amount(7, 33) = 30000;   // jobs credit
    amount(7, 45) = 5000;    // last expense line
    compute(f);
    EXPECT_EQ(amount(7, 8), 300000);
    EXPECT_EQ(amount(7, 11), 200000);
    EXPECT_EQ(amount(7, 12), 0);
    EXPECT_EQ(amount(7, 19), 1300000) << "no accrual figures: the cash-method sum";
    EXPECT_EQ(amount(7, 34), 70000);
    EXPECT_EQ(amount(7, 46), 475000) << "wages and jobs credit count as their difference";
    EXPECT_EQ(amount(1, 48), 825000);
    // With accrual figures, gross farm income is the accrual result.
    amount(7, 49) = 2000000;
    amount(7, 59) = 300000;  // inventory at the beginning of the year
    amount(7, 60) = 100000;  // cost of livestock bought
    amount(7, 62) = 250000;  // inventory at the end of the year
    compute(f);
    EXPECT_EQ(amount(7, 61), 400000);
    EXPECT_EQ(amount(7, 63), 150000);
    EXPECT_EQ(amount(7, 64), 1850000);
    EXPECT_EQ(amount(7, 19), 1850000);
    EXPECT_EQ(amount(7, 47), 1375000);
}

TEST_F(Business, SelfEmploymentTax) {
    struct Case {
        Amount profit;
        char exempt;
        Amount wages;
        char whole_dollars;
        Amount earnings, taxed, tax;
        const char* why;
    } cases[] = {
        {39999, 'N', 0, 'N', 39999, 0, 0, "under $400: no tax"},
        {40000, 'N', 0, 'N', 40000, 40000, 4920, "$400 is taxed"},
        {1000000, 'Y', 0, 'N', 1000000, 0, 0, "exempt: no tax whatever the earnings"},
        {5000000, 'N', 0, 'N', 5000000, 4200000, 516600, "the maximum tax"},
        {4199999, 'N', 0, 'N', 4199999, 4199999, 516599, "just below the maximum"},
        {1000000, 'N', 0, 'N', 1000000, 1000000, 123000, "123000.0034 truncates"},
        {1000050, 'N', 0, 'N', 1000050, 1000050, 123006, "123006.15 truncates"},
        {1000050, 'N', 0, 'Y', 1000050, 1000050, 123000, "whole dollars"},
        {1000000, 'N', 3500000, 'N', 1000000, 700000, 86100, "wages use up the base"},
        {1000000, 'N', 4500000, 'N', 1000000, 0, 0, "wages above the base"},
    };
    CopyIndex w2 = add_w2('1', 0, 0);
    CopyIndex c = add_business('1', 0, 0);
    CopyIndex se = add_se('1');
    for (const Case& k : cases) {
        r.options.RoundToDollars = k.whole_dollars;
        open(w2);
        amount(18, 4) = k.wages;
        compute(w2);
        // Gross income above $2,400 leaves the optional methods out.
        open(c);
        amount(4, 11) = k.profit + 300000;
        amount(4, 26) = 300000;
        compute(c);
        open(se);
        code(10, 10) = k.exempt;
        compute(se);
        EXPECT_EQ(amount(10, 5), k.earnings) << k.why;
        EXPECT_EQ(amount(10, 21), k.wages) << k.why;
        EXPECT_EQ(amount(10, 27), k.taxed) << k.why;
        EXPECT_EQ(amount(10, 28), k.tax) << k.why;
        EXPECT_EQ(cx.results().schedule_se(1).self_employment_tax, k.tax) << k.why;
    }
}

TEST_F(Business, SelfEmploymentOfEachSpouse) {
    code(1, 13) = '2';
    add_business('1', 2000000, 500000);  // yours: 1500000
    add_business('2', 900000, 100000);   // your spouse's: 800000
    add_business('1', 300000, 400000);   // yours: a loss of 100000
    CopyIndex yours = add_se('1');
    compute(yours);
    EXPECT_EQ(amount(10, 5), 1400000);
    EXPECT_EQ(amount(10, 28), 172200);
    CopyIndex spouse = add_se('2');
    compute(spouse);
    EXPECT_EQ(amount(10, 5), 800000);
    EXPECT_EQ(amount(10, 28), 98400);
    EXPECT_EQ(cx.results().schedule_se(1).self_employment_tax, 172200);
    EXPECT_EQ(cx.results().schedule_se(2).self_employment_tax, 98400);
    // An overridden line 5 stands.
    open(spouse);
    flag(10, 5) = forms::kOverrideBit;
    amount(10, 5) = 1000000;
    compute(spouse);
    EXPECT_EQ(amount(10, 5), 1000000);
    EXPECT_EQ(amount(10, 28), 123000);
}

TEST_F(Business, OptionalMethods) {
    // A small business: two thirds of its gross income replaces the net profit.
    CopyIndex c = add_business('1', 200000, 170000);
    (void)c;
    CopyIndex se = add_se('1');
    compute(se);
    EXPECT_EQ(amount(10, 9), 30000);
    EXPECT_EQ(amount(10, 15), 133333) << "400000 / 3 in single precision, truncated";
    EXPECT_EQ(amount(10, 17), 133333);
    EXPECT_EQ(amount(10, 20), 133333);
    EXPECT_EQ(amount(10, 28), 16399);
    // A farm: gross farm income of $1,800 gives $1,200; above $2,400 the amount is 0.
    CopyIndex f = add(form::kScheduleF, 0, 48);
    code(7, 0) = '1';
    amount(7, 9) = 180000;
    compute(f);
    compute(se);
    EXPECT_EQ(amount(10, 1), 180000);
    EXPECT_EQ(amount(10, 11), 120000);
    EXPECT_EQ(amount(10, 13), 120000);
    EXPECT_EQ(amount(10, 14), 40000);
    EXPECT_EQ(amount(10, 17), 40000) << "both methods together report at most $1,600";
    EXPECT_EQ(amount(10, 20), 160000);
    open(f);
    amount(7, 9) = 300000;
    compute(f);
    compute(se);
    EXPECT_EQ(amount(10, 11), 0) << "two thirds is 200000, above 160000";
    EXPECT_EQ(amount(10, 18), 300000) << "without an optional amount the farm profit counts";
    // An overridden optional amount is held to the ceiling all the same.
    flag(10, 11) = forms::kOverrideBit;
    amount(10, 11) = 170000;
    compute(se);
    EXPECT_EQ(amount(10, 11), 160000);
}

TEST_F(Business, FarmProfitGoesToOneSchedule) {
    code(1, 13) = '2';
    CopyIndex f = add(form::kScheduleF, 0, 48);
    code(7, 0) = '2';  // the spouse's farm
    amount(7, 9) = 1000000;
    compute(f);
    // With only "Your SE", the farm profit still goes there.
    CopyIndex yours = add_se('1');
    compute(yours);
    EXPECT_EQ(amount(10, 1), 1000000);
    EXPECT_EQ(amount(10, 28), 123000);
    // With both, only the spouse's Schedule SE takes it: it is taxed once.
    CopyIndex spouse = add_se('2');
    compute(spouse);
    EXPECT_EQ(amount(10, 1), 1000000);
    open(yours);
    amount(10, 1) = 0;
    compute(yours);
    EXPECT_EQ(amount(10, 1), 0);
    EXPECT_EQ(amount(10, 28), 0);
    // A line 1 with its flag set keeps its value.
    open(spouse);
    flag(10, 1) = forms::kOverrideBit;
    amount(10, 1) = 5000;
    compute(spouse);
    EXPECT_EQ(amount(10, 1), 5000);
}

}  // namespace
}  // namespace calc
