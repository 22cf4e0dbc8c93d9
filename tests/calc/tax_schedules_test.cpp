// The 1986 rate schedules, the tax table's $50 bands and the roundings of the tax, and Schedule G.
#include "calc/tax_schedules.h"

#include <gtest/gtest.h>

#include "calc_fixture.h"

namespace calc {
namespace {

TEST(TaxOnIncome, BandsBracketsAndRoundings) {
    struct Case {
        char status;
        bool whole_dollars;
        Amount income;
        char mode;
        Amount tax;
        const char* why;
    } cases[] = {
        {'1', false, 248000, 'X', 0, "a bracket start belongs to the bracket below"},
        // Band middle 3002500: 444100 + 466500 x 0.30000001 = 584050.0056, to 584050, to 584100.
        {'1', false, 3000000, 'T', 584100, "the single-precision rate and the band middle"},
        {'1', false, 366000, 'T', 13100, "13149.9999987 truncates to 13149 before rounding"},
        {'1', false, 368000, 'T', 13100, "every income of one band has one tax"},
        {'1', false, 5000001, 'X', 1332660, "no band and no rounding above $50,000"},
        {'1', true, 5000001, 'X', 1332700, "the whole-dollar option rounds the exact tax"},
        {'1', false, 4999999, 'X', 1332700, "no band, but rounded below $50,000"},
        // 1054370 + 1126000 x 0.37999999523 = 1482249.9946: the float rate gives 1482200.
        {'2', false, 6068000, 'T', 1482200, "joint, the float product below the half dollar"},
        {'5', false, 6068000, 'T', 1482200, "a qualifying widow(er) uses the joint schedule"},
        {'3', false, 183500, 'X', 0, "Schedule Y-2 starts at $1,835"},
        {'3', false, 200000, 'X', 1800, "separate: 16500 x 0.11 = 1815, rounded below $50,000"},
        {'4', false, 3000000, 'T', 541400, "head of household, Schedule Z"},
        {' ', false, 3000000, 'T', 541400, "any other status is taxed by Schedule Z"},
        {'9', false, 3000000, 'T', 541400, "any other status is taxed by Schedule Z"},
        {'1', false, 0, 'T', 0, "no income, no tax"},
        {'1', false, 0, 'X', 0, "no income, no tax"},
        {'2', false, -500000, 'T', 0, "a negative income has no tax"},
        {'2', true, -500000, 'X', 0, "a negative income has no tax"},
        // Top bracket: 3111600 + (2147483647 - 8827000) x 0.5 = 1072439923.5, rounded.
        {'1', false, 2147483647, 'T', 1072439900, "the largest income stays in the top row"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tax_on_income(c.status, c.whole_dollars, c.income, c.mode), c.tax)
            << c.status << " " << c.income << " " << c.mode << ": " << c.why;
}

// The 1986 Tax Table covers taxable income below $50,000 (its last row is "at least $49,950,
// but less than $50,000"); from $50,000 on the Tax Rate Schedules give the tax, in whole dollars
// on the return (1986 Form 1040 instructions, line 38). Worked by hand from Schedules X and Y-1.
TEST(TaxOnIncome, TheTaxTableEndsBelowFiftyThousand) {
    struct Case {
        char status;
        Amount income;
        char mode;
        Amount tax;
        const char* why;
    } cases[] = {
        // Band middle $49,975: $11,134.20 + 42% of $5,195 = $13,316.10.
        {'1', 4995000, 'T', 1331600, "single, the table's last row"},
        {'1', 4999999, 'T', 1331600, "single, the last cent of the table"},
        // $11,134.20 + 42% of $5,220 = $13,326.60, not the band middle's $13,337.10.
        {'1', 5000000, 'T', 1332700, "single at exactly $50,000: the schedule, whole dollars"},
        {'1', 5000000, 'X', 1332659, "the exact schedule keeps its cents (float 0.42)"},
        // $11,134.20 + 42% of $5,221 = $13,327.02.
        {'1', 5000100, 'T', 1332700, "single above $50,000"},
        // Band middle $49,975: $10,543.70 + 38% of $555 = $10,754.60.
        {'2', 4999999, 'T', 1075500, "joint, the table's last row"},
        // $10,543.70 + 38% of $580 = $10,764.10.
        {'2', 5000000, 'T', 1076400, "joint at exactly $50,000: the schedule"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tax_on_income(c.status, false, c.income, c.mode), c.tax)
            << c.status << " " << c.income << " " << c.mode << ": " << c.why;
}

// Rows of the Tax Table ("at least $25,000, but less than $25,050"), worked by hand as the table
// is made: the schedule's tax on the band's middle, $25,025, to the nearest dollar. Both ends of
// the band get the row's tax.
TEST(TaxOnIncome, TaxTableRows) {
    struct Row {
        char status;
        Amount at_least;
        Amount tax;
    } rows[] = {
        {'1', 2500000, 435400},  // single: $2,953.80 + 26% of $5,385 = $4,353.90
        {'2', 2500000, 340400},  // joint: $2,694.70 + 22% of $3,225 = $3,404.20
        {'3', 2500000, 539200},  // separate: $5,271.85 + 38% of $315 = $5,391.55
        {'4', 2500000, 402700},  // head of household: $2,734.70 + 24% of $5,385 = $4,027.10
    };
    for (const Row& row : rows)
        for (Amount income : {row.at_least, row.at_least + 4999})
            EXPECT_EQ(tax_on_income(row.status, false, income, 'T'), row.tax)
                << row.status << " " << income;
}

TEST(FindBracket, RowsByIncome) {
    RateSchedule x = rate_schedule('1');
    EXPECT_EQ(find_bracket(x, 0).start, 0);
    EXPECT_EQ(find_bracket(x, -1).start, 0);
    EXPECT_EQ(find_bracket(x, 248000).start, 0);
    EXPECT_EQ(find_bracket(x, 248001).start, 248000);
    EXPECT_EQ(find_bracket(x, 367000).start, 248000);
    EXPECT_EQ(find_bracket(x, 8827001).start, 8827000);
    EXPECT_EQ(find_bracket(x, 2147483647).start, 8827000);  // the terminator stops the search
}

using ScheduleG = CalcTest;

TEST_F(ScheduleG, AveragingAboveThreeThousand) {
    FormLines g(fm, forms::form::kScheduleG);
    // Base period incomes of $12,000 a year: line 4 $12,000, line 5 $16,800.
    for (forms::LineName l :
         {schedule_g::line1_1983, schedule_g::line1_1984, schedule_g::line1_1985})
        g[l] = 1200000;
    g[schedule_g::line2] = 0;
    amount(f1040::line37) = 2000000;  // line 6, taxable income of 1986 (also 8/7)
    g[schedule_g::line7] = 0;
    g[schedule_g::line9] = 0;
    compute_schedule_g(cx);
    EXPECT_EQ(g[schedule_g::line3], 3600000);
    EXPECT_EQ(g[schedule_g::line4], 1200000);
    EXPECT_EQ(g[schedule_g::line5], 1680000);
    EXPECT_EQ(g[schedule_g::line11], 1680000);  // line 5 again
    EXPECT_EQ(g[schedule_g::line12], 320000);
    EXPECT_EQ(g[schedule_g::line13], 80000);
    EXPECT_EQ(g[schedule_g::line15], 1760000);
    EXPECT_EQ(g[schedule_g::line17], 1760000);
    // Exact schedule taxes, each rounded to dollars because they are below $50,000.
    EXPECT_EQ(g[schedule_g::line18], tax_on_income('1', false, 1760000, 'X'));
    EXPECT_EQ(g[schedule_g::line20], tax_on_income('1', false, 1680000, 'X'));
    EXPECT_EQ(g[schedule_g::line21], g[schedule_g::line19] - g[schedule_g::line20]);
    EXPECT_EQ(g[schedule_g::line22], 3 * g[schedule_g::line21]);
    EXPECT_EQ(g[schedule_g::line25], 0);
    EXPECT_EQ(amount(f1040::line38_schedule_g), g[schedule_g::line18] + g[schedule_g::line22]);
}

TEST_F(ScheduleG, NoAveragingAtThreeThousandOrLess) {
    FormLines g(fm, forms::form::kScheduleG);
    for (forms::LineName l :
         {schedule_g::line1_1983, schedule_g::line1_1984, schedule_g::line1_1985})
        g[l] = 1200000;
    amount(f1040::line37) = 1980000;  // averageable income exactly $3,000
    // Part III, but for lines 14 and 16, which bring lines 5 and 9 down.
    const forms::LineName kPartIII[] = {schedule_g::line13, schedule_g::line15, schedule_g::line17,
                                        schedule_g::line18, schedule_g::line19, schedule_g::line20,
                                        schedule_g::line21, schedule_g::line22, schedule_g::line23,
                                        schedule_g::line24, schedule_g::line25, schedule_g::line26};
    for (forms::LineName l : kPartIII) g[l] = 123;
    compute_schedule_g(cx);
    EXPECT_EQ(g[schedule_g::line12], 300000);
    for (forms::LineName l : kPartIII) EXPECT_EQ(g[l], 0) << l.entry;
    EXPECT_EQ(amount(f1040::line38_schedule_g), 0);
}

}  // namespace
}  // namespace calc
