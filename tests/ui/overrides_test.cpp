// Overrides on the whole program: F9 turning one off gives the line back to the calculation at
// once, an override stands on a line bound to the value of another form's line (Schedule W's
// wages are Form 1040's), and the texts written in digits take digits only.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "forms/names.h"
#include "script_keys.h"
#include "test_support.h"

namespace ui {
namespace {

using testing_support::Program;
namespace scan = platform::scan;
namespace form = forms::form;
namespace f1040 = forms::f1040;
namespace schedule_w = forms::schedule_w;

using testing_support::Key;
using namespace testing_support::keys;
// The keys of each part in turn; a text is typed a character at a time.
struct Keys {
    std::vector<Key> keys;
    Keys(std::initializer_list<Key> k) : keys(k) {}
    Keys(Key k) : keys{k} {}
    Keys(const std::vector<Key>& k) : keys(k) {}
    Keys(const char* text) {
        for (const char* c = text; *c != 0; ++c) keys.push_back(Key{*c});
    }
};
std::vector<Key> keys(std::initializer_list<Keys> parts) {
    std::vector<Key> out;
    for (const Keys& p : parts) out.insert(out.end(), p.keys.begin(), p.keys.end());
    return out;
}

// A program past its title screen with a new return from the main menu, then the keys.
std::unique_ptr<Program> run(const std::vector<Key>& ks) {
    auto q = std::make_unique<Program>();
    q->terminal.push_char(' ');
    q->terminal.push_text("1\r");
    testing_support::push_keys(q->terminal, ks);
    EXPECT_EQ(q->run(), -1);
    q->resident->screen.present();
    return q;
}

// What field e of form f shows: its mark three columns left, the value after it.
std::string shown(Program& q, forms::FormNumber f, int e) {
    const forms::FieldItem& fi = q.resident->forms.view(f).field(e);
    return q.terminal.row(fi.row).substr(fi.col - 3, 3 + fi.width);
}

// Form 1040 line 57 on a new return, and the way to it from the first page (from page 3).
const Keys kToLine57 = {kPgDn, kPgDn, kPgDn, kPgDn, kPgDn, kPgDn,
                        kPgDn, kTab,  kTab,  kTab,  kTab,  kTab};
const Keys kOnToLine57 = {kPgDn, kPgDn, kPgDn, kPgDn, kPgDn, kTab, kTab, kTab, kTab, kTab};

TEST(Overrides, F9OffGivesTheLineBackToTheCalculation) {
    // No W-2: the calculation writes no withholding, and the line comes back with none.
    auto q = run(keys({kToLine57, "2000", kTab, kShiftTab, fkey(9)}));
    forms::FormModel& fm = q->resident->forms;
    EXPECT_EQ(fm.line(form::k1040, f1040::line57).flag, 0);
    EXPECT_EQ(shown(*q, form::k1040, f1040::line57), "C              ");
    EXPECT_EQ(fm.amount(form::k1040, f1040::line57), 0);
    EXPECT_EQ(fm.amount(form::k1040, f1040::line66), 0);  // no refund
    // F4 finds the same.
    auto again = run(keys({kToLine57, "2000", kTab, kShiftTab, fkey(9), fkey(4)}));
    EXPECT_EQ(shown(*again, form::k1040, f1040::line57), "C              ");
    EXPECT_EQ(again->terminal.row(23).find("REFUND"), std::string::npos);
    // Over a W-2's withholding, the W-2's figure comes back at once.
    const Keys w2 = {kPgDn, kPgDn, fkey(6)};
    const std::vector<Key> withheld = keys({kTab, "30000", kTab, kTab, kTab, "4000", kTab, kEsc});
    auto typed = run(keys({w2, "ACME", withheld, kOnToLine57, "2000", kTab}));
    ASSERT_EQ(shown(*typed, form::k1040, f1040::line57), "O       2000.00");
    auto back = run(keys({w2, "ACME", withheld, kOnToLine57, "2000", kTab, kShiftTab, fkey(9)}));
    EXPECT_EQ(shown(*back, form::k1040, f1040::line57), "C       4000.00");
    EXPECT_EQ(back->resident->forms.amount(form::k1040, f1040::line57), 400000);
}

// A joint return with W-2s of $30,000 (yours) and $20,000 (your spouse's), on Schedule W from
// Form 1040 line 30.
const std::vector<Key> kScheduleW =
    keys({kPgDn, "2",     kPgDn, fkey(6), "1ACME", kTab, "30000", kTab,  kEsc, kDown,  fkey(6),
          kIns,  "2BETA", kTab,  "20000", kTab,    kEsc, kPgDn,   kPgDn, kEnd, fkey(6)});

TEST(Overrides, AnOverrideOfScheduleWWagesStands) {
    auto q = run(kScheduleW);
    ASSERT_NE(q->terminal.row(0).find("Schedule W"), std::string::npos) << q->terminal.text();
    ASSERT_EQ(shown(*q, form::kScheduleW, schedule_w::line1_a), "C     30000.00");
    // Typed, F4: the figure stands, and Form 1040's wages line, the same value, shows it too.
    auto typed = run(keys({kScheduleW, "12345", kTab, fkey(4)}));
    EXPECT_EQ(shown(*typed, form::kScheduleW, schedule_w::line1_a), "O     12345.00");
    EXPECT_EQ(shown(*typed, form::kScheduleW, schedule_w::line1_b), "C     20000.00");
    forms::FormModel& fm = typed->resident->forms;
    EXPECT_EQ(fm.amount(form::kScheduleW, schedule_w::line8), 123500);  // to whole dollars
    auto on_1040 = run(keys({kScheduleW, "12345", kTab, kEsc, kPgDn, kPgDn, kPgDn, kPgDn, kPgDn,
                             kPgDn, kPgDn, fkey(4)}));
    EXPECT_EQ(shown(*on_1040, form::k1040, f1040::line7_yours), "O      12345.00");
    EXPECT_EQ(on_1040->resident->forms.amount(form::k1040, f1040::line7), 3234500);
    // F9 gives both lines back to the W-2s at once.
    auto back = run(keys({kScheduleW, "12345", kTab, kShiftTab, fkey(9)}));
    EXPECT_EQ(shown(*back, form::kScheduleW, schedule_w::line1_a), "C     30000.00");
    EXPECT_EQ(back->resident->forms.line(form::k1040, f1040::line7_yours).flag & 0x80, 0);
    EXPECT_EQ(back->resident->forms.amount(form::kScheduleW, schedule_w::line8), 200000);
}

// A social security number, a ZIP code: digits, blanks and dashes only. A letter or another
// sign beeps and leaves what was typed; the dashes typed stay where they are.
TEST(Overrides, NumbersWrittenAsTextTakeDigitsOnly) {
    struct Case {
        const char* what;
        forms::LineName line;
        const char* typed;
        const char* stored;
        int beeps;
    } cases[] = {
        {"letters in a social security number", f1040::social_security_number, "123-4a5-67B89\t",
         "123-45-6789", 2},
        {"blanks between its groups", f1040::social_security_number, "123 45 6789\t", "123 45 6789",
         0},
        {"another sign", f1040::spouse_social_security_number, "12/3\t", "123        ", 1},
        {"a ZIP code", f1040::zip_code, "1234Q5-6789\t", "12345-6789", 1},
    };
    for (const auto& c : cases) {
        std::vector<Key> to(static_cast<std::size_t>(c.line.entry), kTab);
        auto q = run(keys({to, c.typed}));
        const int width = q->resident->forms.view(form::k1040).field(c.line.entry).width;
        EXPECT_EQ(std::string(q->resident->forms.text(c.line), width), c.stored) << c.what;
        EXPECT_EQ(q->terminal.beeps(), c.beeps) << c.what;
        EXPECT_EQ(q->terminal.row(23).find("Invalid value"), std::string::npos) << c.what;
    }
    // A name still takes letters.
    auto name = run(keys({"JOHN Q", kTab}));
    EXPECT_EQ(std::string(name->resident->forms.text(f1040::first_name), 6), "JOHN Q");
}

}  // namespace
}  // namespace ui
