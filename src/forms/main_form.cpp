#include "forms/main_form.h"

#include "forms/names.h"

namespace forms {

namespace {

// The spouse's lines that only a joint return has a value in.
constexpr int kJointBoxes[] = {f1040::line6b, f1040::line6b_65, f1040::line6b_blind};
constexpr int kJointAmounts[] = {f1040::line7_spouse, f1040::line26_spouse, f1040::line27_spouse};

}  // namespace

ResultLine result_line(FormModel& fm) {
    ResultLine r;
    r.tax = fm.amount(form::k1040, f1040::line56);
    r.refund = fm.amount(form::k1040, f1040::line65);
    r.balance_due = fm.amount(form::k1040, f1040::line68);
    r.missing_forms = fm.store().calculation.lackingForms;
    return r;
}

void set_filing_status_values(FormModel& fm, char status) {
    if (status == filing_status::kJoint) {
        fm.character(form::k1040, f1040::line6b) = 'Y';
        return;
    }
    for (int k : kJointBoxes) fm.character(form::k1040, k) = 'N';
    for (int k : kJointAmounts) fm.amount(form::k1040, k) = 0;
}

}  // namespace forms
