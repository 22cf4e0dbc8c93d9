#pragma once
// The phases of the program, by the numbers the core activates them with. What a phase is, and
// what activating one does, is said beside the core's Phases (core/phases.h); the editing
// session names them here to have the core switch phase around its calls into the modules
// above it.

namespace ui {

enum Phase {
    kNoPhase = 0,      // before the first activation
    kStartUp = 1,      // the start-up sequence
    kSetup = 2,        // the options screen and the shut-down
    kFiling = 3,       // saving, the calculator, opening a supporting form
    kOutput = 4,       // loading, printing, the status screen
    kCalculation = 5,  // recalculation, the result line, a statement's total
};

}  // namespace ui
