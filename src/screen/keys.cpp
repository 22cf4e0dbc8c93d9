#include "screen/keys.h"

#include <array>

namespace screen {

namespace {
struct ScanKey {
    std::uint8_t scan;
    KeyCode code;
};
namespace s = platform::scan;
constexpr std::array<ScanKey, 15> kScanKeys = {{
    {s::kUp, key::kUp},
    {s::kDown, key::kDown},
    {s::kLeft, key::kLeft},
    {s::kRight, key::kRight},
    {s::kShiftTab, key::kShiftTab},
    {s::kHome, key::kHome},
    {s::kEnd, key::kEnd},
    {s::kPgUp, key::kPgUp},
    {s::kPgDn, key::kPgDn},
    {s::kCtrlHome, key::kCtrlHome},
    {s::kCtrlEnd, key::kCtrlEnd},
    {s::kIns, key::kIns},
    {s::kDel, key::kDel},
    {s::kCtrlRight, key::kCtrlRight},
    {s::kCtrlLeft, key::kCtrlLeft},
}};
}  // namespace

KeyCode key_code_for(platform::PcKey k) {
    // A character whose code page 437 byte is one of the codes of the keys without one (the
    // box-drawing, Greek and mathematical signs from 199) is no key the program reads.
    if (k.ascii >= key::kShiftTab) return key::kOther;
    if (k.ascii != 0) return k.ascii;
    if (k.scan >= s::kF1 && k.scan <= s::kF10) return key::kF1 + (k.scan - s::kF1);
    if (k.scan >= s::kAltF1 && k.scan <= s::kAltF10) return key::kAltF1 + (k.scan - s::kAltF1);
    for (const auto& e : kScanKeys)
        if (e.scan == k.scan) return e.code;
    return key::kOther;
}

}  // namespace screen
