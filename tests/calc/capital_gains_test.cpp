// Schedule D with its transaction detail copies, and Form 2119.
#include <gtest/gtest.h>

#include "calc/computations.h"
#include "calc/schedule_computations.h"
#include "calc_fixture.h"
#include "test_support.h"

namespace calc {
namespace {

namespace d = schedule_d;

struct CapitalGains : CalcTest {
    CopyIndex sched_d = 0;
    void SetUp() override {
        CalcTest::SetUp();
        sched_d = add(form::kScheduleD, 0, f1040::line13);
    }
    // A field of sale n (from 1) of the current detail copy.
    Amount& sale(int n, SaleColumn column) { return amount(sale_line(n, column)); }
    // A detail copy attached to the Schedule D line, with its sales.
    CopyIndex add_detail(forms::LineName line,
                         std::initializer_list<std::pair<Amount, Amount>> price_and_cost) {
        CopyIndex c = add(form::kAssetDetail, sched_d, line);
        int n = 1;
        for (auto [price, cost] : price_and_cost) {
            sale(n, kSalesPrice) = price;
            sale(n, kCost) = cost;
            ++n;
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
        code(f1040::filing_status) = c.status;
        amount(d::line4) = c.short_gain;
        amount(d::line5_f) = c.short_loss;  // typed without its sign
        amount(d::line11) = c.long_gain;
        amount(d::line12_f) = c.long_loss;
        compute(sched_d);
        EXPECT_EQ(amount(d::line5_f), -c.short_loss) << c.why;
        EXPECT_EQ(amount(d::line18), c.net) << c.why;
        EXPECT_EQ(amount(d::line22), c.allowable) << c.why;
        EXPECT_EQ(amount(d::line23), c.limited) << c.why;
        EXPECT_EQ(amount(f1040::line13), c.to_1040) << c.why;
        EXPECT_EQ(amount(d::line40), c.carry_short) << c.why;
        EXPECT_EQ(amount(d::line46), c.carry_long) << c.why;
    }
    // The worked carryover of the long-term loss of $8,000.
    code(f1040::filing_status) = '1';
    r.options.roundToDollars = false;
    amount(d::line4) = amount(d::line5_f) = amount(d::line11) = 0;
    amount(d::line12_f) = -800000;
    compute(sched_d);
    EXPECT_EQ(amount(d::line36), 0);
    EXPECT_EQ(amount(d::line41), -300000);
    EXPECT_EQ(amount(d::line42), -800000);
    EXPECT_EQ(amount(d::line44), -800000);
    EXPECT_EQ(amount(d::line45), -600000);
    EXPECT_EQ(amount(d::line46), -200000);
    EXPECT_EQ(amount(d::line20), 0);
    // With a gain, no carryover lines stay.
    amount(d::line12_f) = 0;
    amount(d::line11) = 100000;
    compute(sched_d);
    for (int e = d::line36; e <= d::line46; ++e)
        EXPECT_EQ(amount({form::kScheduleD, e}), 0) << "line " << e;
}

TEST_F(CapitalGains, DetailCopiesFillTheirLines) {
    // Line 2a: a loss of $500 and a gain of $2,000; line 9a: only losses.
    add_detail(d::line2a_f, {{100000, 150000}, {300000, 100000}});
    EXPECT_EQ(sale(1, kLoss), -50000);
    EXPECT_EQ(sale(1, kGain), 0);
    EXPECT_EQ(sale(2, kGain), 200000);
    add_detail(d::line9a_g, {{100000, 400000}, {0, 100000}});
    // A second copy on line 2a adds to the first.
    add_detail(d::line2a_g, {{50000, 20000}});
    open(sched_d);
    amount(d::line2c_f) = 70000;  // line 2c typed, without detail
    amount(d::line9b) = 999;      // typed, then replaced by the detail's sales prices
    compute(sched_d);
    EXPECT_EQ(amount(d::line2a_f), -50000);
    EXPECT_EQ(amount(d::line2a_g), 230000);
    EXPECT_EQ(amount(d::line2b), 450000);
    EXPECT_EQ(amount(d::line2c_f), -70000) << "a typed loss is kept, made negative";
    EXPECT_EQ(amount(d::line9a_f), -400000);
    EXPECT_EQ(amount(d::line9a_g), 0);
    EXPECT_EQ(amount(d::line9b), 100000);
    EXPECT_EQ(amount(d::line8), 110000);
    EXPECT_EQ(amount(d::line17), -400000);
    EXPECT_EQ(amount(d::line18), -290000);
    EXPECT_EQ(amount(d::line22), -145000) << "with a short-term gain, half the net loss";
    // Capital gain distributions come from Schedule B while line 13 is calculated.
    CopyIndex b = add(form::kScheduleB, 0, f1040::line8);
    amount(schedule_b::line6) = 600000;
    open(sched_d);
    compute(sched_d);
    EXPECT_EQ(amount(d::line13), 600000);
    EXPECT_EQ(amount(d::line17), 200000);
    EXPECT_EQ(amount(d::line20), 120000) << "60% of the $2,000 net long-term gain";
    EXPECT_EQ(amount(f1040::line13), 190000);
    (void)b;
}

struct Sale {
    forms::LineName line;  // the Schedule D line the Form 2119 copy is on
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
    code(f1040::filing_status) = c.status;
    CopyIndex f = add(form::k2119, sched_d, c.line);
    code(f2119::line3d) = c.excluded;
    code(f2119::new_residence) = c.replaced;
    amount(f2119::line4) = c.realized;
    amount(f2119::line5) = c.basis;
    amount(f2119::line9) = c.fixing_up;
    amount(f2119::line11) = c.new_cost;
    amount(f2119::line13) = 12345;  // a stale result is replaced
    compute(f);
    EXPECT_EQ(amount(f2119::line6), c.gain);
    EXPECT_EQ(amount(f2119::line7), c.exclusion);
    EXPECT_EQ(amount(f2119::line10), c.adjusted_price);
    EXPECT_EQ(amount(f2119::line12), c.taxable);
    EXPECT_EQ(amount(f2119::line13), c.postponed);
    EXPECT_EQ(amount(f2119::line14), c.new_basis);
    EXPECT_EQ(amount(f2119::line9), c.fixing_up) << "the user's entry stays";
    EXPECT_EQ(amount(f2119::line11), c.new_cost) << "the user's entry stays";
    EXPECT_EQ(amount(d::line3), c.short_term);
    EXPECT_EQ(amount(d::line10), c.long_term);
    // Schedule D runs the same computation and counts the gain.
    compute(sched_d);
    EXPECT_EQ(amount(d::line7_g), c.short_term);
    EXPECT_EQ(amount(d::line16_g), c.long_term);
}

INSTANTIATE_TEST_SUITE_P(
    Form2119, SaleOfResidence,
    ::testing::Values(
        Sale{d::line10, '1', 'N', 'Y', 10000000, 6000000, 100000, 12000000, 4000000, 0, 9900000, 0,
             4000000, 8000000, 0, 0, "a dearer new residence: all of the gain postponed"},
        Sale{d::line10, '1', 'N', 'Y', 10000000, 6000000, 100000, 9000000, 4000000, 0, 9900000,
             900000, 3100000, 5900000, 0, 900000, "a cheaper new residence: part taxed now"},
        Sale{d::line3, '1', 'N', 'N', 10000000, 6000000, 100000, 0, 4000000, 0, 0, 0, 0, 0, 4000000,
             0, "no new residence: the whole gain, short-term on line 3"},
        Sale{d::line10, '1', 'N', 'Y', 5000000, 6000000, 100000, 300000, 0, 0, 5000000, 0, 0, 0, 0,
             0, "no gain: the results cleared, the sales price adjusted by nothing"},
        Sale{d::line10, '1', 'N', 'N', 5000000, 6000000, 100000, 300000, 0, 0, 0, 0, 0, 0, 0, 0,
             "no gain and no new residence: Part III left blank"},
        Sale{d::line10, '1', 'Y', 'N', 20000000, 5000000, 0, 0, 15000000, 12500000, 0, 0, 0, 0, 0,
             2500000, "the exclusion of $125,000"},
        Sale{d::line10, '3', 'Y', 'N', 20000000, 5000000, 0, 0, 15000000, 6250000, 0, 0, 0, 0, 0,
             8750000, "the exclusion of $62,500 on a separate return"},
        Sale{d::line10, '1', 'Y', 'Y', 10000000, 6000000, 100000, 9000000, 4000000, 4000000,
             10000000, 0, 0, 0, 0, 0, "the whole gain excluded"},
        // IRC section 1034(a) and the 1986 Form 2119 instructions: a gain on a residence to be
        // replaced within the replacement period is postponed; it is not reported until the
        // new residence is bought (and then only what its cost does not cover).
        Sale{d::line10, '1', 'N', 'Y', 10000000, 6000000, 100000, 0, 4000000, 0, 9900000, 0,
             4000000, 0, 0, 0,
             "a new residence planned, not yet bought: the whole $40,000 postponed"},
        Sale{d::line3, '1', 'N', 'Y', 10000000, 6000000, 0, 0, 4000000, 0, 10000000, 0, 4000000, 0,
             0, 0, "the same on line 3: nothing short-term either"},
        Sale{d::line10, '1', 'Y', 'Y', 20000000, 5000000, 0, 0, 15000000, 12500000, 20000000, 0,
             2500000, 0, 0, 0, "planned after the exclusion: the $25,000 left is postponed"},
        Sale{d::line10, '1', 'N', 'Y', 10000000, 6000000, 0, 1, 4000000, 0, 10000000, 4000000, 0, 1,
             0, 4000000,
             "a new residence costing $0.01 is bought: the gain it does not cover is taxed"}),
    [](const ::testing::TestParamInfo<Sale>& info) {
        return testing_support::case_name(info.param.why);
    });

}  // namespace
}  // namespace calc
