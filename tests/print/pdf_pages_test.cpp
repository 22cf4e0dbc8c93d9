// The PDF of the printed return: the printer's byte stream laid out in pages, and the PDF read
// back with poppler's pdftotext.
#include "print/pdf_pages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "print/output_channel.h"
#include "print_fixture.h"
#include "test_support.h"

namespace print {
namespace {

namespace fs = std::filesystem;

using testing_support::run_command;

bool have(const char* tool) {
    return run_command({"sh", "-c", std::string("command -v ") + tool}).has_value();
}

// The pages pdftotext finds in a PDF, laid out at 10 characters to the inch from the quarter-inch
// margin, each as lines without trailing blanks and without the blank lines at its end.
std::vector<std::string> pdf_text_pages(const fs::path& pdf) {
    auto text = run_command({"pdftotext", "-fixed", "7.2", "-r", "72", "-x", "18", "-y", "0", "-W",
                             "600", "-H", "792", "-enc", "UTF-8", pdf.string(), "-"});
    if (!text) return {};
    std::vector<std::string> pages;
    std::stringstream all(*text);
    for (std::string page; std::getline(all, page, '\f');) {
        std::stringstream rows(page);
        std::vector<std::string> lines;
        for (std::string row; std::getline(rows, row);) {
            row.erase(row.find_last_not_of(' ') + 1);
            lines.push_back(row);
        }
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        std::string joined;
        for (const auto& l : lines) joined += l + "\n";
        pages.push_back(joined);
    }
    // The text ends with a form feed after the last page.
    if (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
}

TEST(PdfPages, ThePrinterStreamInPages) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> pages;
    } cases[] = {
        {"nothing printed", "", {""}},
        {"lines at their columns", "AB\r\n   C\r\n", {"AB\n   C\n"}},
        {"a form feed starts a page", "A\r\n\fB\r\n", {"A\n", "B\n"}},
        {"a last form feed ejects its page", "A\r\n\f", {"A\n"}},
        {"two form feeds: an empty page", "A\f\fB", {"A\n", "", "B\n"}},
        {"a carriage return writes over the line", "ABC\rX", {"XBC\n"}},
        {"printer codes show nothing",
         std::string("\x1b"
                     "E\x0f") +
             "A\x7f" + "B",
         {"EAB\n"}},
        {"beyond 82 columns is cut", std::string(90, 'x'), {std::string(82, 'x') + "\n"}},
        {"an underscore is a character", "A _\r\n", {"A _\n"}},
    };
    for (const auto& c : cases) {
        PdfPages pdf;
        pdf.write(c.bytes);
        ASSERT_EQ(pdf.page_count(), static_cast<int>(c.pages.size())) << c.what;
        for (int n = 0; n < pdf.page_count(); ++n)
            EXPECT_EQ(pdf.page_text(n), c.pages[n]) << c.what << " page " << n;
    }
    // More lines than a page holds start the next page.
    PdfPages long_page;
    for (int i = 0; i < PdfPages::kLinesPerPage + 2; ++i)
        long_page.write(std::to_string(i) + "\r\n");
    ASSERT_EQ(long_page.page_count(), 2);
    EXPECT_EQ(long_page.page_text(1), std::to_string(PdfPages::kLinesPerPage) + "\n" +
                                          std::to_string(PdfPages::kLinesPerPage + 1) + "\n");
}

TEST(PdfPages, UnderlineOverstrike) {
    PdfPages pdf;
    pdf.write("Wages  1234.00\r" + std::string(79, '_') + "\r\nNext\r\n");
    EXPECT_EQ(pdf.page_text(0), "Wages  1234.00\nNext\n");
    EXPECT_TRUE(pdf.underlined(0, 0, 0));
    EXPECT_TRUE(pdf.underlined(0, 0, 13));
    EXPECT_TRUE(pdf.underlined(0, 0, 5));  // the blanks too: the line is underlined whole
    EXPECT_TRUE(pdf.underlined(0, 0, 78));
    EXPECT_FALSE(pdf.underlined(0, 0, 79));
    EXPECT_FALSE(pdf.underlined(0, 1, 0));
    // An overstrike of other characters takes their columns' places.
    PdfPages over;
    over.write("ABC\r_X\r\n");
    EXPECT_EQ(over.page_text(0), "AXC\n");
    EXPECT_TRUE(over.underlined(0, 0, 0));
    EXPECT_FALSE(over.underlined(0, 0, 1));
}

struct PdfFile : ::testing::Test {
    testing_support::TempDir dir;
    void SetUp() override {
        if (!have("pdftotext")) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    fs::path path(const char* name) const { return dir.path() / name; }
};

// A printed return through the print file's stream: pdftotext gives back each page's text, and
// there are as many pages as the stream has form feeds (each ends a page) plus the last.
TEST_F(PdfFile, PagesOfAPrintedReturnReadBackAsTheirText) {
    print_testing::PrintFixture f;
    f.start_return();
    f.set_text(1, 0, "JOHN Q");
    f.set_text(1, 2, "TAXPAYER");
    f.set_text(1, 3, "123-45-6789");
    f.flag(kUnderlineForms, true);
    std::string bytes = f.print({0});
    std::size_t feeds = std::count(bytes.begin(), bytes.end(), '\f');
    ASSERT_GE(feeds, 1u);
    PdfPages pdf;
    pdf.write(bytes);
    EXPECT_EQ(pdf.page_count(), static_cast<int>(feeds + (bytes.back() == '\f' ? 0 : 1)));
    std::string error;
    ASSERT_TRUE(pdf.save(path("RETURN.PDF"), error)) << error;
    auto pages = pdf_text_pages(path("RETURN.PDF"));
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(pdf.page_count()));
    for (int n = 0; n < pdf.page_count(); ++n) EXPECT_EQ(pages[n], pdf.page_text(n)) << n;
    EXPECT_NE(pages[0].find("TAXPAYER"), std::string::npos);
}

// Printing to disk writes the PDF beside the print file, which stays as it was.
TEST_F(PdfFile, PrintToDiskWritesBothFiles) {
    print_testing::PrintFixture f;
    f.start_return();
    f.set_text(1, 2, "TAXPAYER");
    std::string bytes = f.print({0});
    const auto& folder = f.program.dir;
    EXPECT_EQ(folder.read("OUT.LDT"), bytes);
    PdfPages expected;
    expected.write(bytes);
    auto pages = pdf_text_pages(folder.path() / "OUT.PDF");
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(expected.page_count()));
    for (int n = 0; n < expected.page_count(); ++n) EXPECT_EQ(pages[n], expected.page_text(n));

    // A PDF that cannot be written (a folder stands in its place) is reported as the print file
    // is, and leaves nothing of itself behind.
    print_testing::PrintFixture g;
    g.start_return();
    fs::create_directory(g.program.dir.path() / "OUT.PDF");
    g.p.open_output();
    print_copy(g.p, 0);
    g.program.terminal.push_char(' ');  // the key that leaves the printer-not-ready screen
    g.output();
    EXPECT_NE(g.program.terminal.text().find("PRINTER NOT READY"), std::string::npos);
    EXPECT_TRUE(g.program.terminal.script_empty());
    EXPECT_TRUE(fs::is_directory(g.program.dir.path() / "OUT.PDF"));
    EXPECT_TRUE(fs::is_empty(g.program.dir.path() / "OUT.PDF"));
    int entries = 0;
    for (auto& e : fs::directory_iterator(g.program.dir.path()))
        entries += e.path().filename().string().find(".tmp") != std::string::npos;
    EXPECT_EQ(entries, 0);
}

// The batch printing of a return: the print file goes to the PDF only.
TEST_F(PdfFile, PdfOnlyWritesNoPrintFile) {
    platform::DosFiles files(dir.path(), {});
    OutputChannel out;
    out.pdf_only(path("ONLY.PDF"));
    ASSERT_TRUE(out.open_file(files, "C:OUT.LDT"));
    EXPECT_TRUE(out.is_file());
    out.write("PAGE ONE\r\n\fPAGE TWO\r\n");
    EXPECT_TRUE(out.close());
    EXPECT_TRUE(out.pdf_error().empty());
    EXPECT_FALSE(fs::exists(path("OUT.LDT")));
    EXPECT_EQ(pdf_text_pages(path("ONLY.PDF")),
              (std::vector<std::string>{"PAGE ONE\n", "PAGE TWO\n"}));
    out.pdf_only(path("NO-SUCH") / "X.PDF");
    ASSERT_TRUE(out.open_file(files, "C:OUT.LDT"));
    out.write("A");
    EXPECT_FALSE(out.close());
    EXPECT_NE(out.pdf_error().find("cannot write"), std::string::npos);
}

TEST_F(PdfFile, BeyondAsciiInTheTrueTypeFontOrAQuestionMark) {
    PdfPages pdf;
    pdf.write("Jos\x82 Mu\x81oz\r\n");  // code page 437: e acute, u umlaut
    std::string error;
    ASSERT_TRUE(pdf.save(path("NAME.PDF"), error)) << error;
    auto pages = pdf_text_pages(path("NAME.PDF"));
    ASSERT_EQ(pages.size(), 1u);
    if (fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"))
        EXPECT_EQ(pages[0], "Jos\xc3\xa9 Mu\xc3\xbcoz\n");
    else
        EXPECT_EQ(pages[0], "Jos? Mu?oz\n");
}

TEST_F(PdfFile, AFailedWriteLeavesNothingBehind) {
    PdfPages pdf;
    pdf.write("A\r\n");
    std::string error;
    EXPECT_FALSE(pdf.save(path("NO-SUCH-FOLDER") / "R.PDF", error));
    EXPECT_NE(error.find("cannot write"), std::string::npos);
    fs::create_directory(path("LOCKED"));
    ::chmod(path("LOCKED").c_str(), 0500);
    std::ofstream(path("LOCKED") / "R.PDF") << "old";  // fails when the folder is locked
    bool locked = !fs::exists(path("LOCKED") / "R.PDF");
    if (locked) {  // root writes anyway, so the check is for ordinary users only
        EXPECT_FALSE(pdf.save(path("LOCKED") / "R.PDF", error));
        EXPECT_TRUE(fs::is_empty(path("LOCKED")));
    }
    ::chmod(path("LOCKED").c_str(), 0700);
    // Over an existing file: replaced whole.
    std::ofstream(path("OLD.PDF")) << "old";
    ASSERT_TRUE(pdf.save(path("OLD.PDF"), error)) << error;
    std::ifstream in(path("OLD.PDF"), std::ios::binary);
    std::string head(5, '\0');
    in.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-");
    int entries = 0;
    for (auto& e : fs::directory_iterator(dir.path())) entries += e.exists();
    EXPECT_EQ(entries, 2);  // OLD.PDF and LOCKED: no temporary file left
}

}  // namespace
}  // namespace print
