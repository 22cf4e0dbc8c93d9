#pragma once
// What the screens of the session and the system pages share: the screen, the form model, the
// settings, the function-key settings of the screen on show and the insert mode.
#include <array>
#include <string>
#include <string_view>

#include "forms/copies.h"
#include "forms/form_model.h"
#include "forms/options.h"
#include "screen/keys.h"
#include "screen/screen.h"
#include "ui/session_hooks.h"

namespace ui {

using forms::FormNumber;
using screen::KeyCode;

// The duty of a function key on a screen; indexes the key labels and the help texts.
enum KeyFunction {
    kNotUsed = 0,
    kHelp = 1,
    kGo = 2,
    kNewDir = 3,
    kReturn = 4,
    kSave = 5,
    kStatus = 6,
    kSupp = 7,
    kRecalc = 8,
    kPlusMinus = 9,
    kOverride = 10,
    kYes = 11,
    kNo = 12,
    kClearLine = 13,
    kClearMemory = 14,
    kClearAll = 15,
    kMemoryPlus = 16,
    kMemoryMinus = 17,
    kRecallMemory = 18,
    kSaveResult = 19,
    kNoSave = 20
};
std::string_view key_label(int function);
std::string_view help_text(int function);

struct KeySettings {
    std::array<int, 10> assignment{};     // KeyAssignment: duty of F1..F10, 0 = none
    std::array<KeyCode, 10> exit_keys{};  // ExitKeys, 0 = unused
    KeyCode wrap_key = 0;                 // WrapKey
    bool page_keys_end_entry = false;     // PageKeysEndEntry
    void assign(int fkey, int function) { assignment[fkey - 1] = function; }
    void set_exit_keys(std::initializer_list<KeyCode> keys);
    bool is_exit_key(KeyCode k) const;
};

struct Ui {
    Ui(screen::Screen& s, forms::FormModel& f, forms::Options& o, forms::Copies& c)
        : screen(s), forms(f), options(o), copies(c) {}
    screen::Screen& screen;
    forms::FormModel& forms;
    forms::Options& options;
    forms::Copies& copies;
    KeySettings keys;
    bool insert_mode = false;
    // The text of the yes/no question on show; the question's label points at it.
    std::string question_text;
    // The user's whole-dollar option while a screen runs with it set aside; 0 when none is.
    char held_whole_dollar = 0;
    // The editing session's calls into the modules above it.
    SessionHooks hooks;
};

// Page drawing and the cursor's moves among a page's fields; each takes the view of the form it
// works on.
using forms::FormView;
void draw_page(Ui& ui, const FormView& form, int p, bool with_labels);
void draw_labels(Ui& ui, const FormView& form, int p);
int first_field(const FormView& form, int p);
int last_field(const FormView& form, int p);
int page_of(const FormView& form, int i);
bool on_page(const FormView& form, int p, int i);
// The field the cursor goes to from field i of page p for a moving key (Tab, Enter, Down, Up,
// Shift-Tab, Home, End); PgUp and PgDn change p and go to that page's first field.
int move_cursor(const FormView& form, int& p, int i, KeyCode k);

// The line editor.
int classify_key(const Ui& ui, KeyCode k);
KeyCode edit_field(Ui& ui, const FormView& form, int i);
// Brings the Caps/Num indicators and the clock up to date while the program waits for a key.
void refresh_while_idle(Ui& ui);
// Waits for any key (with the indicators and clock kept current) and returns it.
KeyCode wait_any_key(Ui& ui);

// Function keys, the key bar, help, the generic input loop and the yes/no question. Help and
// the question draw pages of form 0 and bind its fields only while they are shown, so a form
// being edited under them keeps its bindings.
void clear_key_settings(Ui& ui);
void show_key_bar(Ui& ui);
void show_help_screen(Ui& ui);
KeyCode run_screen_input(Ui& ui, const FormView& form, int p);
bool check_screen_page(Ui& ui, const FormView& form, int i, int p);
bool ask_yes_no(Ui& ui, std::string_view question);

}  // namespace ui
