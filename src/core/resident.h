#pragma once
// Everything the program keeps for the whole run, in one object: the screen, the settings, the
// form model with the return, the function-key settings and the phases. There is no other
// mutable state, so a test can build as many independent programs as it likes.
#include <string>

#include "core/new_return.h"
#include "core/phases.h"
#include "forms/copies.h"
#include "forms/form_model.h"
#include "forms/names.h"
#include "forms/options.h"
#include "forms/work_file.h"
#include "platform/dos_files.h"
#include "platform/terminal.h"
#include "screen/screen.h"
#include "storage/recovery_file.h"
#include "ui/ui.h"

namespace core {

struct Resident {
    Resident(platform::Terminal& terminal, platform::Clock& clock, platform::DosFiles& files,
             std::size_t layout_cache_bytes = forms::kDefaultLayoutCacheBytes)
        : files(files),
          screen(terminal, clock),
          forms(files, options, layout_cache_bytes),
          copies(forms, work_file),
          ui(screen, forms, options, copies) {
        screen.use_colours(options.colours);
        wire_session_hooks(*this);
    }

    platform::DosFiles& files;
    screen::Screen screen;
    forms::Options options;
    forms::FormModel forms;
    forms::WorkFile work_file;
    forms::Copies copies;
    ui::Ui ui;
    Phases phases;
    char menu_choice[2] = {' ', 0};
    std::string work_file_path;
    // The recovery file this program recovered its return from, held while it runs.
    storage::RecoveryFile recovery;
    // The message the start-up ended the program with; -1 when it did not.
    int start_up_failure = -1;
};

// Whether a return is in memory: copy 0 belongs to Form 1040.
inline bool return_in_memory(const Resident& r) {
    return r.forms.copies()[0].form == forms::form::k1040;
}

}  // namespace core
