#pragma once
// The return that was not saved when a program was ended by a signal or by its terminal going
// away: written to a recovery file by the shut-down, offered by the next start in the same
// returns folder (storage/recovery_file.h says what the file is).
#include <functional>

namespace core {

struct Resident;

// The question the next start asks.
constexpr const char* kRecoveryQuestion =
    "A return was not saved when QRV86 last ended. Recover it? (Y/N)";

// At the start, before the main menu: each recovery file no other program holds is loaded and
// offered in turn, over the menu that draw_menu draws. Y makes it the return in memory, with
// its name, as a return with changes not saved, and opens it in the editing session; N removes
// the file. A file that does not load as a return is renamed aside and not offered again; true
// when that message stands over the menu. While another program holds the work file, no file
// is offered.
bool offer_recovery(Resident& r, const std::function<void()>& draw_menu);

// The end by a signal or a terminal gone: a return with changes not saved is written to its
// recovery file, then the program ends as quitting does. A write that fails leaves the file it
// recovered from in place.
void end_program_on_request(Resident& r);

}  // namespace core
