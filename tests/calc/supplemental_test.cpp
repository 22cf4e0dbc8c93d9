// Schedule E with its rental properties and the partnership and estate lists.
#include <gtest/gtest.h>

#include "calc/computations.h"
#include "calc/schedule_computations.h"
#include "calc_fixture.h"

namespace calc {
namespace {

struct Supplemental : CalcTest {
    CopyIndex sched_e = 0;
    void SetUp() override {
        CalcTest::SetUp();
        sched_e = add(form::kScheduleE, 0, 47);
    }
    CopyIndex add_property(Amount rents, Amount interest, Amount other_expense) {
        CopyIndex c = add(form::kRental, sched_e, 0);
        amount(26, 2) = rents;
        amount(26, 10) = interest;
        amount(26, 17) = other_expense;
        compute(c);
        return c;
    }
};

TEST_F(Supplemental, RentalPropertiesIncomeAndLosses) {
    add_property(1200000, 300000, 100000);                 // net 800000
    CopyIndex loss = add_property(500000, 600000, 50000);  // net -150000
    open(loss);
    amount(26, 3) = 20000;   // royalties
    amount(26, 21) = 10000;  // other deductions
    compute(loss);
    EXPECT_EQ(amount(26, 18), 650000);
    EXPECT_EQ(amount(26, 22), 10000);
    EXPECT_EQ(amount(26, 23), 660000);
    EXPECT_EQ(amount(26, 24), -140000);
    open(sched_e);
    amount(6, 10) = 5000;  // a further line of Part I
    compute(sched_e);
    EXPECT_EQ(amount(6, 1), 1700000);
    EXPECT_EQ(amount(6, 2), 20000);
    EXPECT_EQ(amount(6, 3), 900000);
    EXPECT_EQ(amount(6, 4), 1050000);
    EXPECT_EQ(amount(6, 5), 10000);
    EXPECT_EQ(amount(6, 6), 1060000);
    EXPECT_EQ(amount(6, 7), 800000) << "the property with income";
    EXPECT_EQ(amount(6, 8), -140000) << "the property with a loss";
    EXPECT_EQ(amount(6, 9), 660000);
    EXPECT_EQ(amount(6, 11), 665000);
    EXPECT_EQ(amount(1, 47), 665000);
}

TEST_F(Supplemental, DepreciationOverriddenOrFromForm4562) {
    CopyIndex p = add_property(1000000, 0, 0);
    open(p);
    flag(26, 20) = forms::kOverrideBit;
    amount(26, 20) = 123400;
    compute(p);
    EXPECT_EQ(amount(26, 20), 123400) << "only overridden: the typed value stays";
    EXPECT_EQ(amount(26, 24), 876600);
    flag(26, 20) = 0;
    CopyIndex f = add(form::k4562, p, 20);
    amount(14, 24) = 250000;  // other depreciation
    compute(f);
    compute(p);
    EXPECT_EQ(amount(26, 20), 250000);
    EXPECT_EQ(amount(26, 24), 750000);
}

TEST_F(Supplemental, PartnershipsEstatesAndTypedLines) {
    CopyIndex list = add(form::kPartnerships, sched_e, 12);
    amount(27, 4) = 250000;  // a loss typed without its sign
    amount(27, 6 * 14 + 4) = -10000;
    amount(27, 5) = 70000;
    amount(27, 6 * 14 + 5) = 30000;
    compute(list);
    EXPECT_EQ(amount(27, 4), -250000);
    CopyIndex estates = add(form::kEstates, sched_e, 17);
    amount(28, 2) = 5000;
    amount(28, 4 * 4 + 3) = 40000;
    open(sched_e);
    // Lines typed on Schedule E Part I are not kept without rental properties.
    amount(6, 1) = 999;
    amount(6, 8) = 999;
    amount(6, 15) = 1000;  // a further partnership loss, typed without its sign
    amount(6, 21) = 2000;
    amount(6, 20) = 7000;
    compute(sched_e);
    EXPECT_EQ(amount(6, 1), 0);
    EXPECT_EQ(amount(6, 8), 0);
    EXPECT_EQ(amount(6, 12), -260000);
    EXPECT_EQ(amount(6, 13), 100000);
    EXPECT_EQ(amount(6, 15), -1000);
    EXPECT_EQ(amount(6, 16), -161000);
    EXPECT_EQ(amount(28, 2), -5000) << "Schedule E makes the list's losses negative first";
    EXPECT_EQ(amount(6, 17), -5000);
    EXPECT_EQ(amount(6, 18), 40000);
    EXPECT_EQ(amount(6, 19), 35000);
    EXPECT_EQ(amount(6, 22), 5000);
    EXPECT_EQ(amount(1, 47), -121000);
    (void)estates;
}

TEST_F(Supplemental, TypedLossesWithoutLists) {
    // Without the lists, the typed loss lines of Parts II and III are made negative.
    amount(6, 12) = 30000;
    amount(6, 13) = 50000;
    amount(6, 17) = 1000;
    compute(sched_e);
    EXPECT_EQ(amount(6, 12), -30000);
    EXPECT_EQ(amount(6, 14), 20000);
    EXPECT_EQ(amount(6, 17), -1000);
    EXPECT_EQ(amount(1, 47), 19000);
}

}  // namespace
}  // namespace calc
