#pragma once
// A script of keys for the headless terminal, as the screen tests type it: each key a character
// or a key without one (a scan code), and the keys they press most.
#include <cstdint>
#include <vector>

#include "platform/headless_terminal.h"
#include "platform/terminal.h"

namespace testing_support {

struct Key {
    char ch = 0;
    std::uint8_t scan = 0;
};

namespace keys {
constexpr Key kTab{'\t'}, kEnter{'\r'}, kEsc{27}, kPgDn{0, platform::scan::kPgDn},
    kPgUp{0, platform::scan::kPgUp}, kUp{0, platform::scan::kUp}, kDown{0, platform::scan::kDown},
    kHome{0, platform::scan::kHome}, kEnd{0, platform::scan::kEnd},
    kShiftTab{0, platform::scan::kShiftTab}, kIns{0, platform::scan::kIns};
// F1 to F10.
constexpr Key fkey(int n) {
    return Key{0, static_cast<std::uint8_t>(platform::scan::kF1 + n - 1)};
}
}  // namespace keys

// Queues the keys on the terminal, in order.
inline void push_keys(platform::HeadlessTerminal& t, const std::vector<Key>& ks) {
    for (const Key& k : ks) {
        if (k.ch != 0)
            t.push_char(k.ch);
        else
            t.push_scan(k.scan);
    }
}

}  // namespace testing_support
