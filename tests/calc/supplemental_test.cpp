// Schedule E with its rental properties and the partnership and estate lists.
#include <gtest/gtest.h>

#include "calc/computations.h"
#include "calc/income_lists.h"
#include "calc/schedule_computations.h"
#include "calc_fixture.h"

namespace calc {
namespace {

struct Supplemental : CalcTest {
    CopyIndex sched_e = 0;
    void SetUp() override {
        CalcTest::SetUp();
        sched_e = add(form::kScheduleE, 0, f1040::line18);
    }
    CopyIndex add_property(Amount rents, Amount interest, Amount other_expense) {
        CopyIndex c = add(form::kRental, sched_e, schedule_e::line1);
        amount(rental::line3a) = rents;
        amount(rental::line10) = interest;
        amount(rental::line17) = other_expense;
        compute(c);
        return c;
    }
    // The field of a row of the partnership or the estate list, rows counted from 0.
    Amount& list_amount(const IncomeList& list, int row, int column) {
        return amount(list_line(list, row, column));
    }
};

TEST_F(Supplemental, RentalPropertiesIncomeAndLosses) {
    add_property(1200000, 300000, 100000);                 // net 800000
    CopyIndex loss = add_property(500000, 600000, 50000);  // net -150000
    open(loss);
    amount(rental::line3b) = 20000;
    amount(rental::line19_depletion) = 10000;
    compute(loss);
    EXPECT_EQ(amount(rental::line18), 650000);
    EXPECT_EQ(amount(rental::line19), 10000);
    EXPECT_EQ(amount(rental::line20), 660000);
    EXPECT_EQ(amount(rental::line21), -140000);
    open(sched_e);
    amount(schedule_e::line25) = 5000;  // a further line of Part I
    compute(sched_e);
    EXPECT_EQ(amount(schedule_e::line3a), 1700000);
    EXPECT_EQ(amount(schedule_e::line3b), 20000);
    EXPECT_EQ(amount(schedule_e::line10), 900000);
    EXPECT_EQ(amount(schedule_e::line18), 1050000);
    EXPECT_EQ(amount(schedule_e::line19), 10000);
    EXPECT_EQ(amount(schedule_e::line20), 1060000);
    EXPECT_EQ(amount(schedule_e::line22), 800000) << "the property with income";
    EXPECT_EQ(amount(schedule_e::line23), -140000) << "the property with a loss";
    EXPECT_EQ(amount(schedule_e::line24), 660000);
    EXPECT_EQ(amount(schedule_e::line26), 665000);
    EXPECT_EQ(amount(f1040::line18), 665000);
}

TEST_F(Supplemental, DepreciationOverriddenOrFromForm4562) {
    CopyIndex p = add_property(1000000, 0, 0);
    open(p);
    flag(rental::line19_depreciation) = forms::kOverrideBit;
    amount(rental::line19_depreciation) = 123400;
    compute(p);
    EXPECT_EQ(amount(rental::line19_depreciation), 123400)
        << "only overridden: the typed value stays";
    EXPECT_EQ(amount(rental::line21), 876600);
    flag(rental::line19_depreciation) = 0;
    CopyIndex f = add(form::k4562, p, rental::line19_depreciation);
    amount(f4562::line8) = 250000;  // other depreciation
    compute(f);
    compute(p);
    EXPECT_EQ(amount(rental::line19_depreciation), 250000);
    EXPECT_EQ(amount(rental::line21), 750000);
}

TEST_F(Supplemental, PartnershipsEstatesAndTypedLines) {
    const IncomeList& p = kPartnershipList;
    const IncomeList& e = kEstateList;
    CopyIndex list = add(form::kPartnerships, sched_e, schedule_e::line27a);
    list_amount(p, 0, p.loss) = 250000;  // a loss typed without its sign
    list_amount(p, 14, p.loss) = -10000;
    list_amount(p, 0, p.income) = 70000;
    list_amount(p, 14, p.income) = 30000;
    compute(list);
    EXPECT_EQ(list_amount(p, 0, p.loss), -250000);
    CopyIndex estates = add(form::kEstates, sched_e, schedule_e::line31a);
    list_amount(e, 0, e.loss) = 5000;
    list_amount(e, 4, e.income) = 40000;
    open(sched_e);
    // Lines typed on Schedule E Part I are not kept without rental properties.
    amount(schedule_e::line3a) = 999;
    amount(schedule_e::line23) = 999;
    amount(schedule_e::line29) = 1000;  // a further partnership loss, typed without its sign
    amount(schedule_e::line34) = 2000;
    amount(schedule_e::line33) = 7000;
    compute(sched_e);
    EXPECT_EQ(amount(schedule_e::line3a), 0);
    EXPECT_EQ(amount(schedule_e::line23), 0);
    EXPECT_EQ(amount(schedule_e::line27a), -260000);
    EXPECT_EQ(amount(schedule_e::line27b), 100000);
    EXPECT_EQ(amount(schedule_e::line29), -1000);
    EXPECT_EQ(amount(schedule_e::line30), -161000);
    EXPECT_EQ(list_amount(e, 0, e.loss), -5000)
        << "Schedule E makes the list's losses negative first";
    EXPECT_EQ(amount(schedule_e::line31a), -5000);
    EXPECT_EQ(amount(schedule_e::line31b), 40000);
    EXPECT_EQ(amount(schedule_e::line32), 35000);
    EXPECT_EQ(amount(schedule_e::line35), 5000);
    EXPECT_EQ(amount(f1040::line18), -121000);
    (void)estates;
}

TEST_F(Supplemental, TypedLossesWithoutLists) {
    // Without the lists, the typed loss lines of Parts II and III are made negative.
    amount(schedule_e::line27a) = 30000;
    amount(schedule_e::line27b) = 50000;
    amount(schedule_e::line31a) = 1000;
    compute(sched_e);
    EXPECT_EQ(amount(schedule_e::line27a), -30000);
    EXPECT_EQ(amount(schedule_e::line28), 20000);
    EXPECT_EQ(amount(schedule_e::line31a), -1000);
    EXPECT_EQ(amount(f1040::line18), 19000);
}

}  // namespace
}  // namespace calc
