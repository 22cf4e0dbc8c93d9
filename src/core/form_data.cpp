#include "core/form_data.h"

#include <string_view>

#include "forms/names.h"
#include "forms/screen_bindings.h"
#include "storage/options_file.h"

namespace core {

namespace {

// Form 0's layout may come from the user's folder: a field that does not fit what its screen
// binds would write beyond the screen's buffer, so such a layout is refused as one that cannot
// be read.
bool system_layout_fits(forms::FormModel& fm) {
    return fm.ensure_layout(forms::form::kSystem) && forms::first_misfit(fm) == nullptr;
}

}  // namespace

platform::MessageNumber read_index_and_options(forms::FormModel& fm, forms::Options& options,
                                               const platform::DosFiles& files,
                                               bool& drive_replaced) {
    drive_replaced = false;
    if (!fm.read_screen_index()) return platform::msg::kNoFormsIndex;
    storage::read_options(files, options);
    drive_replaced = storage::keep_to_existing_drives(files, options);
    // What a save ended in the middle left in the returns folder goes.
    files.remove_stale_saves(forms::build_file_name(options.returns.whole, "*", ".R86"));
    return platform::msg::kNone;
}

platform::MessageNumber read_system_layout(forms::FormModel& fm, forms::Options& options,
                                           bool& forms_replaced) {
    forms_replaced = false;
    fm.build_line_tables();
    if (!system_layout_fits(fm) && options.forms.whole != std::string_view("C:")) {
        storage::set_directory(options.forms, "C:");
        fm.forget_layout(forms::form::kSystem);
        forms_replaced = true;
    }
    return system_layout_fits(fm) ? platform::msg::kNone : platform::msg::kNoScreenFile;
}

}  // namespace core
