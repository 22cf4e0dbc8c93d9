// The calculator: its arithmetic on the four values, and the screen it runs on.
#include "ui/calculator.h"

#include <cstdint>
#include <cstdlib>

#include "forms/amount_text.h"
#include "forms/names.h"
#include "forms/screen_bindings.h"
#include "screen/status_line.h"
#include "ui/screen_keys.h"

namespace ui {

namespace key = screen::key;

namespace {

// The largest amount of either sign; the one value beyond it in 32 bits has no negative twin
// and is refused with the rest.
constexpr std::int64_t kLargestAmount = 2147483647;

bool fits(std::int64_t v) {
    return v >= -kLargestAmount && v <= kLargestAmount;
}

// A blank pending operator starts a new sum.
void start_sum(CalculatorState& c) {
    if (c.pending[0] == ' ') {
        c.total = 0;
        c.pending[0] = '+';
    }
}

// Applies the pending operator to the total and the entry; the entry is cleared in every case.
// The arithmetic is exact in 64-bit integers: a product or quotient of amounts is taken in
// cents and truncated toward zero, so 1.00 x 0.29 is 0.29 and 20.00 / 3.00 is 6.66.
bool apply_pending(CalculatorState& c) {
    const std::int64_t t = c.total, e = c.entry;
    std::int64_t v = t;
    bool ok = true;
    switch (c.pending[0]) {
        case '+':
            v = t + e;
            break;
        case '-':
            v = t - e;
            break;
        case '*':
            v = t * e / 100;
            break;
        case '/':
            if (e == 0)
                ok = false;  // the total stays; the message tells it is not the answer
            else
                v = t * 100 / e;
            break;
        default:
            break;
    }
    c.entry = 0;
    if (!ok || !fits(v)) return false;
    c.total = static_cast<Amount>(v);
    return true;
}

// Mem + and Mem -: the total goes into the memory and is cleared.
bool move_to_memory(CalculatorState& c, int sign) {
    std::int64_t v =
        static_cast<std::int64_t>(c.memory) + sign * static_cast<std::int64_t>(c.total);
    if (!fits(v)) {
        c.entry = 0;
        return false;
    }
    c.memory = static_cast<Amount>(v);
    c.total = 0;
    return true;
}

}  // namespace

bool calculator_key(CalculatorState& c, KeyCode k) {
    start_sum(c);
    bool ok = true;
    switch (k) {
        case key::kF2:  // C Line
            c.entry = 0;
            break;
        case key::kF3:  // C Mem
            c.memory = 0;
            break;
        case key::kF4:  // C All: the memory stays
            c.total = 0;
            c.entry = 0;
            break;
        case key::kF5:  // Mem +
            ok = move_to_memory(c, 1);
            break;
        case key::kF6:  // Mem -
            ok = move_to_memory(c, -1);
            break;
        case key::kF7:  // R Mem
            c.entry = c.memory;
            break;
        case '+':
        case '-':
        case '*':
        case '/':
            ok = apply_pending(c);
            c.result = c.total;
            c.pending[0] = static_cast<char>(k);
            break;
        case key::kEnter:
        case '=':
            ok = apply_pending(c);
            c.result = c.total;
            c.pending[0] = '+';
            break;
        default:
            break;
    }
    return ok;
}

namespace {

// The entry's place among the page's fields.
constexpr int kEntryField = 2;

// The first four fields of the page show the memory, the total, the entry and the operator:
// three amounts and a one-character text. False when the page's fields cannot hold them.
bool bind_fields(forms::ScreenBindings& page, CalculatorState& c) {
    return page.amount(0, c.memory) && page.amount(1, c.total) &&
           page.amount(kEntryField, c.entry) && page.text(3, c.pending);
}

// Num Lock back as the calculator found it (found_shift), and the whole-dollar option.
void put_back(Ui& ui, std::uint8_t found_shift) {
    std::uint8_t now = ui.screen.read_shift_state();
    ui.screen.write_shift_state(static_cast<std::uint8_t>(
        (now & ~platform::shift::kNumLock) | (found_shift & platform::shift::kNumLock)));
    restore_held_settings(ui);
}

}  // namespace

void restore_held_settings(Ui& ui) {
    if (ui.held_whole_dollar) {
        ui.options.roundToDollars = *ui.held_whole_dollar;
        ui.held_whole_dollar.reset();
    }
}

int run_calculator(Ui& ui, Amount& r) {
    CalculatorState c;
    r = 0;
    // Bound while the calculator runs; the page's previous bindings come back when it ends.
    forms::ScreenBindings page(ui.forms, forms::page::kCalculator);
    if (!bind_fields(page, c)) {
        screen::show_message(ui.screen, screen::msg::kInvalidValue);
        return 0;
    }
    const std::uint8_t found_shift = ui.screen.read_shift_state();
    if ((found_shift & platform::shift::kNumLock) == 0)
        ui.screen.write_shift_state(found_shift | platform::shift::kNumLock);
    // Entries keep their cents while the calculator runs; the user's setting is held aside
    // where the end of the program finds it.
    ui.held_whole_dollar = ui.options.roundToDollars;
    ui.options.roundToDollars = false;

    ui.keys = screen_keys::kCalculator;
    show_key_bar(ui);
    bool with_labels = true;
    for (;;) {
        start_sum(c);
        const forms::FormView system = ui.forms.view(forms::form::kSystem);
        draw_page(ui, system, forms::page::kCalculator, with_labels);
        with_labels = false;
        KeyCode k = run_screen_input(ui, system, forms::page::kCalculator);
        switch (k) {
            case key::kF1:
                show_help_screen(ui);
                ui.keys = screen_keys::kCalculator;
                show_key_bar(ui);
                with_labels = true;
                break;
            case key::kF9:
                put_back(ui, found_shift);
                r = forms::round_to_dollars(c.result, ui.options.roundToDollars);
                return 1;
            case key::kF10:
            case key::kEsc:
                put_back(ui, found_shift);
                return 0;
            default:
                if (!calculator_key(c, k))
                    screen::show_message(ui.screen, screen::msg::kInvalidValue);
                break;
        }
    }
}

bool store_calculator_result(Ui& ui, FormNumber f, int i, Amount r) {
    const forms::FormView form = ui.forms.view(f);
    if (i < 0 || i > form.last_field()) return false;
    std::uint8_t* v = form.line(i).value;
    if (v == nullptr) return false;
    switch (forms::field_type(form.field(i).type)) {
        case forms::kMoney:
            forms::write_amount(v, r);
            return true;
        case forms::kNumber: {
            // A number field holds whole units (miles, counts): the cents are rounded off.
            Amount units = r / 100;
            Amount cents = r % 100;
            if (cents >= 50) ++units;
            if (cents <= -50) --units;
            forms::write_amount(v, units);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace ui
