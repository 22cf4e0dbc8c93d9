#pragma once
// The work file: a scratch file in the work folder that holds the values of every form copy not
// in the value store, one fixed-size block per copy. It belongs to one program at a time: the
// program that created it holds an exclusive lock on it until it removes it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos_files.h"

namespace forms {

class WorkFile {
  public:
    WorkFile() = default;
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    ~WorkFile();

    // Makes the file empty for a new return. The file is opened in the work folder only (never
    // in the installed form data), created readable and writable by its owner alone, locked,
    // and only then truncated, so that a second program in the same folder fails here without
    // touching the first one's copies. Reusing the file already held keeps its lock. In a
    // folder that takes no files (read-only), the copies are kept in memory instead, so that a
    // saved return can still be loaded and looked at there; the return cannot be saved there
    // either, so no second program can write over what this one shows.
    bool create(const platform::DosFiles& files, std::string_view name);
    // Makes the work file an empty block of memory instead: for a program that computes returns
    // without a folder of its own (many in a row, none saved). Its room is kept from one return
    // to the next, so memory stays flat however many returns pass through.
    void create_in_memory();
    bool is_open() const { return fd_ >= 0 || in_memory_; }
    // Closes and deletes the file; only the program that holds it does anything.
    void remove();

    // Byte position of the end of the file, -1 on failure.
    std::int32_t end() const;
    bool write_at(std::int32_t pos, const std::uint8_t* data, std::size_t n) const;
    // Reads up to n bytes; the number read (fewer at the end of the file or on an error).
    std::size_t read_at(std::int32_t pos, std::uint8_t* data, std::size_t n) const;

    // A stand-in for a full disk or a failing device: while one is set, every write asks it
    // first and, when it answers true, fails without writing a byte.
    void set_write_fault(std::function<bool()> fails) { write_fault_ = std::move(fails); }

  private:
    void close();
    int fd_ = -1;
    std::filesystem::path path_;
    bool in_memory_ = false;
    mutable std::vector<std::uint8_t> memory_;
    std::function<bool()> write_fault_;
};

}  // namespace forms
