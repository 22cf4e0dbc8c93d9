#include "print/pdf_pages.h"

#include <hpdf.h>

#include <cstdio>
#include <memory>
#include <system_error>

#include "platform/cp437.h"
#include "platform/dos_files.h"

namespace print {

namespace fs = std::filesystem;

namespace {

constexpr float kPageWidth = PdfPages::kPageWidth;
constexpr float kPageHeight = PdfPages::kPageHeight;
constexpr float kCharWidth = PdfPages::kCharWidth;
constexpr float kLeftMargin = PdfPages::kLeftMargin;
constexpr float kFirstBaseline = PdfPages::kFirstBaseline;
constexpr float kLineHeight = PdfPages::kLineHeight;
constexpr float kFontSize = PdfPages::kFontSize;
// The TrueType fixed-pitch font for characters beyond ASCII, where it is installed.
constexpr const char* kUnicodeFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// libharu reports errors through a handler; the document keeps the first.
struct Errors {
    HPDF_STATUS first = HPDF_OK;
};
void on_error(HPDF_STATUS error, HPDF_STATUS /*detail*/, void* user) {
    auto* e = static_cast<Errors*>(user);
    if (e->first == HPDF_OK) e->first = error;
}

struct DocFree {
    void operator()(HPDF_Doc d) const { HPDF_Free(d); }
};
using Doc = std::unique_ptr<std::remove_pointer_t<HPDF_Doc>, DocFree>;

}  // namespace

PdfPages::Line& PdfPages::line() {
    auto& lines = pages_.back().lines;
    if (static_cast<int>(lines.size()) <= row_) lines.resize(row_ + 1);
    return lines[row_];
}

void PdfPages::new_page() {
    pages_.emplace_back();
    row_ = col_ = 0;
    overstrike_ = false;
}

bool PdfPages::page_empty() const {
    return pages_.back().lines.empty() && row_ == 0 && col_ == 0;
}

void PdfPages::start_marked_page() {
    if (ejected_ || full_ || !page_empty()) new_page();
    ejected_ = full_ = false;
    pages_.back().marked = true;
}

void PdfPages::write(std::string_view bytes) {
    for (char byte : bytes) {
        auto c = static_cast<unsigned char>(byte);
        // A full page ends at a form feed that follows it, or else at the next character.
        if ((ejected_ || full_) && c != '\f') {
            new_page();
            ejected_ = full_ = false;
        }
        switch (c) {
            case '\f':
                if (ejected_) new_page();
                ejected_ = true;
                full_ = false;
                continue;
            case '\n':
                overstrike_ = false;
                if (++row_ >= kLinesPerPage + (pages_.back().marked ? 1 : 0)) full_ = true;
                continue;
            case '\r':
                col_ = 0;
                overstrike_ = true;
                continue;
            default:
                break;
        }
        if (c < 32 || c == 127) continue;
        if (col_ < kColumns) {
            Line& l = line();
            if (static_cast<int>(l.text.size()) <= col_) {
                l.text.resize(col_ + 1, ' ');
                l.underline.resize(col_ + 1, false);
            }
            // After a carriage return the line is struck over: an underscore underlines its
            // column, whatever stands there; any other character takes the column's place.
            if (c == '_' && overstrike_)
                l.underline[col_] = true;
            else
                l.text[col_] = static_cast<char>(c);
        }
        ++col_;
    }
}

int PdfPages::page_count() const {
    return static_cast<int>(pages_.size());
}

std::string PdfPages::page_text(int n) const {
    std::string out;
    if (n < 0 || n >= page_count()) return out;
    std::vector<std::string> rows;
    for (const Line& l : pages_[n].lines) {
        std::string t = l.text;
        t.erase(t.find_last_not_of(' ') + 1);
        rows.push_back(t);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    for (const auto& r : rows) out += r + "\n";
    return out;
}

bool PdfPages::underlined(int n, int row, int col) const {
    if (n < 0 || n >= page_count() || row < 0) return false;
    const auto& lines = pages_[n].lines;
    if (row >= static_cast<int>(lines.size()) || col < 0) return false;
    const auto& u = lines[row].underline;
    return col < static_cast<int>(u.size()) && u[col];
}

namespace {

// Courier for ASCII, and where a page holds a character beyond it and the TrueType font is
// installed, that font for the others (nullptr otherwise).
struct Fonts {
    HPDF_Font courier = nullptr;
    HPDF_Font unicode = nullptr;
};

Fonts load_fonts(HPDF_Doc pdf, Errors& errors, bool beyond_ascii) {
    Fonts fonts;
    // WinAnsiEncoding: the apostrophe and the grave accent as typed, not as curly quotes.
    fonts.courier = HPDF_GetFont(pdf, "Courier", "WinAnsiEncoding");
    std::error_code ec;
    if (beyond_ascii && fs::exists(kUnicodeFont, ec)) {
        HPDF_UseUTFEncodings(pdf);
        const char* name = HPDF_LoadTTFontFromFile(pdf, kUnicodeFont, HPDF_TRUE);
        if (name != nullptr) fonts.unicode = HPDF_GetFont(pdf, name, "UTF-8");
        errors.first = HPDF_OK;  // a font that cannot be read only means "?" in its place
    }
    return fonts;
}

HPDF_Page add_page(HPDF_Doc pdf) {
    HPDF_Page p = HPDF_AddPage(pdf);
    HPDF_Page_SetWidth(p, kPageWidth);
    HPDF_Page_SetHeight(p, kPageHeight);
    HPDF_Page_SetLineWidth(p, 0.6f);
    return p;
}

float column_x(std::size_t col) {
    return kLeftMargin + kCharWidth * static_cast<float>(col);
}

// The characters of a row on baseline y: runs of ASCII in Courier; each other character alone
// in the TrueType font (or a "?" in Courier without it), so every character keeps its column.
void draw_text(HPDF_Page p, const Fonts& fonts, const std::string& text, float y) {
    std::size_t col = 0;
    while (col < text.size()) {
        auto ch = static_cast<unsigned char>(text[col]);
        std::string run;
        HPDF_Font font = fonts.courier;
        std::size_t start = col;
        if (ch < 128) {
            while (col < text.size() && static_cast<unsigned char>(text[col]) < 128)
                run.push_back(text[col++]);
            if (run.find_first_not_of(' ') == std::string::npos) continue;
        } else {
            ++col;
            if (fonts.unicode != nullptr) {
                platform::append_utf8(run, platform::cp437_to_unicode(ch));
                font = fonts.unicode;
            } else {
                run = "?";
            }
        }
        HPDF_Page_BeginText(p);
        HPDF_Page_SetFontAndSize(p, font, kFontSize);
        HPDF_Page_TextOut(p, column_x(start), y, run.c_str());
        HPDF_Page_EndText(p);
    }
}

// The underlined columns of a row on baseline y, a stroke for each run of them.
void draw_underlines(HPDF_Page p, const std::vector<bool>& underline, float y) {
    for (std::size_t c = 0; c < underline.size();) {
        if (!underline[c]) {
            ++c;
            continue;
        }
        std::size_t end = c;
        while (end < underline.size() && underline[end]) ++end;
        float under = y - 2;
        HPDF_Page_MoveTo(p, column_x(c), under);
        HPDF_Page_LineTo(p, column_x(end), under);
        HPDF_Page_Stroke(p);
        c = end;
    }
}

// The bytes of the finished document.
bool document_bytes(HPDF_Doc pdf, const Errors& errors, std::string& bytes, std::string& error) {
    if (HPDF_SaveToStream(pdf) != HPDF_OK || errors.first != HPDF_OK) {
        error = "cannot make the PDF";
        return false;
    }
    HPDF_ResetStream(pdf);
    bytes.resize(HPDF_GetStreamSize(pdf));
    auto size = static_cast<HPDF_UINT32>(bytes.size());
    HPDF_STATUS read = HPDF_ReadFromStream(pdf, reinterpret_cast<HPDF_BYTE*>(bytes.data()), &size);
    if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || size != bytes.size()) {
        error = "cannot make the PDF";
        return false;
    }
    return true;
}

}  // namespace

bool PdfPages::render(std::string& bytes, std::string& error) const {
    Errors errors;
    Doc doc(HPDF_New(on_error, &errors));
    if (!doc) {
        error = "cannot start the PDF";
        return false;
    }
    HPDF_Doc pdf = doc.get();
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    bool beyond_ascii = false;
    for (const Page& page : pages_)
        for (const Line& l : page.lines)
            for (char ch : l.text) beyond_ascii |= static_cast<unsigned char>(ch) >= 128;
    const Fonts fonts = load_fonts(pdf, errors, beyond_ascii);

    for (const Page& page : pages_) {
        HPDF_Page p = add_page(pdf);
        for (std::size_t row = 0; row < page.lines.size(); ++row) {
            float y = kFirstBaseline - kLineHeight * static_cast<float>(row);
            draw_text(p, fonts, page.lines[row].text, y);
            draw_underlines(p, page.lines[row].underline, y);
        }
    }
    if (errors.first != HPDF_OK) {
        error = "cannot lay out the PDF";
        return false;
    }
    return document_bytes(pdf, errors, bytes, error);
}

bool PdfPages::save(const fs::path& path, std::string& error) const {
    std::string bytes;
    if (!render(bytes, error)) return false;
    platform::FileContent file{path, bytes};
    if (platform::write_whole_files({&file, 1}, true) != platform::SaveOutcome::kSaved) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace print
