// The options screen from the main menu, on the headless terminal.
#include "storage/options_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/terminal.h"
#include "test_support.h"

namespace storage {
namespace {

using testing_support::Program;
namespace scan = platform::scan;

// The program started with this options file, at the options screen.
struct OptionsScreenTest : ::testing::Test {
    Program p;
    core::Resident& r = *p.resident;
    void SetUp() override {
        p.dir.write(
            "QRV86.OPT",
            "AC:\\TAX\nBC:\nCC:\nDNNNNNNNNNNN\nE~777777\nFY\nG                \nH   \nI   \n");
        p.terminal.push_char(' ');  // the title screen
        p.terminal.push_text("4\r");
    }
    std::string row(int i) { return r.screen.grid().row_text(i); }
    // Quits from the main menu, so that the program ends and run() gives 0.
    void quit() { p.terminal.push_text("q\r"); }
};

TEST_F(OptionsScreenTest, ADirectoryIsEditedAsDriveAndPathAndRebuiltOnLeaving) {
    p.terminal.push_char('c');  // the forms drive; the field is full, the cursor goes on
    p.terminal.push_char(27);
    quit();
    EXPECT_EQ(p.run(), 0);
    EXPECT_STREQ(r.options.forms.whole, "C:\\TAX");
    EXPECT_STREQ(r.options.forms.drive, "C");
    EXPECT_STREQ(r.options.forms.path, "\\TAX");
    EXPECT_STREQ(r.options.returns.whole, "C:");
    // Kept for the next run.
    EXPECT_EQ(p.dir.read("QRV86.OPT").substr(0, 8), "AC:\\TAX\n");
}

// A drive that does not exist here is refused on each of the three directories, and the screen
// is not left until the letter names one: files there would open nothing, and the options file
// would keep the program from its forms at the next start.
TEST_F(OptionsScreenTest, ADriveThatDoesNotExistIsRefused) {
    for (int field : {0, 2, 4}) {
        Program q;
        q.dir.write("QRV86.OPT", p.dir.read("QRV86.OPT"));
        q.terminal.push_char(' ');
        q.terminal.push_text("4\r");
        for (int i = 0; i < field; ++i) q.terminal.push_char('\t');
        q.terminal.push_char('D');
        q.terminal.push_char(27);
        EXPECT_EQ(q.run(), -1) << field;
        EXPECT_NE(q.terminal.text().find("PROGRAM OPTIONS"), std::string::npos) << field;
        EXPECT_EQ(q.terminal.row(23).substr(3, 13), "Invalid value") << field;
    }
    // Put right, the screen is left and the letter kept.
    p.terminal.push_char('D');
    p.terminal.push_char(27);
    p.terminal.push_char('C');
    p.terminal.push_char(27);
    quit();
    EXPECT_EQ(p.run(), 0);
    EXPECT_EQ(p.dir.read("QRV86.OPT").substr(0, 8), "AC:\\TAX\n");
}

TEST_F(OptionsScreenTest, ShowsTheSettingsAndRefusesABadDrive) {
    p.terminal.push_char('1');
    EXPECT_EQ(p.run(), -1);
    EXPECT_NE(p.terminal.text().find("PROGRAM OPTIONS"), std::string::npos);
    EXPECT_EQ(row(6).substr(49, 4), "\\TAX");
    EXPECT_EQ(row(23).substr(3, 13), "Invalid value");
    EXPECT_EQ(row(24).substr(0, 8), " 1 Help ");
    EXPECT_EQ(row(24).substr(72, 8), " 0Return");
}

TEST_F(OptionsScreenTest, NewColoursAreUsedAtTheNextDrawing) {
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_char('\t');     // past the colour-monitor option
    p.terminal.push_text("12345");  // clock, indicators, key numbers, messages, labels
    p.terminal.push_char('8');      // values: not a colour
    p.terminal.push_char('6');
    p.terminal.push_char(27);
    EXPECT_EQ(p.run(), -1);  // back at the main menu
    EXPECT_EQ(p.terminal.beeps(), 1);
    EXPECT_EQ(r.screen.colours(), (screen::ScreenColours{1, 2, 3, 4, 5, 6}));
    const auto& shown = p.terminal.shown();
    EXPECT_EQ(shown.at(24, 1).attr, 3);     // a key number
    EXPECT_EQ(shown.at(24, 2).attr, 0x30);  // its label, reversed
    // The menu's labels in the label colour (bright or not).
    bool label_colour = false;
    for (int c = 0; c < 80; ++c) label_colour |= (shown.at(5, c).attr & 7) == 5;
    EXPECT_TRUE(label_colour) << p.terminal.row(5);
}

TEST_F(OptionsScreenTest, TheColoursChosenAreKeptForTheNextRun) {
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_char('\t');
    p.terminal.push_text("654321");
    p.terminal.push_char(27);
    quit();
    EXPECT_EQ(p.run(), 0);
    EXPECT_EQ(r.options.colours, (screen::ScreenColours{6, 5, 4, 3, 2, 1}));
    EXPECT_NE(p.dir.read("QRV86.OPT").find("\nE~654321\n"), std::string::npos);
}

// The whole-dollar and colour-monitor choices are shown as their letters and taken from the
// letters typed.
TEST_F(OptionsScreenTest, TheYesNoChoicesAreEditedAsLetters) {
    Program shown;
    shown.dir.write("QRV86.OPT", p.dir.read("QRV86.OPT"));
    shown.terminal.push_char(' ');
    shown.terminal.push_text("4\r");
    EXPECT_EQ(shown.run(), -1);
    EXPECT_EQ(shown.resident->screen.grid().row_text(15).substr(4, 40),
              "Round amounts to whole dollars (Y/N)   Y");

    for (int i = 0; i < 6; ++i) p.terminal.push_char('\t');  // to the whole-dollar choice
    p.terminal.push_char('n');
    p.terminal.push_scan(scan::kPgDn);
    p.terminal.push_char('y');  // the colour monitor
    p.terminal.push_char(27);
    quit();
    EXPECT_EQ(p.run(), 0);
    EXPECT_FALSE(r.options.roundToDollars);
    EXPECT_TRUE(r.options.colourMonitor);
    const std::string file = p.dir.read("QRV86.OPT");
    EXPECT_NE(file.find("\nE\211777777\nFN\n"), std::string::npos) << file;
}

TEST_F(OptionsScreenTest, TheWorkFileRemovedAtTheEndIsTheOneCreated) {
    ASSERT_EQ(r.copies.create_work_file(p.files, "C:TEMP!.S86"), 1);
    ASSERT_TRUE(std::filesystem::exists(p.dir.path() / "TEMP!.S86"));
    std::filesystem::create_directory(p.dir.path() / "WORK");
    for (int i = 0; i < 5; ++i) p.terminal.push_char('\t');  // to the work path
    p.terminal.push_text("\\WORK");
    p.terminal.push_char(27);
    quit();
    EXPECT_EQ(p.run(), 0);
    EXPECT_STREQ(r.options.work.whole, "C:\\WORK");
    EXPECT_EQ(r.work_file_path, "C:\\WORK\\TEMP!.S86");
    EXPECT_FALSE(std::filesystem::exists(p.dir.path() / "TEMP!.S86"));
}

}  // namespace
}  // namespace storage
