// The copy table, the supporting copies of a line and the work file, on the form data of the
// source tree.
#include "forms/copies.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string_view>

#include "forms/copy_tree.h"
#include "screen/status_line.h"
#include "test_support.h"
#include "ui/copy_messages.h"

namespace forms {
namespace {

using testing_support::Program;

struct CopiesTest : ::testing::Test {
    Program p;
    core::Resident& r = *p.resident;
    FormModel& fm = r.forms;
    Copies& copies = r.copies;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testing_support::load_forms(r));
        ASSERT_EQ(copies.create_work_file(p.files, "C:TEMP!.S86"), 1);
        copies.make_copy_zero();
    }
    // The entry of form f whose line code is code.
    int entry(FormNumber f, std::string_view code) {
        return testing_support::line_entry(fm, f, code);
    }
    std::string message() { return r.screen.grid().row_text(23).substr(3, 40); }
    std::size_t work_file_size() { return p.dir.read("TEMP!.S86").size(); }
};

TEST_F(CopiesTest, NewCopyHangsUnderItsLineAndMarksThePairedLine) {
    // A new Schedule D needs a copy of its own, supported by Form 1040's capital gain line.
    CopyIndex d = copies.add_copy(5, 0, entry(1, "13"));
    ASSERT_EQ(d, 1);
    struct Case {
        const char* code;
        int second;  // offset of the paired line
    } cases[] = {{"2af", +1}, {"2ag", -1}, {"9cf", +1}, {"9cg", -1}};
    for (const auto& c : cases) {
        int k = entry(5, c.code);
        CopyIndex n = copies.add_copy(20, d, k);
        ASSERT_GT(n, 0) << c.code;
        EXPECT_EQ(fm.line(5, k).flag, n) << c.code;
        EXPECT_EQ(fm.line(5, k + c.second).flag, n) << c.code;
        const FormCopy& copy = fm.copies()[n];
        EXPECT_EQ(copy.refLine, k + c.second) << c.code;
        EXPECT_EQ(copy.parentLine, k);
        EXPECT_STREQ(copy.parentLineCode, c.code);
        EXPECT_EQ(copy.parentForm, 5);
        EXPECT_EQ(copy.depth, 2);
        EXPECT_EQ(copy.workFilePos, -1);
    }
    // Children in creation order, doubly linked; the chain of form 20 in creation order.
    const auto& t = fm.copies();
    EXPECT_EQ(t[d].firstChild, 2);
    EXPECT_EQ(t[2].nextSibling, 3);
    EXPECT_EQ(t[3].prevSibling, 2);
    EXPECT_EQ(t[5].nextSibling, -1);
    EXPECT_EQ(fm.record(20).copyCount, 4);
    EXPECT_EQ(fm.record(20).firstCopy, 2);
    EXPECT_EQ(fm.record(20).lastCopy, 5);
    EXPECT_EQ(fm.copy_of_form(20, 3), 4);
    EXPECT_EQ(fm.copy_of_form(20, 9), 5);  // past the last copy: the last copy
    std::vector<CopyIndex> under;
    EXPECT_EQ(fm.collect_supporting_copies(under, 0), 5);
    EXPECT_EQ(under, (std::vector<CopyIndex>{0, 1, 2, 3, 4, 5}));
    // The list of copies on a line finds a copy by its own line and by its paired line: 2 was
    // made from "2af", 3 from "2ag".
    int k = entry(5, "2af");
    EXPECT_EQ(copies.copies_on_line(20, d, k), (std::vector<CopyIndex>{2, 3}));
    EXPECT_EQ(copies.copies_on_line(20, d, k + 1), (std::vector<CopyIndex>{2, 3}));
    EXPECT_EQ(copies.copies_on_line(20, d, entry(5, "9cf")), (std::vector<CopyIndex>{4, 5}));
    EXPECT_TRUE(copies.copies_on_line(20, d, entry(5, "2cf")).empty());
    EXPECT_TRUE(copies.copies_on_line(20, 0, k).empty());
}

TEST_F(CopiesTest, OverrideBitOfTheLineSurvivesAddingACopy) {
    int k = entry(1, "7a");
    fm.line(1, k).flag = kOverrideBit;
    fm.line(1, k + 1).flag = kOverrideBit;
    CopyIndex n = copies.add_copy(18, 0, k);
    EXPECT_EQ(fm.line(1, k).flag, kOverrideBit | n);
    EXPECT_EQ(fm.line(1, k + 1).flag, n);  // the paired line's override bit is not kept
    // Form 2119 pairs nothing.
    CopyIndex s = copies.add_copy(31, 0, 20);
    EXPECT_EQ(fm.copies()[s].refLine, 20);
}

TEST_F(CopiesTest, SwitchingCopiesGoesThroughTheWorkFile) {
    CopyIndex a = copies.add_copy(4, 0, entry(1, "12"));
    CopyIndex b = copies.add_copy(4, 0, entry(1, "12"));
    copies.set_current_copy(4, a);
    EXPECT_EQ(work_file_size(), 0u);  // nothing was current: the store's values are a's
    fm.ensure_layout(4);
    fm.clear_form_values(4);
    std::memcpy(fm.text(4, 3), "FIRST BUSINESS", 14);
    fm.amount(4, 11) = 123456;
    fm.line(4, 11).flag = kOverrideBit;
    copies.set_current_copy(4, b);
    std::size_t block = copies.block_size(4);
    EXPECT_EQ(work_file_size(), block);
    // b was never stored: its values start cleared.
    EXPECT_EQ(fm.amount(4, 11), 0);
    EXPECT_EQ(fm.line(4, 11).flag, 0);
    EXPECT_EQ(std::string(fm.text(4, 3), 5), "     ");
    fm.amount(4, 11) = 777;
    copies.set_current_copy(4, a);
    EXPECT_EQ(work_file_size(), 2 * block);
    EXPECT_EQ(fm.amount(4, 11), 123456);
    EXPECT_EQ(fm.line(4, 11).flag, kOverrideBit);
    EXPECT_EQ(std::string(fm.text(4, 3), 14), "FIRST BUSINESS");
    // Rewriting a block keeps its place.
    copies.set_current_copy(4, b);
    EXPECT_EQ(work_file_size(), 2 * block);
    EXPECT_EQ(fm.amount(4, 11), 777);
    EXPECT_EQ(fm.record(4).currentCopy, b);
    EXPECT_FALSE(r.screen.status().message_shown());
    // The label lists show comes from the copy's values.
    copies.set_current_copy(4, a);
    copies.refresh_copy_label(4, a);
    EXPECT_STREQ(fm.copies()[a].label, "FIRST BUSINESS      ");
}

TEST_F(CopiesTest, BlockStoredUnderOneFilingStatusFetchesUnderAnother) {
    CopyIndex a = copies.add_copy(4, 0, entry(1, "12"));
    CopyIndex b = copies.add_copy(4, 0, entry(1, "12"));
    copies.set_current_copy(4, a);
    fm.ensure_layout(4);
    fm.clear_form_values(4);
    fm.view(4).field(0).type &= static_cast<std::uint8_t>(~kCalculatedBit);  // status 2: reachable
    fm.character(4, 0) = '2';
    copies.set_current_copy(4, b);
    fm.ensure_layout(4);
    fm.view(4).field(0).type |= kCalculatedBit;  // status 1: out of reach
    copies.set_current_copy(4, a);
    EXPECT_EQ(fm.character(4, 0), '2');
    EXPECT_FALSE(r.screen.status().message_shown());
}

// The copies report a failure of the work file; the screens show message 19 for it.
TEST_F(CopiesTest, DamagedBlockShowsMessage19) {
    CopyIndex a = copies.add_copy(4, 0, entry(1, "12"));
    CopyIndex b = copies.add_copy(4, 0, entry(1, "12"));
    copies.set_current_copy(4, a);
    copies.set_current_copy(4, b);
    ASSERT_EQ(copies.store_copy(b), 1);
    ASSERT_EQ(truncate((p.dir.path() / "TEMP!.S86").c_str(), 10), 0);
    EXPECT_EQ(copies.work_file_failures(), 0);
    EXPECT_EQ(copies.fetch_copy(a), 0);
    EXPECT_EQ(copies.work_file_failures(), 1);
    EXPECT_FALSE(r.screen.status().message_shown());
    EXPECT_EQ(ui::make_current(r.ui, 4, a), 0);
    EXPECT_EQ(copies.work_file_failures(), 2);
    EXPECT_EQ(message(), "Error with temp storage file            ");
}

// A full disk: the work file refuses a copy's block, and the copy is held in memory instead,
// read from there, carried along when the copy table closes up, and written once the work file
// takes it; a held block never reaches another copy that comes into the slot.
TEST_F(CopiesTest, ABlockTheWorkFileRefusesIsHeldUntilAWriteTakesIt) {
    bool full = true;
    r.work_file.set_write_fault([&] { return full; });
    const CopyIndex a = copies.add_copy(4, 0, entry(1, "12"));
    const CopyIndex b = copies.add_copy(4, 0, entry(1, "12"));
    ASSERT_EQ(copies.set_current_copy(4, a), 1);
    fm.ensure_layout(4);
    fm.amount(4, 11) = 123456;
    EXPECT_EQ(copies.set_current_copy(4, b), 1);  // refused, held: nothing is out of reach
    EXPECT_EQ(copies.work_file_failures(), 1);
    EXPECT_EQ(copies.held_copies(), 1);
    EXPECT_EQ(fm.amount(4, 11), 0);  // b was never stored
    fm.amount(4, 11) = 777;
    EXPECT_EQ(copies.set_current_copy(4, a), 1);
    EXPECT_EQ(fm.amount(4, 11), 123456);
    EXPECT_EQ(copies.held_copies(), 2);
    EXPECT_EQ(work_file_size(), 0u);
    EXPECT_EQ(copies.write_held_copies(), 2);
    EXPECT_EQ(copies.work_file_failures(), 2);  // a retry that fails is not counted again

    // A new copy given up in the slot of a held one starts cleared.
    const CopyIndex c = copies.add_copy(4, 0, entry(1, "12"));
    copies.set_current_copy(4, c);
    fm.amount(4, 11) = 555;
    copies.set_current_copy(4, a);
    EXPECT_EQ(copies.held_copies(), 3);
    ASSERT_TRUE(copies.remove_new_copy(c));
    EXPECT_EQ(copies.held_copies(), 2);
    EXPECT_EQ(copies.add_copy(4, 0, entry(1, "12")), c);
    copies.set_current_copy(4, c);
    EXPECT_EQ(fm.amount(4, 11), 0);
    ASSERT_TRUE(copies.remove_new_copy(c));

    // Deleting a closes the table up: b, still held, moves into a's slot with its values.
    copies.set_current_copy(4, b);
    delete_copy(copies, a);
    compact_copy_table(copies);
    ASSERT_EQ(fm.copy_counter, 1);
    ASSERT_EQ(fm.copies()[1].form, 4);
    copies.set_current_copy(4, 1);
    EXPECT_EQ(fm.amount(4, 11), 777);

    // The disk has room again: the held blocks go to the work file and are read from there.
    full = false;
    EXPECT_EQ(copies.write_held_copies(), 0);
    EXPECT_EQ(copies.held_copies(), 0);
    const CopyIndex d = copies.add_copy(4, 0, entry(1, "12"));
    copies.set_current_copy(4, d);
    ASSERT_TRUE(copies.remove_new_copy(d));  // the first copy comes back from the file
    EXPECT_EQ(fm.record(4).currentCopy, 1);
    EXPECT_EQ(fm.amount(4, 11), 777);
    EXPECT_GT(work_file_size(), 0u);
}

TEST_F(CopiesTest, SupportingFormOfALine) {
    int wages = entry(1, "7a");
    struct Case {
        int k;
        char status;
        const char* message;
        CopyIndex result;
    } cases[] = {
        {0, '1', "No supporting detail for this line", -1},
        {entry(1, "30"), '1', "Invalid -- not filing joint return", -1},
        {wages, '1', "", 1},
    };
    for (const auto& c : cases) {
        fm.character(1, 13) = c.status;
        SupportingCopy opened = copies.open_supporting_form(0, c.k, {});
        EXPECT_EQ(opened.copy, c.result) << c.message;
        std::string refusal(platform::message_text(opened.refusal));
        EXPECT_EQ(refusal.substr(0, std::strlen(c.message)), c.message);
    }
    // The line has a W-2 now and room for more: the list of copies decides.
    int asked = 0;
    auto choose = [&](FormNumber s, CopyIndex c, int k) {
        ++asked;
        EXPECT_EQ(s, 18);
        EXPECT_EQ(c, 0);
        EXPECT_EQ(k, wages);
        return 1;
    };
    EXPECT_EQ(copies.open_supporting_form(0, wages, choose).copy, 1);
    EXPECT_EQ(asked, 1);
    // Form 4562's one copy on a line is taken without a list.
    int depreciation = entry(4, "12");
    CopyIndex c = copies.add_copy(4, 0, entry(1, "12"));
    CopyIndex d = copies.open_supporting_form(c, depreciation, choose).copy;
    EXPECT_EQ(fm.copies()[d].form, 14);
    EXPECT_EQ(copies.open_supporting_form(c, depreciation, choose).copy, d);
    EXPECT_EQ(asked, 1);
    // A line that names a copy that is not there gets a new copy.
    fm.line(4, depreciation).flag = 60;
    CopyIndex e = copies.open_supporting_form(c, depreciation, choose).copy;
    EXPECT_EQ(e, fm.copy_counter);
    EXPECT_EQ(fm.copies()[e].form, 14);
    EXPECT_EQ(fm.line(4, depreciation).flag, e);
}

TEST_F(CopiesTest, NoMoreCopiesThanTheTableOrTheFormHolds) {
    // Form 4 takes five copies.
    int k = entry(1, "12");
    for (int i = 0; i < 5; ++i) ASSERT_GT(copies.add_copy(4, 0, k), 0);
    // No room is what message 16, "Cannot support any more forms", tells.
    EXPECT_FALSE(copies.has_room_for(4));
    EXPECT_EQ(copies.add_copy(4, 0, k), -1);
    EXPECT_EQ(fm.record(4).copyCount, 5);
    // The copy table holds 99 copies besides copy 0.
    fm.copy_counter = 98;
    EXPECT_TRUE(copies.has_room_for(17));
    EXPECT_GT(copies.add_copy(17, 0, k), 0);
    EXPECT_FALSE(copies.has_room_for(17));
    EXPECT_EQ(copies.add_copy(17, 0, k), -1);
    EXPECT_EQ(fm.copy_counter, 99);
    // A line's new supporting copy without room is refused with the message.
    fm.line(1, entry(1, "7a")).flag = 0;
    EXPECT_EQ(copies.open_supporting_form(0, entry(1, "7a"), {}).refusal,
              platform::msg::kCannotSupportMore);
}

TEST(WorkFile, BelongsToOneProgramAndToItsOwnerOnly) {
    Program first;
    ASSERT_TRUE(first.resident->forms.read_screen_index());
    ASSERT_EQ(first.resident->copies.create_work_file(first.files, "C:TEMP!.S86"), 1);
    auto path = first.dir.path() / "TEMP!.S86";
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::uint8_t data[4] = {1, 2, 3, 4};
    ASSERT_TRUE(first.resident->work_file.write_at(0, data, 4));

    // A second program in the same folder.
    platform::DosFiles files(first.dir.path(), {});
    platform::HeadlessTerminal terminal;
    platform::FixedClock clock(platform::make_tm(1986, 12, 23, 10, 15, 0));
    core::Resident second(terminal, clock, files);
    EXPECT_EQ(second.copies.create_work_file(files, "C:TEMP!.S86"), 0);
    EXPECT_FALSE(second.screen.status().message_shown());
    EXPECT_EQ(ui::create_work_file(second.ui, files, "C:TEMP!.S86"), 0);
    EXPECT_EQ(second.screen.grid().row_text(23).substr(3, 28), "Unable to allocate work file");
    second.work_file.remove();  // not its file: nothing happens
    EXPECT_EQ(first.dir.read("TEMP!.S86"), std::string("\1\2\3\4", 4));

    // A new return of the first program empties its file and keeps it.
    ASSERT_EQ(first.resident->copies.create_work_file(first.files, "C:TEMP!.S86"), 1);
    EXPECT_EQ(first.dir.read("TEMP!.S86"), "");
    first.resident->work_file.remove();
    EXPECT_FALSE(std::filesystem::exists(path));
    // Once the first has let go, another program may have it.
    EXPECT_EQ(second.copies.create_work_file(files, "C:TEMP!.S86"), 1);
    // A work folder that is not there: the file in use stays.
    EXPECT_EQ(second.copies.create_work_file(files, "C:\\NOWHERE\\TEMP!.S86"), 0);
    ASSERT_TRUE(second.work_file.write_at(0, data, 4));
    EXPECT_EQ(first.dir.read("TEMP!.S86"), std::string("\1\2\3\4", 4));
    // A work folder changed on the options screen: the new file, and the old one gone.
    std::filesystem::create_directory(first.dir.path() / "WORK");
    EXPECT_EQ(second.copies.create_work_file(files, "C:\\WORK\\TEMP!.S86"), 1);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(first.dir.path() / "WORK" / "TEMP!.S86"));
}

}  // namespace
}  // namespace forms
