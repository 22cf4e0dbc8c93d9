#pragma once
// The screen and keyboard layer: every drawing of the program places characters with a colour
// at a row and column of the 80 x 25 screen, every key comes through one translation.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/colours.h"
#include "platform/terminal.h"
#include "platform/text_screen.h"
#include "screen/keys.h"

namespace screen {

using platform::ScreenColours;

// What the status line (row 23) holds, as the code that draws there needs to know it: whether a
// message stands there (it goes at the next key or when the line is cleared), and the shift state
// the lock indicators last showed (they are redrawn only when it changes).
class StatusLineState {
  public:
    // A message was written on row 23.
    void mark_message() { message_shown_ = true; }
    // Row 23 was cleared where messages are written.
    void clear_mark() { message_shown_ = false; }
    bool message_shown() const { return message_shown_; }
    // The shift state the lock indicators show; -1 before they are first drawn.
    int shift_shown() const { return shift_shown_; }
    void mark_shift(int state) { shift_shown_ = state; }

  private:
    bool message_shown_ = false;
    int shift_shown_ = -1;
};

// How long a wait for a key blocks before the clock and the indicators are looked at again.
constexpr int kIdleTimeoutMs = 250;

class Screen {
  public:
    Screen(platform::Terminal& terminal, platform::Clock& clock)
        : terminal_(terminal), clock_(clock) {}
    // The screen points at colours it does not own: a copy would point at the original's.
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The terminal is always in an 80-column colour text mode: clears use colour 7.
    void set_colour(std::uint8_t c) { colour_ = c; }
    std::uint8_t colour() const { return colour_; }
    void set_cursor(int row, int col) { grid_.set_cursor(row, col); }
    void write_char_at(int row, int col, std::uint8_t ch);
    void write_text_at(int row, int col, std::string_view text);
    // The character in the cell under the cursor; an empty cell reads as a blank.
    std::uint8_t read_char_at_cursor() const;
    void clear_screen() {
        grid_.clear(0, 0, platform::kRows - 1, platform::kCols - 1, clear_colour_);
    }
    void clear_window(int top, int left, int bottom, int right) {
        grid_.clear(top, left, bottom, right, clear_colour_);
    }
    void scroll_window_up(int lines, int top, int left, int bottom, int right) {
        grid_.scroll_up(lines, top, left, bottom, right, clear_colour_);
    }
    void hide_cursor() { grid_.set_cursor_visible(false); }
    void show_cursor() { grid_.set_cursor_visible(true); }
    void beep() { terminal_.beep(); }

    // Waits for a key and returns its KeyCode.
    KeyCode read_key();
    // 0 when no key is waiting, else the key (consumed).
    KeyCode poll_key();
    // Waits at most timeout_ms; 0 when no key came. The screen is brought up to date first.
    KeyCode wait_key(int timeout_ms);
    // Puts a key read by a poll back, so that the next read or poll returns it: a wait that
    // looks only for Esc leaves keys typed ahead to the screen they were meant for.
    void unread_key(KeyCode k) { unread_ = k; }
    std::uint8_t read_shift_state() const { return terminal_.read_shift_state(); }
    void write_shift_state(std::uint8_t state) { terminal_.write_shift_state(state); }

    // "mm-dd-yy", a leading zero of the month shown as a blank.
    std::string date_text();
    // "hh:mm:ss", a leading zero of the hours shown as a blank.
    std::string time_text();
    // The clock at row 0, column 73, redrawn only when the minute changes.
    void show_clock();
    // The clock text last drawn ("hh:mm"), empty before the first.
    const std::string& clock_shown() const { return last_clock_; }
    // Forgets the clock text shown, so the next show_clock draws it.
    void reset_clock() { last_clock_.clear(); }

    // The colours every drawing uses. They are settings of the program and live with the
    // others; whoever holds the settings points the screen at them. Until then the screen uses
    // colours of its own, all 7.
    void use_colours(ScreenColours& colours) { colours_ = &colours; }
    ScreenColours& colours() { return *colours_; }
    const ScreenColours& colours() const { return *colours_; }
    const platform::TextScreen& grid() const { return grid_; }
    // Brings the terminal up to date with the screen.
    void present() { terminal_.present(grid_); }
    platform::Terminal& terminal() { return terminal_; }

    StatusLineState& status() { return status_; }
    const StatusLineState& status() const { return status_; }

  private:
    platform::Terminal& terminal_;
    platform::Clock& clock_;
    platform::TextScreen grid_;
    KeyCode unread_ = 0;
    std::uint8_t colour_ = 7;
    static constexpr std::uint8_t clear_colour_ = 7;
    ScreenColours own_colours_;
    ScreenColours* colours_ = &own_colours_;
    StatusLineState status_;
    std::string last_clock_;
};

// Sets a colour for as long as it lives and then puts back the colour that was set before: the
// indicators and messages draw in their own colours without changing the caller's.
class ColourScope {
  public:
    ColourScope(Screen& screen, std::uint8_t colour) : screen_(screen), saved_(screen.colour()) {
        screen.set_colour(colour);
    }
    ~ColourScope() { screen_.set_colour(saved_); }
    ColourScope(const ColourScope&) = delete;
    ColourScope& operator=(const ColourScope&) = delete;

  private:
    Screen& screen_;
    std::uint8_t saved_;
};

}  // namespace screen
