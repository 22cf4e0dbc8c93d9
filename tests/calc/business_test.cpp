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
        r.options.roundToDollars = k.whole_dollars == 'Y';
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

// The optional methods of Schedule SE Part II are the filer's election, with conditions (IRC
// section 1402(a), the flush language after paragraph (13); 1986 Schedule SE, Part II and its
// instructions): nonfarm, two thirds of the gross nonfarm income, at most $1,600, only when
// the net nonfarm profit is under $1,600 and under two thirds of the gross nonfarm income;
// farm, two thirds of a gross farm income of $2,400 or less, or $1,600 when the gross farm
// income is more and the net farm profit under $1,600. Without the election, or where the
// conditions fail, Part I counts. Tax at 12.3%, truncated to the cent.
TEST_F(Business, OptionalMethodsOnlyWhenElectedAndAllowed) {
    const struct {
        char elected;
        Amount receipts, expenses;       // one Schedule C of yours: gross income and costs
        Amount nonfarm_optional, taxed;  // Part II line 6; Part III line 13
        Amount tax;
        const char* why;
    } nonfarm[] = {
        {'_', 150000, 130000, 0, 0, 0, "$200 profit, not elected: under $400, no tax"},
        {'Y', 150000, 130000, 100000, 100000, 12300, "$200 profit on $1,500, elected: $1,000"},
        {'_', 200000, 300000, 0, 0, 0, "a $1,000 loss, not elected: no tax"},
        {'Y', 200000, 300000, 133333, 133333, 16399, "a $1,000 loss on $2,000, elected"},
        {'Y', 300000, 60000, 0, 240000, 29520, "a $2,400 profit, elected: not under $1,600"},
        {'_', 300000, 60000, 0, 240000, 29520, "a $2,400 profit: the regular method"},
        {'Y', 600000, 440001, 160000, 160000, 19680, "$1,599.99 on $6,000: $1,600"},
        {'Y', 600000, 440000, 0, 160000, 19680, "$1,600.00 is not under $1,600"},
        {'Y', 120000, 40001, 80000, 80000, 9840, "$799.99 on $1,200: under two thirds"},
        {'Y', 120000, 40000, 0, 80000, 9840, "$800.00 is not under two thirds of $1,200"},
    };
    CopyIndex c = add_business('1', 0, 0);
    CopyIndex se = add_se('1');
    for (const auto& k : nonfarm) {
        open(c);
        amount(4, 11) = k.receipts;
        amount(4, 26) = k.expenses;
        compute(c);
        open(se);
        code(10, 29) = k.elected;
        compute(se);
        EXPECT_EQ(amount(10, 15), k.nonfarm_optional) << k.why;
        EXPECT_EQ(amount(10, 17), k.nonfarm_optional) << k.why;
        EXPECT_EQ(amount(10, 27), k.taxed) << k.why;
        EXPECT_EQ(amount(10, 28), k.tax) << k.why;
    }
}

TEST_F(Business, FarmOptionalMethodOnlyWhenElectedAndAllowed) {
    const struct {
        char elected;
        Amount gross, costs;          // your Schedule F: gross farm income and expenses
        Amount farm_optional, taxed;  // Part II line 4; Part III line 13
        Amount tax;
        const char* why;
    } farm[] = {
        {'_', 180000, 150000, 0, 0, 0, "$300 profit, not elected: no tax"},
        {'Y', 180000, 150000, 120000, 120000, 14760, "$1,800 gross, elected: $1,200"},
        {'Y', 240000, 40000, 160000, 160000, 19680, "$2,400 gross: two thirds, $1,600"},
        {'Y', 240001, 40001, 0, 200000, 24600, "$2,400.01 gross, $2,000 profit: not allowed"},
        {'Y', 300000, 140001, 160000, 160000, 19680, "$3,000 gross, $1,599.99 profit: $1,600"},
        {'Y', 300000, 140000, 0, 160000, 19680, "$3,000 gross, $1,600.00 profit: not allowed"},
        {'_', 240000, 40000, 0, 200000, 24600, "$2,400 gross, not elected: the $2,000 profit"},
    };
    CopyIndex f = add(form::kScheduleF, 0, 48);
    code(7, 0) = '1';
    CopyIndex se = add_se('1');
    for (const auto& k : farm) {
        open(f);
        amount(7, 9) = k.gross;
        amount(7, 20) = k.costs;
        compute(f);
        open(se);
        code(10, 29) = k.elected;
        compute(se);
        EXPECT_EQ(amount(10, 11), k.farm_optional) << k.why;
        EXPECT_EQ(amount(10, 13), k.farm_optional) << k.why;
        EXPECT_EQ(amount(10, 27), k.taxed) << k.why;
        EXPECT_EQ(amount(10, 28), k.tax) << k.why;
    }
    // Both methods elected report at most $1,600 together: a farm optional $1,200 leaves $400
    // of the nonfarm optional $1,333.33 of a $300 profit on $2,000.
    add_business('1', 200000, 170000);
    open(f);
    amount(7, 9) = 180000;
    amount(7, 20) = 150000;
    compute(f);
    open(se);
    code(10, 29) = 'Y';
    compute(se);
    EXPECT_EQ(amount(10, 13), 120000);
    EXPECT_EQ(amount(10, 14), 40000);
    EXPECT_EQ(amount(10, 15), 133333);
    EXPECT_EQ(amount(10, 17), 40000);
    EXPECT_EQ(amount(10, 20), 160000);
    // An overridden optional amount is held to the ceiling all the same.
    flag(10, 11) = forms::kOverrideBit;
    amount(10, 11) = 170000;
    compute(se);
    EXPECT_EQ(amount(10, 11), 160000);
}

// One person's earnings never reach the other's Schedule SE (IRC section 1402(a); the 1986
// Schedule SE instructions: each spouse with self-employment income files a Schedule SE of
// their own).
TEST_F(Business, FarmProfitGoesToItsOwnersScheduleOnly) {
    code(1, 13) = '2';
    CopyIndex f = add(form::kScheduleF, 0, 48);
    code(7, 0) = '2';  // the spouse's farm
    amount(7, 9) = 1000000;
    compute(f);
    // "Your SE" takes nothing of the spouse's farm, even as the only Schedule SE.
    CopyIndex yours = add_se('1');
    amount(10, 1) = 1000000;  // left from a calculation when the farm was yours
    compute(yours);
    EXPECT_EQ(amount(10, 1), 0);
    EXPECT_EQ(amount(10, 28), 0);
    CopyIndex spouse = add_se('2');
    compute(spouse);
    EXPECT_EQ(amount(10, 1), 1000000);
    EXPECT_EQ(amount(10, 28), 123000);
    // A line 1 with its flag set keeps its value.
    open(spouse);
    flag(10, 1) = forms::kOverrideBit;
    amount(10, 1) = 5000;
    compute(spouse);
    EXPECT_EQ(amount(10, 1), 5000);
    (void)yours;
}

}  // namespace
}  // namespace calc
