#include "forms/names.h"

#include "forms/form_model.h"

namespace forms {

bool joint_return(FormModel& fm) {
    return fm.character(form::k1040, f1040::filing_status) == filing_status::kJoint;
}

bool separate_return(FormModel& fm) {
    return fm.character(form::k1040, f1040::filing_status) == filing_status::kSeparate;
}

}  // namespace forms
