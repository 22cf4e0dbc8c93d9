// The calculation driver: which copies are computed and how often, the statements pulled into
// the lines they support, the walk up a chain of copies, and the result line on row 23.
#include <gtest/gtest.h>

#include <string>

#include "calc_fixture.h"

namespace calc {
namespace {

using Driver = CalcTest;
using forms::form::k1040;
using forms::form::k2106;
using forms::form::kStatement;

// A Form 1040 whose unemployment worksheet shows how often it was computed: the first
// calculation reads the IRA line as typed ($5,000, so nothing is taxable), the IRA limit lowers
// it to $2,000, and a second calculation would make $1,500 taxable.
void count_calculations_by_line_20b(CalcTest& t) {
    t.amount(f1040::line7_yours) = 1300000;
    t.amount(f1040::line20a) = 400000;
    t.amount(f1040::line26_yours) = 500000;
}

TEST_F(Driver, OnlyCopyZeroIsComputedOnce) {
    count_calculations_by_line_20b(*this);
    recalculate_all(cx);
    EXPECT_EQ(amount(f1040::line26_yours), 200000);
    EXPECT_EQ(amount(f1040::line20b), 0);
}

// Down from the last copy to copy 0, then up again: each W-2 is computed on both passes (the
// last one computed is current afterwards), the 1040 once.
TEST_F(Driver, EveryOtherCopyIsComputedTwiceAndTheMainFormOnce) {
    add_w2('1', 1000000, 100000);
    add_w2('2', 300000, 20000);
    count_calculations_by_line_20b(*this);
    amount(f1040::line7_yours) = 0;
    r.screen.colours().message = 4;
    r.screen.write_text_at(23, 0, std::string(54, 'x'));
    r.ui.hooks.recalculate_all();  // the session's: the calculation with its notice
    // The notice was on the terminal while the return was computed.
    EXPECT_EQ(p.terminal.row(23).substr(0, 20), "   Calculating...   ");
    EXPECT_EQ(p.terminal.shown().at(23, 3).attr, 4 + 8);
    EXPECT_EQ(fm.record(forms::form::kW2).currentCopy, 2);
    EXPECT_EQ(amount(f1040::line7_yours), 1000000);
    EXPECT_EQ(amount(f1040::line7_spouse), 300000);
    EXPECT_EQ(amount(f1040::line57), 120000);
    EXPECT_EQ(amount(f1040::line20b), 0);
    EXPECT_EQ(r.screen.grid().row_text(23).substr(0, 54), std::string(54, ' '));
    EXPECT_EQ(r.screen.grid().at(23, 3).attr, 7);
}

TEST_F(Driver, TheLaterOfTwoStatementsOnALineWins) {
    add(kStatement, 0, f1040::line22);
    amount(statement::item1) = 10000;
    add(kStatement, 0, f1040::line22);
    amount(statement::item1) = 25000;
    amount(statement::item2) = 5;
    recalculate_all(cx);
    EXPECT_EQ(amount(f1040::line22), 25005);
    EXPECT_EQ(amount(f1040::line23), 25005);
}

TEST_F(Driver, AStatementOnATextOrYesNoLineContributesNothing) {
    std::memcpy(fm.text(f1040::line6c_names), "ANN", 3);
    code(f1040::presidential_fund) = 'Y';
    add(kStatement, 0, f1040::line6c_names);
    amount(statement::item1) = 10000;
    add(kStatement, 0, f1040::presidential_fund);
    amount(statement::item1) = 20000;
    recalculate_all(cx);
    EXPECT_EQ(std::string(fm.text(f1040::line6c_names), 3), "ANN");
    EXPECT_EQ(code(f1040::presidential_fund), 'Y');
    EXPECT_EQ(amount(f1040::line23), 0);
}

TEST_F(Driver, AGuardedLineWithAStatementKeepsItsTotal) {
    add(kStatement, 0, f1040::line35);
    amount(statement::item1) = 1234500;
    amount(f1040::line7_yours) = 5000000;
    recalculate_all(cx);
    EXPECT_EQ(amount(f1040::line35), 1234500);
    EXPECT_EQ(amount(f1040::line37), 1234500 - 108000);
    // With supporting detail, the clamp of line 9b still holds it to the dividends.
    add(kStatement, 0, f1040::line9b);
    amount(statement::item1) = 8000;
    amount(f1040::line9a) = 5000;
    recalculate_all(cx);
    EXPECT_EQ(amount(f1040::line9b), 5000);
}

TEST_F(Driver, SumOfAttachedCopiesCountsOnlyThoseOfTheParent) {
    add(kStatement, 0, f1040::line22);
    amount(statement::item1) = 1000;
    CopyIndex e2106 = add(k2106, 0, f1040::line25);
    add(kStatement, e2106, f2106::line5);
    amount(statement::item1) = 20000;
    add(kStatement, 0, f1040::line22);
    amount(statement::item1) = 300;
    recalculate_all(cx);
    int total = forms::result_array(kStatement, "total");
    EXPECT_EQ(sum_attached_copies(cx, kStatement, k1040, 1, total), 1300);
    EXPECT_EQ(sum_attached_copies(cx, kStatement, k2106, 1, total), 20000);
    EXPECT_EQ(sum_attached_copies(cx, kStatement, k2106, 2, total), 0);
    EXPECT_EQ(sum_attached_copies(cx, forms::form::kW2, k1040, 1, 0), 0);  // a form without copies
}

// A statement on a Form 2106 on Form 1040: the chain from the statement brings the 2106 and the
// 1040 up to date and leaves the statement current, with its form's layout loaded.
TEST_F(Driver, ChainFromAStatementUpToTheReturn) {
    CopyIndex e2106 = add(k2106, 0, f1040::line25);
    code(f2106::whose) = '1';
    CopyIndex s = add(kStatement, e2106, f2106::line5);
    amount(statement::item1) = 60000;
    amount(statement::item2) = 15000;
    recalculate_chain(cx, s);
    EXPECT_EQ(amount(statement::total), 75000);
    EXPECT_EQ(amount(f1040::line25), 75000);
    EXPECT_TRUE(fm.view(kStatement).ready());
    EXPECT_EQ(fm.record(kStatement).currentCopy, s);
    EXPECT_EQ(fm.record(k2106).currentCopy, e2106);
    open(e2106);
    EXPECT_EQ(amount(f2106::line5), 75000);
    EXPECT_EQ(amount(f2106::line9), 75000);
    // Copy 0 alone.
    amount(f1040::line58) = 10000;
    recalculate_chain(cx, 0);
    EXPECT_EQ(amount(f1040::line64), 10000);
}

// A copy whose parent the table does not hold ends the walk instead of looping.
TEST_F(Driver, ChainStopsAtADamagedParent) {
    CopyIndex w2 = add_w2('1', 100000, 1000);
    fm.copies()[w2].parentForm = 40;
    recalculate_chain(cx, w2);
    EXPECT_EQ(fm.results().w2(1).your_wages, 100000);
    EXPECT_EQ(amount(f1040::line7_yours), 0);
    recalculate_chain(cx, 77);  // a free slot: nothing to compute
    fm.copy_counter = 500;      // a counter beyond the table: the passes stay inside it
    recalculate_all(cx);
    EXPECT_EQ(fm.results().w2(1).your_wages, 100000);
}

std::string row23(CalcTest& t) {
    return t.r.screen.grid().row_text(23);
}

TEST_F(Driver, ResultLineWithAnAmountOwed) {
    r.screen.colours().message = 3;
    r.screen.write_text_at(23, 0, std::string(80, 'x'));
    amount(f1040::line56) = 123456;
    amount(f1040::line65) = 0;
    amount(f1040::line68) = 50000;
    show_result_line(cx);
    std::string row = row23(*this);
    // "TAX = " from column 3, the tax in columns 14 to 23, the label from 24, the amount in 40
    // to 49, and the rest of the cleared part blank.
    EXPECT_EQ(row.substr(0, 53), "   TAX = " + std::string(5, ' ') + "   1234.56" +
                                     "  BALANCE DUE = " + "    500.00" + "   ");
    EXPECT_EQ(row.substr(53), std::string(27, 'x'));  // from column 53 on, untouched
    EXPECT_EQ(row.substr(14, 10), "   1234.56");
    EXPECT_EQ(row.substr(40, 10), "    500.00");
    EXPECT_EQ(r.screen.grid().at(23, 3).attr, 3);
    EXPECT_EQ(r.screen.grid().at(23, 49).attr, 3);
}

TEST_F(Driver, ResultLineWithARefund) {
    amount(f1040::line56) = 469600;
    amount(f1040::line65) = 200400;
    amount(f1040::line68) = 0;
    show_result_line(cx);
    EXPECT_EQ(row23(*this).substr(0, 53), "   TAX = " + std::string(5, ' ') + "   4696.00" +
                                              "  REFUND = " + "   2004.00" + std::string(8, ' '));
}

// A total tax of $10,000,000 or more does not fit its 10 columns: asterisks, the labels intact.
TEST_F(Driver, ResultLineAmountsTooWideShowAsterisks) {
    amount(f1040::line56) = 1234567890;
    amount(f1040::line68) = -5;  // a negative amount owed fits
    show_result_line(cx);
    EXPECT_EQ(row23(*this).substr(0, 53), "   TAX = " + std::string(5, ' ') + std::string(10, '*') +
                                              "  BALANCE DUE = " + "      -.05" + "   ");
    amount(f1040::line65) = 2147483647;
    show_result_line(cx);
    EXPECT_EQ(row23(*this).substr(24, 21), "  REFUND = " + std::string(10, '*'));
}

TEST_F(Driver, ResultLineWithNothingOwed) {
    show_result_line(cx);
    EXPECT_EQ(row23(*this).substr(0, 53),
              "   TAX = " + std::string(15, ' ') + "  BALANCE DUE = " + std::string(13, ' '));
}

}  // namespace
}  // namespace calc
