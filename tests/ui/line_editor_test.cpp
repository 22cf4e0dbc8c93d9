// The line editor on the system screens' fields, on the headless terminal.
#include <gtest/gtest.h>

#include "forms/value_store.h"
#include "screen/keys.h"
#include "test_support.h"
#include "ui/screen_keys.h"
#include "ui/ui.h"

namespace ui {

void PrintTo(const EntryEnd& e, std::ostream* os) {
    *os << "{key " << e.key << (e.exit ? ", exit" : "") << (e.filled ? ", filled" : "")
        << (e.overflowed ? ", overflowed}" : "}");
}

namespace {

namespace key = screen::key;
namespace scan = platform::scan;

// A key's class, under the settings of a screen with Esc and "+" as exit keys, Enter as one too
// where the row says so, F1 with a duty, and the page keys as given.
TEST(KeyClasses, AreTriedInTheirOrder) {
    struct Case {
        const char* name;
        KeyCode k;
        bool enter_exits, page_keys;
        KeyClass c;
    } cases[] = {
        {"digit", '5', false, false, KeyClass::kDigit},
        {"letter", 'q', false, false, KeyClass::kLetter},
        {"accented letters of code page 437", 0x81, false, false, KeyClass::kLetter},
        {"N tilde is the last of them", 0xA5, false, false, KeyClass::kLetter},
        {"the pound sign is printable", 0x9C, false, false, KeyClass::kPrintable},
        {"so are the guillemets", 0xAF, false, false, KeyClass::kPrintable},
        {"a box-drawing line is not", 0xB3, false, false, KeyClass::kOther},
        {"blank", ' ', false, false, KeyClass::kSpace},
        {"exit key before printable", '+', false, false, KeyClass::kExit},
        {"Esc as exit key", key::kEsc, false, false, KeyClass::kExit},
        {"F1 with a duty", key::kF1, false, false, KeyClass::kExit},
        {"F2 without one", key::kF2, false, false, KeyClass::kOther},
        {"printable", '!', false, false, KeyClass::kPrintable},
        {"} is the last printable", '}', false, false, KeyClass::kPrintable},
        {"~ is not printable", '~', false, false, KeyClass::kOther},
        {"Tab", key::kTab, false, false, KeyClass::kNavigation},
        {"Enter moves", key::kEnter, false, false, KeyClass::kNavigation},
        {"Enter as exit key before navigation", key::kEnter, true, false, KeyClass::kExit},
        {"End", key::kEnd, false, false, KeyClass::kNavigation},
        {"PgDn without the page keys", key::kPgDn, false, false, KeyClass::kOther},
        {"PgUp with them", key::kPgUp, false, true, KeyClass::kNavigation},
        {"Del", key::kDel, false, false, KeyClass::kOther},
        {"a key without a code", key::kOther, false, false, KeyClass::kOther},
    };
    for (const auto& c : cases) {
        KeySettings keys{.assignment = duties({{1, kHelp}}),
                         .exit_keys = {key::kEsc, '+', c.enter_exits ? key::kEnter : 0},
                         .page_keys_end_entry = c.page_keys};
        EXPECT_EQ(classify_key(keys, c.k), c.c) << c.name;
    }
}

// Keys applied one after another to an entry, as the editor applies them; the effect is that of
// the last key. The keys are classed with no exit keys and no duties, so every key in a row
// is one the field itself deals with, or one that moves.
TEST(ApplyKey, EditsTheEntryByTheFieldsType) {
    constexpr KeyCode R = key::kRight, L = key::kLeft, BS = key::kBackspace, DEL = key::kDel,
                      INS = key::kIns, CE = key::kCtrlEnd;
    struct Case {
        const char* name;
        forms::FieldType t;
        const char* text;
        int pos;
        bool insert;
        std::vector<KeyCode> keys;
        const char* after;
        int pos_after;
        bool changed;
        KeyEffect effect;
        EntryEnd end;
    } cases[] = {
        // clang-format off
        {"typing at the start replaces the value", forms::kMoney, "  500.00", 0, false, {'7', '7'},
         "77      ", 2, true, KeyEffect::kTaken, {}},
        {"moving right first edits in place", forms::kText, "SMITH", 0, false, {R, 'X'},
         "SXITH", 2, true, KeyEffect::kTaken, {}},
        {"filling the last position ends as Tab", forms::kText, "ABC", 0, false, {'X', 'Y', 'Z'},
         "XYZ", 2, true, KeyEffect::kEnds, {key::kTab, false, true}},
        {"insert mode moves the rest right", forms::kText, "ABCD", 1, true, {'z'},
         "AzBC", 2, true, KeyEffect::kTaken, {}},
        {"Del pulls the rest left", forms::kText, "ABCD", 1, false, {DEL},
         "ACD ", 1, true, KeyEffect::kTaken, {}},
        {"Backspace blanks the character before", forms::kText, "ABCD", 2, false, {BS},
         "A CD", 1, true, KeyEffect::kTaken, {}},
        {"Backspace at the start blanks the first", forms::kText, "ABCD", 0, false, {BS},
         " BCD", 0, true, KeyEffect::kTaken, {}},
        {"Ctrl-End blanks to the end", forms::kText, "ABCD", 2, false, {CE},
         "AB  ", 2, true, KeyEffect::kTaken, {}},
        {"Left at the start marks the entry changed", forms::kMoney, "   12.00", 0, false, {L},
         "   12.00", 0, true, KeyEffect::kTaken, {}},
        {"Right stops at the last position", forms::kText, "AB", 1, false, {R},
         "AB", 1, true, KeyEffect::kTaken, {}},
        {"Ins turns the insert mode", forms::kText, "AB", 0, false, {INS},
         "AB", 0, true, KeyEffect::kInsertToggled, {}},
        {"yes/no takes y in upper case and ends", forms::kYesNo, "N", 0, false, {'y'},
         "Y", 0, true, KeyEffect::kEnds, {key::kTab, false, true}},
        {"yes/no refuses digits", forms::kYesNo, "N", 0, false, {'1'},
         "N", 0, false, KeyEffect::kRefused, {}},
        {"yes/no refuses other letters", forms::kYesNo, "N", 0, false, {'x'},
         "N", 0, false, KeyEffect::kRefused, {}},
        {"box takes any letter", forms::kBox, " ", 0, false, {'x'},
         "x", 0, true, KeyEffect::kEnds, {key::kTab, false, true}},
        {"money takes $ . and -", forms::kMoney, "      ", 0, false, {'-', '$', '1', '.', '5'},
         "-$1.5 ", 5, true, KeyEffect::kTaken, {}},
        {"money refuses letters", forms::kMoney, "   ", 0, false, {'a'},
         "   ", 0, false, KeyEffect::kRefused, {}},
        {"money refuses the blank", forms::kMoney, "   ", 0, false, {' '},
         "   ", 0, false, KeyEffect::kRefused, {}},
        {"percent takes the point only", forms::kPercent, "    ", 0, false, {'5', '.', '-'},
         "5.  ", 2, true, KeyEffect::kRefused, {}},
        {"number refuses the point", forms::kNumber, "    ", 0, false, {'.'},
         "    ", 0, false, KeyEffect::kRefused, {}},
        {"integer refuses the minus", forms::kInteger, "    ", 0, false, {'-'},
         "    ", 0, false, KeyEffect::kRefused, {}},
        {"text takes blanks and signs", forms::kText, "xxxx", 0, false, {'a', ' ', '&'},
         "a & ", 3, true, KeyEffect::kTaken, {}},
        {"a key without a duty is refused", forms::kText, "AB", 0, false, {key::kF3},
         "AB", 0, false, KeyEffect::kRefused, {}},
        {"a refused key keeps what was typed", forms::kMoney, "  500.00", 0, false,
         {'7', '7', '7', key::kF3}, "777     ", 3, true, KeyEffect::kRefused, {}},
        {"so does a refused character", forms::kText, "    ", 0, false, {'J', 'O', 0xB3},
         "JO  ", 2, true, KeyEffect::kRefused, {}},
        {"text takes the code page's accented letters", forms::kText, "      ", 0, false,
         {'M', 0x81, 'l', 'l', 'e', 'r'}, "M\x81ller", 5, true, KeyEffect::kEnds,
         {key::kTab, false, true}},
        {"money refuses them", forms::kMoney, "   ", 0, false, {0x82},
         "   ", 0, false, KeyEffect::kRefused, {}},
        {"a field without text ignores characters", forms::kText, "", 0, false, {'a'},
         "", 0, false, KeyEffect::kIgnored, {}},
        {"a field without text still ends on Tab", forms::kText, "", 0, false, {'a', key::kTab},
         "", 0, false, KeyEffect::kEnds, {key::kTab, false}},
        {"Enter ends and leaves the text", forms::kText, "AB", 1, false, {key::kEnter},
         "AB", 1, false, KeyEffect::kEnds, {key::kEnter, false}},
        // clang-format on
    };
    const KeySettings keys;
    for (const auto& c : cases) {
        LineEdit e{c.text, c.pos, false, c.insert};
        KeyResult last;
        for (KeyCode k : c.keys) last = apply_key(e, c.t, classify_key(keys, k), k);
        EXPECT_EQ(e.text, c.after) << c.name;
        EXPECT_EQ(e.pos, c.pos_after) << c.name;
        EXPECT_EQ(e.changed, c.changed) << c.name;
        EXPECT_EQ(last.effect, c.effect) << c.name;
        EXPECT_EQ(last.end, c.end) << c.name;
        EXPECT_EQ(e.insert_mode, c.insert != (c.effect == KeyEffect::kInsertToggled)) << c.name;
    }
    // An exit key ends the entry as an exit, whatever the field.
    LineEdit e{"AB", 1, false, false};
    EXPECT_EQ(apply_key(e, forms::kText, KeyClass::kExit, key::kEsc).end,
              (EntryEnd{key::kEsc, true}));
    EXPECT_EQ(e.text, "AB");
}

struct LineEditor : ::testing::Test {
    testing_support::Program p;
    core::Resident& r = *p.resident;
    forms::FormModel& fm = r.forms;
    void SetUp() override {
        ASSERT_TRUE(fm.read_screen_index());
        std::strcpy(r.options.forms.whole, "C:");
        r.options.roundToDollars = false;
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
    EntryEnd edit(int i) { return edit_field(r.ui, fm.view(0), i); }
};

// An amount more than the line holds (no room for its decimals, or beyond 21,474,836.47) is
// not stored: the line keeps what it held and shows it, and the entry ends refused.
TEST_F(LineEditor, MoneyEntryIsNormalisedAndStored) {
    struct Case {
        const char* typed;
        bool round;
        forms::Amount value;
        const char* shown;
        bool overflowed = false;
    } cases[] = {
        {"12", false, 1200, "       12.00"},
        {"12.5", false, 1250, "       12.50"},
        {"12.", false, 1200, "       12.00"},
        {"12.345", false, 1234, "       12.34"},
        {"12.50", true, 1300, "       13.00"},
        {"21474836.47", false, 2147483647, " 21474836.47"},
        {"99999999999", false, 777, "        7.77", true},
        {"21474836.48", false, 777, "        7.77", true},
        {"-21474836.5", false, 777, "        7.77", true},
    };
    for (const auto& c : cases) {
        forms::Amount entry = 777;
        r.options.roundToDollars = c.round;
        int i = bind(15, 2, &entry);  // the calculator's entry: a money field of width 12
        p.terminal.push_text(c.typed);
        p.terminal.push_char('\r');
        EXPECT_EQ(edit(i), (EntryEnd{key::kEnter, false, false, c.overflowed})) << c.typed;
        EXPECT_EQ(entry, c.value) << c.typed;
        const forms::FieldItem& fi = fm.view(0).field(i);
        EXPECT_EQ(r.screen.grid().row_text(fi.row).substr(fi.col, 12), c.shown) << c.typed;
    }
    EXPECT_EQ(p.terminal.beeps(), 0);
}

// The entry starts from the value in the page's form, whatever the screen cells hold: a key that
// only marks the entry changed stores the value as it was.
TEST_F(LineEditor, EntryStartsFromTheValueNotTheScreen) {
    forms::Amount entry = 50000;
    int i = bind(15, 2, &entry);
    const forms::FieldItem& fi = fm.view(0).field(i);
    r.screen.write_text_at(fi.row, fi.col, "      999.99");
    entry = 70000;  // changed since the page was drawn
    p.terminal.push_scan(scan::kRight);
    p.terminal.push_char('\r');
    edit(i);
    EXPECT_EQ(entry, 70000);
    EXPECT_EQ(r.screen.grid().row_text(fi.row).substr(fi.col, 12), "      700.00");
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
    EXPECT_EQ(edit(i), (EntryEnd{key::kTab, false, true}));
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
    EXPECT_EQ(edit(i), (EntryEnd{key::kTab, false, true}));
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

TEST_F(LineEditor, ExitKeysAndAssignedFunctionKeysEndTheEntryAsExits) {
    char choice[2] = {' ', 0};
    int i = bind(2, 0, choice);
    r.ui.keys = KeySettings{.assignment = duties({{1, kHelp}}), .exit_keys = {key::kEsc}};
    p.terminal.push_scan(scan::kF1);
    EXPECT_EQ(edit(i), (EntryEnd{key::kF1, true}));
    p.terminal.push_char(27);
    EXPECT_EQ(edit(i), (EntryEnd{key::kEsc, true}));
    // PgDn ends an entry only while the page keys do.
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_char('\r');
    EXPECT_EQ(edit(i), (EntryEnd{key::kEnter, false}));
    EXPECT_EQ(p.terminal.beeps(), 1);
    r.ui.keys.page_keys_end_entry = true;
    p.terminal.push_scan(scan::kPgDn);
    EXPECT_EQ(edit(i), (EntryEnd{key::kPgDn, false}));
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
    r.ui.keys = screen_keys::kSave;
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
