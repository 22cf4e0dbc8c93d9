#pragma once
// The print layout of a form: its file is read line by line and each line interpreted into the
// line buffer, which line ends print; keywords add computed texts, check-box marks and the
// listings of the supporting copies.
#include <string>
#include <string_view>

#include "print/printing.h"

namespace print {

// Prints one copy through its form's print layout; returns Esc when the user ended the printing,
// else the last key read while printing (0 if none). A form without a layout prints nothing.
KeyCode print_copy(Printing& p, CopyIndex c);

// Interprets one layout line into the line buffer (80 columns) for the copy being printed.
void interpret_layout_line(Printing& p, std::string_view line, std::string& buffer);

// Sets the item text to the printed form of field k of the current form.
void format_item(Printing& p, int k);

// Puts text into the buffer from column col on; what falls outside columns 0 to 79 is dropped.
void place_text(std::string& buffer, int col, std::string_view text);

// "(See Statement 012-01-6e)" for field k of the copy's form, or empty when the field has no
// supporting statement.
std::string statement_reference(Printing& p, int k);

// Runs a keyword of a layout line: its text is left in p.item, check boxes it marks go into the
// buffer, and listings it calls for are printed at once.
void run_keyword(Printing& p, std::string_view keyword, std::string& buffer);

// The listings the keywords print.
void print_itemised_list(Printing& p);
void print_w2_listing(Printing& p);
void print_dependent_listing(Printing& p);
void print_partnership_rows(Printing& p);
void print_estate_rows(Printing& p);
void print_gain_listing(Printing& p);
void print_depreciation_details(Printing& p, int sequence);

}  // namespace print
