// Whole returns through the calculation chain (recalculate_all over the copies the user made),
// each at a bound of the 1986 law and worked by hand from the 1986 Form 1040, its instructions
// and schedules, the Tax Rate Schedules and the Internal Revenue Code section named with it.
// Amounts in cents.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "calc/computations.h"
#include "calc_fixture.h"
#include "test_support.h"

namespace calc {
namespace {

struct W2 {
    char owner;
    Amount wages, withheld;
};
// A one-copy form attached to line `line` of Form 1040, with its lines.
struct Copy {
    FormNumber form;
    forms::LineName line;
    std::vector<Given> given;
};
struct Line {
    forms::LineName line;
    Amount value;
};
struct Return {
    const char* name;
    char status;
    std::vector<Given> given;  // lines of Form 1040
    std::vector<W2> w2s;
    std::vector<Copy> copies;
    std::vector<Line> expected;
};

const Return kReturns[] = {
    // The 1986 Tax Table covers taxable income below $50,000 (Form 1040 instructions, line 38).
    {"single, taxable income of exactly $50,000: the rate schedule",
     '1',
     {},
     {{'1', 5108000, 1200000}},
     {},
     {
         {f1040::line32, 5108000},
         {f1040::line37, 5000000},
         // Schedule X: $11,134.20 + 42% of $5,220 = $13,326.60, so $13,327.
         {f1040::line38_table, 0},
         {f1040::line38_schedules, 1332700},
         {f1040::line38, 1332700},
         {f1040::line56, 1332700},
         {f1040::line68, 132700},
     }},
    {"single, taxable income one cent below $50,000: the tax table",
     '1',
     {},
     {{'1', 5107999, 1200000}},
     {},
     {
         {f1040::line37, 4999999},
         // $49,950 - $50,000: $11,134.20 + 42% of $5,195 = $13,316.10, so $13,316.
         {f1040::line38_table, 1331600},
         {f1040::line38_schedules, 0},
         {f1040::line38, 1331600},
         {f1040::line68, 131600},
     }},
    // Section 21: the credit is for the care of a qualifying person; none, no credit.
    {"Form 2441 with no qualifying person",
     '1',
     {},
     {{'1', 1900000, 200000}},
     {{form::k2441, f1040::line41, {count_of(f2441::line1, 0), {f2441::line2, 480000}}}},
     {
         {f1040::line32, 1900000},
         {f1040::line37, 1792000},
         // $17,900 - $17,950: $2,160.30 + 23% of $1,735 = $2,559.35
         {f1040::line38, 255900},
         {f2441::line2, 480000},
         {f2441::line5, 0},
         {f2441::line7, 0},
         {f1040::line41, 0},
         {f1040::line46, 255900},
         {f1040::line68, 55900},
     }},
    {"Form 2441 with two qualifying persons",
     '1',
     {},
     {{'1', 1900000, 200000}},
     {{form::k2441, f1040::line41, {count_of(f2441::line1, 2), {f2441::line2, 480000}}}},
     {
         // $4,800 at 25% for an adjusted gross income of $19,000: $1,200.
         {f2441::line5, 480000},
         {f2441::line6, 2500},
         {f1040::line41, 120000},
         {f1040::line46, 135900},
         {f1040::line65, 64100},
         {f1040::line68, 0},
     }},
    // Section 219(f)(1): alimony received is compensation for the IRA.
    {"alimony received pays for an IRA",
     '1',
     {{f1040::line8, 100000}, {f1040::line11, 1200000}, {f1040::line26_yours, 200000}},
     {},
     {},
     {
         {f1040::line23, 1300000},
         {f1040::earned_income_yours, 0},
         {f1040::line26_yours, 200000},
         {f1040::line31, 200000},
         {f1040::line32, 1100000},
         {f1040::line37, 992000},
         // $9,900 - $9,950: $900.90 + 16% of $755 = $1,021.70
         {f1040::line38, 102200},
         {f1040::line56, 102200},
     }},
    // Section 219(c): the IRA of a spouse without compensation needs a joint return.
    {"separate return: no IRA for a spouse without compensation",
     '3',
     {{f1040::line26_yours, 200000}, {f1040::line26_spouse, 200000}},
     {{'1', 3000000, 0}},
     {},
     {
         {f1040::earned_income_spouse, 0},
         {f1040::line26_yours, 200000},
         {f1040::line26_spouse, 0},
         {f1040::line26, 200000},
         {f1040::line32, 2800000},
     }},
    {"joint return: the spouse without compensation has the rest of $2,250",
     '2',
     {code_of(f1040::line6b, 'Y'), {f1040::line26_yours, 200000}, {f1040::line26_spouse, 200000}},
     {{'1', 3000000, 0}},
     {},
     {
         {f1040::line26_spouse, 25000},
         {f1040::line26, 225000},
         {f1040::line32, 2775000},
     }},
    // Section 86 and the 1986 social security benefits worksheet.
    {"single with social security benefits, a pension and an IRA",
     '1',
     {{f1040::line16, 600000}, {f1040::line21a, 800000}, {f1040::line26_yours, 200000}},
     {{'1', 2000000, 300000}},
     {},
     {
         // ($26,000 - $2,000 + $4,000 - $25,000) / 2 = $1,500, less than $4,000.
         {f1040::line21b, 150000},
         {f1040::line23, 2750000},
         {f1040::line31, 200000},
         {f1040::line32, 2550000},
         {f1040::line37, 2442000},
         // $24,400 - $24,450: $2,953.80 + 26% of $4,785 = $4,197.90
         {f1040::line38_table, 419800},
         {f1040::line68, 119800},
     }},
    {"joint with benefits and Schedule W, whose deduction the worksheet leaves in",
     '2',
     {code_of(f1040::line6b, 'Y'), {f1040::line21a, 1400000}, {f1040::line26_yours, 200000}},
     {{'1', 3000000, 0}, {'2', 1000000, 0}},
     {{form::kScheduleW, f1040::line30, {}}},
     {
         // Schedule W: 10% of the smaller qualified earned income, $10,000.
         {f1040::line30, 100000},
         // ($40,000 - $2,000 + $7,000 - $32,000) / 2 = $6,500, less than $7,000.
         {f1040::line21b, 650000},
         {f1040::line23, 4650000},
         {f1040::line31, 300000},
         {f1040::line32, 4350000},
         {f1040::line37, 4134000},
         // $41,300 - $41,350: $6,768.50 + 33% of $3,345 = $7,872.35
         {f1040::line38, 787200},
     }},
    // Section 32 and the 1986 earned income credit worksheet and table.
    {"head of household with a child, the credit limited by adjusted gross income",
     '4',
     {count_of(f1040::line6c, 1), {f1040::line8, 20000}},
     {{'1', 700000, 30000}},
     {},
     {
         {f1040::line6f, 2},
         {f1040::line32, 720000},
         {f1040::line37, 504000},
         // Schedule Z, $5,000 - $5,050: $249.70 + 12% of $275 = $282.70
         {f1040::line38, 28300},
         {f1040::line56, 28300},
         // Earned income $7,000: $486; adjusted gross income $7,200 - $7,250:
         // $550 - 12 2/9% of $725 = $461.39.
         {f1040::line59, 46100},
         {f1040::line64, 76100},
         {f1040::line65, 47800},
     }},
    {"joint with two children, the $550 maximum",
     '2',
     {code_of(f1040::line6b, 'Y'), count_of(f1040::line6c, 2)},
     {{'1', 300000, 10000}, {'2', 250000, 0}},
     {},
     {
         // Two earners: the Schedule W the calculation attaches deducts 10% of $2,500.
         {f1040::line30, 25000},
         {f1040::line32, 525000},
         {f1040::line37, 93000},
         {f1040::line56, 0},
         {f1040::line59, 55000},
         {f1040::line64, 65000},
         {f1040::line65, 65000},
     }},
};

struct BoundReturns : CalcTest, ::testing::WithParamInterface<const Return*> {
    Amount got(const Line& e) {
        bool is_count = e.line == f1040::boxes_checked || e.line == f1040::line6f;
        return is_count ? count(e.line) : amount(e.line);
    }
};

TEST_P(BoundReturns, EveryLineAsWorkedByHand) {
    const Return& ret = *GetParam();
    code(f1040::filing_status) = ret.status;
    for (const Given& g : ret.given) set(g);
    for (const W2& w : ret.w2s) add_w2(w.owner, w.wages, w.withheld);
    for (const Copy& c : ret.copies) {
        add(c.form, 0, c.line);
        for (const Given& g : c.given) set(g);
    }
    open(0);
    recalculate_all(cx);
    for (const Line& e : ret.expected)
        EXPECT_EQ(got(e), e.value) << ret.name << ": " << e.line.form << "/" << e.line.entry;
    // A second calculation changes nothing.
    recalculate_all(cx);
    for (const Line& e : ret.expected)
        EXPECT_EQ(got(e), e.value) << ret.name << " again: " << e.line.form << "/" << e.line.entry;
}

void PrintTo(const Return* r, std::ostream* os) {
    *os << r->name;
}

INSTANTIATE_TEST_SUITE_P(HandWorked, BoundReturns, ::testing::ValuesIn([] {
                             std::vector<const Return*> v;
                             for (const Return& r : kReturns) v.push_back(&r);
                             return v;
                         }()),
                         [](const ::testing::TestParamInfo<const Return*>& info) {
                             return testing_support::case_name(info.param->name);
                         });

// Section 221 allows the Schedule W deduction on a joint return only. A return computed as joint
// and then given another filing status keeps its Schedule W, which then deducts nothing.
TEST_F(BoundReturns, ScheduleWDeductsNothingOnceTheReturnIsNotJoint) {
    code(f1040::filing_status) = '2';
    add_w2('1', 3000000, 0);
    add_w2('2', 2000000, 0);
    add(form::kScheduleW, 0, f1040::line30);
    open(0);
    recalculate_all(cx);
    EXPECT_EQ(amount(f1040::line30), 200000);  // 10% of $20,000
    for (char status : {'1', '3', '4', '5'}) {
        code(f1040::filing_status) = status;
        recalculate_all(cx);
        EXPECT_EQ(amount(f1040::line30), 0) << status;
        EXPECT_EQ(amount(schedule_w::line8), 0) << status;  // the same value as line 30
        EXPECT_EQ(amount(f1040::line31), 0) << status;
        // A separate return holds your W-2 alone; the others keep both.
        EXPECT_EQ(amount(f1040::line32), status == '3' ? 3000000 : 5000000) << status;
    }
    // A deduction typed on the line itself, without Schedule W, goes the same way.
    r.copies.make_copy_zero();
    code(f1040::filing_status) = '1';
    amount(f1040::line7_yours) = 3000000;
    amount(f1040::line30) = 150000;
    recalculate_all(cx);
    EXPECT_EQ(amount(f1040::line30), 0);
}

}  // namespace
}  // namespace calc
