// Depreciation: the percentage routines over the ACRS and monthly tables, the limit on listed
// property, the items of Form 4562, Form 4562 itself and the vehicle of Form 2106.
#include "calc/depreciation.h"

#include <gtest/gtest.h>

#include <cstring>

#include "calc/computations.h"
#include "calc/depreciation_tables.h"
#include "calc/schedule_computations.h"
#include "calc_fixture.h"

namespace calc {
namespace {

DepreciationItem item(int period, int year, int month, bool table, Wide business_use = 10000,
                      Wide cost = 0) {
    DepreciationItem i;
    i.cost = cost;
    i.business_use = business_use;
    i.period = period;
    i.year = year;
    i.month = month;
    i.table_method = table;
    return i;
}

TEST(DepreciationPercentages, StraightLineAndTable) {
    EXPECT_EQ(straight_line_percentage(5, 86), 1000) << "half a year in the year placed";
    EXPECT_EQ(straight_line_percentage(5, 85), 2000);
    EXPECT_EQ(straight_line_percentage(3, 84), 3333) << "10000 / 3 truncates";
    EXPECT_EQ(straight_line_percentage(0, 86), 0) << "no period, no division";
    EXPECT_EQ(straight_line_percentage(-5, 85), 0) << "a negative period gives nothing";
    const struct {
        int period, class_index;
    } classes[] = {{3, 0}, {5, 1}, {10, 2}, {15, 5}, {18, 6}, {19, 7}, {0, 7}, {12, 7}};
    for (auto c : classes) EXPECT_EQ(class_of_period(c.period), c.class_index) << c.period;

    const struct {
        int class_index, year, month;
        bool table;
        Wide percent;
        const char* why;
    } cases[] = {
        {1, 86, 6, true, 1500, "5-year class, first year"},
        {1, 84, 6, true, 2100, "5-year class placed in 84: third year"},
        {1, 81, 6, true, 0, "5-year class after its five years"},
        {1, 87, 6, true, 0, "placed after the tax year"},
        {6, 69, 1, true, 400, "year of recovery 18 is the last column"},
        {6, 68, 1, true, 0, "beyond the eighteen years"},
        {0, 84, 1, true, 3700, "3-year class, third year"},
        {5, 86, 3, true, 1000, "15-year real property takes the month: row 9, March"},
        {5, 85, 12, true, 1200, "second year of 15-year real property, December: row 10"},
        {7, 85, 1, true, 840, "19-year real property, second year, January: 8.4%"},
        {7, 86, 12, true, 40, "19-year real property placed in December: 0.4%"},
        {7, 67, 1, true, 20, "19-year real property, year 20: what is left, 0.2%"},
        {7, 66, 1, true, 0, "beyond the twenty years of 19-year real property"},
        {7, 86, 0, true, 0, "19-year real property without a month"},
        {4, 79, 7, true, 500, "low-income housing, year 8 (row 5)"},
        {5, 86, 0, true, 0, "a month-dependent year without a month"},
        {5, 86, 13, true, 0, "a month beyond December"},
        {1, 86, 6, false, 0, "not the table: straight line of a period of 0"},
    };
    for (auto c : cases) {
        EXPECT_EQ(table_percentage(c.class_index, item(0, c.year, c.month, c.table)), c.percent)
            << c.why;
    }
    EXPECT_EQ(table_percentage(1, item(5, 86, 6, false)), 1000) << "straight line, half year";

    EXPECT_EQ(business_use_percentage(item(5, 86, 6, false, 10000)), 1000);

    EXPECT_TRUE(is_table_method("PRE", 3));
    EXPECT_TRUE(is_table_method("pre   ", 6));
    EXPECT_FALSE(is_table_method("SL ", 3));
    EXPECT_FALSE(is_table_method("PREX", 4));
    EXPECT_FALSE(is_table_method("", 3));
}

// Listed property is predominantly used in business only above 50% business use (IRC section
// 280F(b)(3); 1986 Form 4562 Part V, "more than 50%" in qualified business use): at 50% or
// less it takes straight line and no section 179. 5-year property placed in March 1986 with a
// cost of $10,000 and $1,000 of section 179 elected: straight line is 10% (a half year of 20%),
// the table 15%.
TEST(DepreciationPercentages, PredominantBusinessUseIsMoreThanHalf) {
    const struct {
        Wide business_use, percent, depreciation, section_179;
    } cases[] = {
        // 49.99%: $4,999 business basis at 10% = $499.90; no section 179.
        {4999, 1000, 49990, 0},
        // 50.00%: not more than 50%, so the same treatment: $5,000 at 10% = $500.00.
        {5000, 1000, 50000, 0},
        // 50.01%: the table and section 179. The business basis in single precision, as the
        // listed-property computation forms it: $10,000 x 50.01% = $5,000.99, less $1,000, at
        // 15% = $600.14.
        {5001, 1500, 60014, 100000},
    };
    for (const auto& c : cases) {
        DepreciationItem i = item(5, 86, 3, true, c.business_use, 1000000);
        EXPECT_EQ(business_use_percentage(i), c.percent) << c.business_use;
        ListedDepreciation d = listed_property_depreciation(i, c.percent, 100000, 500000);
        EXPECT_EQ(d.depreciation, c.depreciation) << c.business_use;
        EXPECT_EQ(d.section_179, c.section_179) << c.business_use;
    }
}

// 19-year real property (IRC section 168(b)(2) as amended in 1985; 1986 instructions for Form
// 4562, the table for 19-year real property placed in service after May 8, 1985): 175%
// declining balance over 19 years with the mid-month convention, switching to straight line,
// in tenths of a percent. The first year is 175% / 19 = 9.2105% a year for the half month
// placed in service and the months after it: January 11.5 / 12 x 9.2105% = 8.827%, so 8.8%;
// December 0.5 / 12 x 9.2105% = 0.384%, so 0.4%; the second year is 9.2105% of what is left,
// January (100% - 8.827%) x 9.2105% = 8.397%, so 8.4%, December 9.2%.
TEST(DepreciationPercentages, NineteenYearRealPropertyTable) {
    const std::int16_t first_year[12] = {88, 81, 73, 65, 58, 50, 42, 35, 27, 19, 12, 4};
    const std::int16_t second_year[12] = {84, 85, 85, 86, 87, 88, 88, 89, 90, 90, 91, 92};
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(kNineteenYearTable.tenths[0][m], first_year[m]) << "month " << m + 1;
        EXPECT_EQ(kNineteenYearTable.tenths[1][m], second_year[m]) << "month " << m + 1;
        // Straight line takes over from the tenth year: 1 / (19 - 9 - the first year's part)
        // of what is left, 4.2% for every month.
        EXPECT_EQ(kNineteenYearTable.tenths[9][m], 42) << "month " << m + 1;
        // The twenty years recover the cost, within the rounding of each year to a tenth.
        int total = 0;
        for (int y = 0; y < kNineteenYearRecoveryYears; ++y)
            total += kNineteenYearTable.tenths[y][m];
        EXPECT_NEAR(total, 1000, 3) << "month " << m + 1;
    }
}

TEST(DepreciationPercentages, ListedPropertyLimits) {
    const struct {
        DepreciationItem item;
        Wide p, s;
        Wide left;  // what the return's section 179 limit leaves to the item
        Wide depreciation, section_179;
        const char* why;
    } cases[] = {
        {item(5, 86, 3, true, 10000, 3000000), 1500, 0, 500000, 320000, 0,
         "placed in 86: held to $3,200"},
        {item(5, 86, 3, true, 10000, 3000000), 1500, 100000, 500000, 220000, 100000,
         "section 179 first, depreciation up to the limit"},
        {item(5, 86, 3, true, 10000, 3000000), 1500, 400000, 500000, 0, 320000,
         "section 179 above the limit takes all of it"},
        {item(5, 86, 3, true, 4999, 3000000), 1000, 100000, 500000, 149970, 0,
         "business use under 50%: no section 179, the limit in proportion"},
        {item(5, 80, 3, true, 10000, 3000000), 1000, 600000, 250000, 275000, 250000,
         "no limit for 80, section 179 held to $2,500 on a separate return"},
        // Section 179 of the item within what the return's $5,000 leaves it (IRC section
        // 179(b)(1): the limit is on the aggregate cost for the year): the basis is lowered only
        // by the expense allowed. $30,000 at 10% straight line, no automobile limit for 80.
        {item(5, 80, 3, true, 10000, 3000000), 1000, 300000, 100000, 290000, 100000,
         "$3,000 elected, $1,000 left: ($30,000 - $1,000) at 10%"},
        {item(5, 80, 3, true, 10000, 3000000), 1000, 300000, 300000, 270000, 300000,
         "$3,000 elected, exactly $3,000 left: all of it"},
        {item(5, 80, 3, true, 10000, 3000000), 1000, 300000, 0, 300000, 0,
         "nothing left: no section 179, the whole basis at 10%"},
        {item(5, 85, 3, true, 10000, 10000000), 2200, 0, 500000, 620000, 0, "85 before April"},
        {item(5, 85, 4, true, 10000, 10000000), 2200, 0, 500000, 480000, 0, "85 from April"},
        {item(5, 84, 6, true, 10000, 10000000), 2100, 0, 500000, 600000, 0, "84 from June"},
        {item(5, 84, 5, true, 10000, 10000000), 2100, 0, 500000, 2100000, 0, "84 before June"},
    };
    for (const auto& c : cases) {
        ListedDepreciation d = listed_property_depreciation(c.item, c.p, c.s, c.left);
        EXPECT_EQ(d.depreciation, c.depreciation) << c.why;
        EXPECT_EQ(d.section_179, c.section_179) << c.why;
    }
}

struct DepreciationForms : CalcTest {
    // Form 4562 on Schedule C line 12.
    CopyIndex schedule_c = 0, form_4562 = 0;
    void make_4562() {
        schedule_c = add(form::kScheduleC, 0, f1040::line12);
        code(schedule_c::whose) = '1';
        form_4562 = add(form::k4562, schedule_c, schedule_c::line12);
    }
    void set_text(forms::LineName l, const char* s) { std::strcpy(fm.text(l), s); }
};

TEST_F(DepreciationForms, AcrsItemsByTheLineTheyAreOn) {
    make_4562();
    // An item of the 5-year class placed in June 86, no period and no method given.
    CopyIndex a = add(form::kAcrs, form_4562, f4562::line4b);
    count(acrs::month_placed) = 6;
    count(acrs::year_placed) = 86;
    amount(acrs::cost) = 1000000;
    compute(a);
    EXPECT_STREQ(fm.text(acrs::method), "PRE");
    EXPECT_EQ(count(acrs::recovery_period), 5) << "the table period of the class";
    EXPECT_EQ(amount(acrs::percentage), 1500);
    EXPECT_EQ(amount(acrs::deduction), 150000);
    // The same item placed in 84: the third year of recovery.
    count(acrs::year_placed) = 84;
    compute(a);
    EXPECT_EQ(amount(acrs::percentage), 2100);
    EXPECT_EQ(amount(acrs::deduction), 210000);
    // Straight line over one of the class's longer periods stands; any other period does not.
    set_text(acrs::method, "SL ");
    count(acrs::year_placed) = 86;
    count(acrs::recovery_period) = 12;
    compute(a);
    EXPECT_EQ(count(acrs::recovery_period), 12);
    EXPECT_EQ(amount(acrs::percentage), 416) << "10000 / 12 = 833, halved in 86";
    count(acrs::recovery_period) = 7;
    compute(a);
    EXPECT_EQ(count(acrs::recovery_period), 5);
    EXPECT_EQ(amount(acrs::percentage), 1000);
    // A method typed without a period stands, on the table period.
    count(acrs::recovery_period) = 0;
    compute(a);
    EXPECT_STREQ(fm.text(acrs::method), "SL ");
    EXPECT_EQ(count(acrs::recovery_period), 5);
    EXPECT_EQ(amount(acrs::percentage), 1000);
    // The overridden percentage stands and the deduction follows it.
    flag(acrs::percentage) = forms::kOverrideBit;
    amount(acrs::percentage) = 5000;
    compute(a);
    EXPECT_EQ(amount(acrs::percentage), 5000);
    EXPECT_EQ(amount(acrs::deduction), 500000);
    EXPECT_EQ(cx.results().acrs(1).acrs_deduction, 500000);
    // Form 4562 line 4b takes its items; the total reaches Schedule C line 12.
    compute(form_4562);
    EXPECT_EQ(amount(f4562::line4b), 500000);
    EXPECT_EQ(amount(f4562::line9), 500000);
    compute(schedule_c);
    EXPECT_EQ(amount(schedule_c::line12), 500000);
    EXPECT_EQ(amount(schedule_c::line30), 500000);
    EXPECT_EQ(amount(schedule_c::line31), -500000);
}

TEST_F(DepreciationForms, Form4562LinesOverriddenOrWithDetail) {
    make_4562();
    CopyIndex a = add(form::kAcrs, form_4562, f4562::line4c);  // the 10-year class
    count(acrs::year_placed) = 86;
    amount(acrs::cost) = 500000;
    compute(a);
    EXPECT_EQ(amount(acrs::deduction), 40000) << "8% of $5,000";
    open(form_4562);
    // Line 4c carries the item; line 4a was only overridden with a typed amount.
    flag(f4562::line4a) = forms::kOverrideBit;
    amount(f4562::line4a) = 12345;
    amount(f4562::line4c) = 99999;  // replaced by its item's deduction
    compute(form_4562);
    EXPECT_EQ(amount(f4562::line4a), 12345);
    EXPECT_EQ(amount(f4562::line4c), 40000);
    EXPECT_EQ(amount(f4562::line9), 52345);
    EXPECT_EQ(cx.results().form_4562(1).depreciation_total, 52345);
    // A Schedule C depreciation line that is only overridden keeps what was typed.
    open(schedule_c);
    flag(schedule_c::line12) = forms::kOverrideBit;
    amount(schedule_c::line12) = 777;
    compute(schedule_c);
    EXPECT_EQ(amount(schedule_c::line12), 777);
}

TEST_F(DepreciationForms, EachScheduleTakesItsOwnForms4562) {
    make_4562();
    amount(f4562::line8) = 10000;  // other depreciation of the first business
    compute(form_4562);
    CopyIndex second_c = add(form::kScheduleC, 0, f1040::line12);
    CopyIndex second_4562 = add(form::k4562, second_c, schedule_c::line12);
    amount(f4562::line8) = 20000;
    compute(second_4562);
    CopyIndex farm = add(form::kScheduleF, 0, f1040::line19);
    CopyIndex farm_4562 = add(form::k4562, farm, schedule_f::line15);
    amount(f4562::line8) = 40000;
    compute(farm_4562);
    compute(schedule_c);
    EXPECT_EQ(amount(schedule_c::line12), 10000);
    compute(second_c);
    EXPECT_EQ(amount(schedule_c::line12), 20000);
    compute(farm);
    EXPECT_EQ(amount(schedule_f::line15), 40000);
}

TEST_F(DepreciationForms, Form4562SectionsAndAmortization) {
    make_4562();
    CopyIndex s = add(form::kSection179, form_4562, f4562::line1);
    amount(section179::cost) = 300000;
    amount(section179::expense_deduction) = 400000;  // more than the cost
    compute(s);
    EXPECT_EQ(amount(section179::expense_deduction), 300000);
    CopyIndex s2 = add(form::kSection179, form_4562, f4562::line1);
    amount(section179::cost) = 400000;
    amount(section179::expense_deduction) = 400000;
    compute(s2);
    CopyIndex m = add(form::kAmortization, form_4562, f4562::part2_line1);
    amount(amortization::cost) = 600000;
    count(amortization::period) = 5;
    count(amortization::year_acquired) = 86;
    compute(m);
    EXPECT_EQ(amount(amortization::percentage), 2000)
        << "amortization is not halved in its first year";
    EXPECT_EQ(amount(amortization::amortization), 120000);
    compute(form_4562);
    EXPECT_EQ(amount(f4562::line1), 700000);
    EXPECT_EQ(amount(f4562::line3), 500000) << "the $5,000 limit";
    EXPECT_EQ(amount(f4562::part2_line1), 120000);
    EXPECT_EQ(amount(f4562::part2_line3), 120000);
    EXPECT_EQ(cx.results().form_4562(1).depreciation_total, 620000);
    // On a separate return the limit is $2,500.
    code(f1040::filing_status) = forms::filing_status::kSeparate;
    compute(form_4562);
    EXPECT_EQ(amount(f4562::line3), 250000);
}

TEST_F(DepreciationForms, ListedPropertyOnForm4562) {
    namespace l = listed_property;
    make_4562();
    CopyIndex p = add(form::kListedProperty, form_4562, f4562::part3_total_g);
    count(l::month_placed) = 3;
    count(l::year_placed) = 86;
    amount(l::cost) = 2000000;
    count(l::recovery_period) = 5;
    set_text(l::method, "PRE");
    amount(l::section_179) = 100000;
    amount(l::total_miles) = 20000;
    amount(l::business_miles) = 24000;  // more than the total
    amount(l::commuting_miles) = 1000;
    compute(p);
    EXPECT_EQ(amount(l::business_miles), 20000);
    EXPECT_EQ(amount(l::business_use), 10000) << "business use of the miles that count";
    EXPECT_EQ(amount(l::commuting_miles), 0);
    EXPECT_EQ(amount(l::other_personal_miles), 0);
    EXPECT_EQ(amount(l::percentage), 1500);
    // $20,000 x 100% - $1,000 = $19,000 at 15% = $2,850, within the $3,200 with section 179.
    EXPECT_EQ(amount(l::depreciation), 220000);
    EXPECT_EQ(amount(l::section_179), 100000);
    // Used 40%: straight line, no section 179, the limit in proportion.
    amount(l::business_miles) = 8000;
    compute(p);
    EXPECT_EQ(amount(l::business_use), 4000);
    EXPECT_EQ(amount(l::percentage), 1000);
    EXPECT_EQ(amount(l::section_179), 0);
    EXPECT_EQ(amount(l::depreciation), 80000) << "$20,000 x 40% x 10%";
    amount(l::business_miles) = 20000;
    amount(l::section_179) = 100000;
    compute(p);
    compute(form_4562);
    EXPECT_EQ(amount(f4562::line2), 100000) << "section 179 of listed property is line 2";
    EXPECT_EQ(amount(f4562::part3_total_h), 100000);
    EXPECT_EQ(amount(f4562::part3_total_g), 220000);
    EXPECT_EQ(amount(f4562::line5), 220000);
    EXPECT_EQ(amount(f4562::line3), 100000) << "line 3 takes line 2 of the same calculation";
    EXPECT_EQ(amount(f4562::line9), 320000);
}

TEST_F(DepreciationForms, PropertyThatIsNotListed) {
    namespace l = listed_property;
    make_4562();
    CopyIndex p = add(form::kListedProperty, form_4562, f4562::part3_total_g);
    count(l::year_placed) = 85;
    amount(l::business_use) = 8000;  // typed
    amount(l::cost) = 1000000;
    count(l::recovery_period) = 5;
    set_text(l::method, "PRE");
    amount(l::section_179) = 50000;
    compute(p);
    EXPECT_EQ(amount(l::business_use), 8000) << "without total use the typed percentage stands";
    EXPECT_EQ(amount(l::percentage), 2200) << "5-year class, second year";
    // ($10,000 x 80% - $500) x 22% = $1,650.
    EXPECT_EQ(amount(l::depreciation), 165000);
}

TEST_F(DepreciationForms, RentalAmortization) {
    namespace r = rental_amortization;
    CopyIndex sched_e = add(form::kScheduleE, 0, f1040::line18);
    CopyIndex rent = add(form::kRental, sched_e, schedule_e::line1);
    CopyIndex m = add(form::kRentalAmortization, rent, rental::line19_amortization);
    amount(r::cost) = 100000;
    amount(r::prior_amortization) = 95000;
    count(r::year_acquired) = 80;
    count(r::period) = 5;
    compute(m);
    EXPECT_EQ(amount(r::percentage), 2000);
    EXPECT_EQ(amount(r::amortization), 5000) << "at most what is left of the cost";
    amount(r::prior_amortization) = 200000;
    compute(m);
    EXPECT_EQ(amount(r::prior_amortization), 100000);
    EXPECT_EQ(amount(r::amortization), 0);
    amount(r::prior_amortization) = 0;
    compute(m);
    EXPECT_EQ(amount(r::amortization), 20000);
    compute(rent);
    EXPECT_EQ(amount(rental::line19_amortization), 20000);
}

TEST_F(DepreciationForms, Vehicle) {
    CopyIndex form_2106 = add(form::k2106, 0, f1040::line25);
    code(f2106::whose) = '1';
    CopyIndex v = add(form::kVehicle, form_2106, f2106::vehicles);
    struct Case {
        Wide total, business, cumulative, cost;
        Wide section_179;
        Wide use, first_miles, full_rate_miles, amount_first, amount_second, depreciation,
            total_depreciation;
        const char* why;
    } cases[] = {
        {20000, 20000, 50000, 0, 0, 10000, 15000, 15000, 315000, 55000, 0, 0,
         "15,000 miles at 21 cents, the rest at 11"},
        {20000, 20000, 70000, 0, 0, 10000, 15000, 10000, 210000, 110000, 0, 0,
         "10,000 miles left at the full rate"},
        {12000, 12000, 82000, 0, 0, 10000, 12000, 0, 0, 132000, 0, 0,
         "70,000 earlier miles: every business mile at 11 cents"},
        {10000, 10000, 10000, 3000000, 0, 10000, 0, 0, 0, 0, 320000, 320000,
         "placed in 86: depreciation held to $3,200; actual expenses replace the mileage"},
        {10000, 10000, 10000, 3000000, 100000, 10000, 0, 0, 0, 0, 220000, 320000,
         "depreciation and section 179 together held to $3,200"},
        {0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "no total miles: no business use"},
    };
    for (const Case& c : cases) {
        open(v);
        count(vehicle::in_service_month) = 3;
        count(vehicle::in_service_year) = 86;
        amount(vehicle::total_miles) = saturate(c.total);
        amount(vehicle::business_miles) = saturate(c.business);
        amount(vehicle::miles_all_years) = saturate(c.cumulative);
        amount(vehicle::cost) = saturate(c.cost);
        count(vehicle::recovery_period) = 3;
        set_text(vehicle::method, "PRE");
        amount(vehicle::section_179) = saturate(c.section_179);
        compute(v);
        EXPECT_EQ(amount(vehicle::business_use), c.use) << c.why;
        EXPECT_EQ(amount(vehicle::line11), c.first_miles) << c.why;
        EXPECT_EQ(amount(vehicle::line11_within_limit), c.full_rate_miles) << c.why;
        EXPECT_EQ(amount(vehicle::line13), c.amount_first) << c.why;
        EXPECT_EQ(amount(vehicle::line14), c.amount_second) << c.why;
        EXPECT_EQ(amount(vehicle::depreciation), c.depreciation) << c.why;
        EXPECT_EQ(amount(vehicle::total_depreciation), c.total_depreciation) << c.why;
        forms::VehicleResults r = cx.results().vehicle(1);
        EXPECT_EQ(r.miles_first_rate, c.first_miles) << c.why;
        EXPECT_EQ(r.amount_second_rate, c.amount_second) << c.why;
        EXPECT_EQ(r.depreciation, c.total_depreciation) << c.why;
    }
    // An overridden count of full-rate miles stands, even where actual expenses replace the
    // mileage amounts.
    amount(vehicle::total_miles) = 10000;
    amount(vehicle::business_miles) = 10000;
    amount(vehicle::cost) = 3000000;
    flag(vehicle::line11_within_limit) = forms::kOverrideBit;
    amount(vehicle::line11_within_limit) = 4321;
    compute(v);
    EXPECT_EQ(amount(vehicle::line11_within_limit), 4321);
    EXPECT_EQ(amount(vehicle::line13), 0);
}

TEST_F(DepreciationForms, VehiclesIntoForm2106) {
    CopyIndex form_2106 = add(form::k2106, 0, f1040::line25);
    code(f2106::whose) = '1';
    // One vehicle at the mileage rates, one with actual expenses and depreciation.
    CopyIndex car = add(form::kVehicle, form_2106, f2106::vehicles);
    amount(vehicle::total_miles) = 20000;
    amount(vehicle::business_miles) = 16000;
    amount(vehicle::miles_all_years) = 20000;
    compute(car);
    CopyIndex van = add(form::kVehicle, form_2106, f2106::vehicles);
    count(vehicle::in_service_month) = 3;
    count(vehicle::in_service_year) = 86;
    amount(vehicle::total_miles) = 10000;
    amount(vehicle::business_miles) = 5000;
    amount(vehicle::line16) = 200000;
    amount(vehicle::cost) = 1000000;
    count(vehicle::recovery_period) = 3;
    set_text(vehicle::method, "PRE");
    compute(van);
    EXPECT_EQ(amount(vehicle::business_use), 5000);
    EXPECT_EQ(amount(vehicle::line20), 100000) << "half of the expenses";
    // Used exactly half in business: not more than 50%, so straight line (IRC section
    // 280F(b)): 3 years, a half year in 86, 16.66%.
    EXPECT_EQ(amount(vehicle::depreciation_percentage), 1666)
        << "used half in business: straight line";
    EXPECT_EQ(amount(vehicle::depreciation), 83300) << "$10,000 x 50% x 16.66%";
    compute(form_2106);
    EXPECT_EQ(amount(f2106::line11), 15000);
    EXPECT_EQ(amount(f2106::line12), 1000);
    EXPECT_EQ(amount(f2106::line15), 315000 + 11000);
    EXPECT_EQ(amount(f2106::line20), 100000);
    EXPECT_EQ(amount(f2106::line21), 83300);
    EXPECT_EQ(amount(f2106::line1), 326000 + 183300);
}

}  // namespace
}  // namespace calc
