// The calculator: its arithmetic as a table of key sequences, then the screen, the settings it
// sets aside and the transfer of its result into a form's field.
#include "ui/calculator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "forms/amount_text.h"
#include "test_support.h"

namespace ui {
namespace {

namespace key = screen::key;
namespace scan = platform::scan;

// Runs a sequence of words on the calculator's values: a number (in cents) is typed into the
// entry; "+", "-", "*", "/", "=" and "Enter" are the operator keys; F2 to F7 the function keys.
// Returns how many keys were refused.
int run_words(CalculatorState& c, const std::string& words) {
    std::istringstream in(words);
    std::string w;
    int refused = 0;
    while (in >> w) {
        KeyCode k = 0;
        if (w == "Enter") {
            k = key::kEnter;
        } else if (w.size() == 2 && w[0] == 'F') {
            k = key::kF1 + (w[1] - '1');
        } else if (w.size() == 1 && std::string("+-*/=").find(w[0]) != std::string::npos) {
            k = w[0];
        } else {
            c.entry = static_cast<Amount>(std::stoll(w));
            continue;
        }
        if (!calculator_key(c, k)) ++refused;
    }
    return refused;
}

TEST(CalculatorArithmetic, KeySequences) {
    struct Case {
        const char* words;
        Amount total, memory, result, entry;
        int refused;
    } cases[] = {
        // Left to right, no precedence.
        {"1200 + 300 * 200 =", 3000, 0, 3000, 0, 0},
        // Quotients and products are truncated toward zero, and exact to the cent.
        {"2000 / 300 =", 666, 0, 666, 0, 0},
        {"1000 / 300 =", 333, 0, 333, 0, 0},
        {"100 * 29 =", 29, 0, 29, 0, 0},
        {"0 - 1000 / 300 =", -333, 0, -333, 0, 0},
        {"500 - 800 Enter", -300, 0, -300, 0, 0},
        // Enter ends a sum; the next entry and operator go on from its total.
        {"500 = 250 + =", 750, 0, 750, 0, 0},
        // Division by zero keeps the total, clears the entry and is refused.
        {"1250 / 0 =", 1250, 0, 1250, 0, 1},
        // Beyond what an amount holds: the total stays and the entry is cleared.
        {"2000000000 * 200 =", 2000000000, 0, 2000000000, 0, 1},
        {"2147483647 + 1 =", 2147483647, 0, 2147483647, 0, 1},
        {"0 - 2147483647 - 1 =", -2147483647, 0, -2147483647, 0, 1},
        {"2000000000 = F5 2000000000 = 5 F5", 2000000000, 2000000000, 2000000000, 0, 1},
        {"2000000000 = F6 2000000000 = F6", 2000000000, -2000000000, 2000000000, 0, 1},
        // The memory keys: Mem + and Mem - move the total and clear it; R Mem recalls.
        {"700 = F5", 0, 700, 700, 0, 0},
        {"700 = F6", 0, -700, 700, 0, 0},
        {"700 = F5 F7 + 100 =", 800, 700, 800, 0, 0},
        {"700 = F5 F3", 0, 0, 700, 0, 0},
        // C All clears total and entry but keeps the memory; C Line clears the entry only.
        {"700 = F5 900 = 40 F4", 0, 700, 900, 0, 0},
        {"900 = 500 F2 =", 900, 0, 900, 0, 0},
        // The result changes only on an operator, Enter or "=".
        {"1200 + 300", 1200, 0, 1200, 300, 0},
        {"1200 + 300 F5", 0, 1200, 1200, 300, 0},
        {"", 0, 0, 0, 0, 0},
    };
    for (const auto& t : cases) {
        CalculatorState c;
        int refused = run_words(c, t.words);
        EXPECT_EQ(c.total, t.total) << t.words;
        EXPECT_EQ(c.memory, t.memory) << t.words;
        EXPECT_EQ(c.result, t.result) << t.words;
        EXPECT_EQ(c.entry, t.entry) << t.words;
        EXPECT_EQ(refused, t.refused) << t.words;
    }
}

TEST(CalculatorArithmetic, PendingOperatorFollowsTheLastKey) {
    CalculatorState c;
    EXPECT_EQ(c.pending[0], ' ');
    run_words(c, "100 *");
    EXPECT_EQ(c.pending[0], '*');
    run_words(c, "200 =");
    EXPECT_EQ(c.pending[0], '+');
    EXPECT_EQ(c.total, 200);
}

struct CalculatorScreen : ::testing::Test {
    testing_support::Program p;
    core::Resident& r = *p.resident;
    forms::FormModel& fm = r.forms;
    void SetUp() override {
        ASSERT_TRUE(fm.read_screen_index());
        std::strcpy(r.options.forms.whole, "C:");
        fm.build_line_tables();
        ASSERT_TRUE(fm.ensure_layout(0));
    }
    // The text of the calculator's field k as shown.
    std::string shown(int k) {
        const forms::FieldItem& fi = fm.record(0).cachedFields[fm.record(0).pageFirstField[15] + k];
        return r.screen.grid().row_text(fi.row, false).substr(fi.col, fi.width);
    }
    int run(Amount& result) {
        int rc = run_calculator(r.ui, result);
        r.screen.present();
        return rc;
    }
};

TEST_F(CalculatorScreen, SumThenSaveResult) {
    p.terminal.push_text("12+3*2=");
    p.terminal.push_idle();
    p.terminal.push_scan(scan::kF1 + 8);  // F9 Save R
    Amount result = -1;
    EXPECT_EQ(run(result), 1);
    EXPECT_EQ(result, 3000);
    EXPECT_EQ(shown(1), "       30.00");
    EXPECT_EQ(p.terminal.row(24).substr(64, 8), " 9Save R");
}

TEST_F(CalculatorScreen, SaveResultAtOnceTransfersZero) {
    p.terminal.push_scan(scan::kF1 + 8);
    Amount result = -1;
    EXPECT_EQ(run(result), 1);
    EXPECT_EQ(result, 0);
}

TEST_F(CalculatorScreen, CentsKeptInsideAndRoundedOnTransfer) {
    r.options.roundToDollars = true;
    p.terminal.push_text("12.50\r");
    p.terminal.push_scan(scan::kF1 + 8);
    Amount result = 0;
    EXPECT_EQ(run(result), 1);
    EXPECT_EQ(shown(1), "       12.50");
    EXPECT_EQ(result, 1300);
    EXPECT_TRUE(r.options.roundToDollars);
    EXPECT_FALSE(r.ui.held_whole_dollar.has_value());
}

TEST_F(CalculatorScreen, DivisionByZeroShowsInvalidValue) {
    p.terminal.push_text("10/0=");
    Amount result = 5;
    EXPECT_THROW(run_calculator(r.ui, result), platform::KeyScriptEnded);
    EXPECT_EQ(r.screen.grid().row_text(23).substr(3, 13), "Invalid value");
    EXPECT_EQ(shown(1), "       10.00");
}

TEST_F(CalculatorScreen, OverflowsShowInvalidValue) {
    // An entry beyond 21,474,836.47 and a product beyond it are refused with the message, the
    // total kept; the largest entry is taken.
    struct Case {
        const char* keys;
        bool message;
        const char* total;
    } cases[] = {
        {"5+99999999999+", true, "        5.00"},
        {"5+21474836.48=", true, "        5.00"},
        {"21474836.47=", false, " 21474836.47"},
        {"20000000+1000*1000=", true, " 20001000.00"},
    };
    for (const auto& c : cases) {
        r.screen.clear_screen();
        p.terminal.push_text(c.keys);
        Amount result = 0;
        EXPECT_THROW(run_calculator(r.ui, result), platform::KeyScriptEnded);
        restore_held_settings(r.ui);
        r.screen.present();
        EXPECT_EQ(p.terminal.row(23).substr(3, 13) == "Invalid value", c.message) << c.keys;
        EXPECT_EQ(shown(1), c.total) << c.keys;
        EXPECT_EQ(shown(2), std::string(shown(2).size(), ' ')) << c.keys;
    }
}

TEST_F(CalculatorScreen, NumLockOnWhileItRuns) {
    // Found with Num Lock off and Caps Lock on: inside, Num Lock is on and the option is off.
    r.screen.write_shift_state(platform::shift::kCapsLock);
    r.options.roundToDollars = true;
    p.terminal.push_text("1");
    Amount result = 0;
    EXPECT_THROW(run_calculator(r.ui, result), platform::KeyScriptEnded);
    EXPECT_EQ(r.screen.read_shift_state(), platform::shift::kCapsLock | platform::shift::kNumLock);
    EXPECT_FALSE(r.options.roundToDollars);
    // An end of the program at this point stores the user's own option.
    restore_held_settings(r.ui);
    EXPECT_TRUE(r.options.roundToDollars);
}

TEST_F(CalculatorScreen, SettingsPutBackOnEveryWayOut) {
    using namespace platform::shift;
    struct Case {
        std::uint8_t found;
        bool round;
        std::uint8_t exit_scan;  // 0: Esc
        int rc;
    } cases[] = {
        {0, true, scan::kF1 + 8, 1},
        {kNumLock, false, scan::kF10, 0},
        {kCapsLock, true, 0, 0},
        {kNumLock | kCapsLock, true, scan::kF10, 0},
    };
    for (const auto& c : cases) {
        r.screen.write_shift_state(c.found);
        r.options.roundToDollars = c.round;
        p.terminal.push_text("4.25+");
        if (c.exit_scan != 0)
            p.terminal.push_scan(c.exit_scan);
        else
            p.terminal.push_char(27);
        Amount result = 0;
        EXPECT_EQ(run(result), c.rc);
        EXPECT_EQ(r.screen.read_shift_state(), c.found) << int(c.found);
        EXPECT_EQ(r.options.roundToDollars, c.round);
        EXPECT_FALSE(r.ui.held_whole_dollar.has_value());
    }
}

// The first field of form f whose type is t.
int first_of_type(forms::FormModel& fm, forms::FormNumber f, forms::FieldType t) {
    const forms::FormView v = fm.view(f);
    for (int i = 0; i <= v.last_field(); ++i)
        if (forms::field_type(v.field(i).type) == t) return i;
    return -1;
}

TEST_F(CalculatorScreen, TransferIntoFieldsByType) {
    struct Case {
        forms::FormNumber form;
        forms::FieldType type;
        Amount r;
        bool stored;
        Amount value;  // as the line holds it afterwards
    } cases[] = {
        {1, forms::kMoney, 1234, true, 1234},   {1, forms::kMoney, -50, true, -50},
        {22, forms::kNumber, 1250, true, 13},   {22, forms::kNumber, 1249, true, 12},
        {22, forms::kNumber, -1250, true, -13}, {22, forms::kNumber, 99, true, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(fm.ensure_layout(c.form));
        int i = first_of_type(fm, c.form, c.type);
        ASSERT_GE(i, 0);
        forms::write_amount(fm.line(c.form, i).value, 777);
        EXPECT_EQ(store_calculator_result(r.ui, c.form, i, c.r), c.stored);
        EXPECT_EQ(forms::read_amount(fm.line(c.form, i).value), c.value) << c.r;
    }
    // A text or percentage field keeps what it held.
    ASSERT_TRUE(fm.ensure_layout(1));
    int text = first_of_type(fm, 1, forms::kText);
    ASSERT_GE(text, 0);
    std::string before(reinterpret_cast<char*>(fm.line(1, text).value));
    EXPECT_FALSE(store_calculator_result(r.ui, 1, text, 4242));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(fm.line(1, text).value)), before);
    for (forms::FormNumber f = 1; f < forms::kFormCount; ++f) {
        if (!fm.ensure_layout(f)) continue;
        int pct = first_of_type(fm, f, forms::kPercent);
        if (pct < 0 || fm.line(f, pct).value == nullptr) continue;
        forms::write_amount(fm.line(f, pct).value, 777);
        EXPECT_FALSE(store_calculator_result(r.ui, f, pct, 4242));
        EXPECT_EQ(forms::read_amount(fm.line(f, pct).value), 777);
        break;
    }
}

}  // namespace
}  // namespace ui
