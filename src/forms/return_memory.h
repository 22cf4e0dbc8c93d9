#pragma once
// Emptying the value store's return before a return is started or loaded.
#include "forms/form_model.h"

namespace forms {

// Every form's copies are forgotten (copy counts, first, last and current copy 0), the per-copy
// results of the multi-copy forms are zeroed and blanked, and the return's name and description
// become blanks. The lines of the forms are reset when each form is next opened.
void clear_return(FormModel& fm);

}  // namespace forms
