// A work file that refuses writes (a full disk) on the whole program: every figure the session
// showed stays in it and goes into the saved return, and the result line says that the return
// is not safe for as long as copies are held in memory only.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "forms/names.h"
#include "storage/return_loader.h"
#include "test_support.h"

namespace ui {
namespace {

using forms::Amount;
using testing_support::Program;
namespace scan = platform::scan;
namespace form = forms::form;
constexpr std::uint8_t kF2 = scan::kF1 + 1;
constexpr std::uint8_t kF6 = scan::kF1 + 5;
constexpr std::string_view kNotSafe = "Error with temp storage file";

// A saved return with one W-2: ACME CORP, wages of $35,000.
std::string saved_acme() {
    Program p;
    p.terminal.push_char(' ');
    p.terminal.push_text("1\r");
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_scan(kF6);
    p.terminal.push_text("ACME CORP\t35000\t");
    p.terminal.push_char(27);
    p.terminal.push_scan(kF2);
    p.terminal.push_text("ACME\t");
    p.terminal.push_scan(kF2);
    p.terminal.push_char(27);
    p.terminal.push_text("q\r");
    EXPECT_EQ(p.run(), 0);
    return p.dir.read("ACME.R86");
}

// What a saved return holds, loaded by the loader into a program of its own and computed.
struct Figures {
    std::vector<Amount> w2_wages;  // box 10 of each W-2, in sequence order
    Amount wages = 0;              // line 7a
    Amount tax = 0;                // the result line's
    bool operator==(const Figures&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Figures& f) {
    os << "W-2s";
    for (Amount a : f.w2_wages) os << ' ' << a;
    return os << ", 7a " << f.wages << ", tax " << f.tax;
}

Figures load_and_compute(const std::string& bytes) {
    Program q;
    core::Resident& r = *q.resident;
    Figures out;
    testing_support::load_forms(r);
    if (r.copies.create_work_file(q.files, "C:TEMP!.S86") != 1) return out;
    auto b = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!storage::load_saved_return(r.forms, r.copies, b).loaded) return out;
    calc::Context cx{r.forms, r.copies, r.options};
    out.tax = calc::settle_return(cx).tax;
    out.wages = r.forms.amount(forms::f1040::line7_yours);
    for (int seq = 1; seq <= r.forms.record(form::kW2).copyCount; ++seq) {
        r.copies.set_current_copy(form::kW2, r.forms.copy_of_form(form::kW2, seq));
        out.w2_wages.push_back(r.forms.amount(forms::w2::box10));
    }
    return out;
}

// When the work file refuses writes, counting them from 1: only write k (a passing failure),
// from write k until the keys of the save come (the disk filled, then freed), or from write k
// on to the end (a disk that stays full).
enum class Refusal { kOnlyWriteK, kUntilTheSave, kToTheEnd };

// The session of the report: ACME loaded, page 3, F6 and Ins on the wages line, a W-2 of
// SECOND EMPLOYER for $12,345 typed, Esc; then, with `save`, F2 and the return saved as
// AFTERFUL. Without `save` the disk is full to the end for kUntilTheSave too.
struct SessionRun {
    std::string wages_row;   // row 3, line 7a
    std::string status_row;  // row 23
    std::string saved;
    int writes = 0;
    int refused = 0;
};

SessionRun run_session(const std::string& acme, Refusal refusal, int k, bool save) {
    Program p;
    p.dir.write("ACME.R86", acme);
    SessionRun out;
    constexpr std::size_t kSaveKeys = 10;
    p.resident->work_file.set_write_fault([&] {
        const int n = ++out.writes;
        bool refused = k > 0 && n >= k;
        if (refusal == Refusal::kOnlyWriteK) refused = n == k;
        if (refusal == Refusal::kUntilTheSave && save)
            refused = refused && p.terminal.script_left() > kSaveKeys;
        out.refused += refused;
        return refused;
    });
    p.terminal.push_char(' ');
    p.terminal.push_text("2\r");
    p.terminal.push_char('Y');
    p.terminal.push_scan(kF2);
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_scan(kF6);
    p.terminal.push_scan(scan::kIns);
    p.terminal.push_text("SECOND EMPLOYER\t12345\t");
    p.terminal.push_char(27);
    if (save) {
        p.terminal.push_scan(kF2);
        p.terminal.push_text("AFTERFUL");
        p.terminal.push_scan(kF2);
    }
    EXPECT_EQ(p.run(), -1);
    out.wages_row = p.terminal.row(3);
    out.status_row = p.terminal.row(23);
    out.saved = p.dir.read("AFTERFUL.R86");
    return out;
}

TEST(WorkFileFaults, ARefusedWriteLosesNoFigureOnTheScreenOrInTheSavedReturn) {
    const std::string acme = saved_acme();
    const Figures before = load_and_compute(acme);
    ASSERT_EQ(before.w2_wages, std::vector<Amount>{3500000});
    const SessionRun clean = run_session(acme, Refusal::kToTheEnd, 0, true);
    ASSERT_EQ(clean.refused, 0);
    const Figures expected = load_and_compute(clean.saved);
    ASSERT_EQ(expected, (Figures{{3500000, 1234500}, 4734500, 1176200}));

    for (Refusal refusal : {Refusal::kOnlyWriteK, Refusal::kUntilTheSave, Refusal::kToTheEnd}) {
        for (int k = 1; k <= clean.writes; ++k) {
            SCOPED_TRACE("refusal " + std::to_string(static_cast<int>(refusal)) + " from write " +
                         std::to_string(k));
            // Before the save (when the entry made k writes): the page shows both W-2s, and
            // while copies are held in memory only the result line says that the return is
            // not safe.
            const SessionRun entry = run_session(acme, refusal, k, false);
            if (entry.refused > 0) {
                EXPECT_EQ(entry.wages_row.substr(50, 12), "    47345.00");
                EXPECT_EQ(entry.status_row.substr(3, 21), "TAX =        11762.00");
                EXPECT_EQ(entry.status_row.substr(25, kNotSafe.size()) == kNotSafe,
                          refusal != Refusal::kOnlyWriteK)
                    << entry.status_row;
            }
            // The saved return holds every figure; the warning stays only while the work
            // file still refuses the held copies.
            const SessionRun saved = run_session(acme, refusal, k, true);
            // A disk that stays full refuses the save's writes when the entry made fewer.
            if (refusal == Refusal::kToTheEnd) {
                ASSERT_GT(saved.refused, 0);
            }
            if (saved.refused == 0) continue;
            EXPECT_EQ(load_and_compute(saved.saved), expected);
            EXPECT_EQ(saved.status_row.find(kNotSafe) != std::string::npos,
                      refusal == Refusal::kToTheEnd)
                << saved.status_row;
        }
    }
}

// A saved return of two W-2s loaded while the work file refuses every write: the earlier W-2
// is held in memory, the session computes and saves both.
TEST(WorkFileFaults, AReturnLoadedOnAFullDiskKeepsEveryCopy) {
    const std::string two = run_session(saved_acme(), Refusal::kToTheEnd, 0, true).saved;
    Program p;
    p.dir.write("TWO.R86", two);
    int refused = 0;
    p.resident->work_file.set_write_fault([&] { return ++refused > 0; });
    p.terminal.push_char(' ');
    p.terminal.push_text("2\r");
    p.terminal.push_char('Y');
    p.terminal.push_scan(kF2);
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_scan(scan::kF1 + 3);  // F4
    p.terminal.push_scan(kF2);
    p.terminal.push_text("COPY\t");
    p.terminal.push_scan(kF2);
    EXPECT_EQ(p.run(), -1);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(p.terminal.row(3).substr(50, 12), "    47345.00");
    EXPECT_NE(p.terminal.row(23).find(kNotSafe), std::string::npos) << p.terminal.row(23);
    EXPECT_EQ(load_and_compute(p.dir.read("COPY.R86")), load_and_compute(two));
}

}  // namespace
}  // namespace ui
