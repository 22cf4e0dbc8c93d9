#pragma once
// A started QRV86 on the headless terminal with a printing run whose output goes to a print
// file, so that a test can print copies of a small return and compare the bytes. Layouts
// written into the test's folder take the place of the installed ones.
#include <string>
#include <string_view>

#include "print/print_layout.h"
#include "print/printing.h"
#include "test_support.h"

namespace print_testing {

struct PrintFixture {
    PrintFixture();
    testing_support::Program program;
    core::Resident& r;
    forms::FormModel& fm;
    print::Printing p;

    // Writes a print layout for a form's file name (such as "W2") into the test's folder.
    void layout(std::string_view file_name, std::string_view text);
    // Sets a print flag 'Y' or 'N'.
    void flag(print::PrintFlag f, bool on);
    void adjust(int horizontal, int vertical);

    // A new return (work file, copy 0 as Form 1040 with cleared values), and copies of other
    // forms attached to a copy's entry k; the attached copy becomes current, so set_* then
    // fill its values.
    void start_return();
    forms::CopyIndex attach(forms::FormNumber form, forms::CopyIndex parent, int k);

    // Entry values of the current copy of a form.
    void set_text(forms::FormNumber form, int k, std::string_view text);
    void set_char(forms::FormNumber form, int k, char c);
    void set_amount(forms::FormNumber form, int k, forms::Amount v);

    // Opens the print file, prints the copies and returns what the file holds.
    std::string print(std::initializer_list<forms::CopyIndex> copies);
    // Closes the print file and returns its bytes.
    std::string output();
};

// The bytes of lines joined with CR LF, each line ended by CR LF.
std::string lines(std::initializer_list<std::string_view> ls);

}  // namespace print_testing
