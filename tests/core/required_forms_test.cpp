// The forms the law requires, attached by the calculation itself: the returns the user types on
// the screens owe what the law says without the user opening the form, and what the --taxsim
// filter computes for the same household; a form the user deleted stays out while it is needed.
#include "forms/required_forms.h"

#include <gtest/gtest.h>

#include <string>

#include "core/return_engine.h"
#include "core/taxsim_return.h"
#include "forms/copy_tree.h"
#include "forms/names.h"
#include "test_support.h"

namespace core {
namespace {

namespace form = forms::form;
namespace f1040 = forms::f1040;
using forms::Amount;
using forms::CopyIndex;

struct RequiredForms : ::testing::Test {
    testing_support::TempDir dir;
    ReturnEngine engine{dir.path(), {testing_support::source_data_dir()}};
    forms::FormModel& fm = engine.forms();

    void SetUp() override {
        std::string why;
        ASSERT_TRUE(engine.start(why)) << why;
        engine.new_return();
        engine.options().roundToDollars = true;
    }
    // A copy of form f on a line of Form 1040 made as the session makes it, current.
    CopyIndex add(forms::FormNumber f, forms::LineName on) {
        const CopyIndex c = engine.copies().add_copy(f, 0, on.entry);
        EXPECT_GT(c, 0);
        fm.ensure_layout(f);
        if (fm.record(f).currentCopy == 0) fm.clear_form_values(f, true);
        engine.copies().set_current_copy(f, c);
        return c;
    }
    void w2(char whose, Amount wages) {
        add(form::kW2, f1040::line7_yours);
        fm.character(form::kW2, forms::kWhoseEntry) = whose;
        fm.amount(form::kW2, forms::w2::box10) = wages;
        fm.amount(form::kW2, forms::w2::box12) = wages;
    }
    void status(char s) {
        fm.character(form::k1040, f1040::filing_status) = s;
        forms::set_filing_status_values(fm, s);
    }
    Amount line(forms::LineName l) { return fm.amount(l); }
    int copies_of(forms::FormNumber f) { return fm.record(f).copyCount; }
    // The income tax of the --taxsim filter for the household, in cents.
    long long taxsim_income_tax(const Household& h) {
        testing_support::TempDir other;
        ReturnEngine filter{other.path(), {testing_support::source_data_dir()}};
        std::string why;
        EXPECT_TRUE(filter.start(why)) << why;
        filter.options().roundToDollars = true;
        return compute_household(filter, h).fiitax;
    }
    long long income_tax() {
        return line(f1040::line56) - line(f1040::line51) - line(f1040::line59);
    }
};

// A single return with a Schedule C of $9,500 receipts and $2,100 of expenses: its Schedule SE
// comes with it, $7,400 x 12.3% = $910 on line 51.
TEST_F(RequiredForms, ScheduleSEOfTheBusiness) {
    status(forms::filing_status::kSingle);
    add(form::kScheduleC, f1040::line12);
    fm.character(form::kScheduleC, forms::kWhoseEntry) = '1';
    fm.amount(forms::schedule_c::line1a) = 950000;
    fm.amount(forms::schedule_c::line27) = 210000;
    engine.settle();
    EXPECT_EQ(line(f1040::line12), 740000);
    ASSERT_EQ(copies_of(form::kScheduleSE), 1);
    EXPECT_EQ(line(f1040::line51), 91000);
    EXPECT_EQ(line(f1040::line56), line(f1040::line50) + 91000);
    EXPECT_EQ(forms::result_line(fm).missing_forms, 0);
    // Deleted on purpose: it stays out, line 51 loses the tax and the result line names it.
    forms::delete_copy(engine.copies(), fm.copy_of_form(form::kScheduleSE, 1));
    forms::compact_copy_table(engine.copies());
    engine.settle();
    EXPECT_EQ(copies_of(form::kScheduleSE), 0);
    EXPECT_EQ(forms::result_line(fm).missing_forms, forms::required::kYourScheduleSE);
    engine.settle();
    EXPECT_EQ(copies_of(form::kScheduleSE), 0) << "not back on the next calculation";
    // Once the business no longer needs it, a later need attaches it again.
    fm.amount(forms::schedule_c::line1a) = 0;
    engine.settle();
    EXPECT_EQ(forms::result_line(fm).missing_forms, 0);
    fm.amount(forms::schedule_c::line1a) = 950000;
    engine.settle();
    EXPECT_EQ(copies_of(form::kScheduleSE), 1);
    EXPECT_EQ(line(f1040::line51), 91000);
}

// A joint return with W-2s of $30,000 and $20,000: Schedule W deducts 10% of $20,000, and the
// filter owes the same.
TEST_F(RequiredForms, ScheduleWOfTwoEarners) {
    status(forms::filing_status::kJoint);
    w2('1', 3000000);
    w2('2', 2000000);
    engine.settle();
    ASSERT_EQ(copies_of(form::kScheduleW), 1);
    EXPECT_EQ(line(f1040::line30), 200000);
    EXPECT_EQ(line(f1040::line32), 4800000);
    Household h;
    h.mstat = 2;
    h.pwages = 30000;
    h.swages = 20000;
    EXPECT_EQ(income_tax(), taxsim_income_tax(h));
}

// A single return with a long-term gain of $100,000 and nothing else: the 60% deduction is a
// preference, and Form 6251 comes with the minimum tax, as the filter computes it.
TEST_F(RequiredForms, Form6251OfAMinimumTax) {
    status(forms::filing_status::kSingle);
    add(form::kScheduleD, f1040::line13);
    fm.amount(forms::schedule_d::line9c_g) = 10000000;
    engine.settle();
    ASSERT_EQ(copies_of(form::k6251), 1);
    EXPECT_GT(line(f1040::line52), 0);
    EXPECT_EQ(line(f1040::line56), line(f1040::line50) + line(f1040::line52));
    Household h;
    h.mstat = 1;
    h.ltcg = 100000;
    EXPECT_EQ(income_tax(), taxsim_income_tax(h));
}

// A return that needs none of them gets none: a joint return of one earner whose business
// earned $399.99.
TEST_F(RequiredForms, NoneWhereTheLawAsksNone) {
    status(forms::filing_status::kJoint);
    w2('1', 3000000);
    add(form::kScheduleC, f1040::line12);
    fm.character(form::kScheduleC, forms::kWhoseEntry) = '1';
    fm.amount(forms::schedule_c::line1a) = 39999;
    engine.settle();
    EXPECT_EQ(copies_of(form::kScheduleSE), 0);
    EXPECT_EQ(copies_of(form::kScheduleW), 0);
    EXPECT_EQ(copies_of(form::k6251), 0);
    EXPECT_EQ(forms::result_line(fm).missing_forms, 0);
}

}  // namespace
}  // namespace core
