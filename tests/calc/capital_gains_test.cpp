// Schedule D with its transaction detail copies, and Form 2119.
#include <gtest/gtest.h>

#include <string_view>

#include "calc/computations.h"
#include "calc/schedule_computations.h"
#include "calc_fixture.h"
#include "test_support.h"

namespace calc {
namespace {

struct CapitalGains : CalcTest {
    CopyIndex sched_d = 0;
    void SetUp() override {
        CalcTest::SetUp();
        sched_d = add(form::kScheduleD, 0, 41);
    }
    // The entry of form f whose line code is code.
    int entry(FormNumber f, std::string_view line_code) {
        EXPECT_TRUE(fm.ensure_layout(f));
        forms::FormView v = fm.view(f);
        for (int k = 0; k <= v.last_field(); ++k)
            if (v.field(k).lineCode != nullptr && line_code == v.field(k).lineCode) return k;
        ADD_FAILURE() << "no line " << line_code << " on form " << f;
        return 0;
    }
    // A detail copy attached to the Schedule D line coded code, with its sales.
    CopyIndex add_detail(const char* code,
                         std::initializer_list<std::pair<Amount, Amount>> price_and_cost) {
        CopyIndex c = add(form::kAssetDetail, sched_d, entry(form::kScheduleD, code));
        int row = 0;
        for (auto [price, cost] : price_and_cost) {
            amount(20, 7 * row + 3) = price;
            amount(20, 7 * row + 4) = cost;
            ++row;
        }
        compute(c);
        return c;
    }
};

TEST_F(CapitalGains, GainsLossesLimitAndCarryovers) {
    struct Case {
        char status;
        char whole_dollars;
        Amount short_gain, short_loss, long_gain, long_loss;
        Amount net, allowable, limited, to_1040;
        Amount carry_short, carry_long;
        const char* why;
    } cases[] = {
        {'1', 'N', 0, 100000, 40000, 0, -60000, -60000, -60000, -60000, 0, 0,
         "a short-term loss counts in full"},
        {'1', 'N', 0, 0, 0, 800000, -800000, -400000, -300000, -300000, 0, -200000,
         "a long-term loss counts at half, beyond the limit it carries over"},
        {'3', 'N', 0, 0, 0, 800000, -800000, -400000, -150000, -150000, 0, -500000,
         "the limit on a separate return"},
        {'1', 'N', 200000, 0, 0, 500000, -300000, -150000, -150000, -150000, 0, 0,
         "a short-term gain and a larger long-term loss: half the net"},
        {'1', 'N', 0, 200000, 0, 600000, -800000, -500000, -300000, -300000, 0, -400000,
         "both losses: the short-term loss is used first"},
        {'1', 'N', 0, 500000, 0, 0, -500000, -500000, -300000, -300000, -200000, 0,
         "a short-term loss beyond the limit"},
        {'1', 'Y', 0, 0, 0, 100300, -100300, -50200, -50200, -50200, 0, 0,
         "the allowable loss in whole dollars"},
        {'1', 'N', 0, 0, 1000000, 0, 1000000, 0, 0, 400000, 0, 0,
         "a net long-term gain: 60% deducted"},
        {'1', 'N', 300000, 0, 100000, 0, 400000, 0, 0, 340000, 0, 0,
         "only the long-term part of the net gain is deducted"},
    };
    for (const Case& c : cases) {
        r.options.roundToDollars = c.whole_dollars == 'Y';
        code(1, 13) = c.status;
        amount(5, 7) = c.short_gain;
        amount(5, 8) = c.short_loss;  // typed without its sign
        amount(5, 20) = c.long_gain;
        amount(5, 21) = c.long_loss;
        compute(sched_d);
        EXPECT_EQ(amount(5, 8), -c.short_loss) << c.why;
        EXPECT_EQ(amount(5, 29), c.net) << c.why;
        EXPECT_EQ(amount(5, 33), c.allowable) << c.why;
        EXPECT_EQ(amount(5, 34), c.limited) << c.why;
        EXPECT_EQ(amount(1, 41), c.to_1040) << c.why;
        EXPECT_EQ(amount(5, 40), c.carry_short) << c.why;
        EXPECT_EQ(amount(5, 46), c.carry_long) << c.why;
    }
    // The worked carryover of the long-term loss of $8,000.
    code(1, 13) = '1';
    r.options.roundToDollars = false;
    amount(5, 7) = amount(5, 8) = amount(5, 20) = 0;
    amount(5, 21) = -800000;
    compute(sched_d);
    EXPECT_EQ(amount(5, 36), 0);
    EXPECT_EQ(amount(5, 41), -300000);
    EXPECT_EQ(amount(5, 42), -800000);
    EXPECT_EQ(amount(5, 44), -800000);
    EXPECT_EQ(amount(5, 45), -600000);
    EXPECT_EQ(amount(5, 46), -200000);
    EXPECT_EQ(amount(5, 31), 0);
    // With a gain, no carryover lines stay.
    amount(5, 21) = 0;
    amount(5, 20) = 100000;
    compute(sched_d);
    for (int e = 36; e <= 46; ++e) EXPECT_EQ(amount(5, e), 0) << "5/" << e;
}

TEST_F(CapitalGains, DetailCopiesFillTheirLines) {
    // Line 2a: a loss of $500 and a gain of $2,000; line 9a: only losses.
    add_detail("2af", {{100000, 150000}, {300000, 100000}});
    EXPECT_EQ(amount(20, 5), -50000);
    EXPECT_EQ(amount(20, 6), 0);
    EXPECT_EQ(amount(20, 13), 200000);
    add_detail("9ag", {{100000, 400000}, {0, 100000}});
    // A second copy on line 2a adds to the first.
    add_detail("2ag", {{50000, 20000}});
    open(sched_d);
    amount(5, 4) = 70000;  // line 2c typed, without detail
    amount(5, 16) = 999;   // typed, then replaced by the detail's sales prices
    compute(sched_d);
    EXPECT_EQ(amount(5, 1), -50000);
    EXPECT_EQ(amount(5, 2), 230000);
    EXPECT_EQ(amount(5, 3), 450000);
    EXPECT_EQ(amount(5, 4), -70000) << "a typed loss is kept, made negative";
    EXPECT_EQ(amount(5, 14), -400000);
    EXPECT_EQ(amount(5, 15), 0);
    EXPECT_EQ(amount(5, 16), 100000);
    EXPECT_EQ(amount(5, 13), 110000);
    EXPECT_EQ(amount(5, 28), -400000);
    EXPECT_EQ(amount(5, 29), -290000);
    EXPECT_EQ(amount(5, 33), -145000) << "with a short-term gain, half the net loss";
    // Capital gain distributions come from Schedule B while line 11 is calculated.
    CopyIndex b = add(form::kScheduleB, 0, 34);
    amount(3, 5) = 600000;
    open(sched_d);
    compute(sched_d);
    EXPECT_EQ(amount(5, 23), 600000);
    EXPECT_EQ(amount(5, 28), 200000);
    EXPECT_EQ(amount(5, 31), 120000) << "60% of the $2,000 net long-term gain";
    EXPECT_EQ(amount(1, 41), 190000);
    (void)b;
}

struct Sale {
    const char* line;  // the Schedule D line the Form 2119 copy is on
    char status, excluded, replaced;
    Amount realized, basis, fixing_up, new_cost;
    Amount gain, exclusion, adjusted_price, taxable, postponed, new_basis;
    Amount short_term, long_term;
    const char* why;
};

void PrintTo(const Sale& s, std::ostream* os) {
    *os << s.why;
}

struct SaleOfResidence : CapitalGains, ::testing::WithParamInterface<Sale> {};

TEST_P(SaleOfResidence, GainToScheduleD) {
    const Sale& c = GetParam();
    code(1, 13) = c.status;
    CopyIndex f = add(form::k2119, sched_d, entry(form::kScheduleD, c.line));
    code(31, 7) = c.excluded;
    code(31, 15) = c.replaced;
    amount(31, 12) = c.realized;
    amount(31, 13) = c.basis;
    amount(31, 18) = c.fixing_up;
    amount(31, 20) = c.new_cost;
    amount(31, 22) = 12345;  // a stale result is replaced
    compute(f);
    EXPECT_EQ(amount(31, 14), c.gain);
    EXPECT_EQ(amount(31, 16), c.exclusion);
    EXPECT_EQ(amount(31, 19), c.adjusted_price);
    EXPECT_EQ(amount(31, 21), c.taxable);
    EXPECT_EQ(amount(31, 22), c.postponed);
    EXPECT_EQ(amount(31, 23), c.new_basis);
    EXPECT_EQ(amount(31, 18), c.fixing_up) << "the user's entry stays";
    EXPECT_EQ(amount(31, 20), c.new_cost) << "the user's entry stays";
    EXPECT_EQ(amount(5, 6), c.short_term);
    EXPECT_EQ(amount(5, 19), c.long_term);
    // Schedule D runs the same computation and counts the gain.
    compute(sched_d);
    EXPECT_EQ(amount(5, 12), c.short_term);
    EXPECT_EQ(amount(5, 27), c.long_term);
}

INSTANTIATE_TEST_SUITE_P(
    Form2119, SaleOfResidence,
    ::testing::Values(
        Sale{"10", '1', 'N', 'Y', 10000000, 6000000, 100000, 12000000, 4000000, 0, 9900000, 0,
             4000000, 8000000, 0, 0, "a dearer new residence: all of the gain postponed"},
        Sale{"10", '1', 'N', 'Y', 10000000, 6000000, 100000, 9000000, 4000000, 0, 9900000, 900000,
             3100000, 5900000, 0, 900000, "a cheaper new residence: part taxed now"},
        Sale{"3", '1', 'N', 'N', 10000000, 6000000, 100000, 0, 4000000, 0, 0, 0, 0, 0, 4000000, 0,
             "no new residence: the whole gain, short-term on line 3"},
        Sale{"10", '1', 'N', 'Y', 5000000, 6000000, 100000, 300000, 0, 0, 5000000, 0, 0, 0, 0, 0,
             "no gain: the results cleared, the sales price adjusted by nothing"},
        Sale{"10", '1', 'N', 'N', 5000000, 6000000, 100000, 300000, 0, 0, 0, 0, 0, 0, 0, 0,
             "no gain and no new residence: Part III left blank"},
        Sale{"10", '1', 'Y', 'N', 20000000, 5000000, 0, 0, 15000000, 12500000, 0, 0, 0, 0, 0,
             2500000, "the exclusion of $125,000"},
        Sale{"10", '3', 'Y', 'N', 20000000, 5000000, 0, 0, 15000000, 6250000, 0, 0, 0, 0, 0,
             8750000, "the exclusion of $62,500 on a separate return"},
        Sale{"10", '1', 'Y', 'Y', 10000000, 6000000, 100000, 9000000, 4000000, 4000000, 10000000, 0,
             0, 0, 0, 0, "the whole gain excluded"},
        // IRC section 1034(a) and the 1986 Form 2119 instructions: a gain on a residence to be
        // replaced within the replacement period is postponed; it is not reported until the
        // new residence is bought (and then only what its cost does not cover).
        Sale{"10", '1', 'N', 'Y', 10000000, 6000000, 100000, 0, 4000000, 0, 9900000, 0, 4000000, 0,
             0, 0, "a new residence planned, not yet bought: the whole $40,000 postponed"},
        Sale{"3", '1', 'N', 'Y', 10000000, 6000000, 0, 0, 4000000, 0, 10000000, 0, 4000000, 0, 0, 0,
             "the same on line 3: nothing short-term either"},
        Sale{"10", '1', 'Y', 'Y', 20000000, 5000000, 0, 0, 15000000, 12500000, 20000000, 0, 2500000,
             0, 0, 0, "planned after the exclusion: the $25,000 left is postponed"},
        Sale{"10", '1', 'N', 'Y', 10000000, 6000000, 0, 1, 4000000, 0, 10000000, 4000000, 0, 1, 0,
             4000000,
             "a new residence costing $0.01 is bought: the gain it does not cover is taxed"}),
    [](const ::testing::TestParamInfo<Sale>& info) {
        return testing_support::case_name(info.param.why);
    });

}  // namespace
}  // namespace calc
