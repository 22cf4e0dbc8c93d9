// The line editor on the system screens' fields, on the headless terminal.
#include <gtest/gtest.h>

#include "forms/value_store.h"
#include "screen/keys.h"
#include "test_support.h"
#include "ui/ui.h"

namespace ui {
namespace {

namespace key = screen::key;
namespace scan = platform::scan;

struct LineEditor : ::testing::Test {
    testing_support::Program p;
    core::Resident& r = *p.resident;
    forms::FormModel& fm = r.forms;
    void SetUp() override {
        ASSERT_TRUE(fm.read_screen_index());
        std::strcpy(r.options.forms.whole, "C:");
        r.options.RoundToDollars = 'N';
        fm.build_line_tables();
        ASSERT_TRUE(fm.ensure_layout(0));
    }
    // Field k of a system page, bound to a value and drawn.
    int bind(int page, int k, void* value) {
        int i = fm.record(0).pageFirstField[page] + k;
        fm.line(0, i).value = static_cast<std::uint8_t*>(value);
        draw_page(r.ui, fm.view(0), page, false);
        return i;
    }
    KeyCode edit(int i) { return edit_field(r.ui, fm.view(0), i); }
};

TEST_F(LineEditor, MoneyEntryIsNormalisedAndStored) {
    struct Case {
        const char* typed;
        char round;
        forms::Amount value;
        const char* shown;
    } cases[] = {
        {"12", 'N', 1200, "       12.00"},    {"12.5", 'N', 1250, "       12.50"},
        {"12.", 'N', 1200, "       12.00"},   {"12.345", 'N', 1234, "       12.34"},
        {"12.50", 'Y', 1300, "       13.00"}, {"99999999999", 'N', 0, "************"},
    };
    for (const auto& c : cases) {
        forms::Amount entry = 777;
        r.options.RoundToDollars = c.round;
        int i = bind(15, 2, &entry);  // the calculator's entry: a money field of width 12
        p.terminal.push_text(c.typed);
        p.terminal.push_char('\r');
        EXPECT_EQ(edit(i), key::kEnter) << c.typed;
        EXPECT_EQ(entry, c.value) << c.typed;
        const forms::FieldItem& fi = fm.view(0).field(i);
        EXPECT_EQ(r.screen.grid().row_text(fi.row).substr(fi.col, 12), c.shown) << c.typed;
    }
    EXPECT_EQ(p.terminal.beeps(), 0);
}

TEST_F(LineEditor, TypingAtTheStartReplacesMovingRightFirstEdits) {
    char name[9] = "SMITH   ";
    int i = bind(8, 0, name);  // the save screen's return name: text of width 8
    p.terminal.push_text("JO\r");
    edit(i);
    EXPECT_STREQ(name, "JO      ");
    p.terminal.push_scan(scan::kRight);
    p.terminal.push_text("X\r");
    edit(i);
    EXPECT_STREQ(name, "JX      ");
    // Filling the last position ends the entry like Tab.
    p.terminal.push_text("ABCDEFGH");
    EXPECT_EQ(edit(i), key::kTab);
    EXPECT_STREQ(name, "ABCDEFGH");
    // Insert mode moves the rest right; Del pulls it back; Ctrl-End blanks to the end.
    p.terminal.push_scan(scan::kRight);
    p.terminal.push_scan(scan::kIns);
    p.terminal.push_char('z');
    p.terminal.push_scan(scan::kIns);
    p.terminal.push_char('\r');
    edit(i);
    EXPECT_STREQ(name, "AzBCDEFG");
    p.terminal.push_scan(scan::kRight);
    p.terminal.push_scan(scan::kDel);
    p.terminal.push_scan(scan::kRight);
    p.terminal.push_scan(scan::kRight);
    p.terminal.push_scan(scan::kCtrlEnd);
    p.terminal.push_char('\r');
    edit(i);
    EXPECT_STREQ(name, "ABC     ");
}

TEST_F(LineEditor, FieldTypesRefuseWhatTheyDoNotTake) {
    char flag[2] = {'N', 0};
    int i = bind(4, 0, flag);    // a print option: a yes/no field
    p.terminal.push_text("1x");  // digits and other letters beep
    p.terminal.push_char('y');   // taken in upper case; it fills the field and ends it
    EXPECT_EQ(edit(i), key::kTab);
    EXPECT_EQ(flag[0], 'Y');
    EXPECT_EQ(p.terminal.beeps(), 2);

    forms::Amount entry = 0;
    int e = bind(15, 2, &entry);
    p.terminal.push_text("a ");           // letters and blanks beep in a money field
    p.terminal.push_scan(scan::kF1 + 7);  // F8, without a duty here: an ordinary key
    p.terminal.push_text("-5\r");
    edit(e);
    EXPECT_EQ(entry, -500);
    EXPECT_EQ(p.terminal.beeps(), 5);
}

TEST_F(LineEditor, ExitKeysAndAssignedFunctionKeysEndTheEntryNegated) {
    char choice[2] = {' ', 0};
    int i = bind(2, 0, choice);
    r.ui.keys.assign(1, kHelp);
    r.ui.keys.set_exit_keys({key::kEsc});
    p.terminal.push_scan(scan::kF1);
    EXPECT_EQ(edit(i), -key::kF1);
    p.terminal.push_char(27);
    EXPECT_EQ(edit(i), -key::kEsc);
    // PgDn ends an entry only while the page keys do.
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_char('\r');
    EXPECT_EQ(edit(i), key::kEnter);
    EXPECT_EQ(p.terminal.beeps(), 1);
    r.ui.keys.page_keys_end_entry = true;
    p.terminal.push_scan(scan::kPgDn);
    EXPECT_EQ(edit(i), key::kPgDn);
}

TEST_F(LineEditor, IndicatorsAndClockFollowWhileWaiting) {
    char choice[2] = {' ', 0};
    int i = bind(2, 0, choice);
    p.terminal.push_idle();
    p.terminal.push_idle();
    p.terminal.push_char('\r');
    r.screen.write_shift_state(platform::shift::kCapsLock | platform::shift::kNumLock);
    p.clock.set_time(11, 59, 0);
    edit(i);
    EXPECT_EQ(r.screen.grid().row_text(23).substr(54, 8), "NUM CAPS");
    EXPECT_EQ(r.screen.grid().row_text(0).substr(73, 5), "11:59");
    EXPECT_STREQ(fm.store().clock_text, "11:59");
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

TEST_F(LineEditor, ScreenInputWalksThePageAndWrapsToTheWrapKey) {
    char name[9] = "        ", description[26] = "                         ";
    int first = bind(8, 0, name);
    bind(8, 1, description);
    clear_key_settings(r.ui);
    r.ui.keys.assign(1, kHelp);
    r.ui.keys.assign(2, kGo);
    r.ui.keys.set_exit_keys({key::kEsc, '+'});
    r.ui.keys.wrap_key = '+';
    // Tab, then Tab from the last field back to the first: the wrap key comes back.
    p.terminal.push_text("SMITH\tJoint return 1986\t");
    EXPECT_EQ(run_screen_input(r.ui, fm.view(0), 8), '+');
    EXPECT_STREQ(name, "SMITH   ");
    EXPECT_EQ(std::string(description), "Joint return 1986        ");
    // Without a wrap key the cursor goes round; an assigned F-key ends the input.
    r.ui.keys.wrap_key = 0;
    p.terminal.push_text("\t\t");
    p.terminal.push_scan(scan::kF1 + 1);
    EXPECT_EQ(run_screen_input(r.ui, fm.view(0), 8), key::kF2);
    EXPECT_EQ(first, fm.record(0).pageFirstField[8]);
}

TEST_F(LineEditor, YesNoQuestion) {
    struct Case {
        std::vector<platform::PcKey> keys;
        bool answer;
        int beeps;
    } cases[] = {
        {{{'y', 0}}, true, 1},                         // typed: the field fills and answers at once
        {{{27, 1}}, false, 1},                         // Esc answers no
        {{{0, scan::kF1 + 8}}, true, 1},               // F9 "  Yes "
        {{{0, scan::kF10}}, false, 1},                 // F10 "  No  "
        {{{'x', 0}, {'\r', 28}, {'n', 0}}, false, 2},  // a refused letter, Enter, then n
    };
    for (const auto& c : cases) {
        testing_support::Program q;
        core::Resident& s = *q.resident;
        ASSERT_TRUE(s.forms.read_screen_index());
        s.forms.build_line_tables();
        ASSERT_TRUE(s.forms.ensure_layout(0));
        for (auto k : c.keys) q.terminal.push_key(k);
        EXPECT_EQ(ask_yes_no(s.ui, "OK to quit w/o saving return (Y/N)? ==>"), c.answer);
        EXPECT_EQ(q.terminal.beeps(), c.beeps);
        EXPECT_EQ(s.screen.grid().row_text(24).substr(64, 16), " 9  Yes  0  No  ");
    }
    // The question stands on row 23, its answer field 6 columns after it.
    testing_support::Program q;
    core::Resident& s = *q.resident;
    ASSERT_TRUE(s.forms.read_screen_index());
    s.forms.build_line_tables();
    ASSERT_TRUE(s.forms.ensure_layout(0));
    EXPECT_THROW(ask_yes_no(s.ui, "Save? ==>"), platform::KeyScriptEnded);  // still asking
    EXPECT_EQ(q.terminal.row(23).substr(0, 17), "   Save? ==>     ");
    // A key that is no answer leaves the question standing, ready for the answer.
    q.terminal.push_key({'\r', 28});
    q.terminal.push_key({0, scan::kF1 + 2});
    EXPECT_THROW(ask_yes_no(s.ui, "Save? ==>"), platform::KeyScriptEnded);
    EXPECT_EQ(q.terminal.row(23).substr(0, 17), "   Save? ==>     ");
    EXPECT_EQ(q.terminal.shown().at(23, 15).attr, 112);  // the answer field, being edited
    EXPECT_EQ(q.terminal.shown().cursor_col(), 15);
}

}  // namespace
}  // namespace ui
