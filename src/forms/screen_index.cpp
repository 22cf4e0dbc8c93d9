// The index of forms, "FORMS.S86": one line per form, five comma-ended fields, read into the
// form table. The index is read whole into a staging table first, so bad data changes nothing.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "forms/form_model.h"
#include "platform/text_lines.h"

namespace forms {

namespace {

// A decimal number as the index holds it: leading blanks, tabs and '+', an optional '-', digits.
// Anything else in the field is bad data.
bool parse_index_number(std::string_view s, int& value) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '+')) ++i;
    bool negative = i < s.size() && s[i] == '-';
    if (negative) ++i;
    long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') {
            // Trailing blanks are harmless.
            for (size_t j = i; j < s.size(); ++j)
                if (s[j] != ' ' && s[j] != '\t') return false;
            break;
        }
        v = v * 10 + (s[i] - '0');
        if (v > 255) return false;
    }
    if (negative && v != 0) return false;
    value = static_cast<int>(v);
    return true;
}

}  // namespace

bool FormModel::read_screen_index() {
    platform::UniqueFile f(files_.open_read("FORMS.S86"));
    if (!f) return false;
    std::vector<std::string> lines;
    if (!platform::read_text_lines(f.get(), 79, lines)) return false;

    std::array<FormRecord, kFormCount> table{};
    std::array<char, 200> names{};
    std::array<char, 600> titles{};
    std::array<int, kFormCount> name_at{}, title_at{};
    int names_used = 0, titles_used = 0;
    int n = 0;
    for (const std::string& line : lines) {
        if (n == kFormCount) break;
        // Five fields, each ended by a comma; a field without its comma reads as empty.
        std::string field[5];
        size_t pos = 0;
        for (int k = 0; k < 5; ++k) {
            size_t comma = line.find(',', pos);
            if (comma == std::string::npos) break;
            field[k] = line.substr(pos, comma - pos);
            pos = comma + 1;
        }
        FormRecord& r = table[n];
        // Names and titles go to the staging pools; the records point into the model's own
        // pools once the whole index has been read.
        auto pool = [](auto& p, int& used, const std::string& s) -> int {
            if (used + s.size() + 1 > p.size()) return -1;
            int at = used;
            std::memcpy(p.data() + at, s.c_str(), s.size() + 1);
            used += static_cast<int>(s.size()) + 1;
            return at;
        };
        name_at[n] = pool(names, names_used, field[0]);
        title_at[n] = pool(titles, titles_used, field[1]);
        if (name_at[n] < 0 || title_at[n] < 0) return false;
        int statement = 0, copies = 0;
        if (!parse_index_number(field[2], statement) || !parse_index_number(field[3], copies))
            return false;
        r.statementNumber = static_cast<std::uint8_t>(statement);
        r.maxCopies = static_cast<std::uint8_t>(std::min(copies, kCopySlots - 1));
        if (field[4].size() > 9) return false;
        std::memcpy(r.formCode, field[4].c_str(), field[4].size() + 1);
        ++n;
    }
    if (n == 0) return false;
    name_pool_ = names;
    title_pool_ = titles;
    name_pool_used_ = names_used;
    title_pool_used_ = titles_used;
    for (int i = 0; i < kFormCount; ++i) {
        forget_cleared_images(i);
        forms_[i] = table[i];
        if (i < n) {
            forms_[i].fileName = name_pool_.data() + name_at[i];
            forms_[i].title = title_pool_.data() + title_at[i];
        }
    }
    return true;
}

}  // namespace forms
