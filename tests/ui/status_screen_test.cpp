// The status screen on the headless terminal, over a return whose copies live in a real work
// file: the list, the marks, what it returns, and deleting copies with their values.
#include "ui/status_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "copy_invariants.h"
#include "forms/copy_tree.h"
#include "forms/names.h"
#include "forms/return_memory.h"
#include "storage/return_file.h"
#include "test_support.h"
#include "ui/copy_list.h"
#include "ui/form_list.h"

namespace ui {
namespace {

using forms::Amount;
using forms::CopyIndex;
using forms::FormNumber;
namespace scan = platform::scan;

struct StatusScreen : ::testing::Test {
    testing_support::Program p;
    core::Resident& r = *p.resident;
    forms::FormModel& fm = r.forms;
    forms::Copies& copies = r.copies;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testing_support::load_forms(r));
        ASSERT_EQ(copies.create_work_file(p.files, "C:TEMP!.S86"), 1);
        copies.make_copy_zero();
    }

    // The entry of form f whose line code is code, or whose supporting form is s.
    int entry(FormNumber f, const char* code) { return testing_support::line_entry(fm, f, code); }
    int supported_by(FormNumber f, FormNumber s) {
        EXPECT_TRUE(fm.ensure_layout(f));
        for (int k = 0; k <= fm.record(f).lastField; ++k)
            if (fm.view(f).field(k).supportForm == s) return k;
        ADD_FAILURE() << "no line of form " << f << " supported by " << s;
        return 0;
    }
    std::vector<int> lines_supported_by(FormNumber f, FormNumber s) {
        std::vector<int> out;
        fm.ensure_layout(f);
        for (int k = 0; k <= fm.view(f).last_field(); ++k)
            if (fm.view(f).field(k).supportForm == s) out.push_back(k);
        return out;
    }
    // The line where a copy of form f keeps the number that tells it apart: its first money
    // line, or failing that its first whole number.
    int tag_line(FormNumber f) {
        EXPECT_TRUE(fm.ensure_layout(f));
        int integer = -1;
        for (int k = 0; k <= fm.view(f).last_field(); ++k) {
            forms::FieldType t = forms::field_type(fm.view(f).field(k).type);
            if (t == forms::kMoney) return k;
            if (t == forms::kInteger && integer < 0) integer = k;
        }
        EXPECT_GE(integer, 0) << "form " << f;
        return integer;
    }
    void put_tag(FormNumber f, Amount tag) {
        int k = tag_line(f);
        if (forms::field_type(fm.view(f).field(k).type) == forms::kMoney)
            fm.amount(f, k) = tag;
        else
            fm.integer(f, k) = static_cast<std::int16_t>(tag);
    }
    Amount get_tag(FormNumber f) {
        int k = tag_line(f);
        if (forms::field_type(fm.view(f).field(k).type) == forms::kMoney) return fm.amount(f, k);
        return fm.integer(f, k);
    }
    // A new copy of form s under copy parent's line k, whose money line holds tag.
    CopyIndex add(FormNumber s, CopyIndex parent, int k, Amount tag) {
        FormNumber pf = fm.copies()[parent].form;
        fm.ensure_layout(pf);
        copies.set_current_copy(pf, parent);
        CopyIndex n = copies.add_copy(s, parent, k);
        EXPECT_GT(n, 0);
        make_current(n);
        fm.clear_form_values(s);
        put_tag(s, tag);
        return n;
    }
    void make_current(CopyIndex c) {
        FormNumber f = fm.copies()[c].form;
        fm.ensure_layout(f);
        copies.set_current_copy(f, c);
        fm.ensure_layout(f);
    }
    // The tag copy c holds, read back through the work file.
    Amount tag_of(CopyIndex c) {
        make_current(c);
        return get_tag(fm.copies()[c].form);
    }
    std::uint8_t flag(CopyIndex c, int line) {
        make_current(c);
        return fm.line(fm.copies()[c].form, line).flag;
    }

    // Types the marks of the entries from entry 0 on ("." passes an entry by) and ends the list
    // with the key given.
    void mark(const std::string& marks, std::uint8_t end_scan = scan::kF1 + 1) {
        for (char c : marks) {
            if (c == '.')
                p.terminal.push_char('\t');
            else
                p.terminal.push_char(c);
        }
        if (end_scan != 0) p.terminal.push_scan(end_scan);
    }
    int run() {
        int result = run_status_screen(r.ui);
        r.screen.present();
        return result;
    }
    std::string row(int n) { return r.screen.grid().row_text(n, false); }
};

// Form 1040 with three W-2s on the wages line and three businesses, the first with two
// statements and the second with one; copy i is list entry i.
struct SmallReturn : StatusScreen {
    int wages = 0, business = 0, stmt_line = 0;
    CopyIndex w2a, w2b, c1, s1, s2, c2, s3, w2c;
    void SetUp() override {
        StatusScreen::SetUp();
        wages = entry(1, "7a");
        business = supported_by(1, 4);
        stmt_line = supported_by(4, 17);
        make_current(0);
        fm.line(1, business).flag = forms::kOverrideBit;
        w2a = add(18, 0, wages, 101);
        w2b = add(18, 0, wages, 102);
        c1 = add(4, 0, business, 201);
        s1 = add(17, c1, stmt_line, 301);
        s2 = add(17, c1, stmt_line, 302);
        c2 = add(4, 0, business, 202);
        s3 = add(17, c2, stmt_line, 303);
        w2c = add(18, 0, wages, 103);
        ASSERT_EQ(w2c, 8);
    }
};

TEST_F(SmallReturn, ListsEveryCopyInTreeOrderIndentedByDepth) {
    mark("", 0);
    p.terminal.push_idle();
    p.terminal.push_char(27);
    EXPECT_EQ(run(), kStatusLeft);
    // Rows 5 on: mark at 8, title at 13 + 2 x depth, supported form at 45, line at 55, label.
    EXPECT_EQ(row(5).substr(8, 14), "_    Form 1040");
    EXPECT_EQ(row(5).substr(45, 14), std::string(14, ' '));
    EXPECT_EQ(row(6).substr(8, 15), "_      Form W-2");
    EXPECT_EQ(row(6).substr(45, 13), "1040      7a ");
    EXPECT_EQ(row(9).substr(8, 18), "_        Statement");
    EXPECT_EQ(row(9).substr(45, 4), "SCHC");
    EXPECT_EQ(row(13).substr(8, 15), "_      Form W-2");
    // Rows past the last entry are blank, and the heading has nothing more to announce.
    EXPECT_EQ(row(14), std::string(80, ' '));
    EXPECT_EQ(row(19).substr(55, 25), std::string(25, ' '));
    EXPECT_NE(row(2).find("STATUS OF THE TAX RETURN"), std::string::npos);
    EXPECT_EQ(fm.copy_counter, 8);
}

TEST_F(SmallReturn, WhatTheMarksReturn) {
    struct Case {
        const char* marks;
        std::uint8_t end;  // scan code; 0 for the character after the marks
        int result;
    } cases[] = {
        {".Y.R", scan::kF1 + 1, 3},  // "R" before "Y"
        {"Y", scan::kF1 + 1, 0},     // "Y" on Form 1040 opens copy 0
        {"R", scan::kF1 + 1, kStatusRecalculate},
        {"R.Y", scan::kF1 + 1, 2},
        {"..r", scan::kF1 + 1, 2},  // marks are taken in upper case
        {"...y", scan::kF1 + 1, 3},
        {"", scan::kF1 + 1, kStatusRecalculate},
        {"..Y+", 0, 2},  // "+" accepts the list as F2 does
        {"..Y", scan::kF10, kStatusLeft},
        {"D", scan::kF1 + 1, kStatusRecalculate},  // Form 1040 itself is not deleted
    };
    for (const auto& c : cases) {
        mark(c.marks, c.end);
        EXPECT_EQ(run(), c.result) << c.marks;
        EXPECT_EQ(fm.copy_counter, 8) << c.marks;
        EXPECT_EQ(fm.copies()[0].form, 1);
    }
    mark(".Y", 0);
    p.terminal.push_char(27);
    EXPECT_EQ(run(), kStatusLeft);
}

TEST_F(SmallReturn, OtherLettersAreRefused) {
    mark(".x", 0);
    EXPECT_THROW(run_status_screen(r.ui), platform::KeyScriptEnded);
    EXPECT_EQ(row(23).substr(3, 13), "Invalid value");
    // The same field is edited again: a "Y" typed over it stands.
    mark(".xY");
    EXPECT_EQ(run(), 1);
}

// A mark typed in lower case is kept in upper case, and shows as kept at once.
TEST_F(SmallReturn, AMarkShowsAsItIsKept) {
    mark(".r", 0);
    EXPECT_THROW(run_status_screen(r.ui), platform::KeyScriptEnded);
    r.screen.present();
    EXPECT_EQ(row(6).substr(8, 1), "R");
}

TEST_F(SmallReturn, TabFromTheLastRowDoesNotAcceptTheList) {
    // The save screen leaves "+" as the wrap key; here it must not delete on a Tab.
    r.ui.keys.wrap_key = '+';
    mark(".D" + std::string(12, '.'), 0);
    p.terminal.push_char(27);
    EXPECT_EQ(run(), kStatusLeft);
    EXPECT_EQ(fm.copy_counter, 8);
    EXPECT_EQ(fm.copies()[w2a].form, 18);
}

TEST_F(SmallReturn, DeletingABusinessTakesItsStatements) {
    // "d" on the first statement too: it is gone with its business and passed over.
    mark("...Dd");
    p.terminal.push_char('y');  // the question before deleting
    EXPECT_EQ(run(), kStatusRecalculate);
    EXPECT_EQ(fm.copy_counter, 5);
    EXPECT_EQ(fm.record(4).copyCount, 1);
    EXPECT_EQ(fm.record(17).copyCount, 1);
    // The second business is copy 3 now, sequence 1, its statement copy 4 under it.
    const auto& t = fm.copies();
    EXPECT_EQ(t[3].form, 4);
    EXPECT_EQ(t[3].sequence, 1);
    EXPECT_EQ(t[4].form, 17);
    EXPECT_EQ(t[4].parentSequence, 1);
    EXPECT_EQ(t[5].form, 18);
    EXPECT_EQ(t[6].form, 0);
    // Each copy still fetches its own values, and the lines name the copies' new indexes; the
    // override the user set on the business line stands.
    EXPECT_EQ(tag_of(1), 101);
    EXPECT_EQ(tag_of(2), 102);
    EXPECT_EQ(tag_of(3), 202);
    EXPECT_EQ(tag_of(4), 303);
    EXPECT_EQ(tag_of(5), 103);
    EXPECT_EQ(flag(0, business), forms::kOverrideBit | 3);
    EXPECT_EQ(flag(3, stmt_line), 4);
    EXPECT_EQ(flag(0, wages), 5);
    EXPECT_EQ(row(23).substr(3, 24), "Working.  Please wait...");
}

// Deleting asks first, naming what goes: the copy marked and how many hang under it, or how
// many go when several are marked. "No" deletes nothing and goes nowhere.
TEST_F(SmallReturn, DeletingAsksFirstNamingWhatGoes) {
    struct Case {
        const char* marks;
        const char* question;
    } cases[] = {
        {"...D", "Delete Schedule C and 2 more (Y/N)? ==>"},  // its two statements
        {"..D", "Delete Form W-2 (Y/N)? ==>"},
        {"...Dd", "Delete Schedule C and 2 more (Y/N)? ==>"},  // a statement marked goes with it
        {".DD.....D", "Delete 3 forms (Y/N)? ==>"},
    };
    const int counter = fm.copy_counter;
    for (const auto& c : cases) {
        mark(c.marks);
        try {
            run_status_screen(r.ui);
            ADD_FAILURE() << c.marks << ": no question";
        } catch (const platform::KeyScriptEnded&) {
            r.screen.present();
        }
        EXPECT_EQ(row(23).substr(3, std::strlen(c.question)), c.question) << c.marks;
        EXPECT_EQ(fm.copy_counter, counter) << c.marks;

        mark(c.marks);
        p.terminal.push_char('n');
        EXPECT_EQ(run(), kStatusLeft) << c.marks;
        EXPECT_EQ(fm.copy_counter, counter) << c.marks;
    }
}

TEST_F(SmallReturn, DeletingEveryW2ClearsTheLinesTheySupported) {
    make_current(0);
    fm.amount(1, wages) = 4500000;
    fm.amount(1, 30) = 12300;
    fm.line(1, wages).flag |= forms::kOverrideBit;
    mark(".DD.....D");
    p.terminal.push_char('y');
    EXPECT_EQ(run(), kStatusRecalculate);
    EXPECT_EQ(fm.copy_counter, 5);
    EXPECT_EQ(fm.record(18).copyCount, 0);
    EXPECT_EQ(fm.record(18).firstCopy, 0);
    make_current(0);
    EXPECT_EQ(fm.amount(1, wages), 0);
    EXPECT_EQ(fm.amount(1, 30), 0);
    EXPECT_EQ(fm.line(1, wages).flag, forms::kOverrideBit);
    EXPECT_EQ(fm.line(1, wages + 1).flag, 0);
    EXPECT_EQ(tag_of(1), 201);
    EXPECT_EQ(flag(0, business), forms::kOverrideBit | 4);
}

TEST_F(StatusScreen, DeletingScheduleWKeepsTheWagesTypedOnForm1040) {
    int line30 = supported_by(1, 11);
    add(11, 0, line30, 0);
    make_current(0);
    fm.amount(1, 30) = 3000000;
    fm.amount(1, 31) = 2000000;
    fm.amount(1, 69) = 200000;  // the deduction Schedule W gave
    mark(".D");
    p.terminal.push_char('y');
    EXPECT_EQ(run(), kStatusRecalculate);
    EXPECT_EQ(fm.record(11).copyCount, 0);
    make_current(0);
    EXPECT_EQ(fm.amount(1, 30), 3000000);
    EXPECT_EQ(fm.amount(1, 31), 2000000);
    EXPECT_EQ(fm.amount(1, 69), 0);
    EXPECT_EQ(fm.line(1, line30).flag, 0);
}

TEST_F(StatusScreen, NinetyNineCopiesTakeEightScreens) {
    make_current(0);
    int wages = entry(1, "7a"), business = supported_by(1, 4), gains = supported_by(1, 5);
    for (int i = 0; i < 5; ++i) add(18, 0, wages, 1);
    CopyIndex c = add(4, 0, business, 1);
    int stmt_line = supported_by(4, 17);
    for (int i = 0; i < 50; ++i) add(17, c, stmt_line, 1);
    CopyIndex d = add(5, 0, gains, 1);
    int detail = supported_by(5, 20);
    for (int i = 0; i < 30; ++i) add(20, d, detail, 1);
    for (int i = 0; i < 12; ++i) add(19, 0, supported_by(1, 19), 1);
    ASSERT_EQ(fm.copy_counter, 99);
    // 100 entries: seven full screens and one of two entries.
    for (int screen = 0; screen < 8; ++screen) {
        for (int n = 0; n < screen; ++n) p.terminal.push_scan(scan::kPgDn);
        EXPECT_THROW(run_status_screen(r.ui), platform::KeyScriptEnded);
        std::string heading = row(19).substr(55, 25);
        EXPECT_EQ(heading, screen < 7 ? "Continued on next page..." : std::string(25, ' '))
            << "screen " << screen;
        EXPECT_NE(row(5).substr(8, 1), " ") << "screen " << screen;
        EXPECT_EQ(row(7).substr(8, 1), screen < 7 ? "_" : " ") << "screen " << screen;
    }
    // A further PgDn stays on the last screen.
    for (int n = 0; n < 9; ++n) p.terminal.push_scan(scan::kPgDn);
    EXPECT_THROW(run_status_screen(r.ui), platform::KeyScriptEnded);
    EXPECT_EQ(row(7).substr(8, 1), " ");
    // PgUp goes back a screen, and stays on the first.
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_scan(scan::kPgUp);
    p.terminal.push_scan(scan::kPgUp);
    EXPECT_THROW(run_status_screen(r.ui), platform::KeyScriptEnded);
    EXPECT_EQ(row(5).substr(13, 9), "Form 1040");
}

TEST_F(SmallReturn, PrintVariantShowsTheReturnNameAndHandsBackTheMarks) {
    std::memcpy(fm.store().return_name, "SMITH86 ", 9);
    FormList list = build_form_list(fm);
    ASSERT_EQ(list.entries.size(), 9u);
    mark("Y..y");
    EXPECT_EQ(show_form_list(r.ui, list, forms::page::kFormListHeading), screen::key::kF2);
    EXPECT_EQ(row(2).substr(4, 15), "Forms of return");
    EXPECT_EQ(row(2).substr(22, 8), "SMITH86 ");
    std::string marks;
    for (const auto& m : list.marks) marks += m[0];
    EXPECT_EQ(marks, "Y__Y_____");
    // The layout is as it was: title columns back at 13, every mark reachable again.
    const forms::FormView sys = fm.view(0);
    int first = fm.record(0).pageFirstField[forms::page::kCopyList];
    for (int row = 0; row < kCopyListRows; ++row) {
        EXPECT_EQ(sys.field(first + 5 * row + 1).col, 13);
        EXPECT_TRUE(sys.field(first + 5 * row).enterable());
    }
}

// Random returns through the work file: copies hung under random lines that take them, then
// random "D" marks worked as the status screen works them. Afterwards the table keeps its rules,
// every copy left fetches its own values, every line of Form 1040 names the last copy still
// attached to it (or none), and the user's overrides stand.
TEST_F(StatusScreen, RandomDeletionsKeepTableValuesAndFlags) {
    const std::vector<std::pair<FormNumber, FormNumber>> kinds = {
        {1, 18}, {1, 4}, {1, 19}, {1, 5}, {1, 17}, {4, 17}, {4, 14}, {14, 23}, {14, 24}, {5, 20}};
    std::mt19937 rng(86);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        forms::clear_return(fm);
        ASSERT_EQ(copies.create_work_file(p.files, "C:TEMP!.S86"), 1);
        copies.make_copy_zero();
        std::map<CopyIndex, Amount> tag;
        int want = 10 + static_cast<int>(rng() % 50);
        for (int tries = 0; fm.copy_counter < want && tries < 2000; ++tries) {
            auto [pf, s] = kinds[rng() % kinds.size()];
            std::vector<CopyIndex> parents;
            for (CopyIndex c = 0; c <= fm.copy_counter; ++c)
                if (fm.copies()[c].form == pf) parents.push_back(c);
            std::vector<int> lines = lines_supported_by(pf, s);
            if (parents.empty() || lines.empty()) continue;
            if (fm.record(s).copyCount >= fm.record(s).maxCopies) continue;
            CopyIndex parent = parents[rng() % parents.size()];
            Amount t = 1000 + fm.copy_counter + 1;
            CopyIndex n = add(s, parent, lines[rng() % lines.size()], t);
            ASSERT_GT(n, 0);
            tag[n] = t;
        }
        // The user's overrides on some supported lines of Form 1040.
        make_current(0);
        std::set<int> overridden;
        for (CopyIndex c = 1; c <= fm.copy_counter; ++c) {
            const forms::FormCopy& copy = fm.copies()[c];
            if (copy.parentForm == 1 && rng() % 2 == 0) {
                overridden.insert(copy.parentLine);
                fm.line(1, copy.parentLine).flag |= forms::kOverrideBit;
            }
        }
        // Marks on random entries, worked in list order; a copy gone with its parent is passed.
        FormList list = build_form_list(fm);
        std::set<Amount> expected;
        for (const auto& [c, t] : tag) expected.insert(t);
        int deleted = 0;
        for (std::size_t e = 1; e < list.entries.size(); ++e) {
            CopyIndex x = list.entries[e];
            if (rng() % 5 != 0 || fm.copies()[x].form == 0) continue;
            for (CopyIndex c : subtree_children_first(fm, x)) expected.erase(tag[c]);
            delete_copy(copies, x);
            ++deleted;
        }
        if (deleted == 0) {
            CopyIndex x = list.entries.back();
            expected.erase(tag[x]);
            delete_copy(copies, x);
        }
        compact_copy_table(copies);
        expect_copy_table_consistent(fm);

        std::set<Amount> left;
        std::map<int, CopyIndex> last_on_line;  // lines of Form 1040
        for (CopyIndex c = 1; c <= fm.copy_counter; ++c) {
            left.insert(tag_of(c));
            const forms::FormCopy& copy = fm.copies()[c];
            if (copy.parentForm == 1) {
                last_on_line[copy.parentLine] = c;
                last_on_line[copy.refLine] = c;
            }
        }
        EXPECT_EQ(left, expected);
        make_current(0);
        for (int k = 0; k < static_cast<int>(fm.line_count(1)); ++k) {
            std::uint8_t f = fm.line(1, k).flag;
            CopyIndex want_copy = last_on_line.count(k) ? last_on_line[k] : 0;
            EXPECT_EQ(f & 0x7F, want_copy) << "line " << k;
            EXPECT_EQ((f & forms::kOverrideBit) != 0, overridden.count(k) > 0) << "line " << k;
        }
        EXPECT_EQ(row(23).find("Error with temp storage file"), std::string::npos);

        // Saved and loaded again, the return is the same.
        std::vector<Amount> tags;
        for (CopyIndex c = 1; c <= fm.copy_counter; ++c) tags.push_back(tag_of(c));
        make_current(0);
        std::vector<std::uint8_t> flags;
        for (int k = 0; k < static_cast<int>(fm.line_count(1)); ++k)
            flags.push_back(fm.line(1, k).flag);
        int counter = fm.copy_counter;
        std::snprintf(fm.store().return_name, 9, "%-8s", "RANDOM");
        std::snprintf(fm.store().return_description, 26, "%-25s", "After deletions");
        storage::ReturnStorage st{r.ui, p.files, nullptr};
        ASSERT_EQ(storage::write_return(st, "C:RANDOM.R86"), 1);
        ASSERT_EQ(copies.create_work_file(p.files, "C:TEMP!.S86"), 1);
        storage::clear_copies(fm);
        ASSERT_EQ(storage::load_return(st), 1) << row(23);
        ASSERT_EQ(fm.copy_counter, counter);
        expect_copy_table_consistent(fm);
        for (CopyIndex c = 1; c <= fm.copy_counter; ++c) EXPECT_EQ(tag_of(c), tags[c - 1]) << c;
        make_current(0);
        for (int k = 0; k < static_cast<int>(fm.line_count(1)); ++k)
            EXPECT_EQ(fm.line(1, k).flag, flags[k]) << "line " << k << " after loading";
    }
}

}  // namespace
}  // namespace ui
