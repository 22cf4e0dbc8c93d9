// The 1986 rate schedules, the tax table's $50 bands and the roundings of the tax, and Schedule G.
#include "calc/tax_schedules.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        // Band middle $30,025: $4,441 + 30% of $4,665 = $5,840.50, 50 cents going up.
        {'1', false, 3000000, 'T', 584100, "the band middle, half a dollar up"},
        // Band middle $3,675: $130.90 + 12% of $5 = $131.50 (a float rate gave $131.4999).
        {'1', false, 366000, 'T', 13200, "exactly half a dollar goes up"},
        {'1', false, 368000, 'T', 13200, "every income of one band has one tax"},
        {'1', false, 5000001, 'X', 1332660, "no band and no rounding above $50,000"},
        {'1', true, 5000001, 'X', 1332700, "the whole-dollar option rounds the exact tax"},
        {'1', false, 4999999, 'X', 1332700, "no band, but rounded below $50,000"},
        // $10,543.70 + 38% of $11,260 = $14,822.50 exactly, so $14,823.
        {'2', false, 6068000, 'T', 1482300, "joint above $50,000, half a dollar up"},
        {'5', false, 6068000, 'T', 1482300, "a qualifying widow(er) uses the joint schedule"},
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
        {'1', 5000000, 'X', 1332660, "the exact schedule keeps its cents"},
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

// The Tax Table as the IRS makes it: the rate schedule's tax on the middle of each $50 band,
// rounded to the whole dollar with 50 cents going up. Worked here on the 1986 Tax Rate
// Schedules written as their brackets' starts in dollars and their whole-percent rates only:
// the tax is summed bracket by bracket in hundredths of a cent, so that neither the program's
// running bases nor any floating point enter it. Both ends of every band of every filing
// status below $50,000 get the band's tax.
struct Bracket {
    Wide start_dollars;
    Wide percent;
};
constexpr Bracket kSingle[] = {{2480, 11},  {3670, 12},  {4750, 14},  {7010, 15},  {9170, 16},
                               {11650, 18}, {13920, 20}, {16190, 23}, {19640, 26}, {25360, 30},
                               {31080, 34}, {36800, 38}, {44780, 42}, {59670, 48}, {88270, 50}};
constexpr Bracket kJoint[] = {{3670, 11},  {5940, 12},  {8200, 14},   {12840, 16}, {17270, 18},
                              {21800, 22}, {26550, 25}, {32270, 28},  {37980, 33}, {49420, 38},
                              {64750, 42}, {92370, 45}, {118050, 49}, {175250, 50}};
constexpr Bracket kSeparate[] = {{1835, 11},  {2970, 12},  {4100, 14},  {6420, 16},  {8635, 18},
                                 {10900, 22}, {13275, 25}, {16135, 28}, {18990, 33}, {24710, 38},
                                 {32375, 42}, {46185, 45}, {59025, 49}, {87625, 50}};
constexpr Bracket kHead[] = {{2480, 11},  {4750, 12},  {7010, 14},  {9390, 17},  {12730, 18},
                             {16190, 20}, {19640, 24}, {25360, 28}, {31080, 32}, {36800, 35},
                             {48240, 42}, {65390, 45}, {88270, 48}, {116870, 50}};

// The tax in hundredths of a cent on an income of cents, bracket by bracket.
template <std::size_t N>
Wide summed_tax(const Bracket (&brackets)[N], Wide cents) {
    Wide hundredths = 0;
    for (std::size_t i = 0; i < N; ++i) {
        Wide from = brackets[i].start_dollars * 100;
        Wide to = i + 1 < N ? brackets[i + 1].start_dollars * 100 : cents;
        Wide part = std::min(cents, to) - from;
        if (part > 0) hundredths += part * brackets[i].percent;
    }
    return hundredths;
}

template <std::size_t N>
void expect_every_band(char status, const Bracket (&brackets)[N]) {
    for (Wide at_least = 0; at_least < 5000000; at_least += 5000) {
        Wide middle = at_least + 2500;
        Amount table = static_cast<Amount>((summed_tax(brackets, middle) + 5000) / 10000 * 100);
        ASSERT_EQ(tax_on_income(status, false, static_cast<Amount>(at_least), 'T'), table)
            << status << " at least " << at_least;
        ASSERT_EQ(tax_on_income(status, true, static_cast<Amount>(at_least + 4999), 'T'), table)
            << status << " less than " << at_least + 5000;
    }
}

TEST(TaxOnIncome, EveryBandOfTheTaxTable) {
    expect_every_band('1', kSingle);
    expect_every_band('2', kJoint);
    expect_every_band('5', kJoint);
    expect_every_band('3', kSeparate);
    expect_every_band('4', kHead);
}

// Above the table the schedule's exact tax, truncated to the cent; to the dollar, 50 cents going
// up, when the whole-dollar option is on or the tax is Form 1040's line 38.
TEST(TaxOnIncome, TheSchedulesAboveTheTableAreExact) {
    struct Case {
        char status;
        Wide income;
    } cases[] = {{'1', 5000000}, {'1', 5000001}, {'1', 8827099},  {'2', 6068000}, {'2', 17525050},
                 {'3', 5902537}, {'4', 6539050}, {'4', 11687033}, {'5', 9237099}};
    for (const Case& c : cases) {
        Wide hundredths = 0;
        switch (c.status) {
            case '1':
                hundredths = summed_tax(kSingle, c.income);
                break;
            case '3':
                hundredths = summed_tax(kSeparate, c.income);
                break;
            case '4':
                hundredths = summed_tax(kHead, c.income);
                break;
            default:
                hundredths = summed_tax(kJoint, c.income);
        }
        Amount income = static_cast<Amount>(c.income);
        Wide cents = hundredths / 100;
        EXPECT_EQ(tax_on_income(c.status, false, income, 'X'), cents) << c.status << c.income;
        Wide dollars = (cents + 50) / 100 * 100;
        EXPECT_EQ(tax_on_income(c.status, true, income, 'X'), dollars) << c.status << c.income;
        EXPECT_EQ(tax_on_income(c.status, false, income, 'T'), dollars) << c.status << c.income;
    }
}

// Rows worked by hand where the exact tax ends in exactly 50 cents.
TEST(TaxOnIncome, HalfADollarGoesUp) {
    struct Row {
        char status;
        Amount at_least;
        Amount tax;
        const char* why;
    } rows[] = {
        {'1', 400000, 17400, "single $4,000 - $4,050: $130.90 + 12% of $355 = $173.50"},
        {'4', 3110000, 572400, "head of household $31,100 - $31,150: $5,709.10 + 32% of $45"},
        {'4', 3105000, 570800, "the band below: $4,107.50 + 28% of $5,715 = $5,707.70"},
    };
    for (const Row& row : rows)
        for (Amount income : {row.at_least, row.at_least + 4999})
            EXPECT_EQ(tax_on_income(row.status, false, income, 'T'), row.tax)
                << row.status << " " << income << ": " << row.why;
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
