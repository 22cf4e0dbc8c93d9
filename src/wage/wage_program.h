#pragma once
// WAGE87, the employer's withholding calculator: its screens, menu and number fields over a
// terminal. All of the program's state lives in one WageProgram, so a test can run as many as
// it likes on headless terminals.
#include <string_view>

#include "platform/terminal.h"
#include "platform/text_screen.h"
#include "wage/withholding.h"
#include "wage/withholding_tables.h"

namespace wage {

// What a number field accepts besides Enter and Backspace: the menu takes digits only, the
// fields of the calculation screen take digits and the decimal point.
enum class FieldKind { MenuChoice, Amount };

enum class ClosingAction { ReturnToTitle, Leave };

struct ProgramState {
    int choice = 0;       // the menu number typed last
    Selection selection;  // periodName, statusText and WithholdingTable of the choice
    double grossPay = 0;
    int allowances = 0;
    double earlierWages = 0;  // the year's wages paid before this pay
    PayResults results;
};

class WageProgram {
  public:
    explicit WageProgram(platform::Terminal& terminal) : terminal_(terminal) {}

    // Title screen, menu and calculations until the user leaves from the closing screen.
    void run();

    void draw_banner();
    // Returns once Enter is pressed.
    void title_screen();
    // Reads a choice 1 to 17 and selects its table when it is 1 to 16.
    int menu_screen();
    // The three inputs and the results for the selected table; returns after Enter.
    void calculation_screen();
    ClosingAction closing_screen();
    // Reads up to length characters at row, column (counted from 1); returns their value.
    double read_number_field(int length, int row, int column, FieldKind kind);
    // Computes the results from the state's inputs and draws them on rows 13 to 20.
    void compute_and_show();

    const ProgramState& state() const { return state_; }
    const platform::TextScreen& screen() const { return screen_; }

  private:
    // Row and column counted from 1, as the screens are laid out.
    void put(int row, int column, std::string_view text);
    void put_centred(int row, std::string_view text);
    // Shows the screen and waits, in long blocking waits, until a key comes.
    platform::PcKey wait_for_key();
    // Waits until the key with this code; every other key beeps.
    void wait_for_code(int code);
    void draw_box();
    void show_result_line(int row, std::string_view label, Cents value);

    platform::Terminal& terminal_;
    platform::TextScreen screen_;
    ProgramState state_;
};

}  // namespace wage
