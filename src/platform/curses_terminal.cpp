#include "platform/curses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>
#include <term.h>
#undef lines
#undef columns
#undef cursor_visible

#include "platform/cp437.h"
#include "platform/key_decoder.h"
#include "platform/key_table.h"

namespace platform {

namespace {

volatile std::sig_atomic_t g_terminate_signal = 0;
volatile std::sig_atomic_t g_resized = 0;
// The write end of the pipe that wakes a wait for a key when a signal comes.
int g_wake_fd = -1;
struct termios g_saved_termios;
bool g_have_saved_termios = false;

void wake_the_wait() {
    if (g_wake_fd < 0) return;
    const int saved_errno = errno;
    const char byte = 0;
    ssize_t ignored = write(g_wake_fd, &byte, 1);
    (void)ignored;
    errno = saved_errno;
}

void on_terminate_signal(int sig) {
    g_terminate_signal = sig;
    wake_the_wait();
}

void on_resize_signal(int) {
    g_resized = 1;
    wake_the_wait();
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

// How long a pause after Esc tells a lone Esc from the start of a key's sequence: short, as
// the keys of a local terminal arrive together, unless the user has set ESCDELAY as for any
// curses program.
int escape_delay_ms() {
    const char* text = std::getenv("ESCDELAY");
    if (text == nullptr || *text == 0) return 25;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (*end != 0 || v < 0) return 25;
    return static_cast<int>(std::min(v, 10000L));
}

std::int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The key strings of the terminal description curses has loaded.
std::vector<KeyBinding> loaded_key_bindings() {
    std::vector<std::pair<std::string, std::string>> strings;
    for (std::string_view cap : known_key_capabilities()) {
        std::string name(cap);
        char* seq = tigetstr(name.c_str());
        if (seq == nullptr || seq == reinterpret_cast<char*>(-1)) continue;
        strings.emplace_back(name, seq);
    }
    return key_bindings(strings);
}

// The shorter of two waits in milliseconds, -1 standing for no limit.
int combine_waits(int a, int b) {
    if (a < 0) return b;
    if (b < 0) return a;
    return std::min(a, b);
}

}  // namespace

const char* missing_terminal() {
    if (!isatty(STDIN_FILENO)) return "standard input is not a terminal";
    if (!isatty(STDOUT_FILENO)) return "standard output is not a terminal";
    return nullptr;
}

std::vector<KeyBinding> terminfo_key_bindings(const std::string& term) {
    use_extended_names(TRUE);
    TERMINAL* saved = cur_term;
    int error = 0;
    std::vector<KeyBinding> out;
    if (setupterm(term.c_str(), STDERR_FILENO, &error) == OK) {
        out = loaded_key_bindings();
        del_curterm(cur_term);
    }
    set_curterm(saved);
    return out;
}

namespace {

// Whether the terminal's description can move the cursor to a place on the screen: one that
// cannot (TERM=dumb, a printing terminal) cannot show the screens. A type without a
// description is left for newterm to refuse.
bool places_cursor(const std::string& term) {
    TERMINAL* saved = cur_term;
    int error = 0;
    bool places = true;
    if (setupterm(term.c_str(), STDOUT_FILENO, &error) == OK) {
        const char* cup = tigetstr("cup");
        places = cup != nullptr && cup != reinterpret_cast<char*>(-1);
        del_curterm(cur_term);
    }
    set_curterm(saved);
    return places;
}

}  // namespace

struct CursesTerminal::Impl {
    std::string program_name;
    bool utf8 = false;
    bool colour = false;
    bool sixteen = false;
    bool too_small = false;
    bool need_full_redraw = true;
    std::bitset<128> pair_ready;
    std::optional<KeyDecoder> decoder;
    int wake_read = -1;
    TextScreen drawn;
    TextScreen last;
    bool have_last = false;
    bool ended = false;

    // Waits at most block_ms (-1: until something comes) for bytes from the keyboard or a
    // signal, and gives what came to the decoder. False at the end of input: the terminal is
    // gone and no key will ever come.
    bool read_input(int block_ms) {
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {wake_read, POLLIN, 0}};
        int r = poll(fds, 2, block_ms);
        if (r < 0) return errno == EINTR || errno == EAGAIN;
        if (fds[1].revents != 0) {
            char drain[64];
            while (read(wake_read, drain, sizeof drain) > 0) {
            }
        }
        if (fds[0].revents == 0) return true;
        char bytes[256];
        ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
        if (n > 0) {
            decoder->feed(std::string_view(bytes, static_cast<std::size_t>(n)), now_ms());
            return true;
        }
        return n < 0 && (errno == EINTR || errno == EAGAIN);
    }

    void resize() {
        struct winsize ws {};
        if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0)
            resizeterm(ws.ws_row, ws.ws_col);
        check_size();
        if (!too_small && have_last) draw(last);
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
    if (const char* why = missing_terminal()) throw std::runtime_error(why);
    std::setlocale(LC_ALL, "");
    const char* codeset = nl_langinfo(CODESET);
    impl_->utf8 = codeset != nullptr &&
                  (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    if (tcgetattr(STDIN_FILENO, &g_saved_termios) == 0) g_have_saved_termios = true;
    use_extended_names(TRUE);
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0')
        throw std::runtime_error("TERM is not set: the terminal type is not known");
    if (!places_cursor(term))
        throw std::runtime_error("the terminal type \"" + std::string(term) +
                                 "\" cannot place the cursor");
    if (newterm(nullptr, stdout, stdin) == nullptr)
        throw std::runtime_error("no description of the terminal type \"" + std::string(term) +
                                 "\" is installed");
    raw();
    noecho();
    nonl();
    // The keys are read here, not by curses; keypad mode still puts the terminal's keypad in
    // the mode its description's key strings are written for.
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    typeahead(-1);
    if (has_colors()) {
        start_color();
        impl_->colour = true;
        impl_->sixteen = COLORS >= 16 && COLOR_PAIRS >= 128;
    }
    impl_->decoder.emplace(loaded_key_bindings(), impl_->utf8, escape_delay_ms());

    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        impl_->wake_read = fds[0];
        g_wake_fd = fds[1];
    }
    struct sigaction sa {};
    sa.sa_handler = on_terminate_signal;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &sa, nullptr);
    sa.sa_handler = on_resize_signal;
    sigaction(SIGWINCH, &sa, nullptr);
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

void CursesTerminal::end_program(int status) {
    if (terminate_handler_) terminate_handler_();
    restore();
    std::_Exit(status);
}

bool CursesTerminal::wait_key(int timeout_ms, PcKey& key) {
    Impl& im = *impl_;
    const std::int64_t start = now_ms();
    bool looked_at_deadline = false;
    for (;;) {
        if (g_terminate_signal != 0) end_program(128 + g_terminate_signal);
        if (g_resized != 0) {
            g_resized = 0;
            im.resize();
        }
        const std::int64_t now = now_ms();
        if (auto k = im.decoder->next(now)) {
            // While the notice asks for a larger window nothing is shown: keys typed then
            // would act blind, so they are dropped.
            if (im.too_small) continue;
            key = *k;
            return true;
        }
        // Below 80 x 25 a wait lasts until the window is large enough (a poll still returns
        // at once); otherwise until the timeout.
        int left = -1;
        if ((!im.too_small || timeout_ms == 0) && timeout_ms >= 0) {
            left = static_cast<int>(std::max<std::int64_t>(0, timeout_ms - (now - start)));
            if (left == 0) {
                if (looked_at_deadline) return false;
                looked_at_deadline = true;
            }
        }
        if (!im.read_input(combine_waits(im.decoder->wait_ms(now), left))) end_program(1);
    }
}

void CursesTerminal::beep() {
    ::beep();
}

}  // namespace platform
