#include "forms/copy_results.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace forms {
namespace {

// The named table and the value store's own counts describe the same arrays.
TEST(CopyResults, TableAgreesWithTheValueStore) {
    ValueStore store;
    for (FormNumber f = 0; f < kFormCount; ++f) {
        EXPECT_EQ(result_amount_arrays(f), store.amount_array_count(f)) << "form " << f;
        EXPECT_EQ(result_character_arrays(f), store.char_array_count(f)) << "form " << f;
    }
    std::set<std::pair<FormNumber, std::string_view>> names;
    for (const ResultArray& a : kResultArrays)
        EXPECT_TRUE(names.insert({a.form, a.name}).second) << a.form << " " << a.name;
}

// What an accessor reaches for copy k: every member's value, characters and amounts apart.
struct Reach {
    FormNumber form;
    std::function<std::vector<Amount>(CopyResults&, int)> amounts;
    std::function<std::vector<char>(CopyResults&, int)> characters;
};

std::vector<Reach> every_accessor() {
    using V = std::vector<Amount>;
    using C = std::vector<char>;
    auto none = [](CopyResults&, int) { return C{}; };
    return {
        {4,
         [](CopyResults& r, int k) {
             auto s = r.schedule_c(k);
             return V{s.gross_income, s.net_profit};
         },
         [](CopyResults& r, int k) { return C{r.schedule_c(k).owner}; }},
        {10, [](CopyResults& r, int k) { return V{r.schedule_se(k).self_employment_tax}; }, none},
        {12,
         [](CopyResults& r, int k) {
             auto s = r.form_2106(k);
             return V{s.deductible_excess, s.reimbursement_excess};
         },
         [](CopyResults& r, int k) { return C{r.form_2106(k).owner}; }},
        {14, [](CopyResults& r, int k) { return V{r.form_4562(k).depreciation_total}; }, none},
        {17, [](CopyResults& r, int k) { return V{r.statement(k).total}; }, none},
        {18,
         [](CopyResults& r, int k) {
             auto s = r.w2(k);
             return V{s.your_wages,
                      s.spouse_wages,
                      s.your_social_security_wages,
                      s.spouse_social_security_wages,
                      s.federal_tax_withheld,
                      s.your_social_security_tax,
                      s.spouse_social_security_tax,
                      s.state_and_local_taxes};
         },
         none},
        {20,
         [](CopyResults& r, int k) {
             auto s = r.asset_detail(k);
             return V{s.sales_price, s.losses, s.gains};
         },
         none},
        {22,
         [](CopyResults& r, int k) {
             auto s = r.vehicle(k);
             return V{s.miles_first_rate,       s.miles_second_rate,        s.amount_first_rate,
                      s.amount_second_rate,     s.operating_expenses,       s.rentals,
                      s.employer_vehicle_value, s.business_actual_expenses, s.depreciation};
         },
         none},
        {23, [](CopyResults& r, int k) { return V{r.section_179(k).section_179}; }, none},
        {24, [](CopyResults& r, int k) { return V{r.acrs(k).acrs_deduction}; }, none},
        {25, [](CopyResults& r, int k) { return V{r.amortization(k).amortization}; }, none},
        {26,
         [](CopyResults& r, int k) {
             auto s = r.rental(k);
             return V{s.rents,          s.royalties,  s.mortgage_interest,
                      s.total_expenses, s.deductions, s.net_income};
         },
         none},
        {29,
         [](CopyResults& r, int k) {
             auto s = r.listed_property(k);
             return V{s.depreciation, s.section_179};
         },
         none},
        {30, [](CopyResults& r, int k) { return V{r.rental_amortization(k).amortization}; }, none},
    };
}

// Every array of every form is reached by exactly one member of its form's accessor, at the
// slot of the copy asked for.
TEST(CopyResults, EachAccessorReachesEachOfItsFormsArraysOnce) {
    ValueStore store;
    CopyResults results(store);
    std::set<FormNumber> covered;
    for (const Reach& r : every_accessor()) {
        covered.insert(r.form);
        const int k = 7;
        std::multiset<Amount> expected;
        for (int a = 0; a < store.amount_array_count(r.form); ++a) {
            store.result(r.form, a, k) = 1000 * (a + 1) + k;
            store.result(r.form, a, k + 1) = -1;  // the next copy's slot must not be read
            expected.insert(1000 * (a + 1) + k);
        }
        std::vector<Amount> got = r.amounts(results, k);
        EXPECT_EQ(std::multiset<Amount>(got.begin(), got.end()), expected) << "form " << r.form;
        for (int a = 0; a < store.char_array_count(r.form); ++a)
            store.result_char(r.form, a, k) = 'A' + a;
        std::vector<char> chars = r.characters(results, k);
        ASSERT_EQ(static_cast<int>(chars.size()), store.char_array_count(r.form));
        for (int a = 0; a < store.char_array_count(r.form); ++a) EXPECT_EQ(chars[a], 'A' + a);
    }
    for (FormNumber f = 0; f < kFormCount; ++f) {
        if (store.amount_array_count(f) + store.char_array_count(f) > 0) {
            EXPECT_TRUE(covered.count(f)) << "form " << f << " has arrays but no accessor";
        }
    }
}

// Writing through an accessor changes that copy's slot only; the name picks the array the
// computations of the other forms read.
TEST(CopyResults, WritesLandInTheNamedSlot) {
    ValueStore store;
    CopyResults results(store);
    results.w2(2).federal_tax_withheld = 4321;
    results.form_2106(1).owner = '1';
    EXPECT_EQ(store.result(18, result_array(18, "federal_tax_withheld"), 2), 4321);
    EXPECT_EQ(store.result(18, result_array(18, "federal_tax_withheld"), 1), 0);
    EXPECT_EQ(store.result(18, result_array(18, "your_wages"), 2), 0);
    EXPECT_EQ(store.result_char(12, 0, 1), '1');
}

// A sequence the copy table cannot hold reads as nothing and writes nowhere.
TEST(CopyResults, CopiesOutsideTheTableGetSpareSlots) {
    ValueStore store;
    CopyResults results(store);
    for (int k = 1; k < kMaxCopies; ++k) results.w2(k).your_wages = k;
    for (int k : {0, -1, kMaxCopies, 1000}) {
        W2Results bad = results.w2(k);
        EXPECT_EQ(bad.your_wages, 0) << k;
        bad.your_wages = 555;
        bad.spouse_wages = 666;
        EXPECT_EQ(bad.your_wages, 555);  // members of one slot stay apart
        EXPECT_EQ(results.schedule_c(k).owner, ' ');
        EXPECT_EQ(results.amount(18, 99, 3), 0);  // an array the form does not have
    }
    for (int k = 1; k < kMaxCopies; ++k) EXPECT_EQ(results.w2(k).your_wages, k);
    EXPECT_EQ(store.result(18, 1, 1), 0);
}

}  // namespace
}  // namespace forms
