#pragma once
// The adding-machine calculator the session opens from any field: dollars and cents, worked
// left to right, with a memory; it hands back the result ("Save R") or leaves the form alone.
#include "forms/value_store.h"
#include "screen/keys.h"
#include "ui/ui.h"

namespace ui {

using forms::Amount;

// The values of one run of the calculator. The pending operator is kept as a one-character
// text so that the screen can show it.
struct CalculatorState {
    Amount memory = 0;
    Amount total = 0;
    Amount entry = 0;
    char pending[2] = {' ', 0};
    Amount result = 0;  // r: what "Save R" transfers; changes only on an operator, Enter or "="
};

// Works one key of the calculator on its values: the clearing keys, the memory keys, the
// operators, Enter and "=". Keys without a duty here change nothing. Returns false when the
// key was refused (a result beyond what an amount holds, or a division by zero): the total
// and the memory are kept, the entry is cleared, and the caller shows "Invalid value".
bool calculator_key(CalculatorState& c, KeyCode k);

// Runs the calculator on page 15 of the system form. Returns 1 when the user chose "Save R"
// (r then holds the result, rounded under the whole-dollar option) and 0 for "NoSave" or Esc.
// Num Lock is on while it runs and the whole-dollar option is off; both are put back on leaving.
int run_calculator(Ui& ui, Amount& r);

// Puts a transferred result into field i of form f: a money field takes it as it is, a number
// field as whole units (halves away from zero); other fields are left unchanged. False when
// nothing was stored.
bool store_calculator_result(Ui& ui, FormNumber f, int i, Amount r);

// Puts back the settings a screen has set aside while it runs (the calculator's whole-dollar
// option), so that an end of the program in the middle of it never stores the temporary value.
void restore_held_settings(Ui& ui);

}  // namespace ui
