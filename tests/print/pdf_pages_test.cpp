// The PDF of the printed return: the printer's byte stream laid out in pages, and the PDF read
// back with poppler's pdftotext.
#include "print/pdf_pages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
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

// What pdftotext -bbox finds in a PDF: each page's words with their boxes, in points from the
// page's top left corner.
struct Word {
    double x_min, y_min, x_max, y_max;
    std::string text;
};

std::string unescape(std::string t) {
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (std::size_t at; (at = t.find(from)) != std::string::npos;)
            t.replace(at, std::strlen(from), to);
    return t;
}

std::vector<std::vector<Word>> pdf_words(const fs::path& pdf) {
    auto xml = run_command({"pdftotext", "-bbox", "-enc", "UTF-8", pdf.string(), "-"});
    std::vector<std::vector<Word>> pages;
    if (!xml) return pages;
    std::stringstream in(*xml);
    for (std::string l; std::getline(in, l);) {
        if (l.find("<page ") != std::string::npos) pages.emplace_back();
        std::size_t w = l.find("<word ");
        if (w == std::string::npos || pages.empty()) continue;
        Word word{};
        std::sscanf(l.c_str() + w, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                    &word.x_min, &word.y_min, &word.x_max, &word.y_max);
        std::size_t open = l.find('>', w) + 1;
        word.text = unescape(l.substr(open, l.find("</word>") - open));
        pages.back().push_back(word);
    }
    return pages;
}

// The pages of a PDF as text, each word put back at the row and column its box stands at (10
// characters to the inch from the left margin, rows at the PDF's line pitch): a line per row
// without trailing blanks, rows up to the last that holds something.
std::vector<std::string> pdf_text_pages(const fs::path& pdf) {
    std::vector<std::string> pages;
    const double top = PdfPages::kPageHeight - PdfPages::kFirstBaseline;
    for (const auto& words : pdf_words(pdf)) {
        std::vector<std::vector<std::string>> rows;  // characters by column
        for (const Word& w : words) {
            // The baseline lies 2 to 3 points above the box's bottom, by font.
            auto row = static_cast<std::size_t>(
                std::lround((w.y_max - 2.4 - top) / PdfPages::kLineHeight));
            auto col = static_cast<std::size_t>(
                std::lround((w.x_min - PdfPages::kLeftMargin) / PdfPages::kCharWidth));
            if (rows.size() <= row) rows.resize(row + 1);
            auto& r = rows[row];
            for (std::size_t i = 0; i < w.text.size();) {
                std::size_t len = 1;
                while (i + len < w.text.size() && (w.text[i + len] & 0xC0) == 0x80) ++len;
                if (r.size() <= col) r.resize(col + 1, " ");
                r[col++] = w.text.substr(i, len);
                i += len;
            }
        }
        std::string joined;
        for (const auto& r : rows) {
            std::string line;
            for (const auto& c : r) line += c;
            line.erase(line.find_last_not_of(' ') + 1);
            joined += line + "\n";
        }
        pages.push_back(joined);
    }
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
        {"beyond 80 columns is cut", std::string(90, 'x'), {std::string(80, 'x') + "\n"}},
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

// Substitute forms leave half an inch of paper blank on every side: every mark of the PDF stands
// at least 36 points inside each edge, as pdftotext -bbox finds the words, on the fullest page
// there is (a page marker, 66 lines of 80 columns in both fonts, each underlined) and on a whole
// printed return, while the 80 columns fill the 7.5 inches between the side margins.
TEST_F(PdfFile, EveryMarkHalfAnInchInsideTheEdges) {
    PdfPages full;
    full.start_marked_page();
    full.write("\\\\1040A\r\n");
    for (int i = 0; i < PdfPages::kLinesPerPage; ++i) {
        std::string l(80, 'W');
        l[0] = '\x82';  // code page 437 e acute: the TrueType font, which stands taller
        l[79] = 'g';
        full.write(l + "\r" + std::string(80, '_') + "\r\n");
    }
    std::string error;
    ASSERT_TRUE(full.save(path("FULL.PDF"), error)) << error;

    print_testing::PrintFixture f;
    f.start_return();
    f.set_text(1, 2, "TAXPAYER");
    f.set_text(1, 3, "123-45-6789");
    PdfPages printed;
    printed.write(f.print({0}));
    ASSERT_TRUE(printed.save(path("RETURN.PDF"), error)) << error;

    for (const char* name : {"FULL.PDF", "RETURN.PDF"}) {
        auto pages = pdf_words(path(name));
        ASSERT_FALSE(pages.empty()) << name;
        double left = 1e9, top = 1e9, right = 0, bottom = 0;
        for (const auto& words : pages)
            for (const Word& w : words) {
                left = std::min(left, w.x_min);
                top = std::min(top, w.y_min);
                right = std::max(right, w.x_max);
                bottom = std::max(bottom, w.y_max);
            }
        EXPECT_GE(left, 36 - 0.01) << name;
        EXPECT_GE(top, 36) << name;
        EXPECT_LE(right, 612 - 36 + 0.01) << name;
        EXPECT_LE(bottom, 792 - 36) << name;
        // The side margins are no wider than half an inch either: 80 columns reach them.
        if (std::string(name) == "FULL.PDF") {
            EXPECT_NEAR(left, 36, 0.5);
            EXPECT_NEAR(right, 612 - 36, 0.5);
        }
    }
    auto words = pdf_words(path("FULL.PDF"));
    ASSERT_EQ(words.size(), 1u);  // the marker line and 66 lines on one page
    ASSERT_EQ(words[0].size(), 67u);
    // 80 columns in 7.5 inches.
    EXPECT_NEAR(words[0][1].x_max - words[0][1].x_min, 540, 0.01);
    // The underline's stroke, half a point under the last baseline's 2 points, stays inside.
    EXPECT_GE(PdfPages::kFirstBaseline - 66 * PdfPages::kLineHeight - 2.3f, 36);
}

// With page markers no form feed is sent: each marker begins a PDF page, so the PDF has one
// page per printed page, each with its marker line on top and the page's lines below it.
TEST_F(PdfFile, PageMarkersBeginThePdfPages) {
    print_testing::PrintFixture f;
    f.start_return();
    f.set_text(1, 2, "TAXPAYER");
    std::string plain = f.print({0});
    print_testing::PrintFixture g;
    g.start_return();
    g.set_text(1, 2, "TAXPAYER");
    g.flag(kPageMarkers, true);
    std::string marked = g.print({0});
    ASSERT_EQ(marked.find('\f'), std::string::npos);
    PdfPages plain_pdf;
    plain_pdf.write(plain);
    ASSERT_GE(plain_pdf.page_count(), 3);
    // The PDF the print run wrote beside its print file.
    auto pages = pdf_text_pages(g.program.dir.path() / "OUT.PDF");
    ASSERT_EQ(pages.size(), static_cast<std::size_t>(plain_pdf.page_count()));
    for (int n = 0; n < plain_pdf.page_count(); ++n) {
        std::string expected = "\\\\1040" + std::to_string(n + 1) + "\n";
        EXPECT_EQ(pages[n], expected + plain_pdf.page_text(n)) << n;
    }
    // A marker on a page that holds nothing yet, or after a form feed, starts no other page.
    PdfPages p;
    p.start_marked_page();
    p.write("\\\\A\r\nONE\r\n\f");
    p.start_marked_page();
    p.write("\\\\B\r\nTWO\r\n");
    p.start_marked_page();
    p.write("\\\\C\r\n");
    EXPECT_EQ(p.page_count(), 3);
    EXPECT_EQ(p.page_text(1), "\\\\B\nTWO\n");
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
