// Writes the sample return of the printing end-to-end test into a folder: a joint return of
// John and Mary Public with two W-2s on the wages line and an itemised statement on line 15,
// saved as PUBLIC.R86 through the program's own return writer.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/resident.h"
#include "core/start_up.h"
#include "forms/names.h"
#include "platform/headless_terminal.h"
#include "storage/return_file.h"

namespace {

void put(forms::FormModel& fm, forms::FormNumber f, int k, const char* text) {
    auto shape = forms::entry_shape(f, k);
    std::memset(fm.text(f, k), ' ', shape.size);
    std::memcpy(fm.text(f, k), text, std::strlen(text));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_sample_return FOLDER\n");
        return 2;
    }
    platform::HeadlessTerminal terminal;
    platform::FixedClock clock(platform::make_tm(1987, 3, 2, 9, 30, 0));
    platform::DosFiles files(argv[1], {QRV_SOURCE_DATA_DIR});
    core::Resident r(terminal, clock, files);
    int status = 0;
    if (!core::start_up(r, status)) return 1;
    forms::FormModel& fm = r.forms;
    if (r.copies.create_work_file(files, r.work_file_path) != 1) return 1;
    r.copies.make_copy_zero();
    put(fm, 1, 0, "JOHN");
    put(fm, 1, 1, "MARY");
    put(fm, 1, 2, "PUBLIC");
    put(fm, 1, 3, "123-45-6789");
    put(fm, 1, 4, "987-65-4321");
    // A joint return: the filing status and the spouse's exemption box its check sets with it.
    fm.character(1, forms::f1040::filing_status) = forms::filing_status::kJoint;
    fm.character(1, forms::f1040::line6b) = 'Y';
    const struct {
        char who;
        const char* employer;
        forms::Amount wages, withheld;
    } w2s[] = {{'1', "ACME TOOLS", 2500000, 350000}, {'2', "CITY SCHOOLS", 1800000, 210000}};
    for (const auto& w : w2s) {
        forms::CopyIndex c = r.copies.add_copy(18, 0, 30);
        fm.ensure_layout(18);
        r.copies.set_current_copy(18, c);
        fm.clear_form_values(18);
        fm.character(18, 0) = w.who;
        put(fm, 18, 1, w.employer);
        fm.amount(18, 2) = w.wages;
        fm.amount(18, 5) = w.withheld;
    }
    forms::CopyIndex s = r.copies.add_copy(17, 0, 43);
    fm.ensure_layout(17);
    r.copies.set_current_copy(17, s);
    fm.clear_form_values(17);
    put(fm, 17, 2, "STATE TAX REFUND, 1985");
    fm.amount(17, 3) = 12500;
    put(fm, 17, 4, "CITY TAX REFUND, 1985");
    fm.amount(17, 5) = 4000;
    fm.amount(17, 1) = 16500;
    fm.ensure_layout(1);
    fm.amount(1, 30) = 4300000;
    fm.amount(1, 43) = 16500;
    std::memcpy(fm.store().return_name, "PUBLIC  ", 8);
    std::snprintf(fm.store().return_description, 26, "%-25s", "Joint, two W-2s");
    std::snprintf(fm.store().date_text, 9, "03-02-87");
    std::snprintf(fm.store().clock_text, 6, "09:30");
    storage::ReturnStorage storage{r.ui, files, nullptr};
    int written = storage::write_return(storage, "C:PUBLIC.R86");
    r.work_file.remove();
    return written == 1 ? 0 : 1;
}
