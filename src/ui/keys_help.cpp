// Function keys: their duties on each screen, the key bar on row 24, the help screen, the input
// loop over the fields of a page and the yes/no question.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>

#include "forms/screen_bindings.h"
#include "screen/status_line.h"
#include "ui/ui.h"

namespace ui {

namespace key = screen::key;

namespace {

struct Duty {
    std::string_view label;
    std::string_view help;
};

constexpr std::array<Duty, 21> kDuties = {{
    {"      ", "Not Used"},
    {" Help ", "Display function key HELP screen"},
    {"  Go  ", "Quorvel will process screen input"},
    {"NewDir", "Display listing of tax returns on the default disk drive"},
    {"Return", "Return to the previous screen function"},
    {" Save ", "Write the tax return in memory onto a disk"},
    {"Status", "Display all forms used in the current tax return"},
    {" Supp ", "Display the tax form that supports the highlighted line"},
    {"Recalc", "Recalculate the tax return"},
    {"  +/- ", "Activate the calculator function"},
    {"Ovride", "Turn field 'override' feature on / off"},
    {"  Yes ", "Answer 'YES' to the Quorvel question"},
    {"  No  ", "Answer 'NO' to the Quorvel question"},
    {"C Line", "Clear the entry on the calculator"},
    {"C Mem ", "Clear the entry in the calculator memory"},
    {"C All ", "Reset the calculator"},
    {"Mem + ", "Add the result to the calculator memory"},
    {"Mem - ", "Subtract the result from the calculator memory"},
    {"R Mem ", "Recall the value in the calculator memory"},
    {"Save R", "Leave calculator and transfer result to tax form"},
    {"NoSave", "Leave calculator but do not change tax form"},
}};

const Duty& duty(int function) {
    return kDuties[function >= 0 && function < static_cast<int>(kDuties.size()) ? function : 0];
}

}  // namespace

std::string_view key_label(int function) {
    return duty(function).label;
}
std::string_view help_text(int function) {
    return duty(function).help;
}

void KeySettings::set_exit_keys(std::initializer_list<KeyCode> keys) {
    exit_keys.fill(0);
    int n = 0;
    for (KeyCode k : keys)
        if (n < 10) exit_keys[n++] = k;
}

bool KeySettings::is_exit_key(KeyCode k) const {
    if (k == 0) return false;
    for (KeyCode e : exit_keys)
        if (e == k) return true;
    return false;
}

void clear_key_settings(Ui& ui) {
    ui.keys.assignment.fill(0);
    ui.keys.exit_keys.fill(0);
}

void show_key_bar(Ui& ui) {
    screen::Screen& s = ui.screen;
    std::uint8_t number_colour = s.colours().key_number;
    for (int k = 1; k <= 10; ++k) {
        int col = 8 * (k - 1);
        s.set_colour(number_colour);
        s.write_char_at(24, col, ' ');
        s.write_char_at(24, col + 1, static_cast<std::uint8_t>('0' + k % 10));
        s.set_colour(static_cast<std::uint8_t>(number_colour << 4));
        s.write_text_at(24, col + 2, key_label(ui.keys.assignment[k - 1]));
    }
    s.set_colour(7);
    if (ui.keys.assignment[9] != kNo) s.clear_window(2, 0, 21, 79);
    s.clear_window(23, 0, 23, 79);
    s.message_shown = false;
    screen::show_lock_indicators(s, true);
    if (ui.insert_mode) {
        s.set_colour(s.colours().status + 8);
        s.write_text_at(23, 63, "INS");
        s.set_colour(7);
    }
}

void show_help_screen(Ui& ui) {
    screen::Screen& s = ui.screen;
    s.set_colour(7);
    s.clear_window(2, 0, 21, 79);
    draw_page(ui, ui.forms.view(0), 0, true);
    s.set_colour(7);
    for (int k = 1; k <= 10; ++k) s.write_text_at(k + 1, 17, help_text(ui.keys.assignment[k - 1]));
    s.hide_cursor();
    wait_any_key(ui);
    s.show_cursor();
}

bool check_screen_page(Ui& ui, const FormView& form, int i, int p) {
    if (form.form() != 0 || i < 0 || i > form.last_field()) return true;
    const forms::FormRecord& r = form.record();
    std::uint8_t* v = form.line(i).value;
    if (v == nullptr) return true;
    int offset = i - r.pageFirstField[p];
    bool ok = true;
    switch (p) {
        case 10:
            if (offset == 0 || offset == 2 || offset == 4) {
                int c = std::toupper(v[0]);
                ok = c >= 'A' && c <= 'Z';
            }
            break;
        case 11:
            if (offset > 0) ok = v[0] >= '0' && v[0] <= '7';
            break;
        case 12: {
            v[0] = static_cast<std::uint8_t>(std::toupper(v[0]));
            ok = v[0] == ' ' || v[0] == 'D' || v[0] == 'R' || v[0] == 'Y' || v[0] == '_';
            break;
        }
        default:
            break;
    }
    if (!ok) screen::show_message(ui.screen, screen::msg::kInvalidValue);
    return ok;
}

KeyCode run_screen_input(Ui& ui, const FormView& form, int p) {
    int i = first_field(form, p);
    for (;;) {
        if (!on_page(form, p, i)) {
            p = page_of(form, i);
            ui.screen.set_colour(7);
            ui.screen.clear_window(2, 0, 21, 79);
            draw_page(ui, form, p, true);
        }
        KeyCode k = edit_field(ui, form, i);
        if (k != -key::kF1 && !check_screen_page(ui, form, i, p)) continue;
        if (k == key::kTab || k == key::kEnter) {
            i = move_cursor(form, p, i, k);
            if (i == first_field(form, p) && ui.keys.wrap_key != 0) return ui.keys.wrap_key;
            continue;
        }
        if (k > 0) {
            i = move_cursor(form, p, i, k);
            continue;
        }
        return -k;
    }
}

namespace {

// The question's label and answer field on page 16 of form 0, changed for one question and put
// back as they were when it has been answered.
class QuestionPage {
  public:
    QuestionPage(forms::FormModel& fm, std::string& text, char (&answer)[2])
        : view_(fm.view(0)), bindings_(fm, 16) {
        const forms::FormRecord& r = view_.record();
        if (r.pageFirstLabel[16] <= r.pageLastLabel[16] &&
            r.pageFirstLabel[16] <= view_.last_label()) {
            label_ = r.pageFirstLabel[16];
            old_text_ = view_.label(label_).text;
            view_.label(label_).text = text.c_str();
        }
        if (bindings_.character(0, answer[0])) {
            field_ = bindings_.field(0);
            old_col_ = view_.field(field_).col;
            view_.field(field_).col =
                static_cast<std::uint8_t>(std::min<size_t>(text.size() + 6, 78));
        }
    }
    ~QuestionPage() {
        if (label_ >= 0) view_.label(label_).text = old_text_;
        if (field_ >= 0) view_.field(field_).col = old_col_;
    }
    int field() const { return field_; }

  private:
    forms::FormView view_;
    forms::ScreenBindings bindings_;
    int label_ = -1;
    const char* old_text_ = nullptr;
    int field_ = -1;
    std::uint8_t old_col_ = 0;
};

}  // namespace

bool ask_yes_no(Ui& ui, std::string_view question) {
    std::string& text = ui.question_text;
    text.assign(question);
    char answer[2] = {' ', 0};
    QuestionPage page(ui.forms, text, answer);

    clear_key_settings(ui);
    ui.keys.assign(9, kYes);
    ui.keys.assign(10, kNo);
    ui.keys.set_exit_keys({key::kEnter, key::kEsc});
    ui.keys.page_keys_end_entry = false;
    show_key_bar(ui);
    const FormView form = ui.forms.view(0);
    draw_page(ui, form, 16, true);
    ui.screen.beep();
    while (answer[0] == ' ') {
        KeyCode k = std::abs(edit_field(ui, form, page.field()));
        ui.screen.set_colour(ui.screen.colours().message);
        ui.screen.write_text_at(23, 0, std::string(54, ' '));
        if (k == key::kEnter || k == key::kTab) {
            // A "Y" or "N" typed into the field is the answer.
        } else if (k == key::kF9) {
            answer[0] = 'Y';
        } else if (k == key::kF10 || k == key::kEsc) {
            answer[0] = 'N';
        } else {
            ui.screen.beep();
        }
    }
    return answer[0] == 'Y';
}

}  // namespace ui
