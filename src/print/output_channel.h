#pragma once
// Where printed bytes go: the print file, or jobs for the printer. A printer job is gathered
// whole and handed to the spooler when it ends, so a job that holds nothing but the set-up bytes
// is never sent, and a spooler that refuses a job is known when the job ends. The print file is
// gathered whole too, and written with its PDF when the run ends, both at once through temporary
// files renamed into place: a run that is cancelled, fails or is killed leaves the files of the
// last good run as they were.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_files.h"
#include "platform/printer.h"
#include "print/pdf_pages.h"

namespace print {

class OutputChannel {
  public:
    explicit OutputChannel(std::string printer_command = "lp") : printer_(printer_command) {}
    // What was not closed is dropped: no file is written and no job is sent.
    ~OutputChannel() { abandon(); }
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    bool is_open() const { return file_open_ || job_open_; }
    bool is_file() const { return file_open_; }
    // From now on the print file goes only to a PDF at this path: no print file is written
    // (the batch printing of a return to a PDF). open_file then removes the temporary files an
    // earlier run left beside that PDF.
    void pdf_only(std::filesystem::path target) { pdf_only_ = std::move(target); }
    // Closes the channel without writing anything (files of that name stay as they were).
    void abandon();
    // What the last failure was, in words for the user; empty when there was none.
    const std::string& failure() const { return failure_; }
    const std::string& pdf_error() const { return failure_; }
    // The names of the files the last close wrote ("SAMPLE.LDT", "SAMPLE.PDF").
    const std::vector<std::string>& written() const { return written_; }
    // Starts the print file at a path; beside it, with the extension .PDF, the same pages are
    // written as a PDF when the file is closed. False when no file can be written there. The
    // temporary files an earlier run left there are removed.
    bool open_file(const platform::DosFiles& files, const std::string& path);
    // Starts a printer job that begins with the set-up bytes; false when there is no spooler.
    bool start_job(std::string_view setup);
    // Bytes written with nothing open are dropped.
    void write(std::string_view bytes);
    // The page-marker line of a printed page follows: in the PDF it begins a page.
    void start_marked_page();
    // Ends a printer job (handing it to the spooler unless it holds only its set-up bytes) or
    // writes the print file and its PDF. False when the spooler refused the job or the files
    // could not be written (the old ones are then as they were); the channel is closed either
    // way. While the spooler is waited for, keep_waiting is asked now and then; a no stops it.
    bool close(const std::function<bool()>& keep_waiting = {});
    // Whether the last close stopped a spooler because keep_waiting said no.
    bool given_up() const { return given_up_; }

  private:
    platform::Printer printer_;
    const platform::DosFiles* files_ = nullptr;
    bool file_open_ = false;
    std::string file_name_;  // as built, a DOS name
    std::string file_bytes_;
    PdfPages pdf_;
    std::optional<std::filesystem::path> pdf_only_;
    std::string failure_;
    std::vector<std::string> written_;
    bool given_up_ = false;
    bool job_open_ = false;
    std::string job_;
    std::size_t setup_size_ = 0;
    bool close_file();
};

}  // namespace print
