#pragma once
// The recovery file: the return in memory written, in the saved-return format, when the program
// is ended by a signal or by its terminal going away while the return has changes that were not
// saved, and offered to the next program started in the same returns folder.
//
// It is NAME.RCV for a return named NAME, TEMP!.RCV for a return without a name (the '!' is not
// a return name's character, so it never stands for a return called TEMP), and TEMP!1.RCV to
// TEMP!9.RCV when the name it would take holds another program's recovery file. The list of
// saved returns looks for *.R86 only, so it never shows one as a return; the name before ".RCV"
// is the return's name, given back on recovery. A damaged one is kept aside as NAME.BAD (or
// NAME.BA1 to NAME.BA9 when that exists).
//
// A program holds the file it offers or recovered locked for as long as it runs: a second program
// in the same folder passes it by, and only the holder removes it.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "forms/options.h"
#include "platform/dos_files.h"
#include "storage/return_file.h"

namespace storage {

constexpr std::string_view kRecoveryExtension = ".RCV";
constexpr std::string_view kUnnamedRecovery = "TEMP!";

class RecoveryFile {
  public:
    RecoveryFile() = default;
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;
    // The hold passes with the file.
    RecoveryFile& operator=(RecoveryFile&& other) noexcept;
    ~RecoveryFile() { let_go(); }

    // Holds the first recovery file of the returns folder that no other program holds; false
    // when there is none. A file already held is let go first.
    bool take_waiting(const platform::DosFiles& files, const forms::Options& options);
    bool held() const { return fd_ >= 0; }
    // The description of the return, from the header of the bytes read: 25 characters.
    static std::string description_of(const std::vector<std::uint8_t>& bytes);
    // The name of the return it was written for, blank-padded to 8 characters; all blanks for a
    // return that had none.
    std::string return_name() const;
    // The held file's bytes; false when it cannot be read or is larger than any return.
    bool read(std::vector<std::uint8_t>& bytes) const;
    // Deletes the held file, if its name still stands for it, and lets it go.
    void remove();
    // Renames the held file to NAME.BAD (or the first free of NAME.BA1 .. NAME.BA9) and lets it
    // go; false when no such name could be given, the file then left as it was.
    bool keep_aside();
    // Lets the file go, leaving it where it is.
    void let_go();
    // Whether host path p is the held file.
    bool is(const std::filesystem::path& p) const { return held() && p == path_; }

  private:
    int fd_ = -1;
    std::filesystem::path path_;
};

// Writes the return in memory as the recovery file of its name, through write_return (the
// whole file written and renamed into place, owner-only), over the file held but never over
// another program's. A file held under another name goes once the new one is written. 1 when
// written, 0 when no name was free or the write failed.
int write_recovery(ReturnStorage& s, RecoveryFile& held);

}  // namespace storage
