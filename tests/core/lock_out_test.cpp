// An options file that names a drive which does not exist here never keeps the program from its
// forms: the program starts with the current drive in its place and says so, on the screen and
// with --pdf alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "core/pdf_batch.h"
#include "platform/terminal.h"
#include "storage/return_loader.h"
#include "test_support.h"

namespace core {
namespace {

using testing_support::Program;
namespace scan = platform::scan;

constexpr const char* kOtherDrives =
    "AD:\\FORMS\nBE:\\TAX\nCF:\nDNNNNNNNNNNN\nE~777777\nFY\nG                \nH   \nI   \n";

TEST(LockOut, DrivesThatDoNotExistAreReplacedByTheCurrentOneAtStartUp) {
    Program p;
    p.dir.write("QRV86.OPT", kOtherDrives);
    EXPECT_EQ(p.run(), -1);  // the title screen, waiting for a key
    EXPECT_EQ(p.terminal.row(23).substr(3, 24), "Disk drive not available");
    EXPECT_NE(p.terminal.text().find("Press any key to continue"), std::string::npos);

    // The forms open: a new return, a W-2 from the wages line; the settings are written back.
    Program q;
    q.dir.write("QRV86.OPT", kOtherDrives);
    q.terminal.push_char(' ');
    q.terminal.push_text("1\r");
    q.terminal.push_scan(scan::kPgDn);
    q.terminal.push_scan(scan::kPgDn);
    q.terminal.push_scan(scan::kF1 + 5);
    EXPECT_EQ(q.run(), -1);
    EXPECT_NE(q.terminal.row(0).find("Form W-2"), std::string::npos) << q.terminal.text();
    EXPECT_STREQ(q.resident->options.forms.whole, "C:");
    EXPECT_STREQ(q.resident->options.returns.whole, "C:");
    EXPECT_STREQ(q.resident->options.work.whole, "C:");

    Program r;
    r.dir.write("QRV86.OPT", kOtherDrives);
    r.terminal.push_char(' ');
    r.terminal.push_text("q\r");
    EXPECT_EQ(r.run(), 0);
    EXPECT_EQ(r.dir.read("QRV86.OPT").substr(0, 12), "AC:\nBC:\nCC:\n");
}

// A forms folder of the options that holds no screen file (C:7, C:U: typed on the options
// screen where C:\7 was meant) falls back to the installed forms, and the title says so.
TEST(LockOut, AFormsFolderWithoutTheScreenFileFallsBackToTheInstalledForms) {
    for (const char* folder : {"C:7", "C:U", "C:,"}) {
        SCOPED_TRACE(folder);
        Program p;
        p.dir.write("QRV86.OPT", std::string("A") + folder + "\nBC:\nCC:\n");
        p.terminal.push_char(' ');
        p.terminal.push_text("1\r");
        EXPECT_EQ(p.run(), -1);
        EXPECT_NE(p.terminal.row(0).find("Form 1040"), std::string::npos) << p.terminal.text();
        EXPECT_STREQ(p.resident->options.forms.whole, "C:");
    }
    Program title;
    title.dir.write("QRV86.OPT", "AC:7\nBC:\nCC:\n");
    EXPECT_EQ(title.run(), -1);
    EXPECT_EQ(title.terminal.row(23).substr(3, 21), "SCREEN file not found");
    EXPECT_NE(title.terminal.text().find("Press any key to continue"), std::string::npos);
}

TEST(LockOut, PdfOfASavedReturnStillPrints) {
    Program saver;
    saver.terminal.push_char(' ');
    saver.terminal.push_text("1\rJANE\t");
    saver.terminal.push_scan(scan::kF1 + 1);
    saver.terminal.push_text("SMITH\tA saved return");
    saver.terminal.push_scan(scan::kF1 + 1);
    saver.terminal.push_char(27);
    saver.terminal.push_text("q\r");
    ASSERT_EQ(saver.run(), 0);
    saver.dir.write("QRV86.OPT", kOtherDrives);
    std::ostringstream err;
    EXPECT_EQ(print_return_to_pdf(saver.dir.path(), {testing_support::source_data_dir()},
                                  (saver.dir.path() / "SMITH.R86").string(), "", err),
              0)
        << err.str();
    EXPECT_TRUE(std::filesystem::exists(saver.dir.path() / "SMITH.PDF"));
}

// What is larger than any saved return is not read whole: the loader's limit holds for --pdf.
TEST(LockOut, PdfReadsNoMoreThanAnyReturnHolds) {
    testing_support::TempDir dir;
    const std::string huge = (dir.path() / "HUGE.R86").string();
    dir.write("HUGE.R86", "");
    std::filesystem::resize_file(huge, storage::kLargestReturnFile + 1);  // a sparse file
    std::ostringstream err;
    EXPECT_EQ(print_return_to_pdf(dir.path(), {testing_support::source_data_dir()}, huge,
                                  (dir.path() / "OUT.PDF").string(), err),
              1);
    EXPECT_EQ(err.str(), "qrv86: " + huge + ": Error loading tax return\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "OUT.PDF"));
}

}  // namespace
}  // namespace core
