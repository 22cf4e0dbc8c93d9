#include "forms/main_form.h"

#include "forms/names.h"

namespace forms {

namespace {

// The spouse's lines that only a joint return has a value in.
constexpr int kJointBoxes[] = {f1040::kSpouseBox, f1040::kSpouseOver65Box, f1040::kSpouseBlindBox};
constexpr int kJointAmounts[] = {f1040::kSpouseWages, f1040::kSpouseIra, f1040::kSpouseKeogh};

}  // namespace

ResultLine result_line(FormModel& fm) {
    ResultLine r;
    r.tax = fm.amount(form::k1040, f1040::kTotalTax);
    r.refund = fm.amount(form::k1040, f1040::kRefund);
    r.balance_due = fm.amount(form::k1040, f1040::kBalanceDue);
    r.missing_schedule_se = fm.store().calculation.missingScheduleSE;
    return r;
}

void set_filing_status_values(FormModel& fm, char status) {
    if (status == filing_status::kJoint) {
        fm.character(form::k1040, f1040::kSpouseBox) = 'Y';
        return;
    }
    for (int k : kJointBoxes) fm.character(form::k1040, k) = 'N';
    for (int k : kJointAmounts) fm.amount(form::k1040, k) = 0;
}

}  // namespace forms
