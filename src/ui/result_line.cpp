#include "ui/result_line.h"

#include <string>

#include "forms/amount_text.h"
#include "forms/required_forms.h"
#include "platform/messages.h"

namespace ui {

namespace {

constexpr int kRow = 23;  // the status line

// An amount of the result line in its 10 columns; one that needs more (10,000,000.00 or more)
// shows as asterisks, as a field does, rather than losing a digit under the next label.
std::string result_amount(forms::Amount v) {
    std::string text = forms::format_amount(v, 10, 2);
    return text.size() > 10 ? std::string(10, '*') : text;
}

// What the result line names of a required form the return lacks, in the order it looks.
struct MissingForm {
    std::uint8_t bit;
    const char* name;
};
constexpr MissingForm kMissingForms[] = {
    {forms::required::kYourScheduleSE, "Your SE"},
    {forms::required::kSpouseScheduleSE, "Spouse's SE"},
    {forms::required::kScheduleW, "Schedule W"},
    {forms::required::kForm6251, "Form 6251"},
};

// The name of the first required form the return lacks, or none.
const char* missing_form(const forms::ResultLine& figures) {
    for (const MissingForm& m : kMissingForms)
        if (figures.missing_forms & m.bit) return m.name;
    return nullptr;
}

}  // namespace

void show_calculating(screen::Screen& s) {
    s.clear_window(kRow, 0, kRow, 53);
    s.set_colour(static_cast<std::uint8_t>(s.colours().message + 8));
    s.write_text_at(kRow, 3, "Calculating...");
    s.present();
}

void end_calculating(screen::Screen& s) {
    s.set_colour(7);
    s.clear_window(kRow, 0, kRow, 53);
}

void show_result_line(screen::Screen& s, const forms::ResultLine& figures, bool copies_held) {
    s.clear_window(kRow, 0, kRow, 52);
    s.set_colour(s.colours().message);
    s.write_text_at(kRow, 3, "TAX = ");
    s.write_text_at(kRow, 14, result_amount(figures.tax));
    // Figures that only memory holds come first: a save or the work file is what keeps them.
    if (copies_held) {
        s.set_colour(static_cast<std::uint8_t>(s.colours().message + 8));
        s.write_text_at(kRow, 25, platform::message_text(platform::msg::kTempFileError));
        return;
    }
    // A form the law requires is missing from the return, and its figure from the total: that,
    // not a refund or a balance due that leaves it out, is what the line shows.
    if (const char* missing = missing_form(figures)) {
        s.write_text_at(kRow, 24, std::string("  ") + missing + " is missing");
    } else if (figures.refund > 0) {
        s.write_text_at(kRow, 24, "  REFUND = ");
        s.write_text_at(kRow, 35, result_amount(figures.refund));
    } else {
        s.write_text_at(kRow, 24, "  BALANCE DUE = ");
        s.write_text_at(kRow, 40, result_amount(figures.balance_due));
    }
}

}  // namespace ui
