#include "wage/wage_program.h"

#include <cstdint>
#include <string>

#include "wage/banner.h"
#include "wage/number_text.h"

namespace wage {

namespace {

constexpr std::uint8_t kColour = 7;  // light grey on black, the whole program
constexpr int kWaitMs = 1000;

constexpr int kEnter = 13;
constexpr int kBackspace = 8;

// A key with a character counts by its character; a key without one by its scan code, the
// second byte the PC keyboard delivers for it.
int key_code(platform::PcKey key) {
    return key.ascii != 0 ? key.ascii : key.scan;
}

constexpr std::string_view kMenuLines[] = {
    "  [1] Single Person - WEEKLY                 [9]  Single Person - QUARTERLY   ",
    "  [2] Married Person - WEEKLY                [10] Married Person - QUARTERLY  ",
    "  [3] Single Person - BIWEEKLY               [11] Single Person - SEMIANNUAL  ",
    "  [4] Married Person - BIWEEKLY              [12] Married Person - SEMIANNUAL ",
    "  [5] Single Person - SEMIMONTHLY            [13] Single Person - ANNUAL      ",
    "  [6] Married Person - SEMIMONTHLY           [14] Married Person - ANNUAL     ",
    "  [7] Single Person - MONTHLY                [15] Single Person - MISC. PERIOD ",
    "  [8] Married Person - MONTHLY               [16] Married Person - MISC. PERIOD",
};

constexpr std::string_view kMenuPrompt =
    "              CHOOSE A NUMBER TO CONTINUE...[17] TO EXIT PROGRAM [  ]        ";

constexpr std::string_view kResultLeader = "....................................$";

}  // namespace

void WageProgram::run() {
    for (;;) {
        title_screen();
        for (;;) {
            if (menu_screen() == kExitChoice) break;
            calculation_screen();
        }
        if (closing_screen() == ClosingAction::Leave) return;
    }
}

void WageProgram::put(int row, int column, std::string_view text) {
    screen_.put_text(row - 1, column - 1, text, kColour);
}

void WageProgram::put_centred(int row, std::string_view text) {
    put(row, (platform::kCols - static_cast<int>(text.size())) / 2 + 1, text);
}

platform::PcKey WageProgram::wait_for_key() {
    platform::PcKey key;
    for (;;) {
        terminal_.present(screen_);
        if (terminal_.wait_key(kWaitMs, key)) return key;
    }
}

void WageProgram::wait_for_code(int code) {
    screen_.set_cursor_visible(false);
    while (key_code(wait_for_key()) != code) terminal_.beep();
}

void WageProgram::draw_banner() {
    // The PC has a function-key label line to turn off here; this screen has none.
    screen_.clear(0, 0, platform::kRows - 1, platform::kCols - 1, kColour);
    screen_.set_cursor_visible(false);
    draw_banner_letters(screen_);
}

void WageProgram::title_screen() {
    draw_banner();
    put(9, 34, "Version 2.3");
    put_centred(11, "Free to copy and share with other employers");
    put(17, 3, "An employer's tax guide calculator based on Circular E, Pub. 15 (Rev 1/87).");
    put(18, 1, "This program covers only the Tables for Percentage Method of Withholding for");
    put(19, 1, "wages paid after December 31, 1986 as found on page 20 and 21 of the Tax Guide.");
    put(20, 1, "The author advises that you read and understand fully Publication 15 and that");
    put(21, 1, "this program be used in conjunction with that publication.");
    put(23, 25, "Hit <ENTER> to start calculator");
    wait_for_code(kEnter);
}

int WageProgram::menu_screen() {
    draw_banner();
    put(9, 21, "Tables for Percentage Method of Withholding");
    put(10, 26, "For wages paid after Dec 31, 1986");
    int row = 13;
    for (std::string_view line : kMenuLines) put(row++, 1, line);
    put(21, 1, std::string(78, ' '));
    for (;;) {
        put(23, 1, kMenuPrompt);
        int choice = static_cast<int>(read_number_field(2, 23, 67, FieldKind::MenuChoice));
        if (choice >= kFirstTableChoice && choice <= kExitChoice) {
            state_.choice = choice;
            if (choice <= kLastTableChoice) state_.selection = select_table(choice);
            return choice;
        }
        terminal_.beep();
    }
}

void WageProgram::draw_box() {
    const std::string rule(29, static_cast<char>(205));
    put(3, 25, "\xC9" + rule + "\xBB");
    for (int row : {4, 5}) {
        put(row, 25, "\xBA");
        put(row, 55, "\xBA");
    }
    put(6, 25, "\xC8" + rule + "\xBC");
}

void WageProgram::calculation_screen() {
    const std::string periodName = state_.selection.periodName;
    screen_.clear(0, 0, platform::kRows - 1, platform::kCols - 1, kColour);
    draw_box();
    const std::string title = periodName + " Pay Period";
    put(4, (platform::kCols - static_cast<int>(title.size()) + 1) / 2, title);
    put(5, 35, state_.selection.statusText);

    put(8, 12, "What is the gross " + periodName + " salary");
    put(8, 54, "[$           ]");
    state_.grossPay = read_number_field(9, 8, 57, FieldKind::Amount);

    for (;;) {
        put(10, 21, "Number of allowances claimed (0-9) [ ]");
        double allowances = read_number_field(1, 10, 57, FieldKind::Amount);
        if (allowances >= 0 && allowances <= 9) {
            state_.allowances = static_cast<int>(allowances);
            break;
        }
        terminal_.beep();
    }

    // Social security stops at the year's wage base, so it needs the wages paid before.
    put(11, 19, "Wages paid in 1987 before this pay [$           ]");
    state_.earlierWages = read_number_field(9, 11, 57, FieldKind::Amount);

    compute_and_show();
    put(22, 23, "Hit <ENTER> for another calculation");
    wait_for_code(kEnter);
}

void WageProgram::show_result_line(int row, std::string_view label, Cents value) {
    put(row, 15, kResultLeader);
    put(row, 15, label);
    put(row, 56, format_cents(value));
}

void WageProgram::compute_and_show() {
    const std::string periodName = state_.selection.periodName;
    state_.results = compute_pay(state_.selection, cents_of(state_.grossPay), state_.allowances,
                                 cents_of(state_.earlierWages));
    const PayResults& r = state_.results;
    show_result_line(13, "Gross " + periodName + " Income", r.grossPay);
    show_result_line(14, "Federal Withholding", r.withholding);
    show_result_line(15, "Social Security", r.socialSecurity);
    put(16, 10, std::string(62, '-'));
    show_result_line(17, "NET " + periodName + " Income", r.netPay);
    if (r.atWageBase) {
        terminal_.beep();
        put(20, 2,
            "[Maximum amount of wages subject to Social Security taxes is $43,800 for 1987]");
    }
}

ClosingAction WageProgram::closing_screen() {
    draw_banner();
    put_centred(9, "Thank you for using WAGE87.");
    put_centred(11, "WAGE87 may be copied and given to other employers,");
    put_centred(12, "as long as it is passed on whole and unchanged.");
    put_centred(14, "Check each new issue of Circular E before relying on these figures:");
    put_centred(15, "the tables and the social-security wage base change from year to year.");
    put(18, 1, std::string(80, '='));
    put_centred(19, "Figures by the percentage method may differ by a few cents from the");
    put_centred(20, "wage-bracket tables; both are allowed for wages paid after Dec 31, 1986.");
    put(21, 1, std::string(80, '='));
    put(23, 13, "Press [1] to return to Main Menu; [2] to return to the shell:");
    screen_.set_cursor_visible(false);
    for (;;) {
        int code = key_code(wait_for_key());
        if (code == '1') return ClosingAction::ReturnToTitle;
        if (code == '2') return ClosingAction::Leave;
        terminal_.beep();
    }
}

double WageProgram::read_number_field(int length, int row, int column, FieldKind kind) {
    std::string text;
    screen_.set_cursor_visible(true);
    for (;;) {
        put(row, column, std::string(length, ' '));
        put(row, column, text);
        screen_.set_cursor(row - 1, column - 1 + static_cast<int>(text.size()));
        int code = key_code(wait_for_key());
        bool accepted = (code >= '0' && code <= '9') || (code == '.' && kind == FieldKind::Amount);
        if (code == kEnter) {
            screen_.set_cursor_visible(false);
            return leading_number(text);
        }
        if (code == kBackspace && !text.empty()) {
            text.pop_back();
        } else if (accepted && static_cast<int>(text.size()) < length) {
            text.push_back(static_cast<char>(code));
        } else {
            terminal_.beep();
        }
    }
}

}  // namespace wage
