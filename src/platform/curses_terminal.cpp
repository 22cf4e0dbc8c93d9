#include "platform/curses_terminal.h"

#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <bitset>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>
#undef lines
#undef columns
#undef cursor_visible

#include "platform/cp437.h"
#include "platform/key_table.h"

namespace platform {

namespace {

volatile std::sig_atomic_t g_terminate_signal = 0;
struct termios g_saved_termios;
bool g_have_saved_termios = false;

void on_terminate_signal(int sig) {
    g_terminate_signal = sig;
}

// A crash: give the terminal back as well as can be done from a signal handler, then let the
// signal take its normal course.
void on_crash_signal(int sig) {
    static const char reset[] = "\033[0m\033[?25h\033[?1049l\r\n";
    if (g_have_saved_termios) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
    ssize_t ignored = write(STDOUT_FILENO, reset, sizeof reset - 1);
    (void)ignored;
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

// PC colour number (blue = 1) to curses colour number (blue = 4).
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Key codes for the sequences of common_key_sequences: well above curses' own codes and those
// it hands out to extended key names, within the 16 bits its key table keeps.
constexpr int kFirstExtraKeyCode = 0x4000;

}  // namespace

struct CursesTerminal::Impl {
    std::string program_name;
    bool utf8 = false;
    bool colour = false;
    bool sixteen = false;
    bool too_small = false;
    bool need_full_redraw = true;
    std::bitset<128> pair_ready;
    std::map<int, PcKey> keys;
    TextScreen drawn;
    TextScreen last;
    bool have_last = false;
    bool ended = false;

    void build_key_map() {
        for (std::string_view cap : known_key_capabilities()) {
            std::string name(cap);
            char* seq = tigetstr(name.c_str());
            if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) continue;
            int code = key_defined(seq);
            if (code <= 0) continue;
            if (auto k = pc_key_for_capability(cap)) keys.emplace(code, *k);
        }
        // Curses' own names, for terminals whose terminfo entry lacks a capability.
        const std::pair<int, const char*> fallback[] = {
            {KEY_UP, "kcuu1"},  {KEY_DOWN, "kcud1"}, {KEY_LEFT, "kcub1"}, {KEY_RIGHT, "kcuf1"},
            {KEY_BTAB, "kcbt"}, {KEY_HOME, "khome"}, {KEY_END, "kend"},   {KEY_PPAGE, "kpp"},
            {KEY_NPAGE, "knp"}, {KEY_IC, "kich1"},   {KEY_DC, "kdch1"},   {KEY_BACKSPACE, "kbs"},
            {KEY_ENTER, "kent"}};
        for (auto [code, cap] : fallback)
            if (auto k = pc_key_for_capability(cap)) keys.emplace(code, *k);
        for (int n = 1; n <= 60; ++n)
            if (auto k = pc_key_for_capability("kf" + std::to_string(n)))
                keys.emplace(KEY_F(n), *k);
        // What common terminals send besides, each under a key code of its own, unless the
        // sequence already means a key here (or begins one).
        int code = kFirstExtraKeyCode;
        for (const KeySequence& s : common_key_sequences()) {
            std::string seq(s.sequence);
            auto k = pc_key_for_capability(s.capability);
            if (!k || key_defined(seq.c_str()) != 0) continue;
            if (define_key(seq.c_str(), code) == OK) keys.emplace(code++, *k);
        }
    }

    attr_t attributes(std::uint8_t pc, short& pair) {
        int fg = pc & 0x0F;
        int bg = (pc >> 4) & 0x07;  // the blink bit is ignored
        attr_t a = A_NORMAL;
        if (!colour) {
            pair = 0;
            if (bg != 0) a |= A_REVERSE;
            if (fg & 8) a |= A_BOLD;
            return a;
        }
        if (!sixteen && (fg & 8)) {
            a |= A_BOLD;
            fg &= 7;
        }
        int index = fg * 8 + bg;
        // Pair 0 is curses' own light grey on black: give it to PC colour 7 and move black on
        // black into pair 56, whose place colour 7 would have had.
        if (index == 56)
            index = 0;
        else if (index == 0)
            index = 56;
        pair = static_cast<short>(index);
        if (index != 0 && !pair_ready[index]) {
            short cf = kCursesColour[fg & 7];
            if (fg & 8) cf = static_cast<short>(cf + 8);
            init_pair(pair, cf, kCursesColour[bg]);
            pair_ready[index] = true;
        }
        return a;
    }

    void draw_cell(int r, int c, const Cell& cell) {
        short pair = 0;
        attr_t a = attributes(cell.attr, pair);
        if (utf8) {
            wchar_t w[2] = {static_cast<wchar_t>(cp437_to_unicode(cell.ch)), 0};
            cchar_t cc;
            setcchar(&cc, w, a, pair, nullptr);
            mvadd_wch(r, c, &cc);
            return;
        }
        chtype ch;
        switch (line_class(cell.ch)) {
            case LineClass::Horizontal:
                ch = ACS_HLINE;
                break;
            case LineClass::Vertical:
                ch = ACS_VLINE;
                break;
            case LineClass::UpperLeft:
                ch = ACS_ULCORNER;
                break;
            case LineClass::UpperRight:
                ch = ACS_URCORNER;
                break;
            case LineClass::LowerLeft:
                ch = ACS_LLCORNER;
                break;
            case LineClass::LowerRight:
                ch = ACS_LRCORNER;
                break;
            case LineClass::TeeRight:
                ch = ACS_LTEE;
                break;
            case LineClass::TeeLeft:
                ch = ACS_RTEE;
                break;
            case LineClass::TeeDown:
                ch = ACS_TTEE;
                break;
            case LineClass::TeeUp:
                ch = ACS_BTEE;
                break;
            case LineClass::Cross:
                ch = ACS_PLUS;
                break;
            case LineClass::Block:
                ch = ACS_BLOCK;
                break;
            case LineClass::Shade:
                ch = ACS_CKBOARD;
                break;
            default:
                ch = static_cast<unsigned char>(ascii_fallback(cell.ch));
                break;
        }
        mvaddch(r, c, ch | a | COLOR_PAIR(pair));
    }

    void show_too_small_notice() {
        erase();
        std::string line1 = program_name + " needs a window of at least 80 x 25 characters.";
        std::string line2 = "Please make the window larger.";
        int rows = LINES, cols = COLS;
        mvaddnstr(rows / 2 - 1, std::max(0, (cols - static_cast<int>(line1.size())) / 2),
                  line1.c_str(), cols);
        if (rows > 1)
            mvaddnstr(rows / 2, std::max(0, (cols - static_cast<int>(line2.size())) / 2),
                      line2.c_str(), cols);
        curs_set(0);
        refresh();
    }

    void check_size() {
        too_small = LINES < kRows || COLS < kCols;
        need_full_redraw = true;
        if (too_small) show_too_small_notice();
    }

    void draw(const TextScreen& screen) {
        if (too_small) return;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const Cell& cell = screen.at(r, c);
                if (need_full_redraw || !(cell == drawn.at(r, c))) draw_cell(r, c, cell);
            }
        if (need_full_redraw) clearok(stdscr, FALSE);
        need_full_redraw = false;
        drawn = screen;
        move(screen.cursor_row(), screen.cursor_col());
        curs_set(screen.cursor_visible() ? 1 : 0);
        refresh();
    }
};

CursesTerminal::CursesTerminal(std::string program_name) : impl_(std::make_unique<Impl>()) {
    impl_->program_name = std::move(program_name);
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    impl_->utf8 = codeset != nullptr &&
                  (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    if (tcgetattr(STDIN_FILENO, &g_saved_termios) == 0) g_have_saved_termios = true;
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    initscr();
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    use_extended_names(TRUE);
    if (has_colors()) {
        start_color();
        impl_->colour = true;
        impl_->sixteen = COLORS >= 16 && COLOR_PAIRS >= 128;
    }
    impl_->build_key_map();

    struct sigaction sa {};
    sa.sa_handler = on_terminate_signal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(sig, on_crash_signal);
    impl_->check_size();
}

CursesTerminal::~CursesTerminal() {
    restore();
}

void CursesTerminal::restore() {
    if (impl_->ended) return;
    impl_->ended = true;
    curs_set(1);
    endwin();
}

void CursesTerminal::present(const TextScreen& screen) {
    impl_->last = screen;
    impl_->have_last = true;
    impl_->draw(screen);
}

bool CursesTerminal::wait_key(int timeout_ms, PcKey& key) {
    for (;;) {
        if (g_terminate_signal != 0) {
            int sig = g_terminate_signal;
            if (terminate_handler_) terminate_handler_();
            restore();
            std::_Exit(128 + sig);
        }
        timeout(timeout_ms);
        wint_t wch = 0;
        int rc = get_wch(&wch);
        if (rc == ERR) {
            if (g_terminate_signal != 0) continue;
            return false;
        }
        if (rc == KEY_CODE_YES) {
            if (wch == KEY_RESIZE) {
                impl_->check_size();
                if (!impl_->too_small && impl_->have_last) impl_->draw(impl_->last);
                continue;
            }
            auto it = impl_->keys.find(static_cast<int>(wch));
            key = it != impl_->keys.end() ? it->second : PcKey{0, 0};
            return true;
        }
        if (wch == 27) {
            // Esc alone, or Alt+digit standing in for a function key.
            timeout(0);
            wint_t next = 0;
            int rc2 = get_wch(&next);
            if (rc2 == OK) {
                if (auto k = pc_key_for_alt(static_cast<int>(next))) {
                    key = *k;
                    return true;
                }
                unget_wch(static_cast<wchar_t>(next));
            } else if (rc2 == KEY_CODE_YES) {
                ungetch(static_cast<int>(next));
            }
            key = pc_key_for_char(27);
            return true;
        }
        if (wch < 128) {
            key = pc_key_for_char(static_cast<int>(wch));
            return true;
        }
        int pc = unicode_to_cp437(static_cast<char32_t>(wch));
        if (pc < 0) continue;  // a character the PC keyboard cannot type
        key = PcKey{static_cast<std::uint8_t>(pc), 0};
        return true;
    }
}

void CursesTerminal::beep() {
    ::beep();
}

}  // namespace platform
