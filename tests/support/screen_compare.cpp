#include "screen_compare.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace testing_support {

::testing::AssertionResult screen_matches(const platform::HeadlessTerminal& t,
                                          const std::string& name) {
    std::filesystem::path file = std::filesystem::path(QRV_SCREENS_DIR) / (name + ".txt");
    std::ifstream in(file, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << "no reviewed screen " << file;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    std::string report;
    std::string actual_text;
    for (int r = 0; r < platform::kRows; ++r) {
        std::string actual = t.row(r);
        actual.erase(actual.find_last_not_of(' ') + 1);
        actual_text += actual + "\n";
        std::string want = r < static_cast<int>(expected.size()) ? expected[r] : "";
        if (actual != want)
            report += "row " + std::to_string(r) + "\n  expected: |" + want + "|\n  actual:   |" +
                      actual + "|\n";
    }
    if (report.empty()) return ::testing::AssertionSuccess();
    std::filesystem::path actual_dir(QRV_SCREENS_ACTUAL_DIR);
    std::error_code ec;
    std::filesystem::create_directories(actual_dir, ec);
    std::filesystem::path actual = actual_dir / (name + ".txt.actual");
    std::ofstream(actual, std::ios::binary) << actual_text;
    return ::testing::AssertionFailure()
           << "screen differs from " << file << " (actual written to " << actual << "):\n"
           << report;
}

}  // namespace testing_support
