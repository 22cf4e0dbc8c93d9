#pragma once
// The six colour settings of the screen's drawings: settings of the program, kept with its
// other options, that the screen draws with.
#include <cstdint>

namespace platform {

// Each 0..7; adding 8 gives the bright form.
struct ScreenColours {
    std::uint8_t clock = 7;
    std::uint8_t status = 7;
    std::uint8_t key_number = 7;
    std::uint8_t message = 7;
    std::uint8_t label = 7;
    std::uint8_t value = 7;
    bool operator==(const ScreenColours&) const = default;
};

}  // namespace platform
