// Form W-2 (form 18), copy k: the copy's amounts go to its slots for Form 1040 and Schedule A;
// the lines of the copy are not changed.
#include "calc/computations.h"
#include "calc/form_lines.h"

namespace calc {

void compute_w2(Context& cx, int k) {
    FormLines w2(cx.forms, form::kW2);
    forms::W2Results slot = cx.results().w2(k);
    // Box 1 of the copy says whose it is: '1' yours, anything else your spouse's. Both owners'
    // slots are written, so a copy that changes hands leaves nothing behind.
    bool yours = w2.code(0) == '1';
    Amount wages = saturate(w2[2] + w2[3]);  // boxes 10 and 6
    Amount social_security_wages = w2[4];    // box 12
    Amount social_security_tax = w2[6];      // box 11
    slot.your_wages = yours ? wages : 0;
    slot.spouse_wages = yours ? 0 : wages;
    slot.your_social_security_wages = yours ? social_security_wages : 0;
    slot.spouse_social_security_wages = yours ? 0 : social_security_wages;
    slot.federal_tax_withheld = w2[5];  // box 9
    slot.your_social_security_tax = yours ? social_security_tax : 0;
    slot.spouse_social_security_tax = yours ? 0 : social_security_tax;
    slot.state_and_local_taxes = saturate(w2[7] + w2[8] + w2[9]);  // boxes 17 and 20
}

}  // namespace calc
