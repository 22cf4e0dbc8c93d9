#include "screen/status_line.h"

#include <array>

#include "platform/terminal.h"

namespace screen {

namespace {
constexpr std::array<std::string_view, 29> kMessages = {
    "FORMS.S86 file not on default drive",  // 0
    "Unable to allocate work file",         // 1
    "Invalid value",                        // 2
    " ",                                    // 3 not used
    "Insufficient memory",                  // 4
    " ",
    " ",
    " ",
    " ",
    " ",                                     // 5..9
    "Disk drive not available",              // 10
    "Cannot write tax return to disk",       // 11
    " ",                                     // 12
    "No tax returns on diskette",            // 13
    "Printer not ready",                     // 14
    "No supporting detail for this line",    // 15
    "Cannot support any more forms",         // 16
    "Calculated field is being overridden",  // 17
    "Returning field to calculated mode",    // 18
    "Error with temp storage file",          // 19
    "Invalid -- not filing joint return",    // 20
    " ",
    " ",                             // 21, 22
    "Loading tax return...",         // 23
    "Printing tax return...",        // 24
    "SCREEN file not found",         // 25
    "Maximum of 50 returns listed",  // 26
    "Working.  Please wait...",      // 27
    "Error loading tax return",      // 28
};
}  // namespace

std::string_view message_text(MessageNumber n) {
    if (n < 0 || n >= static_cast<int>(kMessages.size())) return " ";
    return kMessages[n];
}

void clear_status_line(Screen& screen, int last_col) {
    screen.clear_window(23, 0, 23, last_col);
}

void show_message(Screen& screen, MessageNumber n) {
    clear_status_line(screen, 50);
    {
        ColourScope colour(screen, screen.colours().message + 8);
        screen.write_text_at(23, 3, message_text(n));
    }
    screen.status().mark_message();
    screen.beep();
}

void clear_message(Screen& screen) {
    // Up to column 53: column 54 holds the "N" of the Num Lock indicator, which is redrawn only
    // when the shift state changes.
    clear_status_line(screen, 53);
    screen.status().clear_mark();
}

void show_insert_indicator(Screen& screen, bool insert_mode) {
    if (insert_mode) {
        ColourScope colour(screen, screen.colours().status + 8);
        screen.write_text_at(23, 63, "INS");
    } else {
        ColourScope colour(screen, 7);
        screen.write_text_at(23, 63, "   ");
    }
}

void show_lock_indicators(Screen& screen, bool force) {
    int state = screen.read_shift_state();
    if (state == screen.status().shift_shown() && !force) return;
    screen.status().mark_shift(state);
    ColourScope colour(screen, screen.colours().status + 8);
    screen.write_text_at(23, 58, (state & platform::shift::kCapsLock) ? "CAPS" : "    ");
    screen.write_text_at(23, 54, (state & platform::shift::kNumLock) ? "NUM" : "   ");
}

}  // namespace screen
