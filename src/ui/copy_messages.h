#pragma once
// What the screens show for what the copies of the form model report: the copy operations say
// that they failed, and these show the message that says so.
#include <string_view>

#include "forms/copies.h"
#include "platform/dos_files.h"
#include "ui/ui.h"

namespace ui {

// Copies::create_work_file, with message 1 when the work file cannot be made.
int create_work_file(Ui& ui, const platform::DosFiles& files, std::string_view name);
// Copies::set_current_copy, with message 19 for each store or fetch that failed.
int make_current(Ui& ui, FormNumber f, forms::CopyIndex c);
// Message 19 once for each store or fetch of a copy that failed since the count of the work
// file's failures stood at `before` (Copies::work_file_failures).
void show_work_file_failures(Ui& ui, int before);
// Writes once more the copies the work file refused; whether some are still held in memory
// only, which the result line then says (the return is not safe until they are written).
bool copies_held(Ui& ui);
// The message an operation was refused with, unless it had nothing to say (msg::kNone).
void show_refusal(Ui& ui, platform::MessageNumber message);

}  // namespace ui
