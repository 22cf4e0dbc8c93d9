// Every computation of the schedules over the largest and smallest values a line can hold:
// sums and products saturate instead of wrapping, and no floating-point result is converted out
// of range (the sanitizer build checks both).
#include <gtest/gtest.h>

#include <limits>

#include "calc/computations.h"
#include "calc/schedule_computations.h"
#include "calc_fixture.h"

namespace calc {
namespace {

// Builds one return with linked copies of many schedules, overwrites their amount and 16-bit lines
// with limit values, and computes the schedules from the attached forms outwards. The fixture's
// fill lays down the values, and the single test runs it for four patterns, each with whole-dollar
// rounding off and then on. Each run refills before it computes, since a computed line left from
// the run before would weaken the input. Form 1040 is filled as a source and target of lines, but
// is not itself computed here.
constexpr Amount kMax = std::numeric_limits<Amount>::max();
constexpr Amount kMin = std::numeric_limits<Amount>::min();

struct ExtremeValues : CalcTest {
    // Every 4-byte line of form f set by the pattern, every 16-bit line likewise.
    void fill(FormNumber f, bool alternate, Amount big, std::int16_t count) {
        for (int e = 0; e < forms::entry_count(f); ++e) {
            // Parity goes by entry number, not by position among the amounts. With alternate set
            // and big at kMax, amounts at entries 0, 1 and 2 become 2147483647, -2147483648 and
            // 2147483647.
            bool odd = alternate && e % 2 == 1;
            switch (forms::entry_shape(f, e).kind) {
                case forms::ValueKind::Four:
                    // The opposite limit is chosen by comparison because -kMin does not fit an
                    // Amount.
                    amount({f, e}) = odd ? (big == kMax ? kMin : kMax) : big;
                    break;
                case forms::ValueKind::Integer:
                    // Alternating patterns must not use a count of -32768: its negation, 32768, is
                    // outside the 16-bit range.
                    fm.integer({f, e}) = odd ? static_cast<std::int16_t>(-count) : count;
                    break;
                default:
                    break;
            }
        }
    }
};

TEST_F(ExtremeValues, EveryScheduleSaturates) {
    // A copy of each multi-copy form, so that the copy table names them.
    CopyIndex c = add(form::kScheduleC, 0, f1040::line12);
    CopyIndex form_4562 = add(form::k4562, c, schedule_c::line12);
    add(form::kAcrs, form_4562, f4562::line4b);
    add(form::kSection179, form_4562, f4562::line1);
    add(form::kAmortization, form_4562, f4562::part2_line1);
    add(form::kListedProperty, form_4562, f4562::part3_total_g);
    CopyIndex d = add(form::kScheduleD, 0, f1040::line13);
    add(form::kAssetDetail, d, schedule_d::line2a_f);
    add(form::k2119, d, schedule_d::line3);
    CopyIndex e = add(form::kScheduleE, 0, f1040::line18);
    CopyIndex rent = add(form::kRental, e, schedule_e::line1);
    add(form::kRentalAmortization, rent, rental::line19_amortization);
    add(form::kPartnerships, e, schedule_e::line27a);
    add(form::kEstates, e, schedule_e::line31a);
    add(form::kScheduleF, 0, f1040::line19);
    add(form::kScheduleSE, 0, f1040::line51);
    CopyIndex e2106 = add(form::k2106, 0, f1040::line25);
    add(form::kVehicle, e2106, f2106::vehicles);
    for (FormNumber f : {form::k2441, form::kScheduleR, form::k4136, form::k6251})
        add(f, 0, f1040::spouse_first_name);
    // Attached forms come before the form they are attached to: the four under Form 4562, then
    // 4562, then Schedule C. Keep that order when adding a form, so that totals are carried
    // outwards.
    const FormNumber forms_computed[] = {form::kAcrs,         form::kSection179,
                                         form::kAmortization, form::kListedProperty,
                                         form::k4562,         form::kScheduleC,
                                         form::kAssetDetail,  form::k2119,
                                         form::kScheduleD,    form::kRentalAmortization,
                                         form::kRental,       form::kPartnerships,
                                         form::kEstates,      form::kScheduleE,
                                         form::kScheduleF,    form::kScheduleSE,
                                         form::kVehicle,      form::k2441,
                                         form::kScheduleR,    form::k4136,
                                         form::k6251};
    const struct {
        bool alternate;
        Amount big;
        std::int16_t count;
    } patterns[] = {
        {false, kMax, 32767}, {false, kMin, -32768}, {true, kMax, 86}, {true, kMin, 12}};
    for (auto p : patterns) {
        for (char whole : {'N', 'Y'}) {
            r.options.roundToDollars = whole == 'Y';
            for (FormNumber f : forms_computed) fill(f, p.alternate, p.big, p.count);
            fill(form::k1040, p.alternate, p.big, p.count);
            // fill leaves codes alone, so the filing status has to be set separately.
            code(f1040::filing_status) = '3';
            for (FormNumber f : forms_computed) compute_form(cx, f, 1);
            // Sums held at the largest amount, not wrapped.
            if (!p.alternate) {
                // Only the uniform patterns are checked for equality, as opposite limits could
                // cancel in a sum. The limit is expected with rounding on too, although 2147483647
                // is not a whole-dollar amount.
                Amount sign_of_big = p.big > 0 ? kMax : kMin;
                EXPECT_EQ(amount(schedule_c::part3_line6), sign_of_big);
                EXPECT_EQ(amount(schedule_e::line18), sign_of_big)
                    << "the rental slot, held at the limit";
                EXPECT_EQ(amount(rental::line18), sign_of_big);
            }
            // Bounded results stay within their bounds.
            EXPECT_GE(amount(schedule_se::line14), 0);
            EXPECT_LE(amount(schedule_se::line14), 516600);
            EXPECT_LE(amount(f2441::line2), 480000);
            EXPECT_GE(amount(f2441::line6), 2000);
            EXPECT_LE(amount(f2441::line6), 3000);
            EXPECT_LE(amount(f4562::line3), 250000);
            EXPECT_GE(amount(schedule_d::line23), -150000);
            // The uniform kMin pattern puts -2147483648 on the amounts of Form 1040, so this
            // passes only if a computed schedule has replaced the figure.
            EXPECT_GE(amount(f1040::line52), 0);
        }
    }
}

}  // namespace
}  // namespace calc
