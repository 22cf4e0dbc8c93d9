#pragma once
// The program's settings as they live in memory for the whole run (the options file holds
// them between runs).
#include <array>
#include <cstdint>

#include "platform/colours.h"

namespace forms {

// A working directory, held three ways: whole ("C:\TAX"), its drive letter and its path part.
struct DirectorySetting {
    char whole[80] = {};
    char drive[2] = {};
    char path[31] = {};
};

struct PrintOptions {
    // 'Y' or 'N' each, in the order printAllForms, preprintedMainForm, pauseMainFormPages,
    // pauseAfterMainForm, preprintedForms, pauseFormPages, underlineForms, pauseDetailPages,
    // underlineDetails, printToDisk, pageMarkers.
    std::array<char, 11> flags{};
    char printerSetup[17] = {};
    char horizontalAdjust[4] = {};
    char verticalAdjust[4] = {};
    std::int32_t horizontalValue = 0;
    std::int32_t verticalValue = 0;
};

struct Options {
    DirectorySetting forms;
    DirectorySetting returns;
    DirectorySetting work;
    char RoundToDollars = 'Y';
    char colourPageOption = 'N';
    PrintOptions print;
    // The colours the screen draws with (the screen reads them from here).
    platform::ScreenColours colours;
};

}  // namespace forms
