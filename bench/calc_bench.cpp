// The calculation of a maximal return: 99 copies (W-2s, Forms 2106 with their vehicles,
// statements, dependents, Schedules C with Forms 4562 and ACRS items), their values in the work
// file on disk. Measured: the whole return, the chain from a statement three levels down, and,
// for comparison, making every copy current once (one block written and one read per copy).
// A second return of 99 copies fills the schedules instead: Schedules C and SE, Forms 4562 with
// ACRS, section 179 and listed-property items, Schedule D with 30 detail copies and Form 2119,
// Schedule E with its rental properties and lists, Schedule F and the credit forms.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "bench_program.h"
#include "calc/calculation.h"

namespace {

namespace fs = std::filesystem;

struct MaximalReturn : bench_support::StartedProgram {
    std::unique_ptr<calc::Context> cx;
    forms::CopyIndex deep_statement = -1;

    // Each return has a folder and a work file of its own.
    explicit MaximalReturn(bool schedules = false)
        : StartedProgram(fs::temp_directory_path() /
                         (schedules ? "qrv-bench-calc-schedules" : "qrv-bench-calc")) {
        forms::FormModel& fm = r->forms;
        r->copies.create_work_file(*files, "C:TEMP!.S86");
        r->copies.make_copy_zero();
        cx = std::make_unique<calc::Context>(calc::Context{fm, r->copies, r->options});
        fm.character(1, 13) = '2';
        if (schedules)
            build_schedules();
        else
            build();
        // Every copy stored once, as a return being edited has them.
        for (forms::CopyIndex c = 1; c <= fm.copy_counter; ++c) open(c);
        open(0);
    }
    forms::CopyIndex add(forms::FormNumber f, forms::CopyIndex parent, int k) {
        forms::CopyIndex c = r->copies.add_copy(f, parent, k);
        open(c);
        return c;
    }
    void statement(forms::CopyIndex parent, int k, forms::Amount v) {
        add(17, parent, k);
        for (int item = 0; item < 45; ++item)
            r->forms.amount(17, 32 * (item / 15) + 3 + 2 * (item % 15)) = v + item;
    }

    void build() {
        forms::FormModel& fm = r->forms;
        for (int i = 0; i < 5; ++i) {  // 5 W-2s on the wages line
            add(18, 0, 30);
            fm.character(18, 0) = i % 2 == 0 ? '1' : '2';
            fm.amount(18, 2) = 2000000 + 100000 * i;
            fm.amount(18, 5) = 300000;
            fm.amount(18, 6) = 150000;
        }
        forms::CopyIndex e2106[2];
        for (int i = 0; i < 2; ++i) {  // a Form 2106 each, two vehicles each
            e2106[i] = add(12, 0, 59);
            fm.character(12, 0) = i == 0 ? '1' : '2';
            fm.amount(12, 3) = 40000;
            add(22, e2106[i], 12);
            add(22, e2106[i], 12);
        }
        for (int i = 0; i < 12; ++i) add(19, 0, 28);  // 12 dependents
        forms::CopyIndex schedule_c[5], f4562[10];
        for (int i = 0; i < 5; ++i) schedule_c[i] = add(4, 0, 40);
        for (int i = 0; i < 10; ++i) f4562[i] = add(14, schedule_c[i % 5], 32);
        for (int i = 0; i < 11; ++i) add(24, f4562[i % 10], 4 + i % 3);
        // 50 statements: on Form 1040's lines, the Forms 2106, and one on a Form 4562, three
        // levels below the return.
        const int lines_1040[] = {43, 53, 67, 94, 104, 105, 106, 109, 114};
        for (int i = 0; i < 45; ++i) statement(0, lines_1040[i % 9], 1000 * i);
        for (int i = 0; i < 4; ++i) statement(e2106[i % 2], 6 + i / 2, 500);
        statement(f4562[0], 23, 700);
        deep_statement = fm.copy_counter;
    }

    void build_schedules() {
        forms::FormModel& fm = r->forms;
        for (int i = 0; i < 5; ++i) {  // 5 W-2s
            add(18, 0, 30);
            fm.character(18, 0) = i % 2 == 0 ? '1' : '2';
            fm.amount(18, 2) = 1000000 + 100000 * i;
            fm.amount(18, 4) = fm.amount(18, 2);
            fm.amount(18, 5) = 150000;
        }
        forms::CopyIndex schedule_c[5], f4562[10];
        for (int i = 0; i < 5; ++i) {  // 5 businesses, a Schedule SE each spouse
            schedule_c[i] = add(4, 0, 40);
            fm.character(4, 0) = i % 2 == 0 ? '1' : '2';
            fm.amount(4, 11) = 3000000 + 100000 * i;
            fm.amount(4, 26) = 400000;
        }
        for (char owner : {'1', '2'}) {
            add(10, 0, 102);
            fm.character(10, 0) = owner;
        }
        for (int i = 0; i < 10; ++i) f4562[i] = add(14, schedule_c[i % 5], 32);
        for (int i = 0; i < 20; ++i) {  // ACRS items on lines 4a to 4h
            add(24, f4562[i % 10], 4 + i % 8);
            fm.integer(24, 1) = static_cast<std::int16_t>(1 + i % 12);
            fm.integer(24, 2) = static_cast<std::int16_t>(80 + i % 7);
            fm.amount(24, 3) = 500000 + 10000 * i;
        }
        for (int i = 0; i < 5; ++i) {
            add(23, f4562[i], 1);
            fm.amount(23, 1) = 100000;
            fm.amount(23, 2) = 100000;
        }
        for (int i = 0; i < 5; ++i) {  // listed property
            add(29, f4562[i], 29);
            fm.integer(29, 2) = 86;
            fm.amount(29, 4) = 2000000;
            fm.integer(29, 5) = 5;
            std::strcpy(fm.text(29, 6), "PRE");
            fm.amount(29, 10) = 20000;
            fm.amount(29, 11) = 15000;
        }
        forms::CopyIndex d = add(5, 0, 41);
        for (int i = 0; i < 30; ++i) {  // detail copies on lines 2a and 9a
            add(20, d, i % 2 == 0 ? 1 : 14);
            for (int row = 0; row < 6; ++row) {
                fm.amount(20, 7 * row + 3) = 100000 * (row + 1);
                fm.amount(20, 7 * row + 4) = 80000 * (row + i % 3);
            }
        }
        add(31, d, 19);
        fm.amount(31, 12) = 12000000;
        fm.amount(31, 13) = 9000000;
        forms::CopyIndex e = add(6, 0, 47);
        for (int i = 0; i < 5; ++i) {
            add(26, e, 0);
            fm.amount(26, 2) = 600000;
            fm.amount(26, 10) = 200000 * (i + 1);
        }
        add(27, e, 12);
        fm.amount(27, 4) = 250000;
        add(28, e, 17);
        fm.amount(28, 3) = 40000;
        add(7, 0, 48);
        fm.amount(7, 9) = 1500000;
        add(13, 0, 88);
        fm.amount(13, 1) = 300000;
        add(9, 0, 89);
        add(33, 0, 113);
        fm.integer(33, 1) = 500;
        add(16, 0, 103);
        forms::CopyIndex e2106 = add(12, 0, 59);
        fm.character(12, 0) = '1';
        add(22, e2106, 12);
        fm.amount(22, 4) = 20000;
        fm.amount(22, 5) = 12000;
        // The chain measured: an ACRS item, its Form 4562, the Schedule C, the return.
        deep_statement = fm.copies()[f4562[0]].firstChild;
    }
};

MaximalReturn& maximal_return() {
    static MaximalReturn m;
    return m;
}

void RecalculateAll99Copies(benchmark::State& state) {
    MaximalReturn& m = maximal_return();
    for (auto _ : state) {
        calc::recalculate_all(*m.cx);
        benchmark::DoNotOptimize(m.r->forms.amount(1, 107));
    }
    state.counters["copies"] = m.r->forms.copy_counter + 1;
}
BENCHMARK(RecalculateAll99Copies)->Unit(benchmark::kMicrosecond);

void RecalculateChainThreeLevelsDeep(benchmark::State& state) {
    MaximalReturn& m = maximal_return();
    state.counters["depth"] = m.r->forms.copies()[m.deep_statement].depth;
    for (auto _ : state) {
        calc::recalculate_chain(*m.cx, m.deep_statement);
        benchmark::DoNotOptimize(m.r->forms.amount(1, 107));
    }
}
BENCHMARK(RecalculateChainThreeLevelsDeep)->Unit(benchmark::kMicrosecond);

// The floor the calculation is measured against: each copy made current once, which writes the
// previous copy's block and reads its own.
void EachCopyCurrentOnce(benchmark::State& state) {
    MaximalReturn& m = maximal_return();
    for (auto _ : state) {
        for (forms::CopyIndex c = m.r->forms.copy_counter; c >= 0; --c) m.open(c);
        benchmark::DoNotOptimize(m.r->forms.amount(1, 107));
    }
}
BENCHMARK(EachCopyCurrentOnce)->Unit(benchmark::kMicrosecond);

MaximalReturn& schedules_return() {
    static MaximalReturn m(true);
    return m;
}

void RecalculateAll99CopiesOfSchedules(benchmark::State& state) {
    MaximalReturn& m = schedules_return();
    for (auto _ : state) {
        calc::recalculate_all(*m.cx);
        benchmark::DoNotOptimize(m.r->forms.amount(1, 107));
    }
    state.counters["copies"] = m.r->forms.copy_counter + 1;
    // The total tax in dollars, to show the schedules were computed.
    state.counters["tax"] = m.r->forms.amount(1, 107) / 100;
}
BENCHMARK(RecalculateAll99CopiesOfSchedules)->Unit(benchmark::kMicrosecond);

void RecalculateChainFromAnAcrsItem(benchmark::State& state) {
    MaximalReturn& m = schedules_return();
    state.counters["depth"] = m.r->forms.copies()[m.deep_statement].depth;
    for (auto _ : state) {
        calc::recalculate_chain(*m.cx, m.deep_statement);
        benchmark::DoNotOptimize(m.r->forms.amount(1, 107));
    }
}
BENCHMARK(RecalculateChainFromAnAcrsItem)->Unit(benchmark::kMicrosecond);

void EachScheduleCopyCurrentOnce(benchmark::State& state) {
    MaximalReturn& m = schedules_return();
    for (auto _ : state) {
        for (forms::CopyIndex c = m.r->forms.copy_counter; c >= 0; --c) m.open(c);
        benchmark::DoNotOptimize(m.r->forms.amount(1, 107));
    }
}
BENCHMARK(EachScheduleCopyCurrentOnce)->Unit(benchmark::kMicrosecond);

}  // namespace
