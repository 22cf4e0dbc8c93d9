#pragma once
// A message on the status line that must stay readable over a redrawing of the screen: the key
// bar clears row 23, so a screen that draws itself again right after a message (the list of
// returns after a failed load, the save screen after a failed save) keeps the message's cells
// and puts them back once its key bar is drawn. The message then goes at the next key, as any
// message does.
#include <array>

#include "platform/text_screen.h"
#include "screen/screen.h"

namespace screen {

class KeptMessage {
  public:
    explicit KeptMessage(const Screen& s) : shown_(s.status().message_shown()) {
        for (int c = 0; c < kWidth; ++c) cells_[c] = s.grid().at(23, c);
    }
    // Writes the kept message back, if one was shown.
    void restore(Screen& s) const {
        if (!shown_) return;
        std::uint8_t saved = s.colour();
        for (int c = 0; c < kWidth; ++c) {
            s.set_colour(cells_[c].attr);
            s.write_char_at(23, c, cells_[c].ch);
        }
        s.set_colour(saved);
        s.status().mark_message();
    }

  private:
    static constexpr int kWidth = 51;  // columns 0..50, where messages are written
    bool shown_;
    std::array<platform::Cell, kWidth> cells_{};
};

}  // namespace screen
