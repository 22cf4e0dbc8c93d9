#pragma once
// What the tests share: temporary folders, a program on the headless terminal, and whole-screen
// comparison with the reviewed screens under tests/screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/resident.h"
#include "platform/dos_files.h"
#include "platform/headless_terminal.h"
#include "screen_compare.h"

namespace testing_support {

// A fresh empty folder, removed when the object goes.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;

  private:
    std::filesystem::path path_;
};

std::filesystem::path source_data_dir();

// A folder that takes no new file for as long as the object lives, as a folder the user may only
// read: its permissions say so, and a root user, who writes anyway, gives up meanwhile the right
// to pass over them (on this thread). refuses_files() says whether that worked; a test that
// needs it skips when it did not.
class ReadOnlyFolder {
  public:
    explicit ReadOnlyFolder(std::filesystem::path dir);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool refuses_files() const { return refuses_; }

  private:
    std::filesystem::path dir_;
    bool lowered_ = false;
    bool refuses_ = false;
};

// A whole QRV86 on the headless terminal, started in an empty folder, with the form data of the
// source tree and a fixed clock (12-23-86 10:15:00).
struct Program {
    explicit Program(std::size_t layout_cache_bytes = forms::kDefaultLayoutCacheBytes);
    TempDir dir;
    platform::HeadlessTerminal terminal;
    platform::FixedClock clock;
    platform::DosFiles files;
    std::unique_ptr<core::Resident> resident;
    // Runs the program until it ends (returns its exit status) or its key script runs out
    // (returns -1).
    int run();
};

// Row i of the program's screen as its grid holds it.
inline std::string screen_row(Program& p, int i) {
    return p.resident->screen.grid().row_text(i);
}

// Loads the form data of the source tree as the program does on starting: the screen index, the
// line tables and the layouts of forms 0 and 1. Its failures are fatal: callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
void load_forms(core::Resident& r);

// The entry of form f that the layout calls line, as a reader of the form finds it: the field
// whose line code it is; else, for a line number ("37"), the one field of the row that begins
// with it; else the field right of the label text it is ("Tax from the Tax Table"), blanks taken
// as one. The form's layout is loaded first; 0, with a failure, when no line or more than one
// fits.
int line_entry(forms::FormModel& fm, forms::FormNumber f, std::string_view line);

// The name of a parametrized case, made of the words of its description so that the test list
// reads as the cases do: "single, one W-2, the tax table" is SingleOneW2TheTaxTable.
std::string case_name(std::string_view description);

// Runs a program (no shell) and returns what it wrote to its standard output; nullopt when it
// could not be run or failed.
std::optional<std::string> run_command(std::vector<std::string> argv);

}  // namespace testing_support
