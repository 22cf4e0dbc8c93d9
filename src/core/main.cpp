// QRV86: prepares a 1986 individual income-tax return.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "core/compute_report.h"
#include "core/main_menu.h"
#include "core/pdf_batch.h"
#include "core/recovery.h"
#include "core/resident.h"
#include "core/taxsim.h"
#include "platform/curses_terminal.h"
#include "platform/data_dirs.h"
#include "screen/status_line.h"
#include "storage/shut_down.h"
#include "ui/calculator.h"

int main(int argc, char** argv) {
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) here = ".";
    // The command line: nothing for the screens; --pdf prints a saved return without them.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty()) {
        if (args[0] == "--help" || args[0] == "-h") {
            std::fputs(core::usage_text().c_str(), stdout);
            return 0;
        }
        if (args[0] == "--version" && args.size() == 1) {
            std::fputs("qrv86 " QRV_VERSION "\n", stdout);
            return 0;
        }
        if (args[0] == "--compute" &&
            (args.size() == 2 || (args.size() == 3 && args[2] == "--json")))
            return core::compute_saved_return(here, platform::installed_data_dirs(), args[1],
                                              args.size() == 3, std::cout, std::cerr);
        if (args[0] == "--taxsim" && args.size() <= 2)
            return core::taxsim_command(here, platform::installed_data_dirs(),
                                        args.size() == 2 ? args[1] : "", std::cout, std::cerr);
        if (args[0] == "--pdf" && (args.size() == 2 || args.size() == 3))
            return core::print_return_to_pdf(here, platform::installed_data_dirs(), args[1],
                                             args.size() == 3 ? args[2] : "", std::cerr);
        std::fputs(("qrv86: unknown arguments\n" + core::usage_text()).c_str(), stderr);
        return 2;
    }
    platform::DosFiles files(here, platform::installed_data_dirs());
    platform::SystemClock clock;
    // Without a terminal (from cron, a pipe, ssh without one) there is nobody to show the
    // screens to: say so and end at once.
    std::unique_ptr<platform::CursesTerminal> own_terminal;
    try {
        own_terminal = std::make_unique<platform::CursesTerminal>("QRV86");
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "QRV86: %s\n", e.what());
        return 1;
    }
    platform::CursesTerminal& terminal = *own_terminal;
    core::Resident resident(terminal, clock, files);
    // A request to end (SIGTERM, SIGHUP, the terminal gone) ends the program as the shut-down
    // does, once the wait for a key has seen the signal handler's flag; a return with changes not
    // saved goes to its recovery file first.
    terminal.on_terminate([&] {
        ui::restore_held_settings(resident.ui);
        core::end_program_on_request(resident);
    });
    int status = core::run_program(resident);
    terminal.restore();
    if (status != 0 && resident.start_up_failure >= 0) {
        std::string why(screen::message_text(resident.start_up_failure));
        std::fprintf(stderr, "QRV86: %s\n", why.c_str());
    }
    return status;
}
