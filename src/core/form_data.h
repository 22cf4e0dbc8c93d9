#pragma once
// What starting reads before anything is shown, in the order the program reads it: the screen
// index and the options, then the line tables and the system form's layout. The session's
// start-up draws its title screen between and around these; the command-line modes only read.
#include "forms/form_model.h"
#include "forms/options.h"
#include "platform/dos_files.h"
#include "platform/messages.h"

namespace core {

// Reads the screen index, then the options file (a drive of the options that is not there is
// replaced by the current one; drive_replaced says so), and clears away what a save ended in
// the middle left in the returns folder. msg::kNoFormsIndex, with nothing else done, when the
// index cannot be read; else msg::kNone.
platform::MessageNumber read_index_and_options(forms::FormModel& fm, forms::Options& options,
                                               const platform::DosFiles& files,
                                               bool& drive_replaced);

// Builds the line tables and reads the system form's layout. A forms folder of the options
// that holds no screen file that fits (a mistyped folder) must not lock the program out of its
// own folder: the installed forms are used instead, and forms_replaced says so.
// msg::kNoScreenFile when no system layout that fits can be read; else msg::kNone.
platform::MessageNumber read_system_layout(forms::FormModel& fm, forms::Options& options,
                                           bool& forms_replaced);

}  // namespace core
