// The print layouts that come with the program, checked against the forms they print: every
// field index inside the form's table, check boxes only on one-character lines, statement
// references only on lines that carry a supporting form and a line code, and keywords only in
// the layouts of the forms they belong to. Then damaged layouts, which must print without
// reading or writing outside a line or a buffer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "print/print_layout.h"
#include "print_fixture.h"

namespace print {
namespace {

std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool digits(const std::string& s, std::size_t i, int n) {
    for (int d = 0; d < n; ++d)
        if (i + d >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i + d]))) return false;
    return true;
}

// Whether a keyword may stand in the layout of a form.
bool keyword_belongs(forms::FormNumber form, const std::string& kw) {
    static const std::map<std::string, std::set<int>> only = {
        {"L38", {1}},   {"L39a", {1}},
        {"L39b", {1}},  {"L47a", {1}},
        {"L47b", {1}},  {"Z1", {1}},
        {"DEP", {1}},   {"LIST", {17}},
        {"WS1", {18}},  {"WS2", {19}},
        {"WS3", {20}},  {"WS10", {27}},
        {"WS11", {28}}, {"4562", {23, 24, 25}},
        {"A1", {2}},    {"D1", {5}},
        {"D2", {5}},    {"D3", {5}},
        {"D4", {5}},    {"X1", {14}},
        {"X2", {14}},   {"X6", {14}},
        {"WSE5", {10}},
    };
    if (auto it = only.find(kw); it != only.end()) return it->second.count(form) != 0;
    // The names and numbers of the return and the copy's own number fit any form.
    if (kw == "NAME" || kw == "CITY" || kw == "SSN" || kw == "SS2" || kw == "C0" || kw == "CN")
        return true;
    // The references of fields with three-digit indexes (checked against the field as the
    // layout is read).
    if (kw.size() == 4 && kw[0] == 'R' && digits(kw, 1, 3)) return true;
    // What names the copy's parent needs a copy that has one.
    if (kw == "STMT" || kw == "SUPP" || kw == "ITEM" || kw == "L" || kw == "S0") return form != 1;
    // Taxpayer or spouse by the form's first entry, a one-character line.
    if (kw == "C1" || kw == "C2")
        return forms::entry_shape(form, 0).kind == forms::ValueKind::Character;
    return false;
}

TEST(PrintLayoutData, EveryLayoutFitsItsForm) {
    print_testing::PrintFixture f;
    forms::FormModel& fm = f.fm;
    int layouts = 0;
    for (forms::FormNumber form = 1; form < forms::kFormCount; ++form) {
        std::filesystem::path path =
            testing_support::source_data_dir() / (std::string(fm.record(form).fileName) + ".P86");
        if (!std::filesystem::exists(path)) continue;
        ++layouts;
        ASSERT_TRUE(fm.ensure_layout(form));
        forms::FormView view = fm.view(form);
        const std::string text = read_file(path);
        EXPECT_EQ(text.find('\r'), std::string::npos) << path << " has CR line ends";
        std::istringstream in(text);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::string where = path.filename().string() + ":" + std::to_string(n);
            EXPECT_LE(line.size(), 98u) << where;
            for (unsigned char c : line)
                EXPECT_TRUE(c >= 32 && c < 127) << where << " byte " << int(c);
            for (std::size_t i = 0; i < line.size(); ++i) {
                char c = line[i];
                if ((c == '<' || c == '{') && digits(line, i + 1, 4)) {
                    i += 4;
                    if (!digits(line, i + 1, 3)) continue;
                    int k = std::stoi(line.substr(i + 1, 3));
                    i += 3;
                    ASSERT_LE(k, view.last_field()) << where << " field " << k;
                    ASSERT_LT(k, forms::entry_count(form)) << where << " field " << k;
                    if (i + 1 < line.size() && line[i + 1] == ',') {
                        EXPECT_EQ(view.field(k).width, 1) << where << " check box on field " << k;
                        i += 2;
                    }
                } else if ((c == '+' || c == '~') && digits(line, i + 1, 2)) {
                    int k = std::stoi(line.substr(i + 1, 2));
                    ASSERT_LE(k, view.last_field()) << where << " reference to field " << k;
                    const forms::FieldItem& fi = view.field(k);
                    EXPECT_NE(fi.supportForm, 0) << where << " field " << k << " has no statement";
                    EXPECT_TRUE(fi.lineCode != nullptr && fi.lineCode[0] != 0)
                        << where << " field " << k << " has no line code";
                    i += 2;
                } else if (c == '!') {
                    std::size_t end = i + 1;
                    while (end < line.size() && std::isalnum(static_cast<unsigned char>(line[end])))
                        ++end;
                    std::string kw = line.substr(i + 1, end - i - 1);
                    EXPECT_TRUE(keyword_belongs(form, kw))
                        << where << " keyword " << kw << " does not belong to form " << form;
                    if (kw.size() == 4 && kw[0] == 'R' && digits(kw, 1, 3)) {
                        int k = std::stoi(kw.substr(1));
                        ASSERT_LE(k, view.last_field()) << where << " reference to field " << k;
                        EXPECT_NE(view.field(k).supportForm, 0)
                            << where << " field " << k << " has no statement";
                        EXPECT_TRUE(view.field(k).lineCode != nullptr)
                            << where << " field " << k << " has no line code";
                    }
                    i = end - 1;
                } else if (c == '@' || c == '^') {
                    break;  // the rest of the line is not read
                }
            }
        }
    }
    EXPECT_GT(layouts, 0);
}

// Layouts cut, with bytes changed and lines joined, printed for a copy of each kind under every
// print class: nothing may be read or written outside a line or a buffer (the sanitizers watch
// this run), and the run must end.
TEST(PrintLayoutData, DamagedLayoutsPrintSafely) {
    std::mt19937 rng(1986);
    const std::string alphabet = "<{+~!@^\\,0123456789 ANZ.";
    const char* names[] = {"1040", "SCHA", "W2", "STMT", "ACRS", "CAPD"};
    for (int round = 0; round < 40; ++round) {
        print_testing::PrintFixture f;
        f.start_return();
        f.flag(kPreprintedMainForm, round % 2 == 0);
        f.flag(kPreprintedForms, round % 3 == 0);
        f.flag(kPageMarkers, round % 4 == 0);
        f.adjust(static_cast<int>(rng() % 200) - 100, static_cast<int>(rng() % 200) - 100);
        forms::CopyIndex a = f.attach(2, 0, 81);
        forms::CopyIndex w = f.attach(18, 0, 30);
        forms::CopyIndex s = f.attach(17, a, 1);
        forms::CopyIndex d = f.attach(14, 0, 30);
        forms::CopyIndex r = f.attach(24, d, 4);
        forms::CopyIndex g = f.attach(20, 0, 0);
        for (const char* name : names) {
            std::string text =
                read_file(testing_support::source_data_dir() / (std::string(name) + ".P86"));
            if (text.empty()) text = "<0105001\\";
            for (int m = 0; m < 30; ++m) {
                std::size_t at = rng() % text.size();
                switch (rng() % 3) {
                    case 0:
                        text[at] = alphabet[rng() % alphabet.size()];
                        break;
                    case 1:
                        text.erase(at, 1 + rng() % 3);
                        break;
                    default:
                        text.insert(at, 1, alphabet[rng() % alphabet.size()]);
                        break;
                }
                if (text.empty()) text = "<";
            }
            if (round % 5 == 0) text.resize(text.size() / 2);   // cut short, no last line feed
            if (round % 7 == 0) text += std::string(300, '<');  // a line longer than any
            f.layout(name, text);
        }
        f.print({0, a, w, s, d, r, g});
        EXPECT_FALSE(f.p.stopped);
    }
}

}  // namespace
}  // namespace print
