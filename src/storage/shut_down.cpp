#include "storage/shut_down.h"

#include "storage/options_file.h"

namespace storage {

void shut_down(screen::Screen& screen, const platform::DosFiles& files,
               const forms::Options& options, const std::string& work_file_path) {
    screen.set_colour(7);
    screen.clear_screen();
    screen.present();
    // A failure to write the options loses the settings without a message; the work file is
    // removed in any case.
    write_options(files, options);
    if (!work_file_path.empty()) files.remove(work_file_path);
}

}  // namespace storage
