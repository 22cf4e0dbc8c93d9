// The reader of the program's text files.
#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace platform {
namespace {

// The lines of a text read with a limit, each as "text" or "text+" when it was cut.
std::vector<std::string> lines_of(const std::string& content, std::size_t keep) {
    std::FILE* f = std::tmpfile();
    std::fwrite(content.data(), 1, content.size(), f);
    std::rewind(f);
    std::vector<std::string> out;
    TextLines text(f);
    for (std::string line; text.next(line, keep);) out.push_back(line + (text.cut() ? "+" : ""));
    std::fclose(f);
    return out;
}

TEST(TextLines, LineEndsCtrlZAndTheLimit) {
    using V = std::vector<std::string>;
    struct Case {
        std::string content;
        std::size_t keep;
        V lines;
    } cases[] = {
        {"ab\ncd\n", 9, V{"ab", "cd"}},
        {"ab\r\ncd\r\n", 9, V{"ab", "cd"}},  // CR LF
        {"ab\ncd", 9, V{"ab", "cd"}},        // the last line without its LF
        {"ab\r", 9, V{"ab"}},                // ... or with a lone CR at the very end
        {"a\rb\n", 9, V{"a\rb"}},            // a CR inside a line is part of it
        {"\n\nx\n", 9, V{"", "", "x"}},      // empty lines count
        {"ab\n\x1A"
         "cd\n",
         9, V{"ab"}},  // Ctrl-Z ends the text
        {"ab\x1A"
         "cd\n",
         9, V{"ab"}},                                        // also inside a line
        {"\x1A", 9, V{}},                                    //
        {"", 9, V{}},                                        //
        {"abc\r\nabcd\r\nab\n", 3, V{"abc", "abc+", "ab"}},  // exactly at the limit, and over
        {"abc\rd\n", 3, V{"abc+"}},  // the CR at the limit was not a line end
    };
    for (const auto& c : cases) EXPECT_EQ(lines_of(c.content, c.keep), c.lines) << c.content;
}

TEST(TextLines, ReadWholeFailsOnALongLine) {
    for (auto [content, ok] : {std::pair{"1234\r\n12\n", true}, {"12345\n1\n", false}}) {
        std::FILE* f = std::tmpfile();
        std::fputs(content, f);
        std::rewind(f);
        std::vector<std::string> lines;
        EXPECT_EQ(read_text_lines(f, 4, lines), ok) << content;
        std::fclose(f);
    }
}

}  // namespace
}  // namespace platform
