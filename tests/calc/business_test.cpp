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
        CopyIndex c = add(form::kScheduleC, 0, f1040::line12);
        code(schedule_c::whose) = owner;
        amount(schedule_c::line1a) = receipts;
        amount(schedule_c::line6) = expenses;
        compute(c);
        return c;
    }
    // A Schedule SE on Form 1040 line 51.
    CopyIndex add_se(char owner) {
        CopyIndex c = add(form::kScheduleSE, 0, f1040::line51);
        code(schedule_se::whose) = owner;
        code(schedule_se::exempt_form_4361) = 'N';
        return c;
    }
};

TEST_F(Business, ScheduleCLines) {
    using namespace schedule_c;
    CopyIndex c = add(form::kScheduleC, 0, f1040::line12);
    code(whose) = '2';
    amount(line1a) = 5000000;
    amount(line1b) = 100000;
    amount(part3_line1) = 300000;
    amount(part3_line2) = 1200000;
    amount(part3_line7) = 500000;
    amount(line4b) = 20000;
    amount(line6) = 150000;
    amount(line27) = 10000;  // the last deduction line before wages
    amount(line28a) = 400000;
    amount(line28b) = 450000;  // the jobs credit, more than the wages
    amount(line29a) = 7000;
    amount(line29b) = 3000;
    compute(c);
    EXPECT_EQ(amount(line1c), 4900000);
    EXPECT_EQ(amount(part3_line6), 1500000);
    EXPECT_EQ(amount(part3_line8), 1000000);
    EXPECT_EQ(amount(line3), 3900000);
    EXPECT_EQ(amount(line5), 3920000);
    EXPECT_EQ(amount(line28b), 400000) << "the jobs credit is at most the wages";
    EXPECT_EQ(amount(line28c), 0);
    EXPECT_EQ(amount(line30), 170000) << "lines 28a and 28b are not deductions themselves";
    EXPECT_EQ(amount(line31), 3750000);
    forms::ScheduleCResults r = cx.results().schedule_c(1);
    EXPECT_EQ(r.owner, '2');
    EXPECT_EQ(r.gross_income, 3920000);
    EXPECT_EQ(r.net_profit, 3750000);
}

TEST_F(Business, ScheduleFCashAndAccrual) {
    using namespace schedule_f;
    CopyIndex f = add(form::kScheduleF, 0, f1040::line19);
    code(whose) = '1';
    amount(line1) = 800000;
    amount(line2) = 500000;
    amount(line4) = 1000000;
    amount(line5a) = 200000;
    amount(line5b) = 250000;  // its taxable part, more than the total
    amount(line12) = 400000;  // the first expense line
    amount(line23a) = 100000;
    amount(line23b) = 30000;
    amount(line34) = 5000;  // the last expense line
    compute(f);
    EXPECT_EQ(amount(line3), 300000);
    EXPECT_EQ(amount(line5b), 200000);
    EXPECT_EQ(amount(line5c), 0);
    EXPECT_EQ(amount(line11), 1300000) << "no accrual figures: the cash-method sum";
    EXPECT_EQ(amount(line23c), 70000);
    EXPECT_EQ(amount(line35), 475000) << "wages and jobs credit count as their difference";
    EXPECT_EQ(amount(f1040::line19), 825000);
    // With accrual figures, gross farm income is the accrual result.
    amount(line38) = 2000000;
    amount(line45) = 300000;
    amount(line46) = 100000;
    amount(line48) = 250000;
    compute(f);
    EXPECT_EQ(amount(line47), 400000);
    EXPECT_EQ(amount(line49), 150000);
    EXPECT_EQ(amount(line50), 1850000);
    EXPECT_EQ(amount(line11), 1850000);
    EXPECT_EQ(amount(line36), 1375000);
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
    CopyIndex wages = add_w2('1', 0, 0);
    CopyIndex c = add_business('1', 0, 0);
    CopyIndex se = add_se('1');
    for (const Case& k : cases) {
        r.options.roundToDollars = k.whole_dollars == 'Y';
        open(wages);
        amount(w2::box12) = k.wages;
        compute(wages);
        // Gross income above $2,400 leaves the optional methods out.
        open(c);
        amount(schedule_c::line1a) = k.profit + 300000;
        amount(schedule_c::line6) = 300000;
        compute(c);
        open(se);
        code(schedule_se::exempt_form_4361) = k.exempt;
        compute(se);
        EXPECT_EQ(amount(schedule_se::line2_schedule_c), k.earnings) << k.why;
        EXPECT_EQ(amount(schedule_se::line11a), k.wages) << k.why;
        EXPECT_EQ(amount(schedule_se::line13), k.taxed) << k.why;
        EXPECT_EQ(amount(schedule_se::line14), k.tax) << k.why;
        EXPECT_EQ(cx.results().schedule_se(1).self_employment_tax, k.tax) << k.why;
    }
}

// Net earnings from self-employment of less than $400 are not self-employment income and owe
// no tax (IRC section 1402(b); 1986 Schedule SE instructions, and its line 9): $400.00 itself
// is taxed, at 12.3%. The bound is on line 9, the farm and nonfarm earnings together, a farm
// loss taken off.
TEST_F(Business, SelfEmploymentTaxFromFourHundredDollars) {
    const struct {
        Amount farm, nonfarm;  // your Schedule F line 36 and your Schedule C line 31
        Amount line9, tax;     // the tax worked by hand
        const char* why;
    } cases[] = {
        {0, 40000, 40000, 4920, "$400.00 nonfarm: $400.00 x .123 = $49.20"},
        {0, 39999, 39999, 0, "$399.99 nonfarm: less than $400, no tax"},
        {25000, 15000, 40000, 4920, "$250.00 farm + $150.00 nonfarm = $400.00: $49.20"},
        {25000, 14999, 39999, 0, "$250.00 farm + $149.99 nonfarm = $399.99: no tax"},
        {-10000, 50000, 40000, 4920, "$500.00 nonfarm - a $100.00 farm loss = $400.00: $49.20"},
        {-10001, 50000, 39999, 0, "$500.00 nonfarm - a $100.01 farm loss = $399.99: no tax"},
    };
    CopyIndex f = add(form::kScheduleF, 0, f1040::line19);
    code(schedule_f::whose) = '1';
    CopyIndex c = add_business('1', 0, 0);
    CopyIndex se = add_se('1');
    for (const auto& k : cases) {
        open(f);
        amount(schedule_f::line4) = max0(k.farm);
        amount(schedule_f::line12) = max0(-k.farm);
        compute(f);
        open(c);
        amount(schedule_c::line1a) = k.nonfarm;
        compute(c);
        compute(se);
        EXPECT_EQ(amount(schedule_se::line9), k.line9) << k.why;
        EXPECT_EQ(amount(schedule_se::line14), k.tax) << k.why;
        EXPECT_EQ(cx.results().schedule_se(1).self_employment_tax, k.tax) << k.why;
    }
}

TEST_F(Business, SelfEmploymentOfEachSpouse) {
    code(f1040::filing_status) = '2';
    add_business('1', 2000000, 500000);  // yours: 1500000
    add_business('2', 900000, 100000);   // your spouse's: 800000
    add_business('1', 300000, 400000);   // yours: a loss of 100000
    CopyIndex yours = add_se('1');
    compute(yours);
    EXPECT_EQ(amount(schedule_se::line2_schedule_c), 1400000);
    EXPECT_EQ(amount(schedule_se::line14), 172200);
    CopyIndex spouse = add_se('2');
    compute(spouse);
    EXPECT_EQ(amount(schedule_se::line2_schedule_c), 800000);
    EXPECT_EQ(amount(schedule_se::line14), 98400);
    EXPECT_EQ(cx.results().schedule_se(1).self_employment_tax, 172200);
    EXPECT_EQ(cx.results().schedule_se(2).self_employment_tax, 98400);
    // An overridden line 2 (its Schedule C part) stands.
    open(spouse);
    flag(schedule_se::line2_schedule_c) = forms::kOverrideBit;
    amount(schedule_se::line2_schedule_c) = 1000000;
    compute(spouse);
    EXPECT_EQ(amount(schedule_se::line2_schedule_c), 1000000);
    EXPECT_EQ(amount(schedule_se::line14), 123000);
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
        amount(schedule_c::line1a) = k.receipts;
        amount(schedule_c::line6) = k.expenses;
        compute(c);
        open(se);
        code(schedule_se::optional_methods) = k.elected;
        compute(se);
        EXPECT_EQ(amount(schedule_se::line6_schedule_c), k.nonfarm_optional) << k.why;
        EXPECT_EQ(amount(schedule_se::line6), k.nonfarm_optional) << k.why;
        EXPECT_EQ(amount(schedule_se::line13), k.taxed) << k.why;
        EXPECT_EQ(amount(schedule_se::line14), k.tax) << k.why;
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
    CopyIndex f = add(form::kScheduleF, 0, f1040::line19);
    code(schedule_f::whose) = '1';
    CopyIndex se = add_se('1');
    for (const auto& k : farm) {
        open(f);
        amount(schedule_f::line4) = k.gross;
        amount(schedule_f::line12) = k.costs;
        compute(f);
        open(se);
        code(schedule_se::optional_methods) = k.elected;
        compute(se);
        EXPECT_EQ(amount(schedule_se::line4_schedule_f), k.farm_optional) << k.why;
        EXPECT_EQ(amount(schedule_se::line4), k.farm_optional) << k.why;
        EXPECT_EQ(amount(schedule_se::line13), k.taxed) << k.why;
        EXPECT_EQ(amount(schedule_se::line14), k.tax) << k.why;
    }
    // Both methods elected report at most $1,600 together: a farm optional $1,200 leaves $400
    // of the nonfarm optional $1,333.33 of a $300 profit on $2,000.
    add_business('1', 200000, 170000);
    open(f);
    amount(schedule_f::line4) = 180000;
    amount(schedule_f::line12) = 150000;
    compute(f);
    open(se);
    code(schedule_se::optional_methods) = 'Y';
    compute(se);
    EXPECT_EQ(amount(schedule_se::line4), 120000);
    EXPECT_EQ(amount(schedule_se::line5), 40000);
    EXPECT_EQ(amount(schedule_se::line6_schedule_c), 133333);
    EXPECT_EQ(amount(schedule_se::line6), 40000);
    EXPECT_EQ(amount(schedule_se::line9), 160000);
    // An overridden optional amount stands on its line; what counts of it is held to the
    // ceiling all the same.
    flag(schedule_se::line4_schedule_f) = forms::kOverrideBit;
    amount(schedule_se::line4_schedule_f) = 170000;
    compute(se);
    EXPECT_EQ(amount(schedule_se::line4_schedule_f), 170000);
    EXPECT_EQ(amount(schedule_se::line4), 160000);
}

// One person's earnings never reach the other's Schedule SE (IRC section 1402(a); the 1986
// Schedule SE instructions: each spouse with self-employment income files a Schedule SE of
// their own).
TEST_F(Business, FarmProfitGoesToItsOwnersScheduleOnly) {
    code(f1040::filing_status) = '2';
    CopyIndex f = add(form::kScheduleF, 0, f1040::line19);
    code(schedule_f::whose) = '2';  // the spouse's farm
    amount(schedule_f::line4) = 1000000;
    compute(f);
    // "Your SE" takes nothing of the spouse's farm, even as the only Schedule SE.
    CopyIndex yours = add_se('1');
    // Left from a calculation when the farm was yours.
    amount(schedule_se::line1_schedule_f) = 1000000;
    compute(yours);
    EXPECT_EQ(amount(schedule_se::line1_schedule_f), 0);
    EXPECT_EQ(amount(schedule_se::line14), 0);
    CopyIndex spouse = add_se('2');
    compute(spouse);
    EXPECT_EQ(amount(schedule_se::line1_schedule_f), 1000000);
    EXPECT_EQ(amount(schedule_se::line14), 123000);
    // A line 1 with its flag set keeps its value.
    open(spouse);
    flag(schedule_se::line1_schedule_f) = forms::kOverrideBit;
    amount(schedule_se::line1_schedule_f) = 5000;
    compute(spouse);
    EXPECT_EQ(amount(schedule_se::line1_schedule_f), 5000);
    (void)yours;
}

}  // namespace
}  // namespace calc
