#include "print/output_channel.h"

namespace print {

OutputChannel::~OutputChannel() {
    close();
}

bool OutputChannel::open_file(const platform::DosFiles& files, const std::string& path) {
    close();
    file_ = files.open_write(path);
    write_failed_ = false;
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
    if (file_ != nullptr) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) write_failed_ = true;
    } else if (job_open_) {
        job_.append(bytes);
    }
}

bool OutputChannel::close() {
    bool ok = true;
    if (file_ != nullptr) {
        if (std::fflush(file_) != 0) write_failed_ = true;
        if (std::fclose(file_) != 0) write_failed_ = true;
        file_ = nullptr;
        ok = !write_failed_;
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
