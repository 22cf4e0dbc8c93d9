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
    int line;
    std::vector<Given> given;
};
// A line of Form 1040 as the form reads (its line code or number, or its label:
// testing_support::line_entry); a line of a schedule by its entry.
struct LineKey {
    LineKey(const char* line) : line(line) {}
    LineKey(int entry) : entry(entry) {}
    const char* line = nullptr;
    int entry = -1;
};
struct Line {
    FormNumber form;
    LineKey line;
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
     {{1, 34, 50000}, {1, 60, 200000}, {1, 109, 500000}},
     {
         {form::kScheduleC, -1, 40, {code_of(4, 0, '1'), {4, 11, 3500000}, {4, 26, 500000}}},
         {form::kScheduleSE, -1, 102, {code_of(10, 0, '1'), code_of(10, 10, 'N')}},
     },
     {
         {1, "f Total number of exemptions claimed", 1},
         {1, "12", 3000000},  // the Schedule C net profit
         {1, "23", 3050000},
         {1, "Your earned income", 3000000},  // earned income: the business profit
         {1, "26", 200000},                   // the IRA, within $2,000 and earned income
         {1, "Add the IRA deductions above", 200000},
         {1, "27", 0},
         {1, "31", 200000},
         {1, "32", 2850000},  // adjusted gross income
         {1, "36", 108000},
         {1, "37", 2742000},
         // $27,400 - $27,450: $4,441 + 30% of ($27,425 - $25,360) = $5,060.50
         {1, "Tax from the Tax Table", 506100},
         {1, "Enter the tax that applies", 506100},
         {1, "46", 506100},
         {1, "50", 506100},
         // Schedule SE: $30,000 x 12.3% = $3,690.00
         {1, "51", 369000},
         {1, "56", 875100},
         {1, "64", 500000},
         {1, "65", 0},
         {1, "68", 375100},
     },
     {
         {"net profit", [](forms::CopyResults& r) { return r.schedule_c(1).net_profit; }, 3000000},
         {"self-employment tax",
          [](forms::CopyResults& r) { return r.schedule_se(1).self_employment_tax; }, 369000},
     }},
    {"married couple, two Schedules C and SE, child care",
     '2',
     'N',
     {code_of(1, 20, 'Y'), count_of(1, 24, 2), {1, 109, 700000}},
     {
         {form::kScheduleC, -1, 40, {code_of(4, 0, '1'), {4, 11, 2500000}, {4, 26, 500000}}},
         {form::kScheduleC, -1, 40, {code_of(4, 0, '2'), {4, 11, 1800000}, {4, 26, 600000}}},
         {form::kScheduleSE, -1, 102, {code_of(10, 0, '1'), code_of(10, 10, 'N')}},
         {form::kScheduleSE, -1, 102, {code_of(10, 0, '2'), code_of(10, 10, 'N')}},
         {form::k2441, -1, 88, {count_of(13, 0, 2), {13, 1, 500000}}},
     },
     {
         {1, "Boxes checked on 6a and b", 2},
         {1, "f Total number of exemptions claimed", 4},
         {1, "12", 3200000},
         {1, "23", 3200000},
         {1, "Your earned income", 2000000},
         {1, "Spouse's earned income", 1200000},
         {1, "Total income less both earned incomes", 0},
         {1, "31", 0},
         {1, "32", 3200000},
         {1, "36", 432000},
         {1, "37", 2768000},
         // $27,650 - $27,700: $3,739.70 + 25% of ($27,675 - $26,550) = $4,020.95
         {1, "Tax from the Tax Table", 402100},
         {1, "40", 402100},
         // Form 2441: $4,800 of the $5,000 for two persons, within the spouse's $12,000,
         // at 20% for adjusted gross income over $28,000.
         {13, 1, 480000},
         {13, 4, 1200000},
         {13, 5, 480000},
         {13, 6, 2000},
         {13, 7, 96000},
         {1, "41", 96000},
         {1, "45", 96000},
         {1, "46", 306100},
         // $20,000 x 12.3% = $2,460; $12,000 x 12.3% = $1,476.
         {1, "51", 393600},
         {1, "56", 699700},
         {1, "64", 700000},
         {1, "65", 300},
         {1, "66", 300},
         {1, "68", 0},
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
     {code_of(1, 18, 'Y'), {1, 34, 200000}, {1, 44, 700000}, {1, 109, 100000}},
     {
         {form::kScheduleD, -1, 41, {}},
         // Line 2a: sold for $3,000, cost $3,500.
         {form::kAssetDetail, 0, 1, {{20, 3, 300000}, {20, 4, 350000}}},
         // Line 9a: sold for $15,000 at a cost of $5,000, and for $2,000 at a cost of $4,000.
         {form::kAssetDetail,
          0,
          15,
          {{20, 3, 1500000}, {20, 4, 500000}, {20, 10, 200000}, {20, 11, 400000}}},
         {form::kScheduleR, -1, 89, {code_of(9, 0, 'Y'), {9, 12, 100000}}},
     },
     {
         {5, 1, -50000},
         {5, 2, 0},
         {5, 3, 300000},
         {5, 13, -50000},
         {5, 14, -200000},
         {5, 15, 1000000},
         {5, 16, 1700000},
         {5, 28, 800000},
         {5, 29, 750000},
         {5, 30, 750000},
         {5, 31, 450000},  // 60% of the net long-term gain within the net gain
         {5, 32, 300000},
         {1, "13", 300000},
         {1, "Boxes checked on 6a and b", 2},
         {1, "f Total number of exemptions claimed", 2},
         {1, "23", 1200000},
         {1, "32", 1200000},
         {1, "36", 216000},
         {1, "37", 984000},
         // $9,800 - $9,850: $900.90 + 16% of ($9,825 - $9,170) = $1,005.70
         {1, "Tax from the Tax Table", 100600},
         // Schedule R: $5,000 less $1,000 of benefits and half of ($12,000 - $7,500), at 15%.
         {9, 9, 500000},
         {9, 16, 750000},
         {9, 17, 450000},
         {9, 18, 225000},
         {9, 19, 325000},
         {9, 20, 175000},
         {1, "42", 26250},
         {1, "45", 26250},
         {1, "46", 74350},
         {1, "56", 74350},
         {1, "64", 100000},
         {1, "65", 25650},
         {1, "66", 25650},
         {1, "68", 0},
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
          30,
          {code_of(18, 0, '1'),
           {18, 2, 3000000},
           {18, 4, 3000000},
           {18, 5, 450000},
           {18, 6, 214500}}},
         {form::kScheduleE, -1, 47, {}},
         {form::kRental, 1, 0, {{26, 2, 1200000}, {26, 4, 20000}, {26, 10, 400000}}},
         {form::k4562, 2, 20, {}},
         // 19-year real property (line 4h) placed in service in January 1986, cost $80,000.
         {form::kAcrs, 3, 11, {count_of(24, 1, 1), count_of(24, 2, 86), {24, 3, 8000000}}},
         {form::kRental, 1, 0, {{26, 2, 600000}, {26, 10, 300000}, {26, 14, 200000}}},
         {form::k4562, 5, 20, {}},
         // 5-year property (line 4b) placed in service in June 1985, cost $10,000.
         {form::kAcrs, 6, 5, {count_of(24, 1, 6), count_of(24, 2, 85), {24, 3, 1000000}}},
         // A partnership's loss typed without its sign, another partnership's income.
         {form::kPartnerships, 1, 12, {{27, 4, 250000}, {27, 11, 100000}}},
     },
     {
         {6, 1, 1800000},
         {6, 3, 700000},
         {6, 4, 920000},
         {6, 5, 924000},  // depreciation: $7,040 and $2,200
         {6, 6, 1844000},
         {6, 7, 76000},
         {6, 8, -120000},
         {6, 9, -44000},
         {6, 11, -44000},
         {27, 4, -250000},
         {6, 12, -250000},
         {6, 13, 100000},
         {6, 14, -150000},
         {6, 16, -150000},
         {6, 23, -194000},
         {1, "18", -194000},
         {1, "7a", 3000000},
         {1, "7", 3000000},
         {1, "23", 2806000},
         {1, "Your earned income", 3000000},
         {1, "Total income less both earned incomes", -194000},
         {1, "32", 2806000},
         {1, "37", 2698000},
         // $26,950 - $27,000: $4,441 + 30% of ($26,975 - $25,360) = $4,925.50
         {1, "Tax from the Tax Table", 492600},
         {1, "56", 492600},
         {1, "57", 450000},
         {1, "61", 0},
         {1, "64", 450000},
         {1, "68", 42600},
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
    os << l.form << "/";
    return l.line.line ? os << l.line.line : os << l.line.entry;
}

struct ScheduleReturns : CalcTest, ::testing::WithParamInterface<const Return*> {
    // The line's value as its field holds it: a count, or an amount.
    Amount value(const Line& l) {
        int k = l.line.line ? testing_support::line_entry(fm, l.form, l.line.line) : l.line.entry;
        fm.ensure_layout(l.form);
        bool count = forms::field_type(fm.view(l.form).field(k).type) == forms::kInteger;
        return count ? fm.integer(l.form, k) : amount(l.form, k);
    }
};

TEST_P(ScheduleReturns, EveryLineAsWorkedByHand) {
    const Return& ret = *GetParam();
    r.options.roundToDollars = ret.whole_dollars == 'Y';
    code(1, 13) = ret.status;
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
