// The calculation driver: which copies are computed and how often, the statements pulled into
// the lines they support, the walk up a chain of copies, and the result line on row 23.
#include <gtest/gtest.h>

#include <string>

#include "calc_fixture.h"

namespace calc {
namespace {

using Driver = CalcTest;

// A Form 1040 whose unemployment worksheet shows how often it was computed: the first
// calculation reads the IRA line as typed ($5,000, so nothing is taxable), the IRA limit lowers
// it to $2,000, and a second calculation would make $1,500 taxable.
void count_calculations_by_line_20b(CalcTest& t) {
    t.amount(1, 30) = 1300000;
    t.amount(1, 49) = 400000;
    t.amount(1, 60) = 500000;
}

TEST_F(Driver, OnlyCopyZeroIsComputedOnce) {
    count_calculations_by_line_20b(*this);
    recalculate_all(cx);
    EXPECT_EQ(amount(1, 60), 200000);
    EXPECT_EQ(amount(1, 50), 0);
}

// Down from the last copy to copy 0, then up again: each W-2 is computed on both passes (the
// last one computed is current afterwards), the 1040 once.
TEST_F(Driver, EveryOtherCopyIsComputedTwiceAndTheMainFormOnce) {
    add_w2('1', 1000000, 100000);
    add_w2('2', 300000, 20000);
    count_calculations_by_line_20b(*this);
    amount(1, 30) = 0;
    r.screen.colours().message = 4;
    r.screen.write_text_at(23, 0, std::string(54, 'x'));
    r.ui.hooks.recalculate_all();  // the session's: the calculation with its notice
    // The notice was on the terminal while the return was computed.
    EXPECT_EQ(p.terminal.row(23).substr(0, 20), "   Calculating...   ");
    EXPECT_EQ(p.terminal.shown().at(23, 3).attr, 4 + 8);
    EXPECT_EQ(fm.record(18).currentCopy, 2);
    EXPECT_EQ(amount(1, 30), 1000000);
    EXPECT_EQ(amount(1, 31), 300000);
    EXPECT_EQ(amount(1, 108), 120000);
    EXPECT_EQ(amount(1, 50), 0);
    EXPECT_EQ(r.screen.grid().row_text(23).substr(0, 54), std::string(54, ' '));
    EXPECT_EQ(r.screen.grid().at(23, 3).attr, 7);
}

TEST_F(Driver, TheLaterOfTwoStatementsOnALineWins) {
    int other_income = 53;
    add(17, 0, other_income);
    FormLines(fm, 17)[3] = 10000;
    add(17, 0, other_income);
    FormLines(fm, 17)[3] = 25000;
    FormLines(fm, 17)[5] = 5;
    recalculate_all(cx);
    EXPECT_EQ(amount(1, 53), 25005);
    EXPECT_EQ(amount(1, 54), 25005);
}

TEST_F(Driver, AStatementOnATextOrYesNoLineContributesNothing) {
    std::memcpy(fm.text(1, 25), "ANN", 3);
    code(1, 11) = 'Y';
    add(17, 0, 25);
    FormLines(fm, 17)[3] = 10000;
    add(17, 0, 11);
    FormLines(fm, 17)[3] = 20000;
    recalculate_all(cx);
    EXPECT_EQ(std::string(fm.text(1, 25), 3), "ANN");
    EXPECT_EQ(code(1, 11), 'Y');
    EXPECT_EQ(amount(1, 54), 0);
}

TEST_F(Driver, AGuardedLineWithAStatementKeepsItsTotal) {
    add(17, 0, 76);
    FormLines(fm, 17)[3] = 1234500;
    amount(1, 30) = 5000000;
    recalculate_all(cx);
    EXPECT_EQ(amount(1, 76), 1234500);
    EXPECT_EQ(amount(1, 78), 1234500 - 108000);
    // With supporting detail, the clamp of line 9b still holds it to the dividends.
    add(17, 0, 36);
    FormLines(fm, 17)[3] = 8000;
    amount(1, 35) = 5000;
    recalculate_all(cx);
    EXPECT_EQ(amount(1, 36), 5000);
}

TEST_F(Driver, SumOfAttachedCopiesCountsOnlyThoseOfTheParent) {
    add(17, 0, 53);
    FormLines(fm, 17)[3] = 1000;
    CopyIndex e2106 = add(12, 0, 59);
    add(17, e2106, 6);  // outside salespersons' expenses of the Form 2106
    FormLines(fm, 17)[3] = 20000;
    add(17, 0, 53);
    FormLines(fm, 17)[3] = 300;
    recalculate_all(cx);
    int total = forms::result_array(17, "total");
    EXPECT_EQ(sum_attached_copies(cx, 17, 1, 1, total), 1300);
    EXPECT_EQ(sum_attached_copies(cx, 17, 12, 1, total), 20000);
    EXPECT_EQ(sum_attached_copies(cx, 17, 12, 2, total), 0);
    EXPECT_EQ(sum_attached_copies(cx, 18, 1, 1, 0), 0);  // a form without copies
}

// A statement on a Form 2106 on Form 1040: the chain from the statement brings the 2106 and the
// 1040 up to date and leaves the statement current, with its form's layout loaded.
TEST_F(Driver, ChainFromAStatementUpToTheReturn) {
    CopyIndex e2106 = add(12, 0, 59);
    code(12, 0) = '1';
    CopyIndex statement = add(17, e2106, 6);
    FormLines s(fm, 17);
    s[3] = 60000;
    s[5] = 15000;
    recalculate_chain(cx, statement);
    EXPECT_EQ(s[1], 75000);
    EXPECT_EQ(amount(1, 59), 75000);
    EXPECT_TRUE(fm.view(17).ready());
    EXPECT_EQ(fm.record(17).currentCopy, statement);
    EXPECT_EQ(fm.record(12).currentCopy, e2106);
    open(e2106);
    EXPECT_EQ(amount(12, 6), 75000);
    EXPECT_EQ(amount(12, 10), 75000);
    // Copy 0 alone.
    amount(1, 109) = 10000;
    recalculate_chain(cx, 0);
    EXPECT_EQ(amount(1, 115), 10000);
}

// A copy whose parent the table does not hold ends the walk instead of looping.
TEST_F(Driver, ChainStopsAtADamagedParent) {
    CopyIndex w2 = add_w2('1', 100000, 1000);
    fm.copies()[w2].parentForm = 40;
    recalculate_chain(cx, w2);
    EXPECT_EQ(fm.results().w2(1).your_wages, 100000);
    EXPECT_EQ(amount(1, 30), 0);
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
    amount(1, 107) = 123456;
    amount(1, 116) = 0;
    amount(1, 119) = 50000;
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
    amount(1, 107) = 469600;
    amount(1, 116) = 200400;
    amount(1, 119) = 0;
    show_result_line(cx);
    EXPECT_EQ(row23(*this).substr(0, 53), "   TAX = " + std::string(5, ' ') + "   4696.00" +
                                              "  REFUND = " + "   2004.00" + std::string(8, ' '));
}

// A total tax of $10,000,000 or more does not fit its 10 columns: asterisks, the labels intact.
TEST_F(Driver, ResultLineAmountsTooWideShowAsterisks) {
    amount(1, 107) = 1234567890;
    amount(1, 119) = -5;  // a negative amount owed fits
    show_result_line(cx);
    EXPECT_EQ(row23(*this).substr(0, 53), "   TAX = " + std::string(5, ' ') + std::string(10, '*') +
                                              "  BALANCE DUE = " + "      -.05" + "   ");
    amount(1, 116) = 2147483647;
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
