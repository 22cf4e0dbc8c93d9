#include "core/recovery.h"

#include <cstring>
#include <vector>

#include "core/main_menu.h"
#include "core/new_return.h"
#include "core/resident.h"
#include "forms/form_model.h"
#include "screen/status_line.h"
#include "storage/recovery_file.h"
#include "storage/return_file.h"
#include "storage/return_loader.h"
#include "ui/copy_messages.h"
#include "ui/session.h"
#include "ui/ui.h"

namespace core {

namespace {

// Brings the held file in as the return in memory, its name and description with it. What the
// loader says stops it; a file that cannot be read is a damaged one.
storage::LoadOutcome load_held(Resident& r, const storage::RecoveryFile& held) {
    clear_return(r);
    storage::clear_copies(r.forms);
    std::vector<std::uint8_t> bytes;
    if (!held.read(bytes)) return {false, screen::msg::kLoadError};
    storage::LoadOutcome outcome = storage::load_saved_return(r.forms, r.copies, bytes);
    if (!outcome.loaded) return outcome;
    forms::ValueStore& store = r.forms.store();
    std::memcpy(store.return_name, held.return_name().c_str(), 8);
    std::memcpy(store.return_description, storage::RecoveryFile::description_of(bytes).c_str(), 25);
    return outcome;
}

// No return in memory and no work file: as before the file was offered.
void put_back(Resident& r) {
    storage::clear_copies(r.forms);
    clear_return(r);
    r.work_file.remove();
}

}  // namespace

bool offer_recovery(Resident& r, const std::function<void()>& draw_menu) {
    const char* dir = r.options.returns.whole;
    r.files.remove_stale_saves(forms::build_file_name(dir, "*", storage::kRecoveryExtension));
    storage::RecoveryFile offered;
    while (offered.take_waiting(r.files, r.options)) {
        // Its copies need the work file: while another program holds it, the file waits for a
        // later start.
        if (r.copies.create_work_file(r.files, r.work_file_path) != 1) return false;
        r.phases.select_phase(kOutput);
        const storage::LoadOutcome outcome = load_held(r, offered);
        r.phases.select_phase(kCalculation);
        if (!outcome.loaded) {
            put_back(r);
            draw_menu();
            if (outcome.message != screen::msg::kLoadError) {
                // The file may be sound: a form's screen file or the work file failed.
                ui::show_refusal(r.ui, outcome.message);
                return true;
            }
            // Renamed aside, it is not offered again; where it cannot be, the load's own
            // message says what happened and the file is offered at the next start.
            screen::show_message(r.screen, offered.keep_aside() ? screen::msg::kRecoveryDamaged
                                                                : screen::msg::kLoadError);
            return true;
        }
        draw_menu();
        if (ui::ask_yes_no(r.ui, kRecoveryQuestion)) {
            r.recovery = std::move(offered);
            if (r.ui.hooks.settle_return) r.ui.hooks.settle_return();
            // Recovered, not saved: leaving it asks, as for any change.
            r.ui.changes.keep();
            r.ui.changes.note();
            ui::run_session(r.ui, 0);
            return false;
        }
        offered.remove();
        put_back(r);
    }
    return false;
}

void end_program_on_request(Resident& r) {
    if (return_in_memory(r) && r.ui.changes.unsaved()) {
        r.phases.select_phase(kFiling);
        storage::ReturnStorage storage{r.ui, r.files, {}};
        if (storage::write_recovery(storage, r.recovery) != 1) r.recovery.let_go();
    }
    r.phases.select_phase(kSetup);
    end_program(r);
}

}  // namespace core
