#pragma once
// The options screen of the main menu: the forms, returns and work directories (drive letter
// and path each), the whole-dollar option, and on its second page the colour-monitor option and
// the six screen colours.
#include <string>

#include "storage/shut_down.h"
#include "ui/ui.h"

namespace storage {

// Runs the screen until Esc or F10. On leaving, each directory is rebuilt from its drive letter
// and path, the name of the next work file is built from the new work directory, the two
// yes/no choices are taken from their letters (a 'Y' is a yes, anything else a no), and the
// colours are taken from their digits, so the next drawing uses them.
void options_screen(ui::Ui& ui, SetupState& state, std::string& work_file_path);

}  // namespace storage
