#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The entry of dir whose name matches without regard to case; an exact match wins.
std::optional<std::string> find_entry(const fs::path& dir, const std::string& name) {
    std::error_code ec;
    if (fs::exists(dir / name, ec)) return name;
    std::optional<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string n = entry.path().filename().string();
        if (same_name(n, name)) {
            found = n;
            break;
        }
    }
    return found;
}

}  // namespace

bool wildcard_match(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() &&
            (pattern[p] == '?' || std::toupper(static_cast<unsigned char>(pattern[p])) ==
                                      std::toupper(static_cast<unsigned char>(name[n])))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

DosFiles::DosFiles(fs::path root, std::vector<fs::path> data_dirs)
    : root_(std::move(root)), data_dirs_(std::move(data_dirs)) {}

std::optional<DosFiles::Split> DosFiles::split(std::string_view name) const {
    std::string s(name);
    if (s.size() >= 2 && s[1] == ':') {
        if (std::toupper(static_cast<unsigned char>(s[0])) != current_drive()) return std::nullopt;
        s.erase(0, 2);
    }
    Split parts;
    std::string piece;
    for (char c : s) {
        if (c == '\\' || c == '/') {
            if (!piece.empty()) parts.dirs.push_back(piece);
            piece.clear();
        } else {
            piece.push_back(c);
        }
    }
    parts.file = piece;
    if (parts.file.empty()) return std::nullopt;
    for (const auto& d : parts.dirs)
        if (d == "." || d == "..") return std::nullopt;
    if (parts.file == "." || parts.file == "..") return std::nullopt;
    if (same_name(parts.file, "PRN") || same_name(parts.file, "CON") ||
        same_name(parts.file, "NUL") || same_name(parts.file, "AUX"))
        return std::nullopt;
    return parts;
}

std::optional<fs::path> DosFiles::resolve(const fs::path& base, const Split& parts) const {
    fs::path p = base;
    for (const auto& d : parts.dirs) {
        auto found = find_entry(p, d);
        p /= found ? *found : d;
    }
    auto found = find_entry(p, parts.file);
    p /= found ? *found : parts.file;
    return p;
}

std::optional<fs::path> DosFiles::host_path(std::string_view name) const {
    auto parts = split(name);
    if (!parts) return std::nullopt;
    return resolve(root_, *parts);
}

std::FILE* open_regular_file(const fs::path& p) {
    // A FIFO is opened without blocking and let go, a folder or a device likewise.
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return nullptr;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* f = ::fdopen(fd, "rb");
    if (f == nullptr) ::close(fd);
    return f;
}

std::FILE* DosFiles::open_read(std::string_view name, bool local_only) const {
    auto parts = split(name);
    if (!parts) return nullptr;
    if (auto p = resolve(root_, *parts))
        if (std::FILE* f = open_regular_file(*p)) return f;
    if (local_only) return nullptr;
    // The form data that comes with the program: a layout file is found by its base name.
    Split bare{{}, parts->file};
    for (const auto& dir : data_dirs_)
        if (auto p = resolve(dir, bare))
            if (std::FILE* f = open_regular_file(*p)) return f;
    return nullptr;
}

std::FILE* DosFiles::open_write(std::string_view name) const {
    auto p = host_path(name);
    return p ? std::fopen(p->c_str(), "wb") : nullptr;
}

bool DosFiles::exists(std::string_view name) const {
    auto p = host_path(name);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool DosFiles::holds_other_than_file(std::string_view name) const {
    auto p = host_path(name);
    if (!p) return false;
    struct stat st {};
    if (::stat(p->c_str(), &st) == 0) return !S_ISREG(st.st_mode);
    return ::lstat(p->c_str(), &st) == 0;  // a link to nothing
}

bool DosFiles::drive_exists(char letter) const {
    return std::toupper(static_cast<unsigned char>(letter)) == current_drive();
}

namespace {

// The six characters mkstemp puts in place of "XXXXXX".
bool temporary_suffix(std::string_view s) {
    if (s.size() != 7 || s[0] != '.') return false;
    for (char c : s.substr(1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Removes the file if it is still the one looked at (owner-only, this user's) and no save holds
// it locked.
bool remove_if_stale(const fs::path& p) {
    int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat held {
    }, named{};
    bool stale = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
                 (held.st_mode & 07777) == 0600 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                 ::lstat(p.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
                 named.st_dev == held.st_dev;
    bool removed = stale && ::unlink(p.c_str()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

int remove_stale_temporaries(const fs::path& path) {
    const std::string start = path.filename().string();
    std::vector<fs::path> stale;
    std::error_code ec;
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string n = entry.path().filename().string();
        if (n.size() == start.size() + 7 && n.compare(0, start.size(), start) == 0 &&
            temporary_suffix(std::string_view(n).substr(start.size())))
            stale.push_back(entry.path());
    }
    int removed = 0;
    for (const auto& p : stale) removed += remove_if_stale(p);
    return removed;
}

int DosFiles::remove_stale_saves(std::string_view pattern) const {
    auto parts = split(pattern);
    if (!parts) return 0;
    fs::path dir = root_;
    for (const auto& d : parts->dirs) {
        auto found = find_entry(dir, d);
        dir /= found ? *found : d;
    }
    std::vector<fs::path> stale;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string n = entry.path().filename().string();
        if (n.size() <= 7 || !temporary_suffix(std::string_view(n).substr(n.size() - 7))) continue;
        if (wildcard_match(parts->file, std::string_view(n).substr(0, n.size() - 7)))
            stale.push_back(entry.path());
    }
    int removed = 0;
    for (const auto& p : stale) removed += remove_if_stale(p);
    return removed;
}

bool DosFiles::remove(std::string_view name) const {
    auto p = host_path(name);
    std::error_code ec;
    return p && fs::remove(*p, ec);
}

bool DosFiles::replace_file(std::string_view name, std::string_view content) const {
    return save_file(name, content, false) == SaveOutcome::kSaved;
}

namespace {

bool write_all(int fd, std::string_view content) {
    while (!content.empty()) {
        ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        content.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Flushes a folder's entries, so that a rename in it lasts.
void sync_folder(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SaveOutcome write_whole_files(std::span<const FileContent> files, bool owner_only) {
    struct Temporary {
        std::string name;
        int fd;
    };
    std::vector<Temporary> temps;
    // On failure every temporary file goes; errno still says why, for the caller's message.
    auto discard = [&temps](SaveOutcome outcome) {
        int why = errno;
        for (const auto& t : temps) {
            ::unlink(t.name.c_str());
            ::close(t.fd);
        }
        errno = why;
        return outcome;
    };
    mode_t mask = ::umask(0);
    ::umask(mask);
    for (const FileContent& f : files) {
        // A folder, a FIFO or a device under the name is not replaced.
        struct stat st {};
        if (::stat(f.path.c_str(), &st) == 0 ? !S_ISREG(st.st_mode)
                                             : ::lstat(f.path.c_str(), &st) == 0)
            return discard(SaveOutcome::kCannotCreate);
        // A name of its own beside the old file, created exclusively with owner-only
        // permissions, and locked until it has taken the old file's name: a file of this name
        // that no save holds is one a save ended in the middle left behind.
        std::string temp = f.path.string() + ".XXXXXX";
        int fd = ::mkstemp(temp.data());
        if (fd < 0) return discard(SaveOutcome::kCannotCreate);
        temps.push_back({temp, fd});
        bool ok = ::flock(fd, LOCK_EX) == 0;
        ok = ok && (owner_only || ::fchmod(fd, 0666 & ~mask) == 0);
        ok = ok && write_all(fd, f.content);
        ok = ok && ::fsync(fd) == 0;
        if (!ok) return discard(SaveOutcome::kCannotWrite);
    }
    // Only when every file is on the disk do they take their names.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (::rename(temps[i].name.c_str(), files[i].path.c_str()) != 0) {
            for (std::size_t done = 0; done < i; ++done) ::close(temps[done].fd);
            temps.erase(temps.begin(), temps.begin() + static_cast<std::ptrdiff_t>(i));
            return discard(SaveOutcome::kCannotWrite);
        }
    }
    // Closed only now, so that each lock lasts until its rename.
    for (const auto& t : temps) ::close(t.fd);
    for (const FileContent& f : files)
        sync_folder(f.path.parent_path().empty() ? fs::path(".") : f.path.parent_path());
    return SaveOutcome::kSaved;
}

SaveOutcome write_whole_file(const fs::path& path, std::string_view content, bool owner_only) {
    FileContent file{path, content};
    return write_whole_files({&file, 1}, owner_only);
}

DosFiles::SaveOutcome DosFiles::save_file(std::string_view name, std::string_view content,
                                          bool owner_only) const {
    auto p = host_path(name);
    if (!p) return SaveOutcome::kCannotCreate;
    return write_whole_file(*p, content, owner_only);
}

std::vector<std::string> DosFiles::search(std::string_view pattern) const {
    std::vector<std::string> out;
    auto parts = split(pattern);
    if (!parts) return out;
    fs::path dir = root_;
    for (const auto& d : parts->dirs) {
        auto found = find_entry(dir, d);
        dir /= found ? *found : d;
    }
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string n = entry.path().filename().string();
        if (wildcard_match(parts->file, n)) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace platform
