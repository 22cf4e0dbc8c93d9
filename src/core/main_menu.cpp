#include "core/main_menu.h"

#include "core/new_return.h"
#include "core/recovery.h"
#include "core/resident.h"
#include "core/start_up.h"
#include "forms/names.h"
#include "forms/screen_bindings.h"
#include "print/print_command.h"
#include "screen/kept_message.h"
#include "screen/status_line.h"
#include "storage/options_screen.h"
#include "storage/return_file.h"
#include "storage/return_list.h"
#include "storage/shut_down.h"
#include "ui/copy_messages.h"
#include "ui/screen_keys.h"
#include "ui/session.h"
#include "ui/ui.h"

namespace core {

namespace key = screen::key;

namespace {

// The menu's own key bar comes with it, whatever screen (the list of saved returns, the print
// command) was left to come back here.
void draw_menu(Resident& r) {
    r.ui.keys = ui::screen_keys::kMainMenu;
    ui::show_key_bar(r.ui);
    r.screen.set_colour(7);
    const forms::FormView system = r.forms.view(forms::form::kSystem);
    ui::draw_page(r.ui, system, 1, true);
    ui::draw_page(r.ui, system, 2, true);
}

// The menu comes back with the message just shown readable.
void keep_message_over_menu(Resident& r, bool& draw) {
    screen::KeptMessage kept(r.screen);
    draw_menu(r);
    kept.restore(r.screen);
    draw = false;
}

// Whether the return in memory may go: one without changes since it was started, loaded or
// saved goes at once; one with changes only when the user says so. Quitting the program does
// not ask again when the user has just said to leave the return without saving it.
bool may_discard_return(Resident& r, bool quitting = false) {
    const ui::ReturnChanges& changes = r.ui.changes;
    if (!return_in_memory(r) || !changes.unsaved()) return true;
    if (quitting && !changes.unsaved_since_left()) return true;
    return ui::ask_yes_no(r.ui, "OK to quit w/o saving return (Y/N)? ==>");
}

// The list of saved returns comes first: the return in memory and its work file give way only
// to a return chosen to be loaded, so that leaving the list keeps them.
void load_saved_return(Resident& r, bool& draw) {
    r.phases.select_phase(kOutput);
    storage::ReturnStorage storage{r.ui, r.files, {}};
    int loaded = storage::load_command(storage, [&r] {
        if (!ui::create_work_file(r.ui, r.files, r.work_file_path)) return false;
        clear_return(r);
        return true;
    });
    r.phases.select_phase(kCalculation);
    if (loaded == 1) {
        if (r.ui.hooks.settle_return) r.ui.hooks.settle_return();
        r.ui.changes.keep();
        ui::run_session(r.ui, 0);
    } else if (r.screen.status().message_shown()) {
        // No return to list (message 13), no work file (message 1).
        keep_message_over_menu(r, draw);
    }
}

// Acts on the menu choice; false when the user chose to quit.
bool act_on_choice(Resident& r, bool& draw) {
    switch (r.menu_choice[0]) {
        case '1':  // a new return, opened in the editing session
            if (!may_discard_return(r)) break;
            if (ui::create_work_file(r.ui, r.files, r.work_file_path)) {
                start_new_return(r);
            } else {
                draw = false;  // the menu stays as it is, so that message 1 can be read
            }
            break;
        case '2':  // load a saved return, recalculated and opened in the editing session
            if (may_discard_return(r)) load_saved_return(r, draw);
            break;
        case '3':  // print saved returns, each loaded in place of the return in memory
            if (!may_discard_return(r)) break;
            r.phases.select_phase(kOutput);
            print::run_print_command(r.ui, r.files, r.work_file_path);
            r.phases.select_phase(kCalculation);
            // A return that could not be printed (no work file, message 1) says so over the
            // menu.
            if (r.screen.status().message_shown()) keep_message_over_menu(r, draw);
            break;
        case '4':  // the options screen
            r.phases.select_phase(kSetup);
            storage::options_screen(r.ui, r.phases.setup, r.work_file_path);
            r.phases.select_phase(kCalculation);
            break;
        case '5':  // continue the return in memory, if there is one
            if (return_in_memory(r)) ui::run_session(r.ui, 0);
            break;
        case 'q':
        case 'Q':
            return !may_discard_return(r, true);
        default:
            draw = false;
            screen::show_message(r.screen, screen::msg::kInvalidValue);
            r.menu_choice[0] = ' ';
            break;
    }
    return true;
}

}  // namespace

void run_main_menu(Resident& r, bool drawn) {
    // The menu choice is bound for as long as the menu runs; the screens it calls bind their
    // own pages.
    forms::ScreenBindings bindings(r.forms, forms::page::kMainMenu);
    bindings.text(0, r.menu_choice);
    bool draw = !drawn;
    for (;;) {
        r.ui.keys = ui::screen_keys::kMainMenu;
        if (draw) draw_menu(r);
        screen::KeyCode k =
            ui::run_screen_input(r.ui, r.forms.view(forms::form::kSystem), forms::page::kMainMenu);
        draw = true;
        if (k == key::kEnter) {
            if (!act_on_choice(r, draw)) return;
        } else if (k == key::kEsc || k == key::kF10) {
            if (may_discard_return(r, true)) return;
        } else if (k == key::kF1) {
            ui::show_help_screen(r.ui);
        }
    }
}

void end_program(Resident& r) {
    // Only the program that holds the work file removes it: a second program started in the
    // same folder must not take the first one's file away.
    r.work_file.remove();
    // The return recovered from it was saved since, or the user chose to leave it.
    r.recovery.remove();
    storage::shut_down(r.screen, r.files, r.options, std::string());
}

int run_program(Resident& r) {
    r.phases.select_phase(kStartUp);
    int status = 0;
    if (!start_up(r, status)) {
        r.screen.present();
        return status;
    }
    r.phases.select_phase(kCalculation);
    r.screen.read_key();  // the title screen stays until a key, which is not passed on
    const bool drawn = offer_recovery(r, [&r] { draw_menu(r); });
    run_main_menu(r, drawn);
    r.phases.select_phase(kSetup);
    end_program(r);
    return 0;
}

}  // namespace core
