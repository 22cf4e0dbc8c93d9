// A return with changes not saved outlives an end by a signal or by the terminal going away: the
// end writes it to a recovery file in the returns folder, and the next start there offers it.
// The whole program on the headless terminal; the end is the one the real terminal calls once
// its wait for a key has seen the signal.
#include "core/recovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/main_menu.h"
#include "platform/terminal.h"
#include "storage/return_list.h"
#include "test_support.h"

namespace core {
namespace {

namespace fs = std::filesystem;
using testing_support::Program;
namespace scan = platform::scan;
constexpr std::uint8_t kF2 = scan::kF1 + 1;

// Another program in the same folder as p, on a terminal of its own.
struct Neighbour {
    explicit Neighbour(const Program& p)
        : clock(platform::make_tm(1986, 12, 23, 10, 15, 0)),
          files(p.dir.path(), {testing_support::source_data_dir()}),
          resident(terminal, clock, files) {}
    int run() {
        try {
            return run_program(resident);
        } catch (const platform::KeyScriptEnded&) {
            resident.screen.present();
            return -1;
        }
    }
    platform::HeadlessTerminal terminal;
    platform::FixedClock clock;
    platform::DosFiles files;
    Resident resident;
};

bool shows(const platform::HeadlessTerminal& t, int row, std::string_view text) {
    return t.row(row).find(text) != std::string::npos;
}

std::vector<std::string> files_in(const Program& p) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(p.dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A new return: first name JANE, wages of 35000 and excess reimbursements of 1200 typed on
// page 3 and calculated (F4), where the session is left waiting for the next key.
void type_a_return(platform::HeadlessTerminal& t) {
    t.push_char(' ');
    t.push_text("1\rJANE\t");
    t.push_scan(scan::kPgDn);
    t.push_scan(scan::kPgDn);
    t.push_text("35000\t1200\t");
    t.push_scan(scan::kF1 + 3);
}

// The program's end as a signal brings it, with the screen it left.
std::string end_by_request(Program& p) {
    EXPECT_EQ(p.run(), -1);
    std::string screen = p.terminal.text();
    end_program_on_request(*p.resident);
    return screen;
}

// A program started in a folder holding the recovery file, keys typed after the title; status
// is what the run came to.
std::unique_ptr<Program> start_with(const std::string& file, const std::string& content,
                                    const std::vector<platform::PcKey>& keys, int status = -1) {
    auto q = std::make_unique<Program>();
    q->dir.write(file, content);
    q->terminal.push_char(' ');
    for (auto k : keys) q->terminal.push_key(k);
    EXPECT_EQ(q->run(), status) << q->terminal.text();
    return q;
}

TEST(Recovery, AnEndByRequestWritesTheUnsavedReturnWhereTheListDoesNotShowIt) {
    Program p;
    type_a_return(p.terminal);
    end_by_request(p);
    // The work file went as always; the return is in TEMP!.RCV, the owner's alone.
    EXPECT_EQ(files_in(p), (std::vector<std::string>{"QRV86.OPT", "TEMP!.RCV"}));
    struct stat st {};
    ASSERT_EQ(::stat((p.dir.path() / "TEMP!.RCV").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    storage::ReturnList list;
    EXPECT_EQ(storage::scan_returns(p.resident->screen, p.files, p.resident->options, list), 0);
}

TEST(Recovery, TheNextStartOffersItAndYesGivesBackEveryFigureAsUnsaved) {
    Program p;
    type_a_return(p.terminal);
    const std::string before = end_by_request(p);
    const std::string file = p.dir.read("TEMP!.RCV");

    auto asked = start_with("TEMP!.RCV", file, {});
    EXPECT_TRUE(shows(asked->terminal, 23, kRecoveryQuestion)) << asked->terminal.text();
    EXPECT_TRUE(shows(asked->terminal, 3, "MAIN MENU")) << asked->terminal.text();

    auto yes = start_with("TEMP!.RCV", file, {{'Y', 0}, {0, scan::kPgDn}, {0, scan::kPgDn}});
    // Page 3 as it was left, the cursor back on its first line; the result line the same.
    EXPECT_EQ(yes->terminal.text(), before);
    EXPECT_TRUE(yes->resident->ui.changes.unsaved());
    EXPECT_EQ(std::string(yes->resident->forms.store().return_name, 8), "        ");
}

TEST(Recovery, LeavingARecoveredReturnAsksAndQuittingThenRemovesTheFile) {
    Program p;
    type_a_return(p.terminal);
    end_by_request(p);
    const std::string file = p.dir.read("TEMP!.RCV");
    // Esc on Form 1040 asks, as for any return with changes; so does quitting once told to go.
    auto q = start_with("TEMP!.RCV", file, {{'Y', 0}, {27, 0}});
    EXPECT_TRUE(shows(q->terminal, 23, "OK to quit w/o saving return")) << q->terminal.text();
    auto r = start_with("TEMP!.RCV", file, {{'Y', 0}, {27, 0}, {'Y', 0}, {'q', 0}, {13, 28}}, 0);
    EXPECT_FALSE(fs::exists(r->dir.path() / "TEMP!.RCV"));
}

TEST(Recovery, NoRemovesTheFileAndLeavesNoReturn) {
    Program p;
    type_a_return(p.terminal);
    end_by_request(p);
    const std::string file = p.dir.read("TEMP!.RCV");
    ASSERT_FALSE(file.empty());
    auto no = start_with("TEMP!.RCV", file, {{'N', 0}});
    EXPECT_TRUE(shows(no->terminal, 3, "MAIN MENU")) << no->terminal.text();
    EXPECT_FALSE(fs::exists(no->dir.path() / "TEMP!.RCV"));
    EXPECT_FALSE(fs::exists(no->dir.path() / "TEMP!.BAD"));
    EXPECT_FALSE(fs::exists(no->dir.path() / "TEMP!.S86"));
    EXPECT_FALSE(return_in_memory(*no->resident));
    // Nothing is left to ask about: quitting ends at once.
    start_with("TEMP!.RCV", file, {{'N', 0}, {'q', 0}, {13, 28}}, 0);
}

TEST(Recovery, ANamedReturnKeepsItsNameAndItsSavedFile) {
    Program p;
    type_a_return(p.terminal);
    p.terminal.push_scan(kF2);
    p.terminal.push_text("SMITH\tJane's return");
    p.terminal.push_scan(kF2);
    p.terminal.push_text("1234\t");  // a change after the save
    end_by_request(p);
    EXPECT_EQ(files_in(p), (std::vector<std::string>{"QRV86.OPT", "SMITH.R86", "SMITH.RCV"}));

    auto q = start_with("SMITH.RCV", p.dir.read("SMITH.RCV"), {{'Y', 0}});
    EXPECT_EQ(std::string(q->resident->forms.store().return_name, 8), "SMITH   ");
    EXPECT_EQ(std::string(q->resident->forms.store().return_description, 13), "Jane's return");
    EXPECT_TRUE(q->resident->ui.changes.unsaved());
}

TEST(Recovery, AReturnWithoutChangesWritesNoFile) {
    struct Case {
        const char* what;
        std::vector<platform::PcKey> keys;
    } cases[] = {
        {"at the title", {}},
        {"at the menu", {{' ', 0}}},
        {"a new return, nothing typed", {{' ', 0}, {'1', 0}, {13, 28}}},
        {"a return just saved",
         {{' ', 0}, {'1', 0}, {13, 28}, {'J', 0}, {9, 0}, {0, kF2}, {'S', 0}, {0, kF2}}},
    };
    for (const auto& c : cases) {
        Program p;
        for (auto k : c.keys) p.terminal.push_key(k);
        end_by_request(p);
        for (const auto& name : files_in(p))
            EXPECT_EQ(name.find(".RCV"), std::string::npos) << c.what << ": " << name;
    }
}

TEST(Recovery, ARecoveredReturnSavedAndThenEndedLeavesNoFile) {
    Program p;
    type_a_return(p.terminal);
    end_by_request(p);
    Program q;
    q.dir.write("TEMP!.RCV", p.dir.read("TEMP!.RCV"));
    q.terminal.push_text(" Y");
    q.terminal.push_scan(kF2);
    q.terminal.push_text("JONES");
    q.terminal.push_scan(kF2);
    end_by_request(q);
    EXPECT_EQ(files_in(q), (std::vector<std::string>{"JONES.R86", "QRV86.OPT"}));
}

TEST(Recovery, ADamagedFileIsReportedAndKeptAsideNotLoaded) {
    for (bool bad_exists : {false, true}) {
        Program q;
        if (bad_exists) q.dir.write("TEMP!.BAD", "an older one");
        q.dir.write("TEMP!.RCV", std::string("\x05\x00Hxx", 5));
        q.terminal.push_char(' ');
        EXPECT_EQ(q.run(), -1);
        EXPECT_EQ(q.terminal.row(23).substr(3, 47),
                  "Recovery file damaged: kept as .BAD, not loaded");
        EXPECT_TRUE(shows(q.terminal, 3, "MAIN MENU")) << q.terminal.text();
        EXPECT_FALSE(return_in_memory(*q.resident));
        EXPECT_FALSE(fs::exists(q.dir.path() / "TEMP!.RCV"));
        EXPECT_EQ(q.dir.read(bad_exists ? "TEMP!.BA1" : "TEMP!.BAD"),
                  std::string("\x05\x00Hxx", 5));
        if (bad_exists) {
            EXPECT_EQ(q.dir.read("TEMP!.BAD"), "an older one");
        }
    }
}

// A second program in the folder takes no recovery file from the first while the first runs:
// not the one it recovered (held), not one it could load only into the first one's work file,
// and its own end never writes over a recovery file it does not hold.
TEST(Recovery, ASecondProgramLeavesTheFirstOnesFileAlone) {
    Program p;
    type_a_return(p.terminal);
    end_by_request(p);
    const std::string file = p.dir.read("TEMP!.RCV");

    Program first;
    first.dir.write("TEMP!.RCV", file);
    first.terminal.push_text(" Y");
    ASSERT_EQ(first.run(), -1);
    Neighbour held(first);
    held.terminal.push_char(' ');
    EXPECT_EQ(held.run(), -1);
    EXPECT_TRUE(shows(held.terminal, 3, "MAIN MENU")) << held.terminal.text();
    EXPECT_FALSE(shows(held.terminal, 23, "Recover it?")) << held.terminal.text();
    EXPECT_EQ(first.dir.read("TEMP!.RCV"), file);

    Program busy;
    busy.terminal.push_text(" 1\rANN\t");  // holds the work file, with a change
    ASSERT_EQ(busy.run(), -1);
    busy.dir.write("TEMP!.RCV", file);
    Neighbour second(busy);
    second.terminal.push_char(' ');
    EXPECT_EQ(second.run(), -1);
    EXPECT_FALSE(shows(second.terminal, 23, "Recover it?")) << second.terminal.text();
    EXPECT_EQ(busy.dir.read("TEMP!.RCV"), file);

    // The busy program's own unsaved return ends beside that file, not over it.
    end_program_on_request(*busy.resident);
    EXPECT_EQ(busy.dir.read("TEMP!.RCV"), file);
    EXPECT_TRUE(fs::exists(busy.dir.path() / "TEMP!1.RCV"));
}

}  // namespace
}  // namespace core
