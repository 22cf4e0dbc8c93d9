#pragma once
// A QRV86 without a terminal, for the command-line modes that compute or print returns: the
// program's screens draw into memory and nothing waits for a key.
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "calc/calculation.h"
#include "core/resident.h"
#include "platform/dos_files.h"
#include "platform/headless_terminal.h"
#include "platform/terminal.h"

namespace core {

// Reads a saved return's bytes as the program's loader does (a file larger than any return is
// none). False, with the reason to show, when it cannot.
bool read_saved_return(const std::string& return_file, std::vector<std::uint8_t>& bytes,
                       std::string& why);

// Cents (or hundredths of a percent) as a number with two decimals, as the command-line modes
// write figures: -1234.05, 0.00.
void append_cents(std::string& out, long long cents);

class BatchProgram {
  public:
    BatchProgram(const std::filesystem::path& folder,
                 const std::vector<std::filesystem::path>& data_dirs);
    BatchProgram(const BatchProgram&) = delete;
    BatchProgram& operator=(const BatchProgram&) = delete;
    ~BatchProgram();

    // Reads the form data and the options as the program does on starting, and makes a work
    // file: in memory, or in the work folder under a name of this process's own (so that a
    // QRV86 running in the same folder keeps its own). False, with the reason, on failure.
    bool start(bool work_file_in_memory, std::string& why);
    // Loads the saved return read from return_file (the return's name is the file's name).
    // False, with the loader's reason: the file is damaged, or the work file could not take
    // the copies.
    bool load(const std::string& return_file, std::span<const std::uint8_t> bytes,
              std::string& why);
    // An empty return: copy 0 a fresh Form 1040.
    void new_return();

    Resident& resident() { return r_; }
    const platform::DosFiles& files() const { return files_; }
    calc::Context context() { return calc::Context{r_.forms, r_.copies, r_.options}; }

  private:
    platform::HeadlessTerminal terminal_;
    platform::SystemClock clock_;
    platform::DosFiles files_;
    Resident r_;
    bool work_file_on_disk_ = false;
};

}  // namespace core
