#pragma once
// A phase is one of the five parts the program's work is divided into: start-up, setup (the
// options screen and the shut-down), filing (saving, the calculator, opening a supporting form),
// output (loading, printing, the status screen) and calculation (recalculating, the result line,
// a statement's total). Exactly one is active at a time. The core makes a phase active before it
// calls one of that phase's operations and makes the calculation active again afterwards, so the
// calculation is the active phase whenever the main menu or an editing session runs.
//
// What a phase owns is state that lasts only for its turn: making a phase active gives that
// state its initial values, so nothing of it survives a change of phase (making the active phase
// active again changes nothing). Whatever must last, the return, its copies, the options and the
// screen, lives in the core (Resident). Of the five only setup has such state, the options
// screen's page and the digits and letters it edits; the others keep theirs in the operation
// that runs, and for them a change of phase only records which part of the program is at work.
#include "storage/shut_down.h"
#include "ui/phase.h"

namespace core {

using ui::Phase;
using enum ui::Phase;

class Phases {
  public:
    // Makes phase n active, its state afresh unless it already was: 1 when done (or already
    // active), -1 for a number that is no phase, which changes nothing.
    int select_phase(int n);
    int active() const { return active_; }

    // The setup phase's state.
    storage::SetupState setup;

  private:
    int active_ = kNoPhase;
};

}  // namespace core
