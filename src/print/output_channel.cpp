#include "print/output_channel.h"

namespace print {

OutputChannel::~OutputChannel() {
    close();
}

namespace {

// NAME.LDT gives NAME.PDF in the same folder.
std::string pdf_name(const std::string& path) {
    std::string name = path;
    std::size_t dot = name.find_last_of('.');
    std::size_t sep = name.find_last_of("\\:");
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) name.resize(dot);
    return name + ".PDF";
}

}  // namespace

bool OutputChannel::open_file(const platform::DosFiles& files, const std::string& path) {
    close();
    write_failed_ = false;
    pdf_ = PdfPages();
    if (pdf_only_) {
        pdf_open_ = true;
        pdf_path_ = pdf_only_;
        return true;
    }
    file_ = files.open_write(path);
    pdf_path_ = file_ != nullptr ? files.host_path(pdf_name(path)) : std::nullopt;
    return file_ != nullptr;
}

bool OutputChannel::start_job(std::string_view setup) {
    close();
    if (!printer_.available()) return false;
    job_open_ = true;
    job_.assign(setup);
    setup_size_ = setup.size();
    return true;
}

void OutputChannel::write(std::string_view bytes) {
    if (file_ != nullptr || pdf_open_) {
        if (file_ != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
            write_failed_ = true;
        pdf_.write(bytes);
    } else if (job_open_) {
        job_.append(bytes);
    }
}

bool OutputChannel::close() {
    bool ok = true;
    if (file_ != nullptr || pdf_open_) {
        if (file_ != nullptr) {
            if (std::fflush(file_) != 0) write_failed_ = true;
            if (std::fclose(file_) != 0) write_failed_ = true;
            file_ = nullptr;
        }
        pdf_open_ = false;
        ok = !write_failed_;
        // The PDF holds what the print file holds: none when the print file failed.
        pdf_error_.clear();
        if (ok && pdf_path_ && !pdf_.save(*pdf_path_, pdf_error_)) ok = false;
        pdf_path_.reset();
        pdf_ = PdfPages();
    }
    if (job_open_) {
        job_open_ = false;
        if (job_.size() > setup_size_) {
            std::FILE* out = printer_.open();
            if (out == nullptr) {
                ok = false;
            } else {
                bool written = std::fwrite(job_.data(), 1, job_.size(), out) == job_.size();
                ok = printer_.close() && written;
            }
        }
        job_.clear();
    }
    return ok;
}

}  // namespace print
