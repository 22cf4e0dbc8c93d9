// The calculator's screens on the headless terminal: keys go in as a script, the rows and
// cells of the presented screen are checked.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless_terminal.h"
#include "screen_compare.h"
#include "wage/wage_program.h"

namespace wage {
namespace {

using platform::PcKey;

const PcKey kEnter{13, 28};
const PcKey kBackspace{8, 14};
const PcKey kF1{0, platform::scan::kF1};
const PcKey kLeft{0, platform::scan::kLeft};
const PcKey k7{'7', 0};

class WageScreens : public ::testing::Test {
  protected:
    platform::HeadlessTerminal terminal;
    WageProgram program{terminal};

    // Keys as typed; '\r' stands for Enter.
    void type(std::string_view text) {
        for (char c : text) c == '\r' ? terminal.push_key(kEnter) : terminal.push_char(c);
    }
    // Runs the program until it waits for a key the script no longer has.
    void run_until_script_ends() { EXPECT_THROW(program.run(), platform::KeyScriptEnded); }
    // A row as its code page 437 bytes, counted from 1 like the screens' layout.
    std::string row(int r) const { return terminal.shown().row_text(r - 1, false); }
    std::string text_at(int r, int column, std::size_t length) const {
        return row(r).substr(column - 1, length);
    }
    std::uint8_t cell(int r, int column) const { return terminal.shown().at(r - 1, column - 1).ch; }
};

struct FieldCase {
    const char* name;
    FieldKind kind;
    int length;
    std::vector<PcKey> keys;  // Enter is added at the end
    double value;
    int beeps;
};

std::vector<PcKey> keys_of(std::string_view text, std::initializer_list<PcKey> more = {}) {
    std::vector<PcKey> keys;
    for (char c : text) keys.push_back(PcKey{static_cast<std::uint8_t>(c), 0});
    keys.insert(keys.end(), more);
    return keys;
}

TEST_F(WageScreens, ReadNumberFieldKeys) {
    const FieldCase cases[] = {
        {"menu two digits", FieldKind::MenuChoice, 2, keys_of("14"), 14, 0},
        {"menu third digit beeps", FieldKind::MenuChoice, 2, keys_of("123"), 12, 1},
        {"menu refuses a point", FieldKind::MenuChoice, 2, keys_of("1.7"), 17, 1},
        {"backspace on empty beeps", FieldKind::MenuChoice, 2, keys_of("", {kBackspace}), 0, 1},
        {"backspace removes the last", FieldKind::MenuChoice, 2, keys_of("18", {kBackspace, k7}),
         17, 0},
        {"empty is zero", FieldKind::MenuChoice, 2, {}, 0, 0},
        {"amount with a point", FieldKind::Amount, 9, keys_of("12.5"), 12.5, 0},
        {"tenth character beeps", FieldKind::Amount, 9, keys_of("1234567890"), 123456789, 1},
        {"lone point is zero", FieldKind::Amount, 1, keys_of("."), 0, 0},
        {"second point ends the number", FieldKind::Amount, 9, keys_of("1.2.3"), 1.2, 0},
        {"slash beeps", FieldKind::Amount, 9, keys_of("12/5"), 125, 1},
        {"letters beep", FieldKind::Amount, 9, keys_of("4a2"), 42, 1},
        {"keys without a character beep", FieldKind::Amount, 9, keys_of("3", {kF1, kLeft}), 3, 2},
        {"allowance field takes one digit", FieldKind::Amount, 1, keys_of("23"), 2, 1},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessTerminal t;
        WageProgram p(t);
        for (PcKey k : c.keys) t.push_key(k);
        t.push_key(kEnter);
        EXPECT_DOUBLE_EQ(p.read_number_field(c.length, 8, 57, c.kind), c.value);
        EXPECT_EQ(t.beeps(), c.beeps);
        EXPECT_TRUE(t.script_empty());
    }
}

TEST_F(WageScreens, FieldShowsTheTypedTextOverBlanks) {
    type("125");
    terminal.push_key(kBackspace);
    EXPECT_THROW(program.read_number_field(9, 8, 57, FieldKind::Amount), platform::KeyScriptEnded);
    EXPECT_EQ(text_at(8, 57, 9), "12       ");
    EXPECT_TRUE(terminal.shown().cursor_visible());
    EXPECT_EQ(terminal.shown().cursor_row(), 7);
    EXPECT_EQ(terminal.shown().cursor_col(), 58);
}

TEST_F(WageScreens, MenuRefusesZeroAndEighteen) {
    type("\r0\r18\r");
    run_until_script_ends();
    EXPECT_EQ(terminal.beeps(), 2);
    EXPECT_EQ(text_at(9, 21, 43), "Tables for Percentage Method of Withholding");
    EXPECT_EQ(row(23),
              "              CHOOSE A NUMBER TO CONTINUE...[17] TO EXIT PROGRAM [  ]        "
              "   ");
    EXPECT_EQ(terminal.shown().cursor_col(), 66);
    EXPECT_EQ(program.state().choice, 0);
}

TEST_F(WageScreens, SeventeenShowsTheClosingScreen) {
    type("\r17\r");
    run_until_script_ends();
    EXPECT_EQ(terminal.beeps(), 0);
    EXPECT_EQ(text_at(23, 13, 61), "Press [1] to return to Main Menu; [2] to return to the shell:");
    EXPECT_EQ(row(18), std::string(80, '='));
    EXPECT_EQ(row(21), std::string(80, '='));
}

TEST_F(WageScreens, PayPeriodTitleIsCentred) {
    const struct {
        const char* choice;
        int column;
        std::string title;
        const char* status;
    } cases[] = {
        {"1", 32, "Weekly Pay Period", "--SINGLE--"},
        {"6", 29, "Semimonthly Pay Period", "-MARRIED-"},
        {"16", 32, "Misc. Pay Period", "-MARRIED-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        platform::HeadlessTerminal t;
        WageProgram p(t);
        t.push_key(kEnter);
        t.push_text(c.choice);
        t.push_key(kEnter);
        EXPECT_THROW(p.run(), platform::KeyScriptEnded);
        std::string r4 = t.shown().row_text(3, false);
        EXPECT_EQ(r4.substr(c.column - 1, c.title.size()), c.title);
        EXPECT_EQ(r4[c.column - 2], ' ');
        EXPECT_EQ(t.shown().row_text(4, false).substr(34, 10).find(c.status), 0u);
    }
}

TEST_F(WageScreens, CalculationScreenBoxInLineDrawingCharacters) {
    type("\r1\r");
    run_until_script_ends();
    EXPECT_EQ(cell(3, 25), 201);
    for (int c = 26; c <= 54; ++c) {
        EXPECT_EQ(cell(3, c), 205) << c;
        EXPECT_EQ(cell(6, c), 205) << c;
    }
    EXPECT_EQ(cell(3, 55), 187);
    EXPECT_EQ(cell(4, 25), 186);
    EXPECT_EQ(cell(4, 55), 186);
    EXPECT_EQ(cell(5, 25), 186);
    EXPECT_EQ(cell(5, 55), 186);
    EXPECT_EQ(cell(6, 25), 200);
    EXPECT_EQ(cell(6, 55), 188);
    EXPECT_EQ(cell(3, 24), ' ');
    EXPECT_EQ(cell(3, 56), ' ');
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) EXPECT_EQ(terminal.shown().at(r - 1, c - 1).attr, 7);
}

TEST_F(WageScreens, WageBaseNoticeAtAnnualMarried50000) {
    type("\r14\r50000\r2\r\r");
    run_until_script_ends();
    EXPECT_EQ(terminal.beeps(), 1);
    EXPECT_EQ(text_at(13, 15, 52), "Gross Annual Income.................$     50000.00  ");
    EXPECT_EQ(text_at(14, 15, 52), "Federal Withholding.................$      8655.20  ");
    EXPECT_EQ(text_at(15, 15, 52), "Social Security.....................$      3131.70  ");
    EXPECT_EQ(text_at(16, 10, 62), std::string(62, '-'));
    EXPECT_EQ(text_at(17, 15, 52), "NET Annual Income...................$     38213.10  ");
    EXPECT_EQ(text_at(20, 1, 80),
              " [Maximum amount of wages subject to Social Security taxes is $43,800 for 1987] ");
    EXPECT_EQ(text_at(22, 23, 35), "Hit <ENTER> for another calculation");
}

TEST_F(WageScreens, EarlierWagesFieldAfterTheAllowances) {
    type("\r7\r6000\r0\r4200");
    run_until_script_ends();
    EXPECT_EQ(text_at(10, 21, 38), "Number of allowances claimed (0-9) [0]");
    EXPECT_EQ(text_at(11, 1, 80), std::string(18, ' ') +
                                      "Wages paid in 1987 before this pay [$ 4200      ]" +
                                      std::string(13, ' '));
    EXPECT_EQ(terminal.shown().cursor_row(), 10);
    EXPECT_EQ(terminal.shown().cursor_col(), 60);
    EXPECT_TRUE(terminal.shown().cursor_visible());
    EXPECT_EQ(row(13), std::string(80, ' '));  // no results before the Enter
}

// A monthly pay of $6,000, single, no allowances: withholding 1,229.50 + 38.5 % of 1,447 =
// 1,786.595, shown 1,786.60; social security 7.15 % of the part of the pay under the 1987 base
// of $43,800 left after the earlier wages (Circular E, Rev. January 1987).
TEST_F(WageScreens, SocialSecurityStopsAtTheWageBase) {
    const struct {
        const char* earlier;
        const char* socialSecurity;
        const char* netPay;
        bool notice;
    } cases[] = {
        {"", "   429.00", "  3784.40", false},        {"36000", "   429.00", "  3784.40", false},
        {"37800", "   429.00", "  3784.40", true},    {"42000", "   128.70", "  4084.70", true},
        {"43799.99", "     0.00", "  4213.40", true}, {"48000", "     0.00", "  4213.40", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("earlier wages ") + c.earlier);
        platform::HeadlessTerminal t;
        WageProgram p(t);
        t.push_key(kEnter);
        t.push_text("7");
        t.push_key(kEnter);
        t.push_text("6000");
        t.push_key(kEnter);
        t.push_text("0");
        t.push_key(kEnter);
        t.push_text(c.earlier);
        t.push_key(kEnter);
        EXPECT_THROW(p.run(), platform::KeyScriptEnded);
        auto at = [&](int r, int column, std::size_t n) {
            return t.shown().row_text(r - 1, false).substr(column - 1, n);
        };
        EXPECT_EQ(at(13, 56, 9), "  6000.00");
        EXPECT_EQ(at(14, 15, 50), "Federal Withholding.................$      1786.60");
        EXPECT_EQ(at(15, 56, 9), c.socialSecurity);
        EXPECT_EQ(at(17, 56, 9), c.netPay);
        EXPECT_EQ(t.beeps(), c.notice ? 1 : 0);
        EXPECT_EQ(at(20, 2, 78).find("[Maximum amount of wages subject to Social Security"),
                  c.notice ? 0 : std::string::npos);
    }
}

TEST_F(WageScreens, NextCalculationRedrawsEveryResult) {
    type("\r14\r50000\r2\r\rx\r1\r500\r1\r\r");
    run_until_script_ends();
    EXPECT_EQ(terminal.beeps(), 2);  // the wage-base notice and the 'x'
    EXPECT_EQ(row(20), std::string(80, ' '));
    EXPECT_EQ(text_at(13, 15, 52), "Gross Weekly Income.................$       500.00  ");
    EXPECT_EQ(text_at(14, 56, 9), "    83.02");
    EXPECT_EQ(program.state().selection.choice, 1);
    EXPECT_EQ(program.state().allowances, 1);
}

TEST_F(WageScreens, TitleWaitsForEnter) {
    type("x1");
    terminal.push_key(kF1);
    run_until_script_ends();
    EXPECT_EQ(terminal.beeps(), 3);
    EXPECT_EQ(text_at(23, 25, 31), "Hit <ENTER> to start calculator");
}

TEST_F(WageScreens, ClosingScreenOneReturnsToTitle) {
    type("\r17\r1");
    run_until_script_ends();
    EXPECT_EQ(text_at(23, 25, 31), "Hit <ENTER> to start calculator");
    EXPECT_EQ(text_at(9, 34, 11), "Version 2.3");
}

TEST_F(WageScreens, ClosingScreenTwoEndsTheProgram) {
    type("\r17\r\r3");
    type("2");
    EXPECT_NO_THROW(program.run());
    EXPECT_EQ(terminal.beeps(), 2);  // Enter and '3' on the closing screen
    EXPECT_TRUE(terminal.script_empty());
}

TEST_F(WageScreens, WholeScreens) {
    const struct {
        const char* name;
        const char* keys;
    } cases[] = {
        {"title", ""},
        {"menu", "\r"},
        {"calculation_weekly_single", "\r1\r500\r1\r\r"},
        {"calculation_crossing_the_wage_base", "\r7\r6000\r0\r42000\r"},
        {"closing", "\r17\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::HeadlessTerminal t;
        WageProgram p(t);
        for (char k : std::string_view(c.keys)) k == '\r' ? t.push_key(kEnter) : t.push_char(k);
        EXPECT_THROW(p.run(), platform::KeyScriptEnded);
        EXPECT_TRUE(testing_support::screen_matches(t, std::string("wage87_") + c.name));
    }
}

}  // namespace
}  // namespace wage
