// Printing a maximal return to disk: 99 copies (W-2s, Forms 2106 with their vehicles,
// dependents, Schedules C with Forms 4562 and ACRS items, statements on Form 1040's lines),
// every copy's values in the work file, each copy printed through the installed print layouts
// into one print file. Measured: the whole return, copy by copy as the print command's form loop
// takes it.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "bench_program.h"
#include "print/pdf_pages.h"
#include "print/print_command.h"
#include "print/printing.h"

namespace {

namespace fs = std::filesystem;

struct PrintedReturn : bench_support::StartedProgram {
    std::vector<forms::CopyIndex> list;

    PrintedReturn() : StartedProgram(fs::temp_directory_path() / "qrv-bench-print") {
        forms::FormModel& fm = r->forms;
        std::strcpy(r->options.returns.whole, "C:");
        r->options.print.switches.fill(false);
        r->copies.create_work_file(*files, "C:TEMP!.S86");
        r->copies.make_copy_zero();
        std::memcpy(fm.text(1, 0), "JOHN", 4);
        std::memcpy(fm.text(1, 2), "DOE", 3);
        build();
        for (forms::CopyIndex c = 1; c <= fm.copy_counter; ++c) open(c);
        open(0);
        fm.collect_supporting_copies(list, 0);
        list[0] = 0;
    }
    forms::CopyIndex add(forms::FormNumber f, forms::CopyIndex parent, int k) {
        forms::CopyIndex c = r->copies.add_copy(f, parent, k);
        open(c);
        r->forms.clear_form_values(f);
        return c;
    }

    void build() {
        forms::FormModel& fm = r->forms;
        for (int i = 0; i < 5; ++i) {
            add(18, 0, 30);
            fm.character(18, 0) = i % 2 == 0 ? '1' : '2';
            fm.amount(18, 2) = 2000000 + 100000 * i;
        }
        forms::CopyIndex e2106[2];
        for (int i = 0; i < 2; ++i) {
            e2106[i] = add(12, 0, 59);
            fm.character(12, 0) = i == 0 ? '1' : '2';
            add(22, e2106[i], 12);
            add(22, e2106[i], 12);
        }
        for (int i = 0; i < 12; ++i) add(19, 0, 28);
        forms::CopyIndex schedule_c[5], f4562[10];
        for (int i = 0; i < 5; ++i) schedule_c[i] = add(4, 0, 40);
        for (int i = 0; i < 10; ++i) f4562[i] = add(14, schedule_c[i % 5], 32);
        for (int i = 0; i < 11; ++i) {
            add(24, f4562[i % 10], 4 + i % 3);
            fm.amount(24, 7) = 10000 * (i + 1);
        }
        const int lines_1040[] = {43, 53, 67, 94, 104, 105, 106, 109, 114};
        for (int i = 0; i < 50; ++i) {
            add(17, 0, lines_1040[i % 9]);
            for (int item = 0; item < 15; ++item) fm.amount(17, 3 + 2 * item) = 1000 * i + item;
        }
    }
};

void PrintReturnOf99CopiesToDisk(benchmark::State& state) {
    PrintedReturn m;
    std::size_t bytes = 0;
    for (auto _ : state) {
        print::Printing p(m.r->ui, *m.files);
        p.print_file_path = "C:BENCH.LDT";
        m.r->options.print.switches[print::kPrintToDisk] = true;
        p.open_output();
        p.build_name_texts();
        print::print_form_loop(p, m.list, std::vector<bool>(m.list.size(), true));
        p.close_output();
        bytes = fs::file_size(m.folder / "BENCH.LDT");
    }
    state.counters["copies"] = static_cast<double>(m.list.size());
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(PrintReturnOf99CopiesToDisk)->Unit(benchmark::kMillisecond);

// The PDF of the same return alone: the print file's bytes laid out in pages and written (the
// run above writes it beside the print file too).
void PdfOfAReturnOf99Copies(benchmark::State& state) {
    PrintedReturn m;
    print::Printing p(m.r->ui, *m.files);
    p.print_file_path = "C:BENCH.LDT";
    m.r->options.print.switches[print::kPrintToDisk] = true;
    p.open_output();
    p.build_name_texts();
    print::print_form_loop(p, m.list, std::vector<bool>(m.list.size(), true));
    p.close_output();
    std::string bytes = m.files->host_path("C:BENCH.LDT") ? [&] {
        std::ifstream in(m.folder / "BENCH.LDT", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }() : std::string();
    int pages = 0;
    for (auto _ : state) {
        print::PdfPages pdf;
        pdf.write(bytes);
        std::string error;
        pdf.save(m.folder / "ALONE.PDF", error);
        pages = pdf.page_count();
    }
    state.counters["pages"] = pages;
    state.counters["pdf_bytes"] = static_cast<double>(fs::file_size(m.folder / "ALONE.PDF"));
}
BENCHMARK(PdfOfAReturnOf99Copies)->Unit(benchmark::kMillisecond);

}  // namespace
