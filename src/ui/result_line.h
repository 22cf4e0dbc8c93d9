#pragma once
// Row 23 under the page of a session: the notice while the whole return is computed, and the
// result line the calculation's figures make.
#include "forms/main_form.h"
#include "screen/screen.h"

namespace ui {

// "Calculating..." at column 3 of row 23 in the message colour (bright), the row cleared to
// column 53 first; the terminal shows it at once.
void show_calculating(screen::Screen& s);
// Row 23 cleared to column 53 in colour 7 again, when the calculation is done.
void end_calculating(screen::Screen& s);

// Row 23 cleared to column 52, then in the message colour: "TAX = " at column 3 with the tax in
// columns 14 to 23, then "  REFUND = " with the refund or "  BALANCE DUE = " with the balance
// due; a required form the return lacks ("  Your SE is missing", "  Form 6251 is missing") in
// their place. With copies_held (copies whose values the work file refused, so that only memory
// holds them) message 19, "Error with temp storage file", bright from column 25 before all
// else: the return is not safe. An amount that needs more than its 10 columns shows as
// asterisks.
void show_result_line(screen::Screen& s, const forms::ResultLine& figures,
                      bool copies_held = false);

}  // namespace ui
