#include "storage/options_screen.h"

#include <cctype>
#include <string>

#include "forms/names.h"
#include "forms/screen_bindings.h"
#include "ui/screen_keys.h"

namespace storage {

namespace key = screen::key;

namespace {

std::uint8_t* colour_setting(screen::ScreenColours& c, int i) {
    std::uint8_t* settings[6] = {&c.clock,   &c.status, &c.key_number,
                                 &c.message, &c.label,  &c.value};
    return settings[i];
}

// The whole directory again from its drive letter and path: "D" and "\TAX" give "D:\TAX".
void rebuild_directory(forms::DirectorySetting& dir) {
    std::string whole;
    whole += static_cast<char>(std::toupper(static_cast<unsigned char>(dir.drive[0])));
    whole += ':';
    whole += dir.path;
    std::erase(whole, ' ');
    std::erase(whole, '\0');
    std::size_t n = std::min(whole.size(), sizeof dir.whole - 1);
    whole.copy(dir.whole, n);
    dir.whole[n] = 0;
    dir.drive[0] = whole[0];
}

}  // namespace

void options_screen(ui::Ui& ui, SetupState& state, std::string& work_file_path) {
    forms::FormModel& fm = ui.forms;
    forms::Options& o = ui.options;
    screen::ScreenColours& colours = o.colours;

    forms::ScreenBindings directories(fm, forms::page::kDirectories);
    forms::DirectorySetting* dirs[3] = {&o.forms, &o.returns, &o.work};
    for (int d = 0; d < 3; ++d) {
        directories.text(2 * d, dirs[d]->drive);
        directories.text(2 * d + 1, dirs[d]->path);
    }
    state.round_letter = forms::yes_no_letter(o.roundToDollars);
    directories.character(6, state.round_letter);

    forms::ScreenBindings colour_page(fm, forms::page::kColours);
    state.colour_monitor_letter = forms::yes_no_letter(o.colourMonitor);
    colour_page.character(0, state.colour_monitor_letter);
    for (int i = 0; i < 6; ++i) {
        state.colour_digits[i][0] = static_cast<char>('0' + (*colour_setting(colours, i) & 7));
        state.colour_digits[i][1] = 0;
        colour_page.text(i + 1, state.colour_digits[i]);
    }

    ui.keys = ui::screen_keys::kOptions;
    state.page = forms::page::kDirectories;
    for (;;) {
        ui::show_key_bar(ui);
        ui::draw_page(ui, fm.view(forms::form::kSystem), forms::page::kFrame, true);
        ui::draw_page(ui, fm.view(forms::form::kSystem), state.page, true);
        screen::KeyCode k = ui::run_screen_input(ui, fm.view(forms::form::kSystem), state.page);
        if (k == key::kEsc || k == key::kF10) break;
        if (k == key::kPgUp) {
            state.page = forms::page::kDirectories;
        } else if (k == key::kPgDn) {
            state.page = forms::page::kColours;
        } else {
            ui::show_help_screen(ui);
        }
    }

    for (forms::DirectorySetting* d : dirs) rebuild_directory(*d);
    o.roundToDollars = forms::yes_letter(state.round_letter);
    o.colourMonitor = forms::yes_letter(state.colour_monitor_letter);
    work_file_path = forms::build_file_name(o.work.whole, "TEMP!", ".S86");
    for (int i = 0; i < 6; ++i) {
        char c = state.colour_digits[i][0];
        if (c >= '0' && c <= '7') *colour_setting(colours, i) = static_cast<std::uint8_t>(c - '0');
    }
}

}  // namespace storage
