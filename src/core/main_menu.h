#pragma once
namespace core {

struct Resident;

// The main menu loop; returns when the user quits. drawn: the menu is on the screen already,
// with a message to keep.
void run_main_menu(Resident& r, bool drawn = false);

// The whole program run: start-up, the title screen, the main menu and the shut-down.
// Returns the program's exit status.
int run_program(Resident& r);

// The orderly end (also on a request to end by a signal): the shut-down, and the work file
// removed by the program that holds it.
void end_program(Resident& r);

}  // namespace core
