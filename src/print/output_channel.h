#pragma once
// Where printed bytes go: the print file, or jobs for the printer. A printer job is gathered
// whole and handed to the spooler when it ends, so a job that holds nothing but the set-up bytes
// is never sent, and a spooler that refuses a job is known when the job ends.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "platform/printer.h"
#include "print/pdf_pages.h"

namespace print {

class OutputChannel {
  public:
    explicit OutputChannel(std::string printer_command = "lp") : printer_(printer_command) {}
    ~OutputChannel();
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    bool is_open() const { return file_ != nullptr || pdf_open_ || job_open_; }
    bool is_file() const { return file_ != nullptr || pdf_open_; }
    // From now on the print file goes only to a PDF at this path: no print file is written
    // (the batch printing of a return to a PDF).
    void pdf_only(std::filesystem::path target) { pdf_only_ = std::move(target); }
    // Closes the channel without writing the PDF (an old file of that name stays as it was).
    void abandon() {
        pdf_path_.reset();
        close();
    }
    // Why the last PDF could not be written; empty when it was.
    const std::string& pdf_error() const { return pdf_error_; }
    // Creates (or truncates) the print file; false when it cannot be created. Beside it, with
    // the extension .PDF, the same pages are written as a PDF when the file is closed.
    bool open_file(const platform::DosFiles& files, const std::string& path);
    // Starts a printer job that begins with the set-up bytes; false when there is no spooler.
    bool start_job(std::string_view setup);
    // Bytes written with nothing open are dropped.
    void write(std::string_view bytes);
    // Ends a printer job (handing it to the spooler unless it holds only its set-up bytes) or
    // closes the print file and writes its PDF. False when the spooler refused the job, a write
    // to the file failed or the PDF could not be written (none is then left behind); the
    // channel is closed either way.
    bool close();
    // Whether a write to the print file has failed since it was opened.
    bool write_failed() const { return write_failed_; }

  private:
    platform::Printer printer_;
    std::FILE* file_ = nullptr;
    PdfPages pdf_;
    std::optional<std::filesystem::path> pdf_path_;
    std::optional<std::filesystem::path> pdf_only_;
    bool pdf_open_ = false;
    std::string pdf_error_;
    bool write_failed_ = false;
    bool job_open_ = false;
    std::string job_;
    std::size_t setup_size_ = 0;
};

}  // namespace print
