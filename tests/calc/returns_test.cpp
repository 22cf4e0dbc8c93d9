// Whole returns, each worked by hand from the 1986 Form 1040, its schedules and the Tax Rate
// Schedules (the tax table's rows are the schedule's tax on the middle of each $50 band): what
// the user gives, and every Form 1040 line the return is about. Amounts in cents.
#include <gtest/gtest.h>

#include <vector>

#include "calc_fixture.h"
#include "test_support.h"

namespace calc {
namespace {

struct W2 {
    char owner;
    Amount wages, withheld, social_security_tax, state_tax;
};
// A line of Form 1040 or of a schedule, by its name.
struct Line {
    forms::LineName line;
    Amount value;
};
struct Return {
    const char* name;
    char status;
    std::vector<Line> given;  // lines of Form 1040 and of the schedules below
    std::vector<W2> w2s;
    bool schedule_a, schedule_b, schedule_w, form_3903;
    std::vector<Line> expected;
};

const Return kReturns[] = {
    {"single, one W-2, interest, the tax table",
     '1',
     {{f1040::line8, 30000}},
     {{'1', 2500000, 350000, 178750, 100000}},
     false,
     false,
     false,
     false,
     {
         {f1040::line6f, 1},
         {f1040::line7_yours, 2500000},
         {f1040::line7, 2500000},
         {f1040::line23, 2530000},
         {f1040::earned_income_yours, 2500000},
         {f1040::income_less_earned_income, 30000},
         {f1040::line32, 2530000},
         {f1040::line35, 2530000},
         {f1040::line36, 108000},
         {f1040::line37, 2422000},
         // $24,200 - $24,250: $2,953.80 + 26% of $4,585 = $4,145.90
         {f1040::line38_table, 414600},
         {f1040::line38_schedules, 0},
         {f1040::line38, 414600},
         {f1040::line46, 414600},
         {f1040::line56, 414600},
         {f1040::line57, 350000},
         {f1040::line61, 0},
         {f1040::line64, 350000},
         {f1040::line65, 0},
         {f1040::line66, 0},
         {f1040::line68, 64600},
     }},
    {"joint, a W-2 each, Schedules A, B and W, IRAs",
     '2',
     {{f1040::line6b, 'Y'},
      {f1040::line6c, 2},
      {f1040::line26_yours, 200000},
      {f1040::line26_spouse, 200000},
      {schedule_b::line1, 80000},
      {schedule_b::line2, 20000},
      {schedule_b::line5, 60000},
      {schedule_b::line6, 10000},
      {schedule_a::line1, 300000},
      {schedule_a::line7, 250000},
      {schedule_a::line11a, 800000},
      {schedule_a::line15a, 100000}},
     {{'1', 3000000, 420000, 214500, 150000}, {'2', 2000000, 250000, 143000, 80000}},
     true,
     true,
     true,
     false,
     {
         {f1040::boxes_checked, 2},
         {f1040::line6f, 4},
         {f1040::line7_yours, 3000000},
         {f1040::line7_spouse, 2000000},
         {f1040::line7, 5000000},
         {f1040::line8, 100000},
         {f1040::line9a, 50000},
         {f1040::line9b, 20000},
         {f1040::line9c, 30000},
         {f1040::line14, 4000},
         {f1040::line23, 5134000},
         {f1040::earned_income_yours, 3000000},
         {f1040::earned_income_spouse, 2000000},
         {f1040::income_less_earned_income, 134000},
         {f1040::line26_yours, 200000},
         {f1040::line26_spouse, 200000},
         {f1040::line26, 400000},
         // Schedule W: 10% of the smaller qualified earned income, $20,000 - $2,000.
         {schedule_w::line5_a, 2800000},
         {schedule_w::line5_b, 1800000},
         {f1040::line30, 180000},
         {f1040::line31, 580000},
         {f1040::line32, 4554000},
         // Schedule A: medical over 5% of $45,540; taxes of the W-2s and real estate.
         {schedule_a::line4, 227700},
         {schedule_a::line5, 72300},
         {schedule_a::line6, 230000},
         {schedule_a::line10, 480000},
         {schedule_a::line24, 1452300},
         {schedule_a::line25, 367000},
         {f1040::line34a, 1085300},
         {f1040::line35, 3468700},
         {f1040::line36, 432000},
         {f1040::line37, 3036700},
         // $30,350 - $30,400: $3,739.70 + 25% of $3,825 = $4,695.95
         {f1040::line38_table, 469600},
         {f1040::line38, 469600},
         {f1040::line56, 469600},
         {f1040::line57, 670000},
         {f1040::line61, 0},
         {f1040::line64, 670000},
         {f1040::line65, 200400},
         {f1040::line66, 200400},
         {f1040::line68, 0},
     }},
    {"single above $50,000, two W-2s over the social security maximum, moving expenses",
     '1',
     {{f3903::line1a, 120},
      {f3903::line1b, 20},
      {f3903::line2, 50000},
      {f3903::line3, 20000},
      {f3903::line4, 120000},
      {f3903::line5, 80000},
      {f3903::line8, 100000}},
     {{'1', 4000000, 700000, 214500, 0}, {'1', 4000000, 600000, 214500, 0}},
     false,
     false,
     false,
     true,
     {
         {f1040::line7_yours, 8000000},
         {f1040::line7, 8000000},
         {f1040::line23, 8000000},
         {f3903::line7, 150000},
         {f3903::line11, 250000},
         {f1040::line24, 320000},
         {f1040::line31, 320000},
         {f1040::line32, 7680000},
         {f1040::line37, 7572000},
         // Schedule X: $17,388 + 48% of $16,050 = $25,092.00
         {f1040::line38_table, 0},
         {f1040::line38_schedules, 2509200},
         {f1040::line38, 2509200},
         {f1040::line56, 2509200},
         // $4,290 of social security tax withheld, $3,003 the most for one person.
         {f1040::line57, 1300000},
         {f1040::line61, 128700},
         {f1040::line64, 1428700},
         {f1040::line65, 0},
         {f1040::line68, 1080500},
     }},
    {"head of household with a child and unemployment compensation",
     '4',
     {{f1040::line6c, 1}, {f1040::line20a, 300000}},
     {{'1', 1500000, 200000, 107250, 0}},
     false,
     false,
     false,
     false,
     {
         {f1040::line6f, 2},
         {f1040::line7, 1500000},
         {f1040::line20b, 300000},
         {f1040::line23, 1800000},
         {f1040::line36, 216000},
         {f1040::line37, 1584000},
         // $15,800 - $15,850: $1,421.90 + 18% of $3,095 = $1,979.00
         {f1040::line38_table, 197900},
         {f1040::line56, 197900},
         {f1040::line65, 2100},
         {f1040::line66, 2100},
         {f1040::line68, 0},
     }},
};

struct Returns : CalcTest, ::testing::WithParamInterface<const Return*> {
    // The type of the line's field, its form's layout loaded for it to be read.
    forms::FieldType type(forms::LineName l) {
        fm.ensure_layout(l.form);
        return forms::field_type(fm.view(l.form).field(l.entry).type);
    }
};

TEST_P(Returns, EveryLineAsWorkedByHand) {
    const Return& ret = *GetParam();
    code(f1040::filing_status) = ret.status;
    for (const W2& w : ret.w2s)
        add_w2(w.owner, w.wages, w.withheld, w.social_security_tax, w.state_tax);
    if (ret.schedule_a) add(forms::form::kScheduleA, 0, f1040::line34a);
    if (ret.schedule_b) add(forms::form::kScheduleB, 0, f1040::line8);
    if (ret.schedule_w) add(forms::form::kScheduleW, 0, f1040::line30);
    if (ret.form_3903) add(forms::form::k3903, 0, f1040::line24);
    for (const Line& g : ret.given) {
        switch (type(g.line)) {
            case forms::kBox:
            case forms::kYesNo:
                code(g.line) = static_cast<char>(g.value);
                break;
            case forms::kInteger:
                count(g.line) = static_cast<std::int16_t>(g.value);
                break;
            default:
                amount(g.line) = g.value;
                break;
        }
    }
    recalculate_all(cx);
    for (const Line& e : ret.expected) {
        Amount got = type(e.line) == forms::kInteger ? count(e.line) : amount(e.line);
        EXPECT_EQ(got, e.value) << ret.name << ": " << e.line.form << "/" << e.line.entry;
    }
}

// The test list names each return by its description.
void PrintTo(const Return* r, std::ostream* os) {
    *os << r->name;
}

INSTANTIATE_TEST_SUITE_P(HandWorked, Returns,
                         ::testing::Values(&kReturns[0], &kReturns[1], &kReturns[2], &kReturns[3]),
                         [](const ::testing::TestParamInfo<const Return*>& info) {
                             return testing_support::case_name(info.param->name);
                         });

}  // namespace
}  // namespace calc
