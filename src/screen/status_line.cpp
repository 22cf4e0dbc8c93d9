#include "screen/status_line.h"

#include "platform/terminal.h"

namespace screen {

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
