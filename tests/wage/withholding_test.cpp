// The figures here are worked by hand from Circular E, Employer's Tax Guide (Rev. January 1987):
// its tables for the percentage method of withholding for wages paid after December 31, 1986,
// the amount of one withholding allowance for each pay period, and the 1987 social security
// employee tax of 7.15 % on the year's wages up to $43,800 (at most $3,131.70).
#include "wage/withholding.h"

#include <gtest/gtest.h>

#include <string>

#include "wage/number_text.h"
#include "wage/withholding_tables.h"

namespace wage {
namespace {

struct WorkedCase {
    const char* name;
    int choice;
    double grossPay;
    int allowances;
    double earlierWages;
    double taxableWages, withholding, socialSecurityWages, socialSecurity, netPay;
    bool atWageBase;
};

TEST(ComputePay, WorkedCases) {
    const WorkedCase cases[] = {
        // 500 - 36.54 = 463.46; 47.05 + 28 % of (463.46 - 335) = 83.0188; 7.15 % of 500.
        {"weekly single", 1, 500, 1, 0, 463.46, 83.02, 500, 35.75, 381.23, false},
        // 1,229.50 + 38.5 % of (6,000 - 4,553) = 1,786.595, a half cent rounded up; the net
        // pay is 6,000 - 429.00 - 1,786.60 to the cent.
        {"monthly single, half cent", 7, 6000, 0, 0, 6000, 1786.60, 6000, 429.00, 3784.40, false},
        // The August pay of $6,000 a month: 43,800 - 42,000 = 1,800 of it is taxed.
        {"pay crossing the base", 7, 6000, 0, 42000, 6000, 1786.60, 1800, 128.70, 4084.70, true},
        {"base reached before", 7, 6000, 0, 48000, 6000, 1786.60, 0, 0, 4213.40, true},
        {"pay ending on the base", 7, 6000, 0, 37800, 6000, 1786.60, 6000, 429.00, 3784.40, true},
        // 102.21 + 35 % of (1,000 - 532) = 266.01; 800 of the pay is taxed, 57.20.
        {"weekly pay crossing", 1, 1000, 0, 43000, 1000, 266.01, 800, 57.20, 676.79, true},
        // 4,080 + 28 % of (46,200 - 29,860) = 8,655.20; the whole base in one pay.
        {"annual married", 14, 50000, 2, 0, 46200, 8655.20, 43800, 3131.70, 38213.10, true},
        {"at the first limit", 1, 12, 0, 0, 12, 0, 12, 0.86, 11.14, false},
        {"first limit after an allowance", 1, 48.54, 1, 0, 12, 0, 48.54, 3.47, 45.07, false},
        // 11 % of (47 - 12) = 3.85, the base amount of the next bracket.
        {"at the second limit", 1, 47, 0, 0, 47, 3.85, 47, 3.36, 39.79, false},
        // 3.85 + 15 % of 0.10 = 3.865 rounds up; 7.15 % of 47.10 = 3.36765.
        {"half cent in the 15 % bracket", 1, 47.10, 0, 0, 47.10, 3.87, 47.10, 3.37, 39.86, false},
        {"half cent of social security", 1, 10, 0, 0, 10, 0, 10, 0.72, 9.28, false},
        {"allowances above the pay", 1, 20, 1, 0, -16.54, 0, 20, 1.43, 18.57, false},
        // 5,304 + 35 % of (43,799.99 - 27,640) = 10,959.9965; 7.15 % is 3,131.699285.
        {"a cent below the base", 13, 43799.99, 0, 0, 43799.99, 10960.00, 43799.99, 3131.70,
         29708.29, false},
        {"the base in one pay", 13, 43800, 0, 0, 43800, 10960.00, 43800, 3131.70, 29708.30, true},
        {"misc. period", 15, 2.5, 0, 0, 2.5, 0, 2.5, 0.18, 2.32, false},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE(c.name);
        PayResults r = compute_pay(select_table(c.choice), dollars(c.grossPay), c.allowances,
                                   dollars(c.earlierWages));
        EXPECT_EQ(r.grossPay, dollars(c.grossPay));
        EXPECT_EQ(r.taxableWages, dollars(c.taxableWages));
        EXPECT_EQ(r.withholding, dollars(c.withholding));
        EXPECT_EQ(r.socialSecurityWages, dollars(c.socialSecurityWages));
        EXPECT_EQ(r.socialSecurity, dollars(c.socialSecurity));
        EXPECT_EQ(r.netPay, dollars(c.netPay));
        EXPECT_EQ(r.netPay, r.grossPay - r.withholding - r.socialSecurity);
        EXPECT_EQ(r.atWageBase, c.atWageBase);
    }
}

// A year of pays, each given the wages paid before it: social security stops at the base, and
// the year's tax is the largest, $3,131.70.
TEST(ComputePay, AYearOfPaysStopsAtTheWageBase) {
    const struct {
        const char* name;
        int choice;
        int pays;
        double pay;
        double fullTax;      // 7.15 % of a whole pay
        int lastFullPay;     // the pays up to it are taxed whole
        double crossingTax;  // the tax on the pay that crosses the base
    } cases[] = {
        // Seven months of 429.00 are 3,003.00; August's 1,800 of wages carry 128.70.
        {"monthly 6,000", 7, 12, 6000, 429.00, 7, 128.70},
        // 43 weeks of 71.50 are 3,074.50; the 44th week's 800 carries 57.20.
        {"weekly 1,000", 1, 52, 1000, 71.50, 43, 57.20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Selection s = select_table(c.choice);
        Cents earlier = 0;
        Cents year = 0;
        for (int pay = 1; pay <= c.pays; ++pay) {
            PayResults r = compute_pay(s, dollars(c.pay), 0, earlier);
            double expected = pay <= c.lastFullPay       ? c.fullTax
                              : pay == c.lastFullPay + 1 ? c.crossingTax
                                                         : 0;
            EXPECT_EQ(r.socialSecurity, dollars(expected)) << "pay " << pay;
            EXPECT_EQ(r.atWageBase, pay > c.lastFullPay) << "pay " << pay;
            year += r.socialSecurity;
            earlier += dollars(c.pay);
        }
        EXPECT_EQ(year, dollars(3131.70));
    }
}

struct ChoiceCase {
    int choice;
    const char* periodName;
    const char* statusText;
    double allowanceAmount;
    double grossPay;
    int allowances;
    double withholding;
};

TEST(SelectTable, EveryMenuChoice) {
    const ChoiceCase cases[] = {
        {1, "Weekly", "--SINGLE--", 36.54, 500, 1, 83.02},
        {2, "Weekly", "-MARRIED-", 36.54, 1000, 2, 179.05},
        {3, "Biweekly", "--SINGLE--", 73.08, 90, 0, 7.15},
        {4, "Biweekly", "-MARRIED-", 73.08, 4000, 3, 1041.16},
        {5, "Semimonthly", "--SINGLE--", 79.17, 800, 1, 101.07},
        {6, "Semimonthly", "-MARRIED-", 79.17, 100, 1, 0},
        {7, "Monthly", "--SINGLE--", 158.33, 2000, 0, 357.16},
        {8, "Monthly", "-MARRIED-", 158.33, 3000, 4, 321.75},
        {9, "Quarterly", "--SINGLE--", 475.00, 10000, 2, 2075.00},
        {10, "Quarterly", "-MARRIED-", 475.00, 1000, 1, 6.60},
        {11, "Semiannual", "--SINGLE--", 950.00, 30000, 1, 8043.05},
        {12, "Semiannual", "-MARRIED-", 950.00, 20000, 2, 2927.60},
        {13, "Annual", "--SINGLE--", 1900.00, 30000, 1, 5465.00},
        {14, "Annual", "-MARRIED-", 1900.00, 50000, 2, 8655.20},
        {15, "Misc.", "--SINGLE--", 7.31, 50, 1, 5.75},
        {16, "Misc.", "-MARRIED-", 7.31, 400, 2, 106.94},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE("choice " + std::to_string(c.choice));
        Selection s = select_table(c.choice);
        EXPECT_EQ(s.choice, c.choice);
        EXPECT_STREQ(s.periodName, c.periodName);
        EXPECT_STREQ(s.statusText, c.statusText);
        EXPECT_EQ(s.allowanceAmount, dollars(c.allowanceAmount));
        EXPECT_EQ(compute_pay(s, dollars(c.grossPay), c.allowances, 0).withholding,
                  dollars(c.withholding));
    }
}

// Each base amount is the tax on the wages up to its limit, so the brackets join without a
// step; the published figures were rounded on their own and may be a cent apart.
TEST(WithholdingTables, BaseAmountsJoinTheBrackets) {
    for (const TableRow& row : kWithholdingTables) {
        SCOPED_TRACE("choice " + std::to_string(row.choice));
        const WithholdingTable& t = row.table;
        EXPECT_LT(t.L1, t.L2);
        EXPECT_LT(t.L2, t.L3);
        EXPECT_LT(t.L3, t.L4);
        EXPECT_LT(t.L4, t.L5);
        EXPECT_NEAR(t.B2, apply_rate(t.L2 - t.L1, kRates[0]), 1);
        EXPECT_NEAR(t.B3, t.B2 + apply_rate(t.L3 - t.L2, kRates[1]), 1);
        EXPECT_NEAR(t.B4, t.B3 + apply_rate(t.L4 - t.L3, kRates[2]), 1);
        EXPECT_NEAR(t.B5, t.B4 + apply_rate(t.L5 - t.L4, kRates[3]), 1);
        for (Cents L : {t.L1, t.L2, t.L3, t.L4, t.L5})
            EXPECT_NEAR(withholding_tax(L + 1, t), withholding_tax(L, t), 1) << L;
    }
}

TEST(WithholdingTables, ChoicesInMenuOrder) {
    for (std::size_t i = 0; i < kWithholdingTables.size(); ++i) {
        const TableRow& row = kWithholdingTables[i];
        EXPECT_EQ(row.choice, static_cast<int>(i) + 1);
        EXPECT_EQ(static_cast<std::size_t>(row.period), i / 2);
        EXPECT_EQ(row.status, i % 2 == 0 ? MaritalStatus::Single : MaritalStatus::Married);
    }
    EXPECT_THROW(select_table(0), std::out_of_range);
    EXPECT_THROW(select_table(17), std::out_of_range);
}

TEST(ApplyRate, RoundsToTheCentHalvesAway) {
    EXPECT_EQ(apply_rate(1000, percent(7.15)), 72);       // 71.5 cents
    EXPECT_EQ(apply_rate(999, percent(7.15)), 71);        // 71.4285
    EXPECT_EQ(apply_rate(144700, percent(38.5)), 55710);  // 55,709.5
    EXPECT_EQ(apply_rate(-1000, percent(7.15)), -72);
    EXPECT_EQ(apply_rate(0, percent(28)), 0);
}

TEST(FormatCents, NinePlacesThenTwoBlanks) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "     0.00  "},
        {0.004, "     0.00  "},
        {0.005, "     0.01  "},
        {10 * 0.0715, "     0.72  "},
        {12.345, "    12.35  "},
        {83.0188, "    83.02  "},
        {12.5, "    12.50  "},
        {999999.994, "999999.99  "},
        {999999.995, "%1000000.00  "},
        {123456789, "%123456789.00  "},
        {-5, "    -5.00  "},
        {-0.001, "     0.00  "},
        {-99999.99, "-99999.99  "},
        {-100000, "%-100000.00  "},
    };
    for (const auto& c : cases) EXPECT_EQ(format_cents(cents_of(c.value)), c.text) << c.value;
}

TEST(LeadingNumber, DigitsUpToASecondPoint) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"", 0},
        {".", 0},
        {"0", 0},
        {"7", 7},
        {"12.5", 12.5},
        {"12.", 12},
        {".25", 0.25},
        {"1.2.3", 1.2},
        {"1..5", 1},
        {"..5", 0},
        {"123456789", 123456789},
        {"00500.00", 500},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leading_number(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace wage
