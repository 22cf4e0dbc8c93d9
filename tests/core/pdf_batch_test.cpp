// qrv86 --pdf: a saved return printed to a PDF without the screen.
#include "core/pdf_batch.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>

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

TEST(PdfBatch, UsageNamesTheCommands) {
    std::string usage = usage_text();
    EXPECT_NE(usage.find("qrv86 --pdf NAME.R86 [OUT.PDF]"), std::string::npos);
    EXPECT_NE(usage.find("qrv86 --help"), std::string::npos);
}

}  // namespace
}  // namespace core
