#pragma once
// The print command of the main menu: the saved returns to print, the print options, the forms
// of each return to print, and the printing of each return copy by copy.
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "print/printing.h"
#include "ui/ui.h"

namespace print {

// Prints saved returns. The printer is the spooler command ("lp"); after the command the return
// in memory is the last one printed, its copies readable from its work file.
void run_print_command(ui::Ui& ui, const platform::DosFiles& files,
                       const std::string& work_file_path,
                       const std::string& printer_command = "lp");

// The print options screen (system page 4). Returns the key that ended it: F2, Esc or F10.
KeyCode print_options_screen(ui::Ui& ui);

// Prints the chosen entries of a return's list of copies in order, passing over the copies
// whose listing has been printed already. False when the user ended the command.
bool print_form_loop(Printing& p, const std::vector<CopyIndex>& entries,
                     const std::vector<bool>& chosen);

}  // namespace print
