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

constexpr Amount kMax = std::numeric_limits<Amount>::max();
constexpr Amount kMin = std::numeric_limits<Amount>::min();

struct ExtremeValues : CalcTest {
    // Every 4-byte line of form f set by the pattern, every 16-bit line likewise.
    void fill(FormNumber f, bool alternate, Amount big, std::int16_t count) {
        for (int e = 0; e < forms::entry_count(f); ++e) {
            bool odd = alternate && e % 2 == 1;
            switch (forms::entry_shape(f, e).kind) {
                case forms::ValueKind::Four:
                    amount(f, e) = odd ? (big == kMax ? kMin : kMax) : big;
                    break;
                case forms::ValueKind::Integer:
                    fm.integer(f, e) = odd ? static_cast<std::int16_t>(-count) : count;
                    break;
                default:
                    break;
            }
        }
    }
};

TEST_F(ExtremeValues, EveryScheduleSaturates) {
    // A copy of each multi-copy form, so that the copy table names them.
    CopyIndex c = add(form::kScheduleC, 0, 40);
    CopyIndex f4562 = add(form::k4562, c, 32);
    add(form::kAcrs, f4562, 5);
    add(form::kSection179, f4562, 1);
    add(form::kAmortization, f4562, 26);
    add(form::kListedProperty, f4562, 29);
    CopyIndex d = add(form::kScheduleD, 0, 41);
    add(form::kAssetDetail, d, 1);
    add(form::k2119, d, 6);
    CopyIndex e = add(form::kScheduleE, 0, 47);
    CopyIndex rent = add(form::kRental, e, 0);
    add(form::kRentalAmortization, rent, 19);
    add(form::kPartnerships, e, 12);
    add(form::kEstates, e, 17);
    add(form::kScheduleF, 0, 48);
    add(form::kScheduleSE, 0, 102);
    CopyIndex e2106 = add(form::k2106, 0, 59);
    add(form::kVehicle, e2106, 12);
    for (FormNumber f : {form::k2441, form::kScheduleR, form::k4136, form::k6251}) add(f, 0, 1);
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
            fill(1, p.alternate, p.big, p.count);
            code(1, 13) = '3';
            for (FormNumber f : forms_computed) compute_form(cx, f, 1);
            // Sums held at the largest amount, not wrapped.
            if (!p.alternate) {
                Amount sign_of_big = p.big > 0 ? kMax : kMin;
                EXPECT_EQ(amount(4, 19), sign_of_big);
                EXPECT_EQ(amount(6, 4), sign_of_big) << "the rental slot, held at the limit";
                EXPECT_EQ(amount(26, 18), sign_of_big);
            }
            // Bounded results stay within their bounds.
            EXPECT_GE(amount(10, 28), 0);
            EXPECT_LE(amount(10, 28), 516600);
            EXPECT_LE(amount(13, 1), 480000);
            EXPECT_GE(amount(13, 6), 2000);
            EXPECT_LE(amount(13, 6), 3000);
            EXPECT_LE(amount(14, 3), 250000);
            EXPECT_GE(amount(5, 34), -150000);
            EXPECT_GE(amount(1, 103), 0);
        }
    }
}

}  // namespace
}  // namespace calc
