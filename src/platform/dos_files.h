#pragma once
// Files named as DOS names them ("C:NAME.EXT", "C:\DIR\NAME.EXT", "NAME.EXT", "PRN"), mapped
// onto the folder the program was started in: drive C: is that folder, so every name stays
// inside it. Existing names match without regard to case; new files get the name as built.
// A file opened for reading that is not on C: is looked for in the installed form data.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class SaveOutcome { kSaved, kCannotCreate, kCannotWrite };

// Writes content as the whole of the file at path so that a crash leaves the old file or the
// new one, never half of either: a temporary file beside it, created exclusively, takes the
// content, is flushed to the disk and renamed over the old one, and the folder is flushed.
// Says which step failed: the temporary file could not be created, or writing, flushing or
// renaming it failed; the old file is then as it was and the temporary file is gone. An
// owner-only file is readable and writable by its owner alone; any other gets the permissions
// the umask allows.
SaveOutcome write_whole_file(const std::filesystem::path& path, std::string_view content,
                             bool owner_only);

class DosFiles {
  public:
    DosFiles(std::filesystem::path root, std::vector<std::filesystem::path> data_dirs);

    char current_drive() const { return 'C'; }
    const std::filesystem::path& root() const { return root_; }

    // Reading falls back to the installed form data unless local_only is set.
    std::FILE* open_read(std::string_view name, bool local_only = false) const;
    std::FILE* open_write(std::string_view name) const;  // create or truncate
    bool exists(std::string_view name) const;
    // Whether something that is not a regular file (a folder, a FIFO, a device, a dangling
    // link) stands under the name: such a name is never opened, read or replaced.
    bool holds_other_than_file(std::string_view name) const;
    // Whether the drive letter names a drive here: only the current one does.
    bool drive_exists(char letter) const;
    // Removes the temporary files that a save of a file matching the pattern (such as
    // "C:\TAX\*.R86" or "C:SMITH.R86") left when the program was ended in the middle of it:
    // "NAME.R86.XXXXXX", owner-only, this user's, and no longer held by a save under way (a
    // save holds its temporary file locked until it is renamed). Returns how many went.
    int remove_stale_saves(std::string_view pattern) const;
    bool remove(std::string_view name) const;
    // Replaces the file's whole content so that a crash leaves the old file or the new one,
    // never half of either: the content goes to a temporary file that is then renamed.
    bool replace_file(std::string_view name, std::string_view content) const;
    using SaveOutcome = platform::SaveOutcome;
    // As replace_file, through write_whole_file, and says which step failed.
    SaveOutcome save_file(std::string_view name, std::string_view content, bool owner_only) const;
    // Names (as found, without directory) of the files matching a pattern such as
    // "C:\TAX\*.R86"; '*' and '?' match without regard to case.
    std::vector<std::string> search(std::string_view pattern) const;

    // The host path for a DOS name: the existing file whose name matches without regard to case,
    // else the name as given. Nothing for another drive, a device, or a name that would leave
    // the root ("..").
    std::optional<std::filesystem::path> host_path(std::string_view name) const;

  private:
    struct Split {
        std::vector<std::string> dirs;
        std::string file;
    };
    std::optional<Split> split(std::string_view name) const;
    std::optional<std::filesystem::path> resolve(const std::filesystem::path& base,
                                                 const Split& parts) const;

    std::filesystem::path root_;
    std::vector<std::filesystem::path> data_dirs_;
};

// One file of a save: its host path and its whole content.
struct FileContent {
    std::filesystem::path path;
    std::string_view content;
};
// write_whole_file for several files that belong together: every content goes to a temporary
// file of its own beside its file, and only when all are written and flushed are they renamed
// into place, so a failure leaves every old file as it was and no temporary file (errno then
// says why). A rename replaces a symbolic link itself, never what it points to.
SaveOutcome write_whole_files(std::span<const FileContent> files, bool owner_only);

// Opens a regular file for reading without waiting: a FIFO, a folder or a device under the path
// gives nullptr, with errno EINVAL for what is there but is no regular file.
std::FILE* open_regular_file(const std::filesystem::path& path);

// Removes the temporary files that write_whole_file(s) of this path left when the program was
// ended in the middle of it: "PATH.XXXXXX", owner-only, this user's, and held by no write under
// way. Returns how many went.
int remove_stale_temporaries(const std::filesystem::path& path);

// '*' and '?' matching as DOS does it, without regard to case.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace platform
