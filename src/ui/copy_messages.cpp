#include "ui/copy_messages.h"

#include "screen/status_line.h"

namespace ui {

int create_work_file(Ui& ui, const platform::DosFiles& files, std::string_view name) {
    if (ui.copies.create_work_file(files, name) == 1) return 1;
    screen::show_message(ui.screen, screen::msg::kNoWorkFile);
    return 0;
}

int make_current(Ui& ui, FormNumber f, forms::CopyIndex c) {
    const int before = ui.copies.work_file_failures();
    const int ok = ui.copies.set_current_copy(f, c);
    show_work_file_failures(ui, before);
    return ok;
}

void show_work_file_failures(Ui& ui, int before) {
    for (int n = ui.copies.work_file_failures() - before; n > 0; --n)
        screen::show_message(ui.screen, screen::msg::kTempFileError);
}

bool copies_held(Ui& ui) {
    return ui.copies.held_copies() > 0 && ui.copies.write_held_copies() > 0;
}

void show_refusal(Ui& ui, platform::MessageNumber message) {
    if (message != platform::msg::kNone) screen::show_message(ui.screen, message);
}

}  // namespace ui
