// Form 2441, Schedule R and Form 4136, and the alternative minimum tax of Form 6251.
#include <gtest/gtest.h>

#include "calc/computations.h"
#include "calc/schedule_computations.h"
#include "calc_fixture.h"

namespace calc {
namespace {

using Credits = CalcTest;

TEST_F(Credits, ChildCareRateByAdjustedGrossIncome) {
    CopyIndex c = add(form::k2441, 0, 88);
    // Each bound belongs to the row below it, as the 1986 form reads "$10,000 or less".
    const struct {
        Amount agi, rate;
    } rows[] = {{0, 3000},       {1000000, 3000}, {1000001, 2900}, {1200000, 2900},
                {1200001, 2800}, {2600001, 2100}, {2800000, 2100}, {2800001, 2000},
                {-500000, 3000}, {99999999, 2000}};
    for (auto row : rows) {
        amount(1, 71) = row.agi;
        compute(c);
        EXPECT_EQ(amount(13, 6), row.rate) << row.agi;
    }
}

TEST_F(Credits, ChildCareCredit) {
    CopyIndex c = add(form::k2441, 0, 88);
    struct Case {
        char status, whole_dollars;
        std::int16_t persons;
        Amount expenses, yours, spouse;
        Amount agi;
        Amount counted, limited, credit;
        const char* why;
    } cases[] = {
        {'1', 'N', 1, 300000, 2000000, 0, 900000, 240000, 240000, 72000,
         "one person: $2,400 of expenses"},
        {'1', 'N', 2, 600000, 2000000, 0, 900000, 480000, 480000, 144000, "two persons: $4,800"},
        {'1', 'N', 2, 123456, 2000000, 0, 900000, 123456, 123456, 37020,
         "whole dollars of expenses at 30%"},
        {'1', 'Y', 2, 123456, 2000000, 0, 900000, 123456, 123456, 37000,
         "and with whole-dollar rounding"},
        {'2', 'N', 2, 400000, 2000000, 150000, 2100000, 400000, 150000, 36000,
         "joint: the smaller earned income, at 24%"},
        {'1', 'N', 2, 400000, -100, 0, 900000, 400000, 0, 0, "no earned income, no credit"},
        // Section 21(b)(2) and the 1986 Form 2441: the expenses are those paid for the care of a
        // qualifying person; with none, nothing counts (the typed line 2 stays).
        {'1', 'N', 0, 480000, 2000000, 0, 1900000, 480000, 0, 0, "no qualifying person"},
        {'1', 'N', -1, 480000, 2000000, 0, 1900000, 480000, 0, 0, "a count below one is none"},
        // $2,400 at 25% for an AGI of $19,000: $600.
        {'1', 'N', 1, 480000, 2000000, 0, 1900000, 240000, 240000, 60000,
         "one qualifying person: $2,400 of expenses at 25%"},
    };
    for (const Case& k : cases) {
        code(1, 13) = k.status;
        r.options.roundToDollars = k.whole_dollars == 'Y';
        amount(1, 55) = k.yours;
        amount(1, 56) = k.spouse;
        amount(1, 71) = k.agi;
        fm.integer(13, 0) = k.persons;
        amount(13, 1) = k.expenses;
        amount(13, 8) = 100;  // a further credit line
        compute(c);
        EXPECT_EQ(amount(13, 1), k.counted) << k.why;
        EXPECT_EQ(amount(13, 5), k.limited) << k.why;
        EXPECT_EQ(amount(13, 7), k.credit) << k.why;
        EXPECT_EQ(amount(1, 88), k.credit + 100) << k.why;
    }
    // An overridden earned income stands.
    code(1, 13) = '1';
    r.options.roundToDollars = false;
    flag(13, 2) = forms::kOverrideBit;
    amount(13, 2) = 50000;
    compute(c);
    EXPECT_EQ(amount(13, 2), 50000);
    EXPECT_EQ(amount(13, 5), 50000);
}

TEST_F(Credits, CreditForTheElderly) {
    CopyIndex c = add(form::kScheduleR, 0, 89);
    for (int box = 0; box < 9; ++box) code(9, box) = 'N';
    amount(1, 71) = 900000;
    amount(9, 12) = 100000;
    compute(c);
    EXPECT_EQ(amount(9, 9), 0) << "no box checked";
    EXPECT_EQ(amount(9, 16), 0);
    EXPECT_EQ(amount(9, 21), 0);
    EXPECT_EQ(amount(1, 89), 0);
    struct Case {
        int box;
        Amount agi, disability, initial, limit, credit;
        const char* why;
    } cases[] = {
        {0, 900000, 0, 500000, 750000, 48750, "single: $5,000 less $1,000 and $750, at 15%"},
        {4, 900000, 0, 750000, 1000000, 97500, "joint, both qualify"},
        {6, 900000, 200000, 500000, 1000000, 15000, "disability income limits the amount"},
        {7, 900000, 0, 375000, 500000, 11250, "separate: $3,750 less $1,000 and $2,000"},
        {0, 566667, 0, 500000, 750000, 60000, "nothing above the income limit"},
    };
    for (const Case& k : cases) {
        for (int box = 0; box < 9; ++box) code(9, box) = box == k.box ? 'Y' : 'N';
        amount(1, 71) = k.agi;
        amount(9, 10) = k.disability;
        compute(c);
        EXPECT_EQ(amount(9, 9), k.initial) << k.why;
        EXPECT_EQ(amount(9, 16), k.limit) << k.why;
        EXPECT_EQ(amount(1, 89), k.credit) << k.why;
    }
    // The product is formed in single precision: 15% of $3,333.33 is 49999.949..., truncated.
    for (int box = 0; box < 9; ++box) code(9, box) = box == 0 ? 'Y' : 'N';
    amount(1, 71) = 0;
    amount(9, 12) = 166667;
    compute(c);
    EXPECT_EQ(amount(9, 20), 333333);
    EXPECT_EQ(amount(9, 21), 49999);
}

TEST_F(Credits, FuelsCredit) {
    CopyIndex c = add(form::k4136, 0, 113);
    fm.integer(33, 1) = 100;
    compute(c);
    EXPECT_EQ(amount(33, 9), 300) << "100 gallons at 3 cents";
    EXPECT_EQ(amount(1, 113), 300);
    // 1000 x 3.33f is 3329.99992..., which the single-precision total rounds to 3330.
    fm.integer(33, 1) = 0;
    fm.integer(33, 2) = 1000;
    compute(c);
    EXPECT_EQ(amount(33, 9), 3330);
    // Pairs of products, the running total in single precision: 4109.22 + 1498.5.
    fm.integer(33, 2) = 1234;
    fm.integer(33, 7) = 333;
    fm.integer(33, 34) = 777;  // 5.66 cents
    fm.integer(33, 39) = 10;   // 6 cents
    fm.integer(33, 51) = 100;  // 14 cents
    amount(33, 0) = 1000;
    compute(c);
    EXPECT_EQ(amount(33, 9), 5607);
    EXPECT_EQ(amount(33, 35), 4397);
    EXPECT_EQ(amount(33, 40), 60);
    EXPECT_EQ(amount(33, 52), 1400);
    EXPECT_EQ(amount(1, 113), 1000 + 5607 + 4397 + 60 + 1400);
    r.options.roundToDollars = true;
    compute(c);
    EXPECT_EQ(amount(33, 9), 5600);
    EXPECT_EQ(amount(33, 35), 4400);
}

TEST_F(Credits, AlternativeMinimumTax) {
    CopyIndex c = add(form::k6251, 0, 103);
    code(1, 13) = '3';
    amount(1, 71) = 2500000;
    amount(1, 101) = 120000;
    compute(c);
    EXPECT_EQ(amount(16, 14), 2500000);
    EXPECT_EQ(amount(16, 28), 2000000);
    EXPECT_EQ(amount(16, 29), 500000);
    EXPECT_EQ(amount(16, 30), 100000);
    EXPECT_EQ(amount(1, 103), 0) << "the regular tax is higher";
    amount(1, 101) = 50000;
    compute(c);
    EXPECT_EQ(amount(16, 32), 50000);
    EXPECT_EQ(amount(1, 103), 50000);
    // Exemptions by filing status; an overridden exemption stands.
    const struct {
        char status;
        Amount exemption;
    } statuses[] = {{'1', 3000000}, {'4', 3000000}, {'2', 4000000}, {'5', 4000000}, {'3', 2000000}};
    for (auto s : statuses) {
        code(1, 13) = s.status;
        compute(c);
        EXPECT_EQ(amount(16, 28), s.exemption) << s.status;
    }
    flag(16, 28) = forms::kOverrideBit;
    amount(16, 28) = 100;
    compute(c);
    EXPECT_EQ(amount(16, 28), 100);
    // Deductions and preferences: medical above 5%, investment interest up to investment
    // income, the capital gain deduction of Schedule D.
    flag(16, 28) = 0;
    code(1, 13) = '1';
    CopyIndex a = add(form::kScheduleA, 0, 72);
    amount(2, 4) = 300000;
    amount(2, 15) = 400000;
    amount(2, 22) = 50000;
    CopyIndex d = add(form::kScheduleD, 0, 41);
    amount(5, 31) = 600000;
    amount(1, 34) = 100000;
    amount(1, 35) = 150000;
    amount(1, 36) = 10000;
    amount(1, 71) = 4000000;
    amount(1, 101) = 0;
    compute(c);
    EXPECT_EQ(amount(16, 1), 300000);
    EXPECT_EQ(amount(16, 2), 200000);
    EXPECT_EQ(amount(16, 3), 100000);
    EXPECT_EQ(amount(16, 8), 250000);
    EXPECT_EQ(amount(16, 9), 250000);
    EXPECT_EQ(amount(16, 13), 400000);
    EXPECT_EQ(amount(16, 16), 600000);
    EXPECT_EQ(amount(16, 26), 610000);
    EXPECT_EQ(amount(16, 27), 4210000);
    EXPECT_EQ(amount(1, 103), 242000);
    (void)a;
    (void)d;
}

}  // namespace
}  // namespace calc
