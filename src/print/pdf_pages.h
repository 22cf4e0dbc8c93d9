#pragma once
// A PDF of the printed return: the bytes the printer would receive, laid out as the printer lays
// them out, on US Letter pages in a fixed-pitch font. Every mark stands at least half an inch
// inside each edge, the room substitute forms are asked to leave and that printers of today
// print within: the 80 columns fill the 7.5 inches between the side margins (a font of 11.25
// points, a little under 11 characters to the inch), and the 66 lines of a page (67 with its
// page-marker line) are set closer than 6 to the inch, between a top and a bottom margin of half
// an inch.
// A form feed starts a new page, and so does a page marker and a line beyond those a page holds;
// a carriage return goes back to column 0 of the same line, which is then struck over: an
// underscore underlines its column (the underline overstrike) and any other character takes the
// column's place. Bytes below 32 other than those, and DEL, move nothing and show nothing: they
// are printer codes.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace print {

class PdfPages {
  public:
    static constexpr int kLinesPerPage = 66;  // 11 inches at 6 lines to the inch
    static constexpr int kColumns = 80;       // the 7.5 inches between the side margins
    // Where the rows and columns stand on the page, in points from its bottom left corner.
    static constexpr float kPageWidth = 612;  // US Letter
    static constexpr float kPageHeight = 792;
    static constexpr float kMargin = 36;  // half an inch on every side
    static constexpr float kLeftMargin = kMargin;
    static constexpr float kCharWidth = (kPageWidth - 2 * kMargin) / kColumns;  // 6.75 points
    static constexpr float kFontSize = kCharWidth / 0.6f;  // the fonts advance 0.6 em
    // The tallest glyph box of the two fonts above its baseline and the deepest below it (the
    // TrueType font's ascent and descent, 0.93 and 0.24 em; the underline lies 2.3 points under).
    static constexpr float kAscent = 0.93f * kFontSize;
    static constexpr float kDescent = 0.24f * kFontSize;
    // The first row's baseline stands the margin and the tallest glyph below the top edge; the
    // 67 rows of a marked page end the margin and the deepest glyph above the bottom.
    static constexpr int kMostRows = kLinesPerPage + 1;
    static constexpr float kFirstBaseline = kPageHeight - kMargin - kAscent;
    static constexpr float kLineHeight =
        (kFirstBaseline - kMargin - kDescent) / static_cast<float>(kMostRows - 1);

    void write(std::string_view bytes);
    // The page-marker line of a printed page follows: it starts a page of its own (unless
    // nothing is on the current one yet), which holds the marker line and the page's 66 lines.
    void start_marked_page();

    // The pages so far; a form feed that ends the stream ejects its page and starts no other.
    int page_count() const;
    // The text of page n (0-based), a line per row without trailing blanks, rows up to the last
    // that holds something; underlines are not part of the text.
    std::string page_text(int n) const;
    // Whether column col of row row on page n is underlined.
    bool underlined(int n, int row, int col) const;

    // Writes the PDF to path whole (platform::write_whole_file): a crash leaves the old file or
    // the new one. False when it cannot be written; error then says why, and the old file is as
    // it was with nothing left beside it.
    bool save(const std::filesystem::path& path, std::string& error) const;
    // The PDF file's bytes; false when the document cannot be made (error says why).
    bool render(std::string& bytes, std::string& error) const;

  private:
    struct Line {
        std::string text;             // code page 437 bytes, blank-padded as written
        std::vector<bool> underline;  // by column
    };
    struct Page {
        std::vector<Line> lines;
        bool marked = false;  // begins with a page-marker line
    };
    Line& line();
    void new_page();
    bool page_empty() const;

    std::vector<Page> pages_{1};
    int row_ = 0;
    int col_ = 0;
    bool ejected_ = false;     // the last byte was a form feed
    bool full_ = false;        // the last line end filled the page
    bool overstrike_ = false;  // a carriage return has gone back over the current line
};

}  // namespace print
