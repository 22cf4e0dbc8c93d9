#include "storage/return_file.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "forms/names.h"
#include "forms/screen_bindings.h"
#include "platform/text_lines.h"
#include "screen/kept_message.h"
#include "screen/status_line.h"
#include "storage/return_records.h"
#include "ui/copy_messages.h"
#include "ui/screen_keys.h"

namespace storage {

namespace key = screen::key;
namespace msg = screen::msg;
using forms::FormNumber;

namespace {

std::string return_file_name(const ReturnStorage& s) {
    return forms::build_file_name(s.ui.options.returns.whole, s.ui.forms.store().return_name,
                                  ".R86");
}

void redraw_session(ReturnStorage& s) {
    if (s.redraw_session) s.redraw_session();
}

void show_saving(screen::Screen& screen) {
    screen.scroll_window_up(0, 23, 0, 23, 50);
    std::uint8_t saved = screen.colour();
    screen.set_colour(screen.colours().message + 8);
    screen.write_text_at(23, 3, "Saving tax return...");
    screen.set_colour(saved);
    screen.status().mark_message();
}

// The copy's lines, in line order, as records; false when its values could not be brought in.
bool append_copy(ReturnStorage& s, std::string& out, forms::CopyIndex c) {
    forms::FormModel& fm = s.ui.forms;
    const forms::FormCopy& copy = fm.copies()[c];
    FormNumber f = copy.form;
    append_copy_record(out, copy);
    if (f < forms::form::k1040 || f >= forms::kFormCount || !fm.ensure_layout(f)) return false;
    if (!ui::make_current(s.ui, f, c)) return false;
    forms::FormView view = fm.view(f);
    int last = std::min<int>(view.last_field(), static_cast<int>(fm.line_count(f)) - 1);
    for (int k = 0; k <= last; ++k) {
        const forms::FieldItem& fi = view.field(k);
        const forms::LineBinding& b = fm.line(f, k);
        append_line_record(out, k, fi.type, fi.width, b.flag, b.value);
    }
    return true;
}

}  // namespace

bool valid_return_name(std::string_view name) {
    // Blanks after the name only pad it to its 8 characters.
    std::size_t end = name.find_last_not_of(' ');
    if (end == std::string_view::npos || end >= 8) return false;
    for (char ch : name.substr(0, end + 1)) {
        bool letter_or_digit =
            (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
        if (!letter_or_digit && ch != '_' && ch != '-') return false;
    }
    return true;
}

int write_return(ReturnStorage& s, std::string_view file_name) {
    forms::FormModel& fm = s.ui.forms;
    const forms::ValueStore& store = fm.store();
    show_saving(s.ui.screen);
    s.ui.screen.present();

    std::string out;
    append_header(out, store.date_text, store.clock_text, store.return_description);
    // Writing makes each copy current in turn; the copies current before come back afterwards,
    // so that the session goes on with the values it showed.
    std::array<int, forms::kFormCount> current{};
    for (FormNumber f = 1; f < forms::kFormCount; ++f) current[f] = fm.record(f).currentCopy;
    bool ok = true;
    for (forms::CopyIndex c = 0; c <= fm.copy_counter && c < forms::kCopySlots; ++c)
        ok = append_copy(s, out, c) && ok;
    for (FormNumber f = 2; f < forms::kFormCount; ++f) {
        if (fm.record(f).currentCopy == current[f] || current[f] == 0) continue;
        ok = ui::make_current(s.ui, f, current[f]) && ok;
    }
    if (!ok) {
        // Values that could not be brought in are not written over a good saved return.
        screen::show_message(s.ui.screen, msg::kCannotWrite);
        return 0;
    }
    // What an earlier save of this name, ended in the middle, left behind goes first.
    s.files.remove_stale_saves(file_name);
    errno = 0;
    switch (s.files.save_file(file_name, out, true)) {
        case platform::DosFiles::SaveOutcome::kSaved:
            return 1;
        case platform::DosFiles::SaveOutcome::kCannotCreate:
            // A folder that takes no files says so: the return stays on the screen, unsaved.
            screen::show_message(s.ui.screen, errno == EACCES || errno == EROFS
                                                  ? msg::kReadOnlyFolder
                                                  : msg::kDiskNotAvailable);
            return 0;
        case platform::DosFiles::SaveOutcome::kCannotWrite:
            break;
    }
    screen::show_message(s.ui.screen, msg::kCannotWrite);
    return 0;
}

int save_return(ReturnStorage& s) {
    std::string name = return_file_name(s);
    // A folder, a FIFO or a device under the return's name is neither opened (a FIFO would wait
    // for a writer) nor replaced.
    if (s.files.holds_other_than_file(name)) {
        screen::show_message(s.ui.screen, msg::kCannotWrite);
        return 0;
    }
    platform::UniqueFile existing(s.files.open_read(name, true));
    if (existing) {
        existing.reset();
        if (!ui::ask_yes_no(s.ui, "OK to write over existing file (Y/N)? ==>")) return 0;
        int written = write_return(s, name);
        redraw_session(s);
        return written;
    }
    return write_return(s, name);
}

int save_return_screen(ReturnStorage& s) {
    forms::FormModel& fm = s.ui.forms;
    forms::ValueStore& store = fm.store();
    forms::ScreenBindings bind(fm, forms::page::kSave);
    bind.text(0, store.return_name);
    bind.text(1, store.return_description);
    for (;;) {
        s.ui.keys = ui::screen_keys::kSave;
        // A failed save's message stays readable over the save screen.
        screen::KeptMessage kept(s.ui.screen);
        ui::show_key_bar(s.ui);
        kept.restore(s.ui.screen);
        ui::draw_page(s.ui, fm.view(forms::form::kSystem), forms::page::kFrame, true);
        ui::draw_page(s.ui, fm.view(forms::form::kSystem), forms::page::kSave, true);
        for (bool again = false; !again;) {
            screen::KeyCode k =
                ui::run_screen_input(s.ui, fm.view(forms::form::kSystem), forms::page::kSave);
            switch (k) {
                case key::kF1:
                    ui::show_help_screen(s.ui);
                    again = true;
                    break;
                case key::kF2:
                case '+':
                    if (!valid_return_name(
                            std::string_view(store.return_name, strnlen(store.return_name, 8)))) {
                        screen::show_message(s.ui.screen, msg::kInvalidValue);
                        break;
                    }
                    if (save_return(s) == 1) {
                        redraw_session(s);
                        return 1;
                    }
                    again = true;
                    break;
                case key::kF10:
                case key::kEsc:
                    redraw_session(s);
                    return 0;
                default:
                    s.ui.screen.beep();
                    break;
            }
        }
    }
}

int load_return_bytes(ReturnStorage& s, std::span<const std::uint8_t> bytes) {
    const int failures_before = s.ui.copies.work_file_failures();
    const LoadOutcome outcome = load_saved_return(s.ui.forms, s.ui.copies, bytes);
    // Copies the work file refused are held in memory: the return loads, and says so.
    ui::show_work_file_failures(s.ui, failures_before);
    if (outcome.loaded) return 1;
    ui::show_refusal(s.ui, outcome.message);
    return 0;
}

int load_return(ReturnStorage& s) {
    clear_copies(s.ui.forms);
    platform::UniqueFile f(s.files.open_read(return_file_name(s), true));
    if (!f) {
        screen::show_message(s.ui.screen, msg::kDiskNotAvailable);
        return 0;
    }
    std::vector<std::uint8_t> bytes;
    if (!read_return_file(f.get(), bytes)) {
        screen::show_message(s.ui.screen, msg::kLoadError);
        return 0;
    }
    f.reset();
    return load_return_bytes(s, bytes);
}

}  // namespace storage
