// A form opened for the first time in a return starts with its own lines cleared, but the lines
// it shares with Form 1040 keep the return's values: the wages typed on Form 1040 stay when
// Schedule W is opened, and Form 6251 shows the adjusted gross income worked through its lines
// on its first page as soon as it is opened.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script_keys.h"
#include "test_support.h"

namespace ui {
namespace {

using testing_support::Program;
namespace scan = platform::scan;

using testing_support::Key;
using testing_support::keys::kDown;
using testing_support::keys::kEnd;
using testing_support::keys::kPgDn;
constexpr Key kF6 = testing_support::keys::fkey(6);
Key ch(char c) {
    return Key{c};
}

void push(Program& q, const std::vector<Key>& keys) {
    testing_support::push_keys(q.terminal, keys);
}

TEST(FirstOpening, KeepsTheLinesSharedWithForm1040) {
    struct Case {
        const char* what;
        std::vector<Key> keys;  // from Form 1040's first field to the form opened
        int row;
        std::string shown;  // on that row of the opened form's first page
        int line;           // a line of Form 1040 the opening must leave alone
        forms::Amount value;
    } cases[] = {
        {"Schedule W from line 30 on a joint return with the wages typed on Form 1040",
         {kPgDn, ch('2'), kPgDn, ch('3'), ch('0'), ch('0'), ch('0'), ch('0'), ch('\t'), ch('2'),
          ch('0'), ch('0'), ch('0'), ch('0'), ch('\t'), kPgDn, kPgDn, kEnd, kF6},
         4,
         " 1  Wages, salaries, tips (Form 1040, line 7)  C     30000.00  C     20000.00",
         31,
         2000000},
        {"Form 6251 from line 52 with income on line 10",
         {kPgDn,   kPgDn,   kDown,   kDown,   kDown,   kDown,   kDown,
          ch('1'), ch('0'), ch('0'), ch('0'), ch('0'), ch('0'), ch('\t'),
          kPgDn,   kPgDn,   kPgDn,   kPgDn,   kPgDn,   kDown,   kF6},
         18,
         " 3   Subtract line 2i from line 1 ........................       100000.00",
         71,
         10000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Program q;
        q.terminal.push_char(' ');
        q.terminal.push_text("1\r");
        push(q, c.keys);
        EXPECT_EQ(q.run(), -1);
        q.resident->screen.present();
        EXPECT_EQ(q.terminal.row(c.row).substr(0, c.shown.size()), c.shown);
        EXPECT_EQ(q.resident->forms.amount(1, c.line), c.value);
    }
}

}  // namespace
}  // namespace ui
