// A folder the user may only read: the screens list, load and show its saved returns (the copies
// kept in memory), and F2 says that the return cannot be saved there, keeping it on the screen.
// After every message the key bar is the one of the screen shown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "forms/names.h"
#include "platform/terminal.h"
#include "storage/return_file.h"
#include "test_support.h"

namespace core {
namespace {

using testing_support::Program;
using testing_support::screen_row;
namespace scan = platform::scan;
namespace form = forms::form;
namespace f1040 = forms::f1040;
constexpr std::uint8_t kF2 = scan::kF1 + 1, kF6 = scan::kF1 + 5;

// SMITH.R86: John Q Taxpayer with one W-2 of $25,000 from Acme Tool Works.
std::string saved_return() {
    Program p;
    core::Resident& r = *p.resident;
    testing_support::load_forms(r);
    std::strcpy(r.options.returns.whole, "C:");
    r.copies.create_work_file(p.files, "C:TEMP!.S86");
    r.copies.make_copy_zero();
    std::memcpy(r.forms.text(form::k1040, f1040::first_name), "JOHN Q", 6);
    forms::CopyIndex w2 = r.copies.add_copy(form::kW2, 0, f1040::line7_yours);
    r.forms.ensure_layout(form::kW2);
    r.copies.set_current_copy(form::kW2, w2);
    r.forms.clear_form_values(form::kW2);
    r.forms.character(form::kW2, forms::kWhoseEntry) = '1';
    std::memcpy(r.forms.text(form::kW2, forms::w2::box2), "ACME TOOL WORKS", 15);
    r.forms.amount(form::kW2, forms::w2::box10) = 2500000;
    storage::ReturnStorage storage{r.ui, p.files, nullptr};
    storage::write_return(storage, "C:SMITH.R86");
    return p.dir.read("SMITH.R86");
}

// Keys after the title screen: a negative number is a function key's scan code.
void push_keys(Program& p, std::initializer_list<int> keys) {
    p.terminal.push_char(' ');
    for (int k : keys) k < 0 ? p.terminal.push_scan(-k) : p.terminal.push_char(k);
}

// The key bar (row 24) of the screen the keys lead to, in a folder that takes files.
std::string key_bar_after(std::initializer_list<int> keys) {
    Program p;
    p.dir.write("SMITH.R86", saved_return());
    push_keys(p, keys);
    p.run();
    return screen_row(p, 24);
}

// Choice 2, SMITH chosen from the list and loaded into the session.
#define LOADED '2', '\r', 'Y', -kF2

TEST(ReadOnlyFolder, SavedReturnsAreListedLoadedAndShownButNotSaved) {
    const std::string saved = saved_return();
    ASSERT_FALSE(saved.empty());
    struct Case {
        const char* what;
        std::initializer_list<int> keys;
    } cases[] = {
        // The W-2 behind the wages, chosen from the list of its line: from the work file in
        // memory.
        {"shown", {LOADED, -scan::kPgDn, -scan::kPgDn, -kF6, 'Y', -kF2}},
        // F2 on Form 1040, F2 on the save screen (SMITH, the name it was loaded by), Y to
        // write over the saved one.
        {"not saved", {LOADED, -kF2, -kF2, 'Y'}},
        {"kept", {LOADED, -kF2, -kF2, 'Y', 27}},  // Esc: the session again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program p;
        p.dir.write("SMITH.R86", saved);
        testing_support::ReadOnlyFolder read_only(p.dir.path());
        if (!read_only.refuses_files()) GTEST_SKIP() << "the folder cannot be made read-only";
        push_keys(p, c.keys);
        EXPECT_EQ(p.run(), -1);
        const std::string screen = p.terminal.text();
        if (c.what == std::string("shown")) {
            EXPECT_NE(screen_row(p, 0).find("Form W-2"), std::string::npos) << screen;
            EXPECT_NE(screen.find("ACME TOOL WORKS"), std::string::npos) << screen;
            EXPECT_NE(screen.find("25000.00"), std::string::npos) << screen;
        } else if (c.what == std::string("not saved")) {
            EXPECT_EQ(screen_row(p, 23).substr(3, 37), "Folder is read-only: return not saved")
                << screen;
            EXPECT_EQ(screen_row(p, 24), key_bar_after({LOADED, -kF2})) << "the save screen's";
        } else {
            EXPECT_NE(screen_row(p, 0).find("Form 1040"), std::string::npos) << screen;
            EXPECT_EQ(screen_row(p, 24), key_bar_after({LOADED})) << "the session's keys";
            forms::FormModel& fm = p.resident->forms;
            EXPECT_EQ(std::string(fm.text(form::k1040, f1040::first_name), 6), "JOHN Q");
            EXPECT_EQ(fm.amount(form::k1040, f1040::line7), 2500000);
        }
        EXPECT_EQ(p.dir.read("SMITH.R86"), saved);
    }
}

// A work file that cannot be made (here its folder is missing) is message 1 over the main menu,
// which shows its own key bar again, not the list's.
TEST(ReadOnlyFolder, TheMenuAfterTheListsMessageHasItsOwnKeyBar) {
    const std::string menu_keys = key_bar_after({});
    Program p;
    p.dir.write("SMITH.R86", saved_return());
    p.dir.write("QRV86.OPT", "AC:\nBC:\nCC:\\NOSUCH\n");  // work folder C:\NOSUCH
    push_keys(p, {LOADED});
    EXPECT_EQ(p.run(), -1);
    EXPECT_NE(p.terminal.text().find("MAIN MENU"), std::string::npos) << p.terminal.text();
    EXPECT_EQ(screen_row(p, 23).substr(3, 28), "Unable to allocate work file");
    EXPECT_EQ(screen_row(p, 24), menu_keys);
    EXPECT_EQ(p.resident->forms.copies()[0].form, 0);  // nothing was loaded
}

}  // namespace
}  // namespace core
