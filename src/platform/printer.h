#pragma once
// The printer device "PRN": a pipe into the print spooler `lp`, started without a shell.
// Where `lp` is not installed, opening the printer fails and the program reports it.
#include <cstdio>
#include <string>

namespace platform {

class Printer {
  public:
    explicit Printer(std::string command = "lp") : command_(std::move(command)) {}
    ~Printer() { close(); }
    Printer(const Printer&) = delete;
    Printer& operator=(const Printer&) = delete;

    // Whether the spooler is on the PATH, so that a job can be started.
    bool available() const;
    // Opens the pipe; nullptr when the spooler cannot be started.
    std::FILE* open();
    // Closes the pipe and waits for the spooler; true when it took the job.
    bool close();
    bool is_open() const { return out_ != nullptr; }

  private:
    std::string command_;
    std::FILE* out_ = nullptr;
    int pid_ = -1;
};

}  // namespace platform
