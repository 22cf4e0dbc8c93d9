#include "forms/return_memory.h"

#include <cstring>

namespace forms {

void clear_return(FormModel& fm) {
    for (FormNumber f = 1; f <= 33; ++f) {
        FormRecord& r = fm.record(f);
        r.copyCount = r.firstCopy = r.lastCopy = r.currentCopy = 0;
        fm.store().clear_results(f, r.maxCopies);
    }
    ValueStore& store = fm.store();
    std::memset(store.return_name, ' ', 8);
    store.return_name[8] = 0;
    std::memset(store.return_description, ' ', 25);
    store.return_description[25] = 0;
}

}  // namespace forms
