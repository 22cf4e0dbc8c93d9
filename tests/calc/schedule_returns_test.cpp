// Whole returns with business, capital-gain, rental and credit forms, each worked by hand from
// the 1986 Form 1040, its schedules and the Tax Rate Schedules (the tax table's rows are the
// schedule's tax on the middle of each $50 band): the copies the user makes, what is typed on
// them, and every line the return is about. Amounts in cents.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "calc/computations.h"
#include "calc_fixture.h"
#include "test_support.h"

namespace calc {
namespace {

// A copy attached to line `line` of copy `parent` of this list (-1: Form 1040), with its lines.
struct Copy {
    FormNumber form;
    int parent;
    forms::LineName line;
    std::vector<Given> given;
};
struct Line {
    forms::LineName line;
    Amount value;
};
// A per-copy result that the schedule the copy supports adds up.
struct Slot {
    const char* what;
    std::function<Amount(forms::CopyResults&)> get;
    Amount value;
};
struct Return {
    const char* name;
    char status;
    char whole_dollars;
    std::vector<Given> given;  // lines of Form 1040
    std::vector<Copy> copies;
    std::vector<Line> expected;  // lines of Form 1040 and of the one-copy schedules
    std::vector<Slot> slots;
};

const Return kReturns[] = {
    {"sole proprietor with self-employment tax and an IRA, whole dollars",
     '1',
     'Y',
     {{f1040::line8, 50000}, {f1040::line26_yours, 200000}, {f1040::line58, 500000}},
     {
         {form::kScheduleC,
          -1,
          f1040::line12,
          {code_of(schedule_c::whose, '1'),
           {schedule_c::line1a, 3500000},
           {schedule_c::line6, 500000}}},
         {form::kScheduleSE,
          -1,
          f1040::line51,
          {code_of(schedule_se::whose, '1'), code_of(schedule_se::exempt_form_4361, 'N')}},
     },
     {
         {f1040::line6f, 1},
         {f1040::line12, 3000000},  // the Schedule C net profit
         {f1040::line23, 3050000},
         {f1040::earned_income_yours, 3000000},  // the business profit
         {f1040::line26_yours, 200000},          // the IRA, within $2,000 and earned income
         {f1040::line26, 200000},
         {f1040::line27_yours, 0},
         {f1040::line31, 200000},
         {f1040::line32, 2850000},
         {f1040::line36, 108000},
         {f1040::line37, 2742000},
         // $27,400 - $27,450: $4,441 + 30% of ($27,425 - $25,360) = $5,060.50
         {f1040::line38_table, 506100},
         {f1040::line38, 506100},
         {f1040::line46, 506100},
         {f1040::line50, 506100},
         // Schedule SE: $30,000 x 12.3% = $3,690.00
         {f1040::line51, 369000},
         {f1040::line56, 875100},
         {f1040::line64, 500000},
         {f1040::line65, 0},
         {f1040::line68, 375100},
     },
     {
         {"net profit", [](forms::CopyResults& r) { return r.schedule_c(1).net_profit; }, 3000000},
         {"self-employment tax",
          [](forms::CopyResults& r) { return r.schedule_se(1).self_employment_tax; }, 369000},
     }},
    {"married couple, two Schedules C and SE, child care",
     '2',
     'N',
     {code_of(f1040::line6b, 'Y'), count_of(f1040::line6c, 2), {f1040::line58, 700000}},
     {
         {form::kScheduleC,
          -1,
          f1040::line12,
          {code_of(schedule_c::whose, '1'),
           {schedule_c::line1a, 2500000},
           {schedule_c::line6, 500000}}},
         {form::kScheduleC,
          -1,
          f1040::line12,
          {code_of(schedule_c::whose, '2'),
           {schedule_c::line1a, 1800000},
           {schedule_c::line6, 600000}}},
         {form::kScheduleSE,
          -1,
          f1040::line51,
          {code_of(schedule_se::whose, '1'), code_of(schedule_se::exempt_form_4361, 'N')}},
         {form::kScheduleSE,
          -1,
          f1040::line51,
          {code_of(schedule_se::whose, '2'), code_of(schedule_se::exempt_form_4361, 'N')}},
         {form::k2441, -1, f1040::line41, {count_of(f2441::line1, 2), {f2441::line2, 500000}}},
     },
     {
         {f1040::boxes_checked, 2},
         {f1040::line6f, 4},
         {f1040::line12, 3200000},
         {f1040::line23, 3200000},
         {f1040::earned_income_yours, 2000000},
         {f1040::earned_income_spouse, 1200000},
         {f1040::income_less_earned_income, 0},
         // Two earners on a joint return: the calculation attaches Schedule W, 10% of the
         // smaller earned income, $12,000.
         {schedule_w::line8, 120000},
         {f1040::line30, 120000},
         {f1040::line31, 120000},
         {f1040::line32, 3080000},
         {f1040::line36, 432000},
         {f1040::line37, 2648000},
         // $26,450 - $26,500: $2,694.70 + 22% of ($26,475 - $21,800) = $3,723.20
         {f1040::line38_table, 372300},
         {f1040::line40, 372300},
         // Form 2441: $4,800 of the $5,000 for two persons, within the spouse's $12,000,
         // at 20% for adjusted gross income over $28,000.
         {f2441::line2, 480000},
         {f2441::line4, 1200000},
         {f2441::line5, 480000},
         {f2441::line6, 2000},
         {f2441::line7, 96000},
         {f1040::line41, 96000},
         {f1040::line45, 96000},
         {f1040::line46, 276300},
         // $20,000 x 12.3% = $2,460; $12,000 x 12.3% = $1,476.
         {f1040::line51, 393600},
         {f1040::line56, 669900},
         {f1040::line64, 700000},
         {f1040::line65, 30100},
         {f1040::line66, 30100},
         {f1040::line68, 0},
     },
     {
         {"your net profit", [](forms::CopyResults& r) { return r.schedule_c(1).net_profit; },
          2000000},
         {"spouse's net profit", [](forms::CopyResults& r) { return r.schedule_c(2).net_profit; },
          1200000},
         {"your SE tax", [](forms::CopyResults& r) { return r.schedule_se(1).self_employment_tax; },
          246000},
         {"spouse's SE tax",
          [](forms::CopyResults& r) { return r.schedule_se(2).self_employment_tax; }, 147600},
     }},
    {"retiree with Schedule R and capital gains from detail copies",
     '1',
     'N',
     {code_of(f1040::line6a_65, 'Y'),
      {f1040::line8, 200000},
      {f1040::line16, 700000},
      {f1040::line58, 100000}},
     {
         {form::kScheduleD, -1, f1040::line13, {}},
         // Line 2a: sold for $3,000, cost $3,500.
         {form::kAssetDetail,
          0,
          schedule_d::line2a_f,
          {{sale_line(1, kSalesPrice), 300000}, {sale_line(1, kCost), 350000}}},
         // Line 9a: sold for $15,000 at a cost of $5,000, and for $2,000 at a cost of $4,000.
         {form::kAssetDetail,
          0,
          schedule_d::line9a_g,
          {{sale_line(1, kSalesPrice), 1500000},
           {sale_line(1, kCost), 500000},
           {sale_line(2, kSalesPrice), 200000},
           {sale_line(2, kCost), 400000}}},
         {form::kScheduleR,
          -1,
          f1040::line42,
          {code_of(schedule_r::box1, 'Y'), {schedule_r::line13a, 100000}}},
     },
     {
         {schedule_d::line2a_f, -50000},
         {schedule_d::line2a_g, 0},
         {schedule_d::line2b, 300000},
         {schedule_d::line8, -50000},
         {schedule_d::line9a_f, -200000},
         {schedule_d::line9a_g, 1000000},
         {schedule_d::line9b, 1700000},
         {schedule_d::line17, 800000},
         {schedule_d::line18, 750000},
         {schedule_d::line19, 750000},
         {schedule_d::line20, 450000},  // 60% of the net long-term gain within the net gain
         {schedule_d::line21, 300000},
         {f1040::line13, 300000},
         {f1040::boxes_checked, 2},
         {f1040::line6f, 2},
         {f1040::line23, 1200000},
         {f1040::line32, 1200000},
         {f1040::line36, 216000},
         {f1040::line37, 984000},
         // $9,800 - $9,850: $900.90 + 16% of ($9,825 - $9,170) = $1,005.70
         {f1040::line38_table, 100600},
         // Schedule R: $5,000 less $1,000 of benefits and half of ($12,000 - $7,500), at 15%.
         {schedule_r::line10, 500000},
         {schedule_r::line15, 750000},
         {schedule_r::line16, 450000},
         {schedule_r::line17, 225000},
         {schedule_r::line18, 325000},
         {schedule_r::line19, 175000},
         {f1040::line42, 26250},
         {f1040::line45, 26250},
         {f1040::line46, 74350},
         {f1040::line56, 74350},
         {f1040::line64, 100000},
         {f1040::line65, 25650},
         {f1040::line66, 25650},
         {f1040::line68, 0},
     },
     {
         {"line 2a detail losses", [](forms::CopyResults& r) { return r.asset_detail(1).losses; },
          -50000},
         {"line 9a detail gains", [](forms::CopyResults& r) { return r.asset_detail(2).gains; },
          1000000},
         {"line 9a detail sales",
          [](forms::CopyResults& r) { return r.asset_detail(2).sales_price; }, 1700000},
     }},
    {"landlord with two rental properties, ACRS items and a partnership loss",
     '1',
     'N',
     {},
     {
         {form::kW2,
          -1,
          f1040::line7_yours,
          {code_of(w2::whose, '1'),
           {w2::box10, 3000000},
           {w2::box12, 3000000},
           {w2::box9, 450000},
           {w2::box11, 214500}}},
         {form::kScheduleE, -1, f1040::line18, {}},
         {form::kRental,
          1,
          schedule_e::line1,
          {{rental::line3a, 1200000}, {rental::line4, 20000}, {rental::line10, 400000}}},
         {form::k4562, 2, rental::line19_depreciation, {}},
         // 19-year real property (line 4h) placed in service in January 1986, cost $80,000.
         {form::kAcrs,
          3,
          f4562::line4h,
          {count_of(acrs::month_placed, 1),
           count_of(acrs::year_placed, 86),
           {acrs::cost, 8000000}}},
         {form::kRental,
          1,
          schedule_e::line1,
          {{rental::line3a, 600000}, {rental::line10, 300000}, {rental::line14, 200000}}},
         {form::k4562, 5, rental::line19_depreciation, {}},
         // 5-year property (line 4b) placed in service in June 1985, cost $10,000.
         {form::kAcrs,
          6,
          f4562::line4b,
          {count_of(acrs::month_placed, 6),
           count_of(acrs::year_placed, 85),
           {acrs::cost, 1000000}}},
         // A partnership's loss typed without its sign, another partnership's income.
         {form::kPartnerships,
          1,
          schedule_e::line27a,
          {{list_line(kPartnershipList, 0, kPartnershipList.loss), 250000},
           {list_line(kPartnershipList, 1, kPartnershipList.income), 100000}}},
     },
     {
         {schedule_e::line3a, 1800000},
         {schedule_e::line10, 700000},
         {schedule_e::line18, 920000},
         {schedule_e::line19, 924000},  // depreciation: $7,040 and $2,200
         {schedule_e::line20, 1844000},
         {schedule_e::line22, 76000},
         {schedule_e::line23, -120000},
         {schedule_e::line24, -44000},
         {schedule_e::line26, -44000},
         {list_line(kPartnershipList, 0, kPartnershipList.loss), -250000},
         {schedule_e::line27a, -250000},
         {schedule_e::line27b, 100000},
         {schedule_e::line28, -150000},
         {schedule_e::line30, -150000},
         {schedule_e::line36, -194000},
         {f1040::line18, -194000},
         {f1040::line7_yours, 3000000},
         {f1040::line7, 3000000},
         {f1040::line23, 2806000},
         {f1040::earned_income_yours, 3000000},
         {f1040::income_less_earned_income, -194000},
         {f1040::line32, 2806000},
         {f1040::line37, 2698000},
         // $26,950 - $27,000: $4,441 + 30% of ($26,975 - $25,360) = $4,925.50
         {f1040::line38_table, 492600},
         {f1040::line56, 492600},
         {f1040::line57, 450000},
         {f1040::line61, 0},
         {f1040::line64, 450000},
         {f1040::line68, 42600},
     },
     {
         // 19-year real property placed in January: 8.8% of $80,000 in the first year (the
         // 1986 table in tenths of a percent); 22% of $10,000 in the second year of 5-year
         // property.
         {"real property ACRS", [](forms::CopyResults& r) { return r.acrs(1).acrs_deduction; },
          704000},
         {"5-year ACRS", [](forms::CopyResults& r) { return r.acrs(2).acrs_deduction; }, 220000},
         {"first Form 4562",
          [](forms::CopyResults& r) { return r.form_4562(1).depreciation_total; }, 704000},
         {"first property's net", [](forms::CopyResults& r) { return r.rental(1).net_income; },
          76000},
         {"second property's net", [](forms::CopyResults& r) { return r.rental(2).net_income; },
          -120000},
     }},
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << l.line.form << "/" << l.line.entry;
}

struct ScheduleReturns : CalcTest, ::testing::WithParamInterface<const Return*> {
    // The line's value as its field holds it: a count, or an amount.
    Amount value(const Line& l) {
        fm.ensure_layout(l.line.form);
        bool is_count =
            forms::field_type(fm.view(l.line.form).field(l.line.entry).type) == forms::kInteger;
        return is_count ? count(l.line) : amount(l.line);
    }
};

TEST_P(ScheduleReturns, EveryLineAsWorkedByHand) {
    const Return& ret = *GetParam();
    r.options.roundToDollars = ret.whole_dollars == 'Y';
    code(f1040::filing_status) = ret.status;
    for (const Given& g : ret.given) set(g);
    std::vector<CopyIndex> made;
    for (const Copy& c : ret.copies) {
        CopyIndex parent = c.parent < 0 ? 0 : made[c.parent];
        CopyIndex copy = add(c.form, parent, c.line);
        for (const Given& g : c.given) set(g);
        made.push_back(copy);
    }
    open(0);
    recalculate_all(cx);
    for (const Line& e : ret.expected) EXPECT_EQ(value(e), e.value) << ret.name << ": " << e;
    for (const Slot& s : ret.slots)
        EXPECT_EQ(s.get(cx.results()), s.value) << ret.name << ": " << s.what;
    // A second calculation changes nothing.
    recalculate_all(cx);
    for (const Line& e : ret.expected) EXPECT_EQ(value(e), e.value) << ret.name << " again: " << e;
}

void PrintTo(const Return* r, std::ostream* os) {
    *os << r->name;
}

INSTANTIATE_TEST_SUITE_P(HandWorked, ScheduleReturns,
                         ::testing::Values(&kReturns[0], &kReturns[1], &kReturns[2], &kReturns[3]),
                         [](const ::testing::TestParamInfo<const Return*>& info) {
                             return testing_support::case_name(info.param->name);
                         });

}  // namespace
}  // namespace calc
