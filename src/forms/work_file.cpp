#include "forms/work_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace forms {

namespace {

// Whether an open for creating failed because the folder takes no new file (read-only, or a
// read-only file system), not because a file of another program or user stands under the name.
bool refused_by_folder(const std::filesystem::path& p) {
    if (errno == EROFS) return true;
    if (errno != EACCES) return false;
    struct stat st {};
    return ::lstat(p.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

WorkFile::~WorkFile() {
    close();
}

void WorkFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool WorkFile::create(const platform::DosFiles& files, std::string_view name) {
    auto path = files.host_path(name);
    if (!path) return false;
    if (fd_ >= 0 && *path == path_) return ::ftruncate(fd_, 0) == 0;
    in_memory_ = false;
    memory_ = {};
    // No O_TRUNC: the content is cut only once the lock shows that no other program is using
    // the file.
    int fd = ::open(path->c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0 && refused_by_folder(*path)) {
        create_in_memory();
        return true;
    }
    if (fd < 0) return false;
    // A file left behind by an earlier run may carry wider permissions.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fchmod(fd, 0600) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    // The file of the previous return (in a work folder since changed) goes only now, so a
    // failure above leaves that return's copies where they were.
    remove();
    fd_ = fd;
    path_ = *path;
    return true;
}

void WorkFile::create_in_memory() {
    if (fd_ >= 0) remove();
    in_memory_ = true;
    memory_.clear();
}

void WorkFile::remove() {
    in_memory_ = false;
    memory_ = {};
    if (fd_ < 0) return;
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    close();
}

std::int32_t WorkFile::end() const {
    if (in_memory_) return static_cast<std::int32_t>(memory_.size());
    if (fd_ < 0) return -1;
    off_t at = ::lseek(fd_, 0, SEEK_END);
    if (at < 0 || at > INT32_MAX) return -1;
    return static_cast<std::int32_t>(at);
}

bool WorkFile::write_at(std::int32_t pos, const std::uint8_t* data, std::size_t n) const {
    if (write_fault_ && write_fault_()) return false;
    if (in_memory_) {
        if (pos < 0 || static_cast<std::size_t>(pos) + n > INT32_MAX) return false;
        std::size_t at = static_cast<std::size_t>(pos);
        if (memory_.size() < at + n) memory_.resize(at + n);
        if (n > 0) std::memcpy(memory_.data() + at, data, n);
        return true;
    }
    if (fd_ < 0 || pos < 0) return false;
    std::size_t done = 0;
    while (done < n) {
        ssize_t w = ::pwrite(fd_, data + done, n - done, pos + static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        done += static_cast<std::size_t>(w);
    }
    return true;
}

std::size_t WorkFile::read_at(std::int32_t pos, std::uint8_t* data, std::size_t n) const {
    if (in_memory_) {
        std::size_t at = static_cast<std::size_t>(std::max<std::int32_t>(pos, 0));
        if (pos < 0 || at >= memory_.size()) return 0;
        std::size_t got = std::min(n, memory_.size() - at);
        std::memcpy(data, memory_.data() + at, got);
        return got;
    }
    if (fd_ < 0 || pos < 0) return 0;
    std::size_t done = 0;
    while (done < n) {
        ssize_t r = ::pread(fd_, data + done, n - done, pos + static_cast<off_t>(done));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        done += static_cast<std::size_t>(r);
    }
    return done;
}

}  // namespace forms
