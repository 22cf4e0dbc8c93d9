#include "print/output_channel.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace print {

namespace fs = std::filesystem;

namespace {

// NAME.LDT gives NAME.PDF in the same folder.
std::string pdf_name(const std::string& path) {
    std::string name = path;
    std::size_t dot = name.find_last_of('.');
    std::size_t sep = name.find_last_of("\\:");
    if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) name.resize(dot);
    return name + ".PDF";
}

std::string file_part(const fs::path& p) {
    return p.filename().string();
}

// The temporary files an earlier way of writing the PDF left: ".NAME.PDF.<digits>.tmp".
void remove_old_pdf_temporaries(const fs::path& pdf) {
    std::string start = "." + pdf.filename().string() + ".";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(pdf.parent_path(), ec)) {
        std::string n = entry.path().filename().string();
        if (n.size() > start.size() + 4 && n.compare(0, start.size(), start) == 0 &&
            n.compare(n.size() - 4, 4, ".tmp") == 0 && entry.is_regular_file(ec) &&
            !entry.is_symlink(ec))
            fs::remove(entry.path(), ec);
    }
}

}  // namespace

void OutputChannel::abandon() {
    file_open_ = false;
    file_bytes_.clear();
    pdf_ = PdfPages();
    job_open_ = false;
    job_.clear();
}

bool OutputChannel::open_file(const platform::DosFiles& files, const std::string& path) {
    close();
    failure_.clear();
    written_.clear();
    pdf_ = PdfPages();
    file_bytes_.clear();
    files_ = &files;
    file_name_ = path;
    if (pdf_only_) {
        // What a run killed while it wrote this PDF left beside it goes, as for the print file.
        platform::remove_stale_temporaries(*pdf_only_);
        file_open_ = true;
        return true;
    }
    auto host = files.host_path(path);
    auto pdf = files.host_path(pdf_name(path));
    if (!host || !pdf) {
        failure_ = path + " is not a name a file can have";
        return false;
    }
    // The folder must take new files now, so that a run that cannot be kept is not printed.
    fs::path folder = host->parent_path();
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        failure_ =
            "The folder of " + file_part(*host) + " cannot be written: " + std::strerror(errno);
        return false;
    }
    files.remove_stale_saves(path);
    files.remove_stale_saves(pdf_name(path));
    remove_old_pdf_temporaries(*pdf);
    file_open_ = true;
    return true;
}

bool OutputChannel::start_job(std::string_view setup) {
    close();
    failure_.clear();
    if (!printer_.available()) {
        failure_ = "The spooler lp is not installed";
        return false;
    }
    job_open_ = true;
    job_.assign(setup);
    setup_size_ = setup.size();
    return true;
}

void OutputChannel::write(std::string_view bytes) {
    if (file_open_) {
        if (!pdf_only_) file_bytes_.append(bytes);
        pdf_.write(bytes);
    } else if (job_open_) {
        job_.append(bytes);
    }
}

void OutputChannel::start_marked_page() {
    if (file_open_) pdf_.start_marked_page();
}

bool OutputChannel::close_file() {
    file_open_ = false;
    written_.clear();
    std::string pdf_bytes, why;
    bool ok = pdf_.render(pdf_bytes, why);
    pdf_ = PdfPages();
    if (!ok) {
        failure_ = "The PDF could not be made (" + why + "); nothing was written";
        file_bytes_.clear();
        return false;
    }
    std::vector<platform::FileContent> files;
    std::vector<std::string> names;
    if (pdf_only_) {
        files.push_back({*pdf_only_, pdf_bytes});
    } else {
        files.push_back({*files_->host_path(file_name_), file_bytes_});
        files.push_back({*files_->host_path(pdf_name(file_name_)), pdf_bytes});
    }
    for (const auto& f : files) names.push_back(file_part(f.path));
    errno = 0;
    ok = platform::write_whole_files(files, true) == platform::SaveOutcome::kSaved;
    int why_not = errno;
    file_bytes_.clear();
    if (!ok) {
        std::string all = names[0];
        if (names.size() > 1) all += " and " + names[1];
        failure_ = all + " could not be written";
        if (why_not != 0) failure_ += std::string(" (") + std::strerror(why_not) + ")";
        if (names.size() > 1) failure_ += "; the old ones are kept";
        if (pdf_only_) failure_ = "cannot write " + pdf_only_->string() + ": " + failure_;
        return false;
    }
    written_ = names;
    return true;
}

bool OutputChannel::close(const std::function<bool()>& keep_waiting) {
    bool ok = true;
    given_up_ = false;
    if (file_open_) ok = close_file();
    if (job_open_) {
        job_open_ = false;
        if (job_.size() > setup_size_) {
            platform::Printer::Outcome o = printer_.send(job_, keep_waiting);
            ok = o.taken;
            given_up_ = o.given_up;
            if (!o.taken) failure_ = o.complaint;
        }
        job_.clear();
    }
    return ok;
}

}  // namespace print
