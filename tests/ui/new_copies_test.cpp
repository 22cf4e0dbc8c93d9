// New copies of supporting forms on the whole program: a copy left with nothing entered is taken
// out when the user leaves it, the line it was opened from keeps what it held; and a W-2 opened
// from one spouse's wages line starts as that spouse's.
#include <gtest/gtest.h>

#include <string>

#include "forms/names.h"
#include "test_support.h"

namespace ui {
namespace {

using testing_support::Program;
namespace scan = platform::scan;
namespace f1040 = forms::f1040;
constexpr std::uint8_t kF6 = scan::kF1 + 5;

// Past the title, a new return, on page 3 of Form 1040 with the cursor on the wages line.
void to_wages(Program& p) {
    p.terminal.push_char(' ');
    p.terminal.push_text("1\r");
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_scan(scan::kPgDn);
}

TEST(NewCopies, ACopyLeftWithNothingEnteredIsTakenOut) {
    // Wages typed on the line, then F6 by mistake and Esc at once.
    Program p;
    to_wages(p);
    p.terminal.push_text("500");
    p.terminal.push_scan(kF6);
    p.terminal.push_char(27);
    ASSERT_EQ(p.run(), -1);
    forms::FormModel& fm = p.resident->forms;
    EXPECT_NE(p.terminal.row(0).find("Form 1040"), std::string::npos);
    EXPECT_EQ(fm.copy_counter, 0);
    EXPECT_EQ(fm.record(forms::form::kW2).copyCount, 0);
    EXPECT_EQ(fm.amount(forms::form::k1040, f1040::line7_yours), 50000);
    EXPECT_EQ(fm.line(forms::form::k1040, f1040::line7_yours).flag, 0);
    EXPECT_EQ(p.terminal.row(3)[47], ' ');  // no "*": no W-2 on the line
    EXPECT_EQ(p.terminal.row(3).substr(50, 12), "      500.00");
    // The return's change is the wages typed, not the copy: leaving asks about that.
    EXPECT_TRUE(p.resident->ui.changes.unsaved());

    // One entry keeps it.
    Program q;
    to_wages(q);
    q.terminal.push_scan(kF6);
    q.terminal.push_text("ACME\t");
    q.terminal.push_char(27);
    ASSERT_EQ(q.run(), -1);
    EXPECT_EQ(q.resident->forms.copy_counter, 1);
    EXPECT_EQ(q.terminal.row(3)[47], '*');
}

TEST(NewCopies, ASecondCopyLeftEmptyGoesAndTheFirstKeepsItsValues) {
    Program p;
    to_wages(p);
    p.terminal.push_scan(kF6);
    p.terminal.push_text("ACME\t1234\t");
    p.terminal.push_char(27);
    p.terminal.push_scan(kF6);         // the list of the W-2s on the line
    p.terminal.push_scan(scan::kIns);  // a new one
    p.terminal.push_char(27);          // left empty
    p.terminal.push_scan(kF6);
    ASSERT_EQ(p.run(), -1);
    forms::FormModel& fm = p.resident->forms;
    EXPECT_EQ(fm.copy_counter, 1);
    EXPECT_EQ(fm.record(forms::form::kW2).copyCount, 1);
    EXPECT_EQ(fm.amount(forms::form::k1040, f1040::line7_yours), 123400);
    // The list shows the first W-2 alone.
    EXPECT_NE(p.terminal.row(5).find("ACME"), std::string::npos) << p.terminal.text();
    EXPECT_EQ(p.terminal.row(6).find("Form W-2"), std::string::npos);
}

TEST(NewCopies, AW2FromASpousesWagesLineIsThatSpouses) {
    struct Case {
        bool spouse_line;
        char whose;
    } cases[] = {{false, '1'}, {true, '2'}};
    for (const auto& c : cases) {
        Program p;
        p.terminal.push_char(' ');
        p.terminal.push_text("1\r");
        p.terminal.push_scan(scan::kPgDn);
        p.terminal.push_text("2\t");  // married filing jointly
        p.terminal.push_scan(scan::kPgDn);
        if (c.spouse_line) p.terminal.push_scan(scan::kDown);
        p.terminal.push_scan(kF6);
        ASSERT_EQ(p.run(), -1);
        EXPECT_NE(p.terminal.row(0).find("Form W-2"), std::string::npos) << c.whose;
        EXPECT_EQ(p.resident->forms.character(forms::form::kW2, forms::kWhoseEntry), c.whose);
        EXPECT_EQ(p.terminal.row(4)[73], c.whose);
    }
}

// A Schedule C typed and left: its Schedule SE is attached without being opened, line 51 holds
// the self-employment tax after F4, and the status screen lists it.
TEST(NewCopies, AScheduleCBringsItsScheduleSE) {
    Program p;
    to_wages(p);
    for (int k = 0; k < 7; ++k) p.terminal.push_char('\t');  // to line 12
    p.terminal.push_scan(kF6);
    p.terminal.push_text("1");
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_text("9500\t");
    p.terminal.push_char(27);
    p.terminal.push_scan(scan::kF1 + 3);  // F4
    p.terminal.push_scan(scan::kF1 + 7);  // F8
    ASSERT_EQ(p.run(), -1);
    forms::FormModel& fm = p.resident->forms;
    ASSERT_EQ(fm.record(forms::form::kScheduleC).copyCount, 1) << p.terminal.row(0);
    EXPECT_EQ(fm.record(forms::form::kScheduleSE).copyCount, 1);
    EXPECT_EQ(fm.amount(forms::form::k1040, f1040::line51), 116900);  // $9,500 x 12.3%
    std::string listed;
    for (int row = 2; row < 22; ++row) listed += p.terminal.row(row);
    EXPECT_NE(listed.find("Schedule SE"), std::string::npos) << listed;
}

}  // namespace
}  // namespace ui
