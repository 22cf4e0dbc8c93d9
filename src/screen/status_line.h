#pragma once
// Row 23, the status line: the program's one-line messages, chosen by number, and the
// Num Lock and Caps Lock indicators.
#include <string_view>

#include "platform/messages.h"
#include "screen/screen.h"

namespace screen {

// The messages are numbered as the lower layers report them (platform/messages.h).
using platform::MessageNumber;
namespace msg = platform::msg;
using platform::message_text;

// Clears row 23 columns 0..50, writes the message at column 3 in the message colour (bright),
// marks a message as shown and beeps. It does not wait.
void show_message(Screen& screen, MessageNumber n);

// Clears a shown message (row 23 columns 0..53, colour 7) and the mark; the line editor does
// this at the first key after a message.
void clear_message(Screen& screen);

// Clears row 23 from column 0 to last_col in the clear colour: the one way the status line is
// cleared (50 for a new message, 53 when a message goes, 79 for the key bar).
void clear_status_line(Screen& screen, int last_col);

// "INS" at column 63 in the status colour (bright) while insert mode is on, else three blanks in
// colour 7.
void show_insert_indicator(Screen& screen, bool insert_mode);

// Redraws "CAPS" and "NUM" from the shift state when it changed since last shown, or always
// when force is set.
void show_lock_indicators(Screen& screen, bool force);

}  // namespace screen
