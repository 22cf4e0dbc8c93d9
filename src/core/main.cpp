// QRV86: prepares a 1986 individual income-tax return.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/main_menu.h"
#include "core/resident.h"
#include "platform/curses_terminal.h"
#include "platform/data_dirs.h"
#include "screen/status_line.h"
#include "storage/shut_down.h"
#include "ui/calculator.h"

int main() {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) here = ".";
    platform::DosFiles files(here, platform::installed_data_dirs());
    platform::SystemClock clock;
    platform::CursesTerminal terminal("QRV86");
    core::Resident resident(terminal, clock, files);
    // A request to end (SIGTERM, SIGHUP, ...) ends the program as the shut-down does.
    terminal.on_terminate([&] {
        ui::restore_held_settings(resident.ui);
        core::end_program(resident);
    });
    int status = core::run_program(resident);
    terminal.restore();
    if (status != 0 && resident.start_up_failure >= 0) {
        std::string why(screen::message_text(resident.start_up_failure));
        std::fprintf(stderr, "QRV86: %s\n", why.c_str());
    }
    return status;
}
