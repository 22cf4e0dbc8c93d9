#include "core/start_up.h"

#include <cstring>

#include "core/form_data.h"
#include "core/resident.h"
#include "forms/names.h"
#include "screen/status_line.h"
#include "ui/ui.h"

namespace core {

namespace {

// Ends the start-up with message n, which the program ends with.
bool fail(Resident& r, platform::MessageNumber n, int& exit_status) {
    screen::show_message(r.screen, n);
    r.start_up_failure = n;
    exit_status = 1;
    return false;
}

}  // namespace

bool start_up(Resident& r, int& exit_status) {
    screen::Screen& s = r.screen;
    forms::ValueStore& store = r.forms.store();
    s.hide_cursor();
    bool drive_replaced = false, forms_replaced = false;
    if (read_index_and_options(r.forms, r.options, r.files, drive_replaced) != platform::msg::kNone)
        return fail(r, screen::msg::kNoFormsIndex, exit_status);

    std::string date = s.date_text();
    if (date[0] == ' ') date[0] = '0';
    std::memcpy(store.date_text, date.c_str(), 9);
    std::memcpy(store.clock_text, s.time_text().c_str(), 5);
    store.clock_text[5] = 0;
    s.reset_clock();
    s.show_clock();
    std::memset(store.return_name, ' ', 8);
    std::memset(store.return_description, ' ', 25);

    s.set_colour(7);
    s.clear_screen();
    if (read_system_layout(r.forms, r.options, forms_replaced) != platform::msg::kNone) {
        fail(r, screen::msg::kNoScreenFile, exit_status);
        s.show_cursor();
        return false;
    }
    r.work_file_path = forms::build_file_name(r.options.work.whole, "TEMP!", ".S86");
    ui::draw_page(r.ui, r.forms.view(forms::form::kSystem), forms::page::kTitle, true);
    // The title screen says that a drive of the options could not be used, and that the
    // installed forms stand in for those of the options' folder.
    if (drive_replaced) screen::show_message(s, screen::msg::kDiskNotAvailable);
    if (forms_replaced) screen::show_message(s, screen::msg::kNoScreenFile);
    // Form 1040's layout: a failed read is not marked as read, so the next ensure_layout of
    // form 1 tries again and reports it.
    r.forms.ensure_layout(forms::form::k1040);
    exit_status = 0;
    return true;
}

}  // namespace core
