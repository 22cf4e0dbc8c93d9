#pragma once
// How the keys a terminal reports become PC keys. Pure functions so that every case can be
// checked in a table.
#include <optional>
#include <span>
#include <string_view>

#include "platform/terminal.h"

namespace platform {

// The PC key for a terminfo key capability ("kcuu1" = Up, "kf49" = Alt-F1, "kEND5" =
// Ctrl-End, ...); nothing for capabilities the PC keyboard has no key for.
std::optional<PcKey> pc_key_for_capability(std::string_view capability);

// Every capability the table knows, for the backend to look up in terminfo.
std::span<const std::string_view> known_key_capabilities();

// A byte sequence that common terminals send for a key, with the terminfo capability of that
// key. Terminals do not always send what the terminfo entry of $TERM says (a multiplexer or the
// Linux console sends "ESC [ 1 ~" for Home where the xterm entry expects "ESC O H"); the
// backend adds these sequences to the ones terminfo gives, so that such a key is not read as
// Esc followed by ordinary characters.
struct KeySequence {
    std::string_view sequence;
    std::string_view capability;
};
std::span<const KeySequence> common_key_sequences();

// The PC key for a character the terminal delivered (0..255): control characters and ASCII as
// they are, DEL as Backspace, bytes above 127 as they are.
PcKey pc_key_for_char(int ch);

// Alt+1 .. Alt+9 and Alt+0 (Esc followed by the digit) stand in for F1 .. F10 on terminals
// that keep the function keys for themselves.
std::optional<PcKey> pc_key_for_alt(int ch);

}  // namespace platform
