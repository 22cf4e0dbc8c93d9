// Schedule B (form 3), interest and dividend income.
#include "calc/computations.h"
#include "calc/form_lines.h"

namespace calc {

void compute_schedule_b(Context& cx) {
    FormLines b(cx.forms, form::kScheduleB);
    b[3] = b[0] + b[2];        // line 3, also Form 1040 line 8
    b[7] = b[5] + b[6];        // line 8: capital gain and nontaxable distributions
    b[8] = max0(b[4] - b[7]);  // line 9, also Form 1040 line 9a
}

}  // namespace calc
