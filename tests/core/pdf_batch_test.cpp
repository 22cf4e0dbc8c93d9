// qrv86 --pdf: a saved return printed to a PDF without the screen.
#include "core/pdf_batch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "core/compute_report.h"
#include "storage/return_file.h"
#include "test_support.h"

namespace core {
namespace {

namespace fs = std::filesystem;

using testing_support::run_command;

// A saved return in a folder of its own: Form 1040 with a name and a W-2.
struct SavedReturn : ::testing::Test {
    testing_support::Program p;
    core::Resident& r = *p.resident;
    forms::FormModel& fm = r.forms;
    std::ostringstream err;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testing_support::load_forms(r));
        std::strcpy(r.options.returns.whole, "C:");
        ASSERT_EQ(r.copies.create_work_file(p.files, "C:TEMP!.S86"), 1);
        r.copies.make_copy_zero();
        std::memcpy(fm.text(1, 0), "JOHN Q", 6);
        std::memcpy(fm.text(1, 2), "TAXPAYER", 8);
        const forms::FormView main_form = fm.view(1);
        int wages = -1;
        for (int k = 0; k <= main_form.last_field(); ++k)
            if (main_form.field(k).lineCode != nullptr &&
                std::strcmp(main_form.field(k).lineCode, "7a") == 0)
                wages = k;
        ASSERT_GE(wages, 0);
        forms::CopyIndex w2 = r.copies.add_copy(18, 0, wages);
        ASSERT_GT(w2, 0);
        fm.ensure_layout(18);
        r.copies.set_current_copy(18, w2);
        fm.clear_form_values(18);
        fm.character(18, 0) = '1';
        std::memcpy(fm.text(18, 1), "ACME TOOL WORKS", 15);
        fm.amount(18, 2) = 2500000;
        storage::ReturnStorage storage{r.ui, p.files, nullptr};
        ASSERT_EQ(storage::write_return(storage, "C:SMITH.R86"), 1);
        r.files.remove("C:TEMP!.S86");
    }
    fs::path path(const char* name) const { return p.dir.path() / name; }
    int pdf(const std::string& in, const std::string& out = "") {
        return print_return_to_pdf(p.dir.path(), {testing_support::source_data_dir()}, in, out,
                                   err);
    }
    // Every file the folder holds.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(p.dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SavedReturn, PrintedToAPdfBesideIt) {
    ASSERT_EQ(pdf(path("SMITH.R86").string()), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    // The work file is gone; the options file is not written.
    EXPECT_EQ(files(), (std::vector<std::string>{"SMITH.PDF", "SMITH.R86"}));
    auto text = run_command({"pdftotext", "-layout", path("SMITH.PDF").string(), "-"});
    if (!text) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    EXPECT_NE(text->find("JOHN Q TAXPAYER"), std::string::npos);
    EXPECT_NE(text->find("ACME TOOL WORKS"), std::string::npos);  // the W-2 is printed
    EXPECT_NE(text->find("25,000.00"), std::string::npos);        // and computed into 1040
    // A name given for the PDF.
    ASSERT_EQ(pdf(path("SMITH.R86").string(), path("OUT.PDF").string()), 0) << err.str();
    EXPECT_TRUE(fs::exists(path("OUT.PDF")));
}

TEST_F(SavedReturn, MissingDamagedOrUnwritableGivesAMessageAndNoFile) {
    p.dir.write("DAMAGED.R86", p.dir.read("SMITH.R86").substr(0, 40));
    p.dir.write("OLD.PDF", "old");
    struct Case {
        std::string in, out, message;
    } cases[] = {
        {path("NONE.R86").string(), "", "cannot open"},
        {path("DAMAGED.R86").string(), path("OLD.PDF").string(), "Error loading tax return"},
        {path("SMITH.R86").string(), path("NO-SUCH") / "X.PDF", "cannot write"},
    };
    for (const auto& c : cases) {
        err.str("");
        EXPECT_EQ(pdf(c.in, c.out), 1) << c.in;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(err.str().rfind("qrv86: ", 0), 0u) << err.str();
    }
    EXPECT_EQ(files(), (std::vector<std::string>{"DAMAGED.R86", "OLD.PDF", "SMITH.R86"}));
    EXPECT_EQ(p.dir.read("OLD.PDF"), "old");
}

// Both modes only read: in a folder that takes no files, and under options whose work folder
// does not exist, the return is computed and printed (to a PDF elsewhere) and the folder is as it
// was. A PDF beside a return in a read-only folder cannot be written, and says so.
TEST_F(SavedReturn, ReadOnlyOrWithoutItsWorkFolderBothModesRun) {
    testing_support::TempDir elsewhere;
    const fs::path out = elsewhere.path() / "OUT.PDF";
    auto both_modes_run = [&] {
        std::ostringstream report;
        EXPECT_EQ(compute_saved_return(p.dir.path(), {testing_support::source_data_dir()},
                                       path("SMITH.R86").string(), false, report, err),
                  0)
            << err.str();
        EXPECT_NE(report.str().find("25000.00"), std::string::npos) << report.str();
        EXPECT_EQ(pdf(path("SMITH.R86").string(), out.string()), 0) << err.str();
        EXPECT_TRUE(fs::exists(out));
        fs::remove(out);
    };
    p.dir.write("QRV86.OPT", "AC:\nBC:\nCC:\\NOSUCH\n");  // work folder C:\NOSUCH
    const std::vector<std::string> before = files();
    both_modes_run();
    EXPECT_EQ(files(), before);

    fs::remove(path("QRV86.OPT"));
    testing_support::ReadOnlyFolder read_only(p.dir.path());
    if (!read_only.refuses_files()) GTEST_SKIP() << "the folder cannot be made read-only here";
    both_modes_run();
    err.str("");
    EXPECT_EQ(pdf(path("SMITH.R86").string()), 1);
    EXPECT_EQ(err.str().rfind("qrv86: cannot write ", 0), 0u) << err.str();
    EXPECT_EQ(err.str().find("Unable to allocate work file"), std::string::npos) << err.str();
    EXPECT_EQ(files(), (std::vector<std::string>{"SMITH.R86"}));
}

// What is not a regular file is refused at once, as the screens refuse it: a FIFO (which would
// wait for a writer for ever), a folder, a device.
TEST_F(SavedReturn, AFifoAFolderOrADeviceIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(path("FIFO.R86").c_str(), 0600), 0);
    fs::create_directory(path("FOLDER.R86"));
    ::alarm(30);  // a wait for the FIFO's writer ends the test here
    for (const std::string& in :
         {path("FIFO.R86").string(), path("FOLDER.R86").string(), std::string("/dev/null")}) {
        SCOPED_TRACE(in);
        const std::string why = "qrv86: cannot open " + in + ": not a regular file\n";
        err.str("");
        std::ostringstream report;
        EXPECT_EQ(compute_saved_return(p.dir.path(), {testing_support::source_data_dir()}, in, true,
                                       report, err),
                  1);
        EXPECT_EQ(err.str(), why);
        EXPECT_EQ(report.str(), "");
        err.str("");
        EXPECT_EQ(pdf(in, path("OUT.PDF").string()), 1);
        EXPECT_EQ(err.str(), why);
    }
    ::alarm(0);
    EXPECT_EQ(files(), (std::vector<std::string>{"FIFO.R86", "FOLDER.R86", "SMITH.R86"}));
}

// A run killed while it wrote its PDF leaves NAME.PDF.XXXXXX beside it: the next run of the same
// PDF removes those of this user that no write holds, owner-only as the writer makes them, and
// nothing else.
TEST_F(SavedReturn, TheTemporaryFilesAKilledRunLeftGoAtTheNextRun) {
    auto plant = [&](const char* name, mode_t mode) {
        p.dir.write(name, "%PDF-1.3 half");
        ::chmod(path(name).c_str(), mode);
    };
    plant("SMITH.PDF.a1B2c3", 0600);
    plant("OUT.PDF.Zz9Yy8", 0600);
    plant("SMITH.PDF.k4L5m6", 0644);  // not made by the writer
    plant("SMITH.PDF.x", 0600);       // not a temporary file's name
    plant("OTHER.PDF.a1B2c3", 0600);  // another PDF's
    plant("SMITH.PDF.held01", 0600);
    const int held = ::open(path("SMITH.PDF.held01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);  // a run writing it now
    EXPECT_EQ(pdf(path("SMITH.R86").string()), 0) << err.str();
    EXPECT_EQ(pdf(path("SMITH.R86").string(), path("OUT.PDF").string()), 0) << err.str();
    ::close(held);
    EXPECT_EQ(files(), (std::vector<std::string>{"OTHER.PDF.a1B2c3", "OUT.PDF", "SMITH.PDF",
                                                 "SMITH.PDF.held01", "SMITH.PDF.k4L5m6",
                                                 "SMITH.PDF.x", "SMITH.R86"}));
}

TEST(PdfBatch, UsageNamesTheCommands) {
    std::string usage = usage_text();
    EXPECT_NE(usage.find("qrv86 --pdf NAME.R86 [OUT.PDF]"), std::string::npos);
    EXPECT_NE(usage.find("qrv86 --help"), std::string::npos);
}

}  // namespace
}  // namespace core
