// Saving and loading a maximal return: 100 copies (copy 0 and 99 supporting copies) with every
// line of every copy holding a value, so that every line gets its record. Saving includes the
// flush to the disk and the rename; loading reads the file, checks it and rebuilds the copies
// through the work file.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "bench_program.h"
#include "storage/return_file.h"

namespace {

namespace fs = std::filesystem;

struct FullReturn : bench_support::StartedProgram {
    std::unique_ptr<storage::ReturnStorage> storage;

    FullReturn() : StartedProgram(fs::temp_directory_path() / "qrv-bench-storage") {
        forms::FormModel& fm = r->forms;
        std::strcpy(fm.store().date_text, "12-23-86");
        std::strcpy(fm.store().clock_text, "10:15");
        std::strcpy(fm.store().return_name, "FULL    ");
        std::memset(fm.store().return_description, 'D', 25);
        r->copies.create_work_file(*files, "C:TEMP!.S86");
        r->copies.make_copy_zero();
        storage =
            std::make_unique<storage::ReturnStorage>(storage::ReturnStorage{r->ui, *files, {}});
        fill(1);
        // Breadth first: every supporting line of every copy gets copies while its form has
        // room, until the table is full.
        for (forms::CopyIndex c = 0; c <= fm.copy_counter && fm.copy_counter < 99; ++c) {
            forms::FormNumber f = fm.copies()[c].form;
            fm.ensure_layout(f);
            r->copies.set_current_copy(f, c);
            forms::FormView v = fm.view(f);
            for (int k = 0; k <= v.last_field() && fm.copy_counter < 99; ++k) {
                forms::FormNumber s = v.field(k).supportForm;
                if (s == 0 || forms::entry_count(s) == 0) continue;
                if (fm.record(s).copyCount >= fm.record(s).maxCopies) continue;
                if ((fm.line(f, k).flag & 0x7F) != 0 && fm.record(s).maxCopies == 1) continue;
                forms::CopyIndex n = r->copies.add_copy(s, c, k);
                fm.ensure_layout(s);
                if (fm.record(s).currentCopy == 0) fm.clear_form_values(s);
                r->copies.set_current_copy(s, n);
                fill(s);
                fm.ensure_layout(f);
                r->copies.set_current_copy(f, c);
            }
        }
    }
    // A value in every line of the current copy of form f.
    void fill(forms::FormNumber f) {
        forms::FormModel& fm = r->forms;
        forms::FormView v = fm.view(f);
        for (int k = 0; k <= v.last_field(); ++k) {
            const forms::FieldItem& fi = v.field(k);
            std::uint8_t* p = fm.line(f, k).value;
            switch (forms::field_type(fi.type)) {
                case forms::kText:
                    std::memset(p, 'X', fi.width);
                    p[fi.width] = 0;
                    break;
                case forms::kBox:
                case forms::kYesNo:
                    p[0] = 'Y';
                    break;
                case forms::kInteger:
                    forms::write_integer(p, static_cast<std::int16_t>(k + 1));
                    break;
                default:
                    forms::write_amount(p, 100 * (k + 1));
                    break;
            }
        }
    }
};

FullReturn& full_return() {
    static FullReturn f;
    return f;
}

void SaveReturn100Copies(benchmark::State& state) {
    FullReturn& f = full_return();
    for (auto _ : state) benchmark::DoNotOptimize(storage::write_return(*f.storage, "C:FULL.R86"));
    state.counters["copies"] = f.r->forms.copy_counter + 1;
    state.counters["bytes"] = static_cast<double>(fs::file_size(f.folder / "FULL.R86"));
}
BENCHMARK(SaveReturn100Copies)->Unit(benchmark::kMillisecond);

void LoadReturn100Copies(benchmark::State& state) {
    FullReturn& f = full_return();
    storage::write_return(*f.storage, "C:FULL.R86");
    for (auto _ : state) {
        f.r->copies.create_work_file(*f.files, "C:TEMP!.S86");
        benchmark::DoNotOptimize(storage::load_return(*f.storage));
    }
    state.counters["copies"] = f.r->forms.copy_counter + 1;
}
BENCHMARK(LoadReturn100Copies)->Unit(benchmark::kMillisecond);

}  // namespace
