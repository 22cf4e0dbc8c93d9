// libFuzzer target for the loader of saved returns: any bytes either load as a return or are
// refused with no return left in memory, and nothing is read or written outside its storage
// (the target is built with the address and undefined-behaviour sanitizers).
//
//   return_loader_fuzz --write-seeds=DIR   writes a few saved returns into DIR and ends
//   return_loader_fuzz DIR                 fuzzes from them
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/resident.h"
#include "platform/headless_terminal.h"
#include "storage/return_file.h"

namespace {

namespace fs = std::filesystem;

struct Loader {
    fs::path folder = fs::temp_directory_path() / ("qrv-fuzz-" + std::to_string(getpid()));
    platform::FixedClock clock{platform::make_tm(1986, 12, 23, 10, 15, 0)};
    std::unique_ptr<platform::DosFiles> files;
    platform::HeadlessTerminal terminal;
    std::unique_ptr<core::Resident> r;
    std::unique_ptr<storage::ReturnStorage> storage;

    Loader() {
        fs::create_directories(folder);
        files = std::make_unique<platform::DosFiles>(folder,
                                                     std::vector<fs::path>{QRV_SOURCE_DATA_DIR});
        r = std::make_unique<core::Resident>(terminal, clock, *files);
        forms::FormModel& fm = r->forms;
        if (!fm.read_screen_index()) std::abort();
        std::strcpy(r->options.forms.whole, "C:");
        fm.build_line_tables();
        fm.ensure_layout(0);
        fm.ensure_layout(1);
        if (r->copies.create_work_file(*files, "C:TEMP!.S86") != 1) std::abort();
        storage =
            std::make_unique<storage::ReturnStorage>(storage::ReturnStorage{r->ui, *files, {}});
    }
    ~Loader() {
        r.reset();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

Loader& loader() {
    static Loader l;
    return l;
}

// Saved returns to start from: an empty one, and one with W-2s, a Schedule C with its Form
// 4562 and a statement.
void write_seeds(const fs::path& dir) {
    Loader& l = loader();
    forms::FormModel& fm = l.r->forms;
    fs::create_directories(dir);
    auto save = [&](const char* name) {
        storage::write_return(*l.storage, "C:SEED.R86");
        fs::copy_file(l.folder / "SEED.R86", dir / name, fs::copy_options::overwrite_existing);
    };
    l.r->copies.make_copy_zero();
    save("empty.r86");
    auto add = [&](forms::FormNumber s, forms::CopyIndex c, int k) {
        forms::CopyIndex n = l.r->copies.add_copy(s, c, k);
        fm.ensure_layout(s);
        if (fm.record(s).currentCopy == 0) fm.clear_form_values(s);
        l.r->copies.set_current_copy(s, n);
        return n;
    };
    fm.amount(1, 30) = 123456;
    add(18, 0, 30);
    fm.amount(18, 2) = 123456;
    std::strcpy(fm.text(18, 1), "ACME TOOLS");
    add(18, 0, 30);
    fm.amount(18, 2) = -1;
    forms::CopyIndex c = add(4, 0, 40);
    fm.amount(4, 11) = 500000;
    add(14, c, 32);
    add(17, 0, 43);
    fm.amount(17, 3) = 2500;
    save("several.r86");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    const char* flag = "--write-seeds=";
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], flag, std::strlen(flag)) == 0) {
            write_seeds((*argv)[i] + std::strlen(flag));
            std::exit(0);
        }
    loader();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Loader& l = loader();
    l.r->copies.create_work_file(*l.files, "C:TEMP!.S86");
    int loaded = storage::load_return_bytes(*l.storage, std::span<const std::uint8_t>(data, size));
    const forms::FormModel& fm = l.r->forms;
    // A refused load leaves no return; a loaded one starts with Form 1040.
    if (loaded == 1 ? fm.copies()[0].form != 1 : fm.copies()[0].form != 0 || fm.copy_counter != 0)
        std::abort();
    return 0;
}
