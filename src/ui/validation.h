#pragma once
// The checks of an entry: after the line editor has stored a new value, whether it may stand.
// A refused entry shows its message and keeps the cursor on the line; a few checks only warn;
// the filing status also switches the lines of the form that apply to it.
#include "ui/ui.h"

namespace ui {

// Whether entry i of the form may stand; shows the message itself.
bool validate_line(Ui& ui, const FormView& form, int i);

// "Invalid value on line nn" on row 23, over what it shows, without a beep.
void warn_line(Ui& ui, int n);

// Makes the lines of Form 1040 that the filing status offers enterable and takes the others
// out of reach, with the values the status sets (forms::set_filing_status_values).
void apply_filing_status(Ui& ui, char status);

}  // namespace ui
