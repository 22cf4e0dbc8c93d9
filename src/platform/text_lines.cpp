#include "platform/text_lines.h"

namespace platform {

bool TextLines::next(std::string& line, std::size_t keep) {
    line.clear();
    cut_ = false;
    if (ended_ || f_ == nullptr) return false;
    std::size_t length = 0;  // of the whole line, kept or not
    bool any = false, last_cr = false;
    for (int c; (c = std::fgetc(f_)) != EOF;) {
        if (c == 0x1A) break;
        any = true;
        if (c == '\n') {
            if (last_cr) {
                --length;
                if (line.size() > length) line.pop_back();
            }
            if (line.size() > keep) line.resize(keep);
            cut_ = length > keep;
            return true;
        }
        last_cr = c == '\r';
        ++length;
        if (line.size() < keep || (last_cr && line.size() == keep))
            line.push_back(static_cast<char>(c));
    }
    ended_ = true;
    if (!any) return false;
    if (last_cr) {
        --length;
        if (line.size() > length) line.pop_back();
    }
    if (line.size() > keep) line.resize(keep);
    cut_ = length > keep;
    return true;
}

bool read_text_lines(std::FILE* f, std::size_t max_length, std::vector<std::string>& lines) {
    TextLines text(f);
    for (std::string line; text.next(line, max_length);) {
        if (text.cut()) return false;
        lines.push_back(line);
    }
    return true;
}

}  // namespace platform
