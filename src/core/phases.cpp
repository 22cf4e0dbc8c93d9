#include "core/phases.h"

namespace core {

int Phases::select_phase(int n) {
    if (n == active_) return 1;
    // A phase's state back to its initial values: only setup has any.
    switch (n) {
        case kSetup:
            setup = {};
            break;
        case kStartUp:
        case kFiling:
        case kOutput:
        case kCalculation:
            break;
        default:
            return -1;
    }
    active_ = n;
    return 1;
}

}  // namespace core
