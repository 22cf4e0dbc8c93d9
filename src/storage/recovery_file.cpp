#include "storage/recovery_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include "forms/form_model.h"
#include "platform/text_lines.h"
#include "storage/return_loader.h"
#include "storage/return_records.h"

namespace storage {

namespace fs = std::filesystem;

namespace {

bool unnamed_base(std::string_view base) {
    if (base == kUnnamedRecovery) return true;
    return base.size() == kUnnamedRecovery.size() + 1 && base.starts_with(kUnnamedRecovery) &&
           base.back() >= '1' && base.back() <= '9';
}

// The base of a found file's name when it is a recovery file: BASE.RCV, BASE a return name or
// one of the unnamed ones.
std::optional<std::string> recovery_base(std::string_view found) {
    const std::size_t dot = found.find('.');
    if (dot == std::string_view::npos || found.size() - dot != kRecoveryExtension.size())
        return std::nullopt;
    std::string base(found.substr(0, dot));
    if (!valid_return_name(base) && !unnamed_base(base)) return std::nullopt;
    return base;
}

bool same_file(int fd, const fs::path& p) {
    struct stat held {
    }, named{};
    return ::fstat(fd, &held) == 0 && ::lstat(p.c_str(), &named) == 0 &&
           held.st_ino == named.st_ino && held.st_dev == named.st_dev;
}

// Opens and locks the file at p when it is a regular file of this user that no other program
// holds, and still the file of that name once locked; -1 otherwise.
int open_and_lock(const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        ::flock(fd, LOCK_EX | LOCK_NB) != 0 || !same_file(fd, p)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Renames from to to unless to exists.
bool rename_no_replace(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: look first.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

RecoveryFile& RecoveryFile::operator=(RecoveryFile&& other) noexcept {
    if (this == &other) return *this;
    let_go();
    fd_ = other.fd_;
    path_ = std::move(other.path_);
    other.fd_ = -1;
    other.path_.clear();
    return *this;
}

bool RecoveryFile::take_waiting(const platform::DosFiles& files, const forms::Options& options) {
    let_go();
    const char* dir = options.returns.whole;
    for (const std::string& found :
         files.search(forms::build_file_name(dir, "*", kRecoveryExtension))) {
        if (!recovery_base(found)) continue;
        auto p = files.host_path(forms::build_file_name(dir, found, ""));
        if (!p) continue;
        int fd = open_and_lock(*p);
        if (fd < 0) continue;
        fd_ = fd;
        path_ = *p;
        return true;
    }
    return false;
}

std::string RecoveryFile::return_name() const {
    std::string name = recovery_base(path_.filename().string()).value_or("");
    if (unnamed_base(name)) name.clear();
    name.resize(8, ' ');
    return name;
}

std::string RecoveryFile::description_of(const std::vector<std::uint8_t>& bytes) {
    // The header record: its length (2 bytes), 'H', the date (8), the time (5), the description.
    constexpr std::size_t at = 2 + 1 + 8 + 5;
    std::string text(25, ' ');
    if (bytes.size() >= static_cast<std::size_t>(kHeaderLength) && bytes[2] == kHeaderKind)
        text.assign(reinterpret_cast<const char*>(bytes.data()) + at, 25);
    return text;
}

bool RecoveryFile::read(std::vector<std::uint8_t>& bytes) const {
    if (fd_ < 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return false;
    int copy = ::dup(fd_);
    if (copy < 0) return false;
    platform::UniqueFile f(::fdopen(copy, "rb"));
    if (!f) {
        ::close(copy);
        return false;
    }
    return read_return_file(f.get(), bytes);
}

void RecoveryFile::remove() {
    if (fd_ >= 0 && same_file(fd_, path_)) ::unlink(path_.c_str());
    let_go();
}

bool RecoveryFile::keep_aside() {
    if (fd_ < 0 || !same_file(fd_, path_)) return false;
    for (const char* ext :
         {".BAD", ".BA1", ".BA2", ".BA3", ".BA4", ".BA5", ".BA6", ".BA7", ".BA8", ".BA9"}) {
        fs::path to = path_;
        to.replace_extension(ext);
        if (rename_no_replace(path_, to)) {
            let_go();
            return true;
        }
        if (errno != EEXIST) break;
    }
    return false;
}

void RecoveryFile::let_go() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

int write_recovery(ReturnStorage& s, RecoveryFile& held) {
    const char* stored = s.ui.forms.store().return_name;
    std::string name(stored, strnlen(stored, 8));
    std::string first(kUnnamedRecovery);
    if (valid_return_name(name)) first = name.substr(0, name.find_last_not_of(' ') + 1);
    const char* dir = s.ui.options.returns.whole;
    for (int n = 0; n <= 9; ++n) {
        std::string base = n == 0 ? first : std::string(kUnnamedRecovery) + char('0' + n);
        std::string dos = forms::build_file_name(dir, base, kRecoveryExtension);
        auto p = s.files.host_path(dos);
        if (!p) continue;
        std::error_code ec;
        // Another program's recovery file, or anything else under the name, stays.
        if (!held.is(*p) && fs::exists(fs::symlink_status(*p, ec))) continue;
        if (write_return(s, dos) != 1) return 0;
        if (!held.is(*p)) held.remove();
        return 1;
    }
    return 0;
}

}  // namespace storage
