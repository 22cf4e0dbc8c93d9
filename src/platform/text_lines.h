#pragma once
// The one reader of the program's text files (the index, the layouts, the print layouts, the
// options file): a line feed ends a line and a carriage return just before it is dropped;
// Ctrl-Z or the end of the file ends the text, and a last line without its line feed counts.
#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A file opened for reading, closed when it goes.
struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr) std::fclose(f);
    }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

class TextLines {
  public:
    explicit TextLines(std::FILE* f) : f_(f) {}

    // Reads the next line into line, keeping at most keep characters of it; false at the end
    // of the text. cut() then says whether the line was longer than that.
    bool next(std::string& line, std::size_t keep = std::string::npos);
    bool cut() const { return cut_; }

  private:
    std::FILE* f_;
    bool ended_ = false;
    bool cut_ = false;
};

// Every line of the text; false (lines then incomplete) when a line is longer than max_length.
bool read_text_lines(std::FILE* f, std::size_t max_length, std::vector<std::string>& lines);

}  // namespace platform
