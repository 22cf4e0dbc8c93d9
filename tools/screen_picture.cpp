// Draws a screen of QRV86 as a one-page PDF, cell by cell in the PC's colours, for the pictures
// of the README: the real program runs on the headless terminal over a folder, a script of keys
// leads it to the screen, and the screen it shows when the keys run out is drawn.
//
// Usage: screen_picture FOLDER SCENE OUT.PDF
//   SCENE  menu   the main menu
//          1040   the income page of Form 1040 of the return PUBLIC.R86 in FOLDER, loaded
//          status, w2, schedule-c, forms, save
//                 the steps of the first return of docs/FIRST-RETURN.md: a new return's
//                 filing status page, a Form W-2 filled, a Schedule C after F4, the status
//                 screen (F8), and the save screen (F2) filled in
#include <hpdf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/main_menu.h"
#include "core/resident.h"
#include "platform/cp437.h"
#include "platform/data_dirs.h"
#include "platform/dos_files.h"
#include "platform/headless_terminal.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr float kCellWidth = 9.0f;  // points: the 9 x 16 cells of a VGA text screen
constexpr float kCellHeight = 16.0f;
constexpr float kFontSize = 14.0f;  // DejaVu Sans Mono: 0.602 em wide, stretched to the cell
constexpr float kBaseline = 12.2f;  // from the top of the cell
constexpr float kMargin = 8.0f;

// The sixteen colours of the PC's text mode, 0..255.
constexpr unsigned char kPalette[16][3] = {
    {0, 0, 0},        // black
    {0, 0, 170},      // blue
    {0, 170, 0},      // green
    {0, 170, 170},    // cyan
    {170, 0, 0},      // red
    {170, 0, 170},    // magenta
    {170, 85, 0},     // brown
    {170, 170, 170},  // light grey
    {85, 85, 85},     // dark grey
    {85, 85, 255},    // light blue
    {85, 255, 85},    // light green
    {85, 255, 255},   // light cyan
    {255, 85, 85},    // light red
    {255, 85, 255},   // light magenta
    {255, 255, 85},   // yellow
    {255, 255, 255},  // white
};

void error_handler(HPDF_STATUS error, HPDF_STATUS detail, void*) {
    std::fprintf(stderr, "screen_picture: libharu error %04X (%u)\n", static_cast<unsigned>(error),
                 static_cast<unsigned>(detail));
}

void set_fill(HPDF_Page page, int colour) {
    const unsigned char* c = kPalette[colour & 15];
    HPDF_Page_SetRGBFill(page, c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f);
}

bool draw(const platform::TextScreen& screen, const char* out) {
    HPDF_Doc pdf = HPDF_New(error_handler, nullptr);
    if (pdf == nullptr) return false;
    HPDF_SetCompressionMode(pdf, HPDF_COMP_ALL);
    HPDF_UseUTFEncodings(pdf);
    const char* name = HPDF_LoadTTFontFromFile(pdf, kFont, HPDF_TRUE);
    if (name == nullptr) {
        HPDF_Free(pdf);
        return false;
    }
    HPDF_Font font = HPDF_GetFont(pdf, name, "UTF-8");
    HPDF_Page page = HPDF_AddPage(pdf);
    const float width = platform::kCols * kCellWidth + 2 * kMargin;
    const float height = platform::kRows * kCellHeight + 2 * kMargin;
    HPDF_Page_SetWidth(page, width);
    HPDF_Page_SetHeight(page, height);
    set_fill(page, 0);
    HPDF_Page_Rectangle(page, 0, 0, width, height);
    HPDF_Page_Fill(page);

    for (int row = 0; row < platform::kRows; ++row) {
        float top = height - kMargin - row * kCellHeight;
        for (int col = 0; col < platform::kCols; ++col) {
            const platform::Cell& cell = screen.at(row, col);
            float left = kMargin + col * kCellWidth;
            // Background: bits 4-6 (bit 7, blink, is not shown). A hair wider than the cell
            // so that neighbouring cells of one colour leave no seam.
            set_fill(page, (cell.attr >> 4) & 7);
            HPDF_Page_Rectangle(page, left, top - kCellHeight, kCellWidth + 0.3f,
                                kCellHeight + 0.3f);
            HPDF_Page_Fill(page);
            char32_t cp = platform::cp437_to_unicode(cell.ch);
            if (cp == U' ' || cp == 0) continue;
            std::string text;
            platform::append_utf8(text, cp);
            set_fill(page, cell.attr & 15);
            HPDF_Page_BeginText(page);
            HPDF_Page_SetFontAndSize(page, font, kFontSize);
            HPDF_Page_SetHorizontalScalling(page, 100.0f * kCellWidth / (0.602f * kFontSize));
            HPDF_Page_TextOut(page, left, top - kBaseline, text.c_str());
            HPDF_Page_EndText(page);
        }
    }
    bool ok = HPDF_SaveToFile(pdf, out) == HPDF_OK;
    HPDF_Free(pdf);
    return ok;
}

namespace scan = platform::scan;

constexpr std::uint8_t kF2 = scan::kF1 + 1, kF4 = scan::kF1 + 3, kF6 = scan::kF1 + 5,
                       kF8 = scan::kF1 + 7;

void push_times(platform::HeadlessTerminal& t, std::uint8_t key, int count) {
    for (int n = 0; n < count; ++n) t.push_scan(key);
}

// The first return of docs/FIRST-RETURN.md, typed as a newcomer types it, up to the scene asked
// for: each scene goes on from the one before it.
const char* const kWalk[] = {"status", "w2", "schedule-c", "forms", "save"};

void push_walk(platform::HeadlessTerminal& t, const std::string& scene) {
    t.push_text("1\r");        // start a new tax return: Form 1040, page 1
    t.push_scan(scan::kPgDn);  // page 2: filing status and exemptions
    if (scene == "status") return;
    t.push_scan(scan::kPgDn);  // page 3: income; the cursor is on your wages
    t.push_scan(kF6);          // a Form W-2
    t.push_text("ACME TOOL COMPANY\r28000\r\r28000\r3900\r2002\r");
    if (scene == "w2") return;
    t.push_scan(scan::kF10);                               // back to Form 1040, on your wages
    push_times(t, scan::kDown, 7);                         // line 12, business income
    t.push_scan(kF6);                                      // a Schedule C
    t.push_text("CARPENTRY\r\rPUBLIC CARPENTRY\r\r\r11");  // E and F move on by themselves
    t.push_scan(scan::kPgDn);
    t.push_text("18000\r");  // line 1a, gross receipts
    push_times(t, scan::kPgDn, 2);
    push_times(t, scan::kDown, 6);  // line 24, supplies
    t.push_text("2500\r");
    t.push_scan(kF4);
    if (scene == "schedule-c") return;
    t.push_scan(kF8);  // the status screen lists the Schedule SE the calculation attached
    if (scene == "forms") return;
    t.push_scan(scan::kF10);
    t.push_scan(kF2);
    t.push_text("PUBLIC\rJANE PUBLIC 1986");
}

bool known_scene(const std::string& scene) {
    if (scene == "menu" || scene == "1040") return true;
    for (const char* s : kWalk)
        if (scene == s) return true;
    return false;
}

void push_keys(platform::HeadlessTerminal& t, const std::string& scene) {
    t.push_char(' ');  // past the title screen
    if (scene == "1040") {
        t.push_text("2\r");        // load a saved return
        t.push_char('Y');          // mark the first one
        t.push_scan(kF2);          // load it
        t.push_scan(scan::kPgDn);  // Form 1040: the income page
        t.push_scan(scan::kPgDn);
    } else if (scene != "menu") {
        push_walk(t, scene);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || !known_scene(argv[2])) {
        std::fprintf(stderr,
                     "usage: screen_picture FOLDER menu|1040|status|w2|schedule-c|forms|save "
                     "OUT.PDF\n");
        return 2;
    }
    platform::HeadlessTerminal terminal;
    push_keys(terminal, argv[2]);
    platform::FixedClock clock(platform::make_tm(1987, 4, 10, 9, 30, 0));
    platform::DosFiles files(argv[1], platform::installed_data_dirs());
    core::Resident resident(terminal, clock, files);
    try {
        core::run_program(resident);
        std::fprintf(stderr, "screen_picture: the program ended before its keys ran out\n");
        return 1;
    } catch (const platform::KeyScriptEnded&) {
        // The screen the keys led to is on the terminal.
    }
    if (!draw(terminal.shown(), argv[3])) {
        std::fprintf(stderr, "screen_picture: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
