// The two worksheets of the 1986 Form 1040 instructions that the return works for the filer, by
// hand at each bound: the taxable social security benefits of line 21b (section 86 of the
// Internal Revenue Code, the "Social Security Benefits Worksheet" of the line 21a and 21b
// instructions) and the earned income credit of line 59 (section 32 as in force for 1986, and
// section 32(f): the credit is read from a table of $50 income bands). Amounts in cents.
#include "calc/worksheets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "calc/computations.h"
#include "calc_fixture.h"

namespace calc {
namespace {

// Section 86: the smaller of half the benefits and half of what the modified adjusted gross
// income plus half the benefits exceeds the base amount.
TEST(SocialSecurityWorksheet, TheSmallerOfTheTwoHalves) {
    struct Case {
        Wide benefits, modified, base, taxable;
        const char* why;
    } cases[] = {
        {0, 5000000, 2500000, 0, "no benefits"},
        {-100000, 5000000, 2500000, 0, "a negative entry is no benefit"},
        // $21,000 + $3,000 - $25,000 = -$1,000.
        {600000, 2100000, 2500000, 0, "below the base"},
        {600000, 2200000, 2500000, 0, "exactly at the base"},
        {600000, 2200002, 2500000, 1, "two cents over the base: one cent"},
        // ($26,000 + $3,000 - $25,000) / 2 = $2,000, less than $3,000.
        {600000, 2600000, 2500000, 200000, "half the excess"},
        {600000, 2800000, 2500000, 300000, "the two halves meet at $3,000"},
        {600000, 4000000, 2500000, 300000, "at most half the benefits"},
        // Joint: ($30,000 + $5,000 - $32,000) / 2 = $1,500.
        {1000000, 3000000, 3200000, 150000, "the joint base of $32,000"},
        {1000000, 2700000, 3200000, 0, "joint, exactly at the base"},
        // Separate, living together: ($1,000 + $2,000 - 0) / 2 = $1,500, less than $2,000.
        {400000, 100000, 0, 150000, "the base of 0"},
        {1001, 0, 0, 250, "half of 1001 cents is 500; half of that 250"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(taxable_social_security(c.benefits, c.modified, c.base), c.taxable) << c.why;
}

// Section 86(c): $25,000; $32,000 on a joint return; 0 for a married person filing separately
// who lived with the spouse at any time of the year.
TEST(SocialSecurityWorksheet, BaseAmountByFilingStatus) {
    EXPECT_EQ(social_security_base('1', false), 2500000);
    EXPECT_EQ(social_security_base('2', false), 3200000);
    EXPECT_EQ(social_security_base('3', false), 0);
    EXPECT_EQ(social_security_base('3', true), 2500000);
    EXPECT_EQ(social_security_base('4', false), 2500000);
    EXPECT_EQ(social_security_base('5', false), 2500000);
    EXPECT_EQ(social_security_base(' ', false), 2500000);
}

// The Earned Income Credit Table: each $50 band from $1 gets the credit on its middle to the
// nearest dollar: 11% up to $5,000, $550 to $6,500, then $550 less 12 2/9% of the excess over
// $6,500, nothing from $11,000.
TEST(EarnedIncomeCreditTable, BandsOnEachSideOfEveryBound) {
    struct Case {
        Wide amount, credit;
        const char* why;
    } cases[] = {
        {0, 0, "no earned income"},
        {-50000, 0, "a loss"},
        {99, 0, "below the table's first band, $1"},
        {100, 300, "$1 - $50: 11% of $25 = $2.75"},
        {4999, 300, "the same band"},
        {5000, 800, "$50 - $100: 11% of $75 = $8.25"},
        {494999, 54200, "$4,900 - $4,950: 11% of $4,925 = $541.75"},
        {495000, 54700, "$4,950 - $5,000: 11% of $4,975 = $547.25"},
        {499999, 54700, "the last cent below $5,000"},
        {500000, 55000, "$5,000 - $5,050: the $550 maximum"},
        {649999, 55000, "$6,450 - $6,500: still $550"},
        // $550 - 12 2/9% of $25 = $546.94.
        {650000, 54700, "$6,500 - $6,550: the reduction begins"},
        // $550 - 12 2/9% of $225 = $522.50, half a dollar up.
        {670000, 52300, "$6,700 - $6,750: $522.50 to $523"},
        // $550 - 12 2/9% of $1,525 = $363.61.
        {800000, 36400, "$8,000 - $8,050"},
        // $550 - 12 2/9% of $4,475 = $3.06.
        {1095000, 300, "$10,950 - $11,000: the last band with a credit"},
        {1099999, 300, "the last cent below $11,000"},
        {1100000, 0, "nothing from $11,000"},
        {5000000, 0, "far above"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(earned_income_credit_table(c.amount), c.credit) << c.amount << ": " << c.why;
}

// Every band of the Earned Income Credit Table against the credit on its middle worked in
// nine-thousandths of a cent (11% and 11/90 both exact there), to the nearest dollar with 50
// cents going up, as the IRS's tables round.
TEST(EarnedIncomeCreditTable, EveryBandRoundsItsExactCreditHalfUp) {
    for (Wide at_least = 100; at_least < 1100000; at_least += 5000) {
        Wide middle = at_least - at_least % 5000 + 2500;
        Wide exact = std::min<Wide>(middle * 11 * 90, 55000 * 9000);
        if (middle > 650000) exact -= (middle - 650000) * 11 * 100;
        Wide credit = std::max<Wide>(0, (exact + 450000) / 900000 * 100);
        ASSERT_EQ(earned_income_credit_table(at_least), credit) << at_least;
        ASSERT_EQ(earned_income_credit_table(at_least - at_least % 5000 + 4999), credit)
            << at_least;
    }
}

// The 1986 worksheet: the table's credit for the earned income; if the adjusted gross income is
// $6,500 or more, the smaller of that and the table's credit for the adjusted gross income.
TEST(EarnedIncomeCreditWorksheet, TheLargerOfEarnedIncomeAndAdjustedGrossIncome) {
    struct Case {
        Wide earned, agi, credit;
        const char* why;
    } cases[] = {
        // $4,000 - $4,050: 11% of $4,025 = $442.75.
        {400000, 400000, 44300, "earned income only"},
        {400000, 649999, 44300, "adjusted gross income below $6,500 is not looked up"},
        {400000, 650000, 44300, "at $6,500 the smaller of $443 and $547"},
        {400000, 800000, 36400, "the adjusted gross income's $364 is smaller"},
        // $9,000 - $9,050: $550 - 12 2/9% of $2,525 = $241.39; AGI $7,000: $485.83.
        {900000, 700000, 24100, "the earned income is the larger"},
        {550000, 1100000, 0, "adjusted gross income of $11,000"},
        {1100000, 300000, 0, "earned income of $11,000"},
        {0, 300000, 0, "no earned income"},
    };
    for (const Case& c : cases) EXPECT_EQ(earned_income_credit(c.earned, c.agi), c.credit) << c.why;
}

// Who may take the credit in 1986: married filing jointly with a child who lived with them (and
// is their dependent), a qualifying widow(er) with a dependent child, or a head of household
// whose child lived with them (an unmarried child need not be a dependent: line 4 names it).
// Single and married-filing-separately returns may not.
TEST(EarnedIncomeCreditWorksheet, WhoMayTakeIt) {
    struct Case {
        char status;
        Wide children;
        bool named;
        bool allowed;
    } cases[] = {
        {'1', 1, false, false}, {'3', 1, false, false}, {'2', 0, false, false},
        {'2', 1, false, true},  {'5', 0, false, false}, {'5', 1, false, true},
        {'4', 0, false, false}, {'4', 0, true, true},   {'4', 2, false, true},
        {' ', 1, false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(earned_income_credit_allowed(c.status, c.children, c.named), c.allowed)
            << c.status << " " << c.children << " " << c.named;
}

using Worksheets = CalcTest;

// Line 21b through the Form 1040 computation, by filing status; a separate return takes the base
// of spouses who lived apart when Schedule R says the filer did not live with the spouse.
TEST_F(Worksheets, SocialSecurityBaseByFilingStatusOnTheReturn) {
    struct Case {
        char status;
        bool lived_apart;  // box 8 of Schedule R
        Amount wages, taxable;
    } cases[] = {
        // $8,000 of benefits: ($23,000 + $4,000 - $25,000) / 2 = $1,000.
        {'1', false, 2300000, 100000}, {'4', false, 2300000, 100000},
        {'5', false, 2300000, 100000}, {'2', false, 2300000, 0},  // under $32,000
        {'2', false, 3000000, 100000},  // ($30,000 + $4,000 - $32,000) / 2
        {'3', false, 300000, 350000},   // ($3,000 + $4,000 - 0) / 2
        {'3', false, 2300000, 400000},  // half the benefits
        {'3', true, 2300000, 100000},   // lived apart: $25,000
    };
    for (const Case& c : cases) {
        r.copies.make_copy_zero();
        code(f1040::filing_status) = c.status;
        amount(f1040::line7_yours) = c.wages;
        amount(f1040::line21a) = 800000;
        if (c.lived_apart) {
            add(form::kScheduleR, 0, f1040::line42);
            code(schedule_r::box8) = 'Y';
            open(0);
        }
        compute_form_1040(cx);
        EXPECT_EQ(amount(f1040::line21b), c.taxable) << c.status << " " << c.wages;
        EXPECT_EQ(amount(f1040::line23), c.wages + c.taxable) << c.status << " " << c.wages;
    }
}

// Both lines are guarded: an overridden figure stands (21b still no more than 21a), and with
// the override off the worksheet writes them again.
TEST_F(Worksheets, OverriddenLinesKeepTheFigureTyped) {
    code(f1040::filing_status) = '4';
    count(f1040::line6c) = 1;
    amount(f1040::line7_yours) = 700000;
    amount(f1040::line21a) = 100000;
    flag(f1040::line21b) = forms::kOverrideBit;
    amount(f1040::line21b) = 30000;
    flag(f1040::line59) = forms::kOverrideBit;
    amount(f1040::line59) = 12300;
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line21b), 30000);
    EXPECT_EQ(amount(f1040::line59), 12300);
    EXPECT_EQ(amount(f1040::line23), 730000);
    amount(f1040::line21b) = 250000;  // more than the benefits
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line21b), 100000);
    flag(f1040::line21b) = 0;
    flag(f1040::line59) = 0;
    compute_form_1040(cx);
    EXPECT_EQ(amount(f1040::line21b), 0);  // $7,000 + $500 is below $25,000
    // $7,000 - $7,050: $550 - 12 2/9% of $525 = $485.83; AGI $7,000 the same band.
    EXPECT_EQ(amount(f1040::line59), 48600);
}

// Line 59 by filing status and the child the return records: line 6c, or for a head of
// household the child named on line 4. A credit typed where none is allowed is taken away.
TEST_F(Worksheets, EarnedIncomeCreditOnTheReturn) {
    struct Case {
        char status;
        std::int16_t children;
        const char* named;
        Amount credit;
    } cases[] = {
        // $5,000 of wages: $550.
        {'2', 1, "", 55000}, {'2', 0, "", 0},        {'5', 1, "", 55000},
        {'4', 0, "", 0},     {'4', 0, "ANN", 55000}, {'1', 1, "", 0},
        {'3', 1, "", 0},     {'2', 0, "ANN", 0},  // a name on line 4 counts for a head of household
                                                  // only
    };
    for (const Case& c : cases) {
        r.copies.make_copy_zero();
        code(f1040::filing_status) = c.status;
        count(f1040::line6c) = c.children;
        std::memset(fm.text(f1040::line4), ' ', forms::entry_shape(form::k1040, f1040::line4).size);
        std::memcpy(fm.text(f1040::line4), c.named, std::strlen(c.named));
        amount(f1040::line7_yours) = 500000;
        amount(f1040::line59) = 40000;  // typed, not overridden
        compute_form_1040(cx);
        EXPECT_EQ(amount(f1040::line59), c.credit)
            << c.status << " " << c.children << " " << c.named;
        EXPECT_EQ(amount(f1040::line64), c.credit) << c.status;
    }
}

}  // namespace
}  // namespace calc
