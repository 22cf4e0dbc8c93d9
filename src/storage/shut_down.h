#pragma once
// The orderly end of the program: the screen cleared, the options file written, the work file
// removed.
#include <string>

#include "forms/options.h"
#include "platform/dos_files.h"
#include "screen/screen.h"

namespace storage {

// The private state of the setup and shut-down phase (the options screen).
struct SetupState {
    int page = 10;  // the options page on show
    // The six colours as the options screen edits them, one digit each.
    char colour_digits[6][2] = {};
    // The whole-dollar and colour-monitor choices as it edits them, 'Y' or 'N'.
    char round_letter = 0;
    char colour_monitor_letter = 0;
};

void shut_down(screen::Screen& screen, const platform::DosFiles& files,
               const forms::Options& options, const std::string& work_file_path);

}  // namespace storage
