#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace platform {

namespace {
bool on_path(const std::string& command) {
    if (command.find('/') != std::string::npos) return access(command.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string dirs(path);
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + command;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// The first line the spooler wrote to its error output, without its line end.
std::string first_line(const std::string& text) {
    std::size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return "";
    std::size_t end = text.find_first_of("\r\n", start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

struct Fds {
    int fd[2] = {-1, -1};
    ~Fds() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
    void close(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
};

// The spooler started without a shell: its input from the pipe in, its error output into the
// pipe err, its standard output to /dev/null. -1, with why, when it cannot be started.
pid_t start_spooler(const std::string& command, Fds& in, Fds& err, std::string& why) {
    if (::pipe2(in.fd, O_CLOEXEC) != 0 || ::pipe2(err.fd, O_CLOEXEC) != 0) {
        why = command + " could not be started: " + std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err.fd[1], STDERR_FILENO);
    std::vector<char*> argv{const_cast<char*>(command.c_str()), nullptr};
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, command.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    in.close(0);
    err.close(1);
    if (rc != 0) {
        why = command + " could not be started: " + std::strerror(rc);
        return -1;
    }
    ::fcntl(in.fd[1], F_SETFL, O_NONBLOCK);
    ::fcntl(err.fd[0], F_SETFL, O_NONBLOCK);
    return pid;
}

// How the spooler's run went: what it wrote to its error output (the first 4 KiB or so),
// whether a write of the job failed, and its wait status.
struct SpoolerRun {
    std::string errors;
    bool write_failed = false;
    int status = 0;
};

// Feeds the job into the spooler's input, closing it at the end of the job, and reads its error
// output, until the spooler ends. keep_waiting is asked whenever a tenth of a second passes with
// nothing to do; when it says no the spooler is stopped, and the result is false.
bool feed_spooler(pid_t pid, Fds& in, Fds& err, std::string_view job,
                  const std::function<bool()>& keep_waiting, SpoolerRun& run) {
    for (;;) {
        if (::waitpid(pid, &run.status, WNOHANG) == pid) return true;
        pollfd fds[2];
        nfds_t count = 0;
        int err_at = -1, in_at = -1;
        if (err.fd[0] >= 0) fds[err_at = static_cast<int>(count++)] = {err.fd[0], POLLIN, 0};
        if (in.fd[1] >= 0) fds[in_at = static_cast<int>(count++)] = {in.fd[1], POLLOUT, 0};
        int n = ::poll(fds, count, 100);
        if (n < 0 && errno != EINTR) return true;
        if (n > 0 && err_at >= 0 && fds[err_at].revents != 0) {
            char buf[512];
            ssize_t got = ::read(err.fd[0], buf, sizeof buf);
            if (got > 0 && run.errors.size() < 4096)
                run.errors.append(buf, static_cast<std::size_t>(got));
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) err.close(0);
        }
        if (n > 0 && in_at >= 0 && fds[in_at].revents != 0) {
            ssize_t put = job.empty() ? 0 : ::write(in.fd[1], job.data(), job.size());
            if (put > 0) job.remove_prefix(static_cast<std::size_t>(put));
            if (put < 0 && errno != EAGAIN && errno != EINTR) run.write_failed = true;
            if (job.empty() || run.write_failed) in.close(1);  // the end of the job
        }
        if (n == 0 && keep_waiting && !keep_waiting()) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, &run.status, 0);
            return false;
        }
    }
}

// What to tell the user of a job the spooler did not take: its own first line of errors, named
// after it, or else how it ended.
std::string refusal(const std::string& command, const SpoolerRun& run) {
    std::string name = command.substr(command.find_last_of('/') + 1);
    std::string line = first_line(run.errors);
    if (line.compare(0, name.size() + 1, name + ":") == 0) return line;  // it names itself
    if (!line.empty()) return name + ": " + line;
    if (WIFEXITED(run.status))
        return name + " refused the job (exit status " + std::to_string(WEXITSTATUS(run.status)) +
               ")";
    return name + " ended before it took the job";
}

}  // namespace

bool Printer::available() const {
    return on_path(command_);
}

Printer::Outcome Printer::send(std::string_view job,
                               const std::function<bool()>& keep_waiting) const {
    Outcome out;
    if (!on_path(command_)) {
        out.complaint = command_ + " is not installed";
        return out;
    }
    // A spooler that ends early must not take the program with it: writes then fail instead.
    std::signal(SIGPIPE, SIG_IGN);
    Fds in, err;
    pid_t pid = start_spooler(command_, in, err, out.complaint);
    if (pid < 0) return out;

    SpoolerRun run;
    if (!feed_spooler(pid, in, err, job, keep_waiting, run)) {
        out.given_up = true;
        out.complaint = "Printing was stopped before the spooler took the job";
        return out;
    }
    // What the spooler wrote before it ended.
    for (char buf[512]; err.fd[0] >= 0;) {
        ssize_t got = ::read(err.fd[0], buf, sizeof buf);
        if (got <= 0 || run.errors.size() >= 4096) break;
        run.errors.append(buf, static_cast<std::size_t>(got));
    }
    bool exited = WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0;
    out.taken = exited && !run.write_failed && in.fd[1] < 0;
    if (!out.taken) out.complaint = refusal(command_, run);
    return out;
}

}  // namespace platform
