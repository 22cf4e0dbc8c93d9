#pragma once
// The status screen: every copy of the return in one indented list, from which the user opens
// a copy or deletes copies together with everything attached to them.
#include "forms/copies.h"
#include "ui/ui.h"

namespace print {

using forms::CopyIndex;

// What the session does after the status screen.
constexpr int kStatusLeft = -2;         // Esc or F10: nothing changed
constexpr int kStatusRecalculate = -1;  // copies were deleted, or none was chosen

// Shows the status screen. Returns kStatusLeft, kStatusRecalculate, or the copy to edit.
int run_status_screen(ui::Ui& ui);

// Deletes copy x and every copy attached below it: their values and the lines they supported
// are cleared, the copies after them in their forms are renumbered, and their slots are freed.
void delete_copy(forms::Copies& copies, CopyIndex x);

// Closes the gaps deleted copies left in the copy table, then marks every supported line with
// the new index of its copy. Returns the number of records removed.
int compact_copy_table(forms::Copies& copies);

}  // namespace print
