#include "forms/form_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace forms {

namespace {

constexpr std::size_t kCacheUnit = 16;

// Reads the lines of a text file: LF ends a line, a CR before it is dropped, Ctrl-Z or the end
// of the file ends the text. A line longer than max_length makes the whole read fail.
bool read_lines(std::FILE* f, std::size_t max_length, std::vector<std::string>& lines) {
    std::string line;
    bool in_line = false;
    for (int c; (c = std::fgetc(f)) != EOF;) {
        if (c == 0x1A) break;
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
            in_line = false;
            continue;
        }
        line.push_back(static_cast<char>(c));
        in_line = true;
        // One byte of grace for the CR of a CR LF line end.
        if (line.size() > max_length + 1) return false;
    }
    if (in_line) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    for (const auto& l : lines)
        if (l.size() > max_length) return false;
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f != nullptr) std::fclose(f);
    }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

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

bool two_digits(std::string_view s, size_t at, int& value) {
    if (at + 2 > s.size()) return false;
    char a = s[at], b = s[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return false;
    value = (a - '0') * 10 + (b - '0');
    return true;
}

}  // namespace

bool field_fits(FieldType type, int width, EntryShape shape) {
    switch (shape.kind) {
        case ValueKind::Text:
            return type == kText && width <= shape.size;
        case ValueKind::Character:
            return (type == kBox || type == kYesNo) && width <= 1;
        case ValueKind::Integer:
            return type == kInteger;
        case ValueKind::Four:
            return type == kNumber || type == kMoney || type == kPercent;
        case ValueKind::None:
            return false;
    }
    return false;
}

FieldType field_type_for_letter(char letter) {
    switch (letter) {
        case 'B':
            return kBox;
        case 'Y':
            return kYesNo;
        case 'I':
            return kInteger;
        case 'N':
            return kNumber;
        case '$':
            return kMoney;
        case '%':
            return kPercent;
        default:
            return kText;
    }
}

std::string build_file_name(std::string_view directory, std::string_view base,
                            std::string_view extension) {
    auto strip = [](std::string& s) { s.erase(std::remove(s.begin(), s.end(), ' '), s.end()); };
    std::string out(directory);
    strip(out);
    if (directory.size() > 3) {
        out += '\\';
        strip(out);
    }
    out += base;
    strip(out);
    out += extension;
    strip(out);
    return out;
}

FormModel::FormModel(const platform::DosFiles& files, const Options& options,
                     std::size_t cache_bytes)
    : files_(files), options_(options) {
    line_tables_[0].resize(kSystemFormEntries);
    for (int f = 1; f < kFormCount; ++f) line_tables_[f].resize(entry_count(f));
    allocate_layout_cache(cache_bytes);
}

void FormModel::allocate_layout_cache(std::size_t bytes) {
    cache_.assign(bytes / kCacheUnit * kCacheUnit, 0);
    cache_used_ = 0;
}

bool FormModel::read_screen_index() {
    File f(files_.open_read("FORMS.S86"));
    if (!f) return false;
    std::vector<std::string> lines;
    if (!read_lines(f.get(), 79, lines)) return false;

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
        forms_[i] = table[i];
        if (i < n) {
            forms_[i].fileName = name_pool_.data() + name_at[i];
            forms_[i].title = title_pool_.data() + title_at[i];
        }
    }
    return true;
}

FormModel::Arrays FormModel::arrays_for(FormNumber form) {
    if (form == 0)
        return {system_fields_.data(), system_labels_.data(), system_text_.data(),
                kSystemFields,         kSystemLabels,         kSystemLabelText};
    if (form == 1)
        return {main_fields_.data(), main_labels_.data(), main_text_.data(),
                kMainFields,         kMainLabels,         kMainLabelText};
    return {shared_fields_.data(), shared_labels_.data(), shared_text_.data(),
            kSharedFields,         kSharedLabels,         kSharedLabelText};
}

bool FormModel::parse_layout(FormNumber form, std::string_view file_name) {
    if (form < 0 || form >= kFormCount) return false;
    File f(files_.open_read(file_name));
    if (!f) return false;
    std::vector<std::string> lines;
    if (!read_lines(f.get(), 149, lines)) return false;
    ++layout_reads_;

    // Everything is read into a staging copy first, so that bad data changes nothing.
    Arrays dest = arrays_for(form);
    FormRecord rec = forms_[form];
    std::vector<FieldItem> fields;
    std::vector<LabelItem> labels;
    std::vector<std::uint8_t> text;
    std::vector<std::size_t> label_offsets;
    std::vector<std::string> codes;  // one per field, empty = none
    rec.pageFirstField.fill(0);
    rec.pageLastField.fill(0);
    rec.pageFirstLabel.fill(0);
    rec.pageLastLabel.fill(0);
    int page = 0;
    int max_entries = form == 0 ? kSystemFormEntries : entry_count(form);
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        int p, row, col;
        if (line.size() < 8 || !two_digits(line, 0, p) || !two_digits(line, 2, row) ||
            !two_digits(line, 4, col))
            return false;
        if (p >= kMaxPages || row < 1 || row > 25 || col < 1 || col > 80) return false;
        char style = line[6];
        char kind = line[7];
        if (p != page) {
            page = p;
            rec.pageFirstField[page] = static_cast<std::uint8_t>(fields.size());
            rec.pageFirstLabel[page] = static_cast<std::uint8_t>(labels.size());
        }
        if (kind == 'T') {
            std::string t = line.substr(8);
            if (t.size() > 79 || static_cast<int>(labels.size()) >= dest.max_labels ||
                static_cast<int>(text.size() + t.size() + 1) > dest.max_text)
                return false;
            rec.pageLastLabel[page] = static_cast<std::uint8_t>(labels.size());
            LabelItem item;
            item.row = static_cast<std::uint8_t>(row - 1);
            item.col = static_cast<std::uint8_t>(col - 1);
            item.style = style == '1' ? 1 : 0;
            labels.push_back(item);
            label_offsets.push_back(text.size());
            text.insert(text.end(), t.begin(), t.end());
            text.push_back(0);
            continue;
        }
        int width, support = 0;
        if (line.size() < 11 || !two_digits(line, 9, width)) return false;
        if (line.size() > 11 && !two_digits(line, 11, support)) return false;
        std::string code = line.size() > 13 ? line.substr(13) : std::string();
        if (support >= kFormCount || code.size() > 79) return false;
        if (support != 0 && code.size() > 3) return false;
        int index = static_cast<int>(fields.size());
        if (index >= dest.max_fields || index >= max_entries) return false;
        FieldType type = field_type_for_letter(kind);
        if (form != 0 && !field_fits(type, width, entry_shape(form, index))) return false;
        rec.pageLastField[page] = static_cast<std::uint8_t>(index);
        FieldItem item;
        item.row = static_cast<std::uint8_t>(row - 1);
        item.col = static_cast<std::uint8_t>(col - 1);
        item.type = static_cast<std::uint8_t>(type | (style == '1' ? kBrightBit : 0) |
                                              (line[8] == 'Y' ? kCalculatedBit : 0));
        item.width = static_cast<std::uint8_t>(width);
        item.supportForm = static_cast<std::uint8_t>(support);
        fields.push_back(item);
        codes.push_back(code);
    }
    if (fields.empty() && labels.empty()) return false;

    // Line codes: written where this form's codes were put the first time, else at the pool's
    // end. A later reading writes the same codes to the same place.
    int code_bytes = 0;
    for (const auto& c : codes)
        if (!c.empty()) code_bytes += static_cast<int>(c.size()) + 1;
    int code_start = rec.lineCodePool != nullptr
                         ? static_cast<int>(rec.lineCodePool - code_pool_.data())
                         : code_pool_end_;
    bool extends = rec.lineCodePool == nullptr;
    if (code_start + code_bytes > kLineCodePool) return false;

    // Commit.
    std::memcpy(dest.text, text.data(), text.size());
    for (size_t i = 0; i < labels.size(); ++i) {
        labels[i].text = reinterpret_cast<const char*>(dest.text + label_offsets[i]);
        dest.labels[i] = labels[i];
    }
    char* code_at = code_pool_.data() + code_start;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (!codes[i].empty()) {
            std::memcpy(code_at, codes[i].c_str(), codes[i].size() + 1);
            fields[i].lineCode = code_at;
            code_at += codes[i].size() + 1;
        }
        dest.fields[i] = fields[i];
    }
    if (extends) {
        rec.lineCodePool = code_pool_.data() + code_start;
        code_pool_end_ = code_start + code_bytes;
    }
    rec.lastField = static_cast<int>(fields.size()) - 1;
    rec.lastLabel = static_cast<int>(labels.size()) - 1;
    rec.lastPage = static_cast<std::uint8_t>(page);
    rec.labelTextBytes = static_cast<std::uint16_t>(text.size());
    if (form >= 2) shared_owner_ = shared_content_ = form;
    if (form <= 1) {
        rec.cachedLabelText = dest.text;
        rec.cachedLabels = dest.labels;
        rec.cachedFields = dest.fields;
    }
    forms_[form] = rec;
    return true;
}

void FormModel::save_shared_layout(FormNumber m) {
    FormRecord& r = forms_[m];
    std::size_t field_bytes = static_cast<std::size_t>(r.lastField + 1) * sizeof(FieldItem);
    std::size_t label_bytes = static_cast<std::size_t>(r.lastLabel + 1) * sizeof(LabelItem);
    // The label text runs from the start of the area to the end of the last label's text.
    std::size_t text_bytes = 0;
    if (r.lastLabel >= 0) {
        const char* last = shared_labels_[r.lastLabel].text;
        text_bytes = static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(last) -
                                              shared_text_.data() + std::strlen(last) + 1);
    }
    r.labelTextBytes = static_cast<std::uint16_t>(text_bytes);
    if (r.cachedLabelText == nullptr) {
        // Labels and fields are kept aligned inside the slot.
        std::size_t text_room =
            (text_bytes + alignof(FieldItem) - 1) / alignof(FieldItem) * alignof(FieldItem);
        std::size_t slot = text_room + label_bytes + field_bytes;
        slot = (slot + kCacheUnit - 1) / kCacheUnit * kCacheUnit;
        if (slot > cache_.size() - cache_used_) return;  // no room: read from the file next time
        std::uint8_t* base = cache_.data() + cache_used_;
        cache_used_ += slot;
        r.cachedLabelText = base;
        r.cachedLabels = reinterpret_cast<LabelItem*>(base + text_room);
        r.cachedFields = reinterpret_cast<FieldItem*>(base + text_room + label_bytes);
    }
    std::memcpy(r.cachedLabelText, shared_text_.data(), text_bytes);
    std::memcpy(static_cast<void*>(r.cachedLabels), shared_labels_.data(), label_bytes);
    std::memcpy(static_cast<void*>(r.cachedFields), shared_fields_.data(), field_bytes);
}

void FormModel::restore_shared_layout(FormNumber n) {
    FormRecord& r = forms_[n];
    std::memcpy(shared_text_.data(), r.cachedLabelText, r.labelTextBytes);
    std::memcpy(shared_labels_.data(), static_cast<const void*>(r.cachedLabels),
                static_cast<std::size_t>(r.lastLabel + 1) * sizeof(LabelItem));
    std::memcpy(shared_fields_.data(), static_cast<const void*>(r.cachedFields),
                static_cast<std::size_t>(r.lastField + 1) * sizeof(FieldItem));
}

bool FormModel::ensure_layout(FormNumber n) {
    if (n < 0 || n >= kFormCount) return false;
    FormRecord& r = forms_[n];
    if (n <= 1) {
        // copyCount marks the resident layout as read; a failed read leaves it unmarked, so the
        // next call tries again and reports the failure again.
        if (r.copyCount != 0) return true;
        if (!parse_layout(n, build_file_name(options_.forms.whole, r.fileName, ".S86")))
            return false;
        r.copyCount = 1;
        return true;
    }
    if (shared_owner_ == n) return true;
    if (shared_owner_ >= 2) save_shared_layout(shared_owner_);
    bool ok;
    if (r.cachedLabelText != nullptr) {
        restore_shared_layout(n);
        shared_content_ = n;
        ok = true;
    } else {
        ok = parse_layout(n, build_file_name(options_.forms.whole, r.fileName, ".S86"));
    }
    // A failed read changes nothing in the working arrays: they still hold the layout last put
    // there, and that form occupies them again (the failed form's view shows nothing).
    shared_owner_ = ok ? n : shared_content_;
    return ok;
}

void FormModel::build_line_tables() {
    for (int f = 1; f < kFormCount; ++f)
        for (int e = 0; e < entry_count(f); ++e)
            line_tables_[f][e] = LineBinding{0, store_.value(f, e)};
    line_tables_[0][0] = LineBinding{0, reinterpret_cast<std::uint8_t*>(store_.date_text)};
    line_tables_[0][1] = LineBinding{0, reinterpret_cast<std::uint8_t*>(store_.clock_text)};
}

void FormModel::clear_form_values(FormNumber n) {
    if (n < 1 || n >= kFormCount || line_tables_[n].empty()) return;
    // The cleared value of each line follows its field's type, so the form's own layout must
    // be the one in its arrays.
    if (!layout_ready(n)) ensure_layout(n);
    FormView v = view(n);
    for (int k = 0; k <= v.last_field() && k < static_cast<int>(line_tables_[n].size()); ++k) {
        LineBinding& b = line_tables_[n][k];
        const FieldItem& fi = v.field(k);
        b.flag = 0;
        switch (field_type(fi.type)) {
            case kText:
                std::memset(b.value, ' ', fi.width);
                b.value[fi.width] = 0;
                break;
            case kBox:
                b.value[0] = ' ';
                break;
            case kYesNo:
                b.value[0] = '_';
                break;
            case kInteger:
                write_integer(b.value, 0);
                break;
            default:
                write_amount(b.value, 0);
                break;
        }
    }
    if (n == 1) {
        character(1, 17) = 'Y';
        character(1, 13) = '1';
    }
}

CopyIndex FormModel::copy_of_form(FormNumber form, int n) const {
    // Always an index into the copy table: 0 (the return's Form 1040) for form 1, for a number
    // that is no form and for a form without copies; callers check the copy's form.
    if (form <= 1 || form >= kFormCount) return 0;
    CopyIndex c = forms_[form].firstCopy;
    if (c >= kCopySlots) return 0;
    for (int i = 1; i < n; ++i) {
        CopyIndex next = copies_[c].nextCopy;
        if (next == c || next < 0 || next >= kCopySlots) break;
        c = next;
    }
    return c;
}

int FormModel::collect_supporting_copies(std::vector<CopyIndex>& list, CopyIndex copy) const {
    list.assign(1, 0);
    // Depth first: each child is followed at once by its own subtree.
    std::vector<CopyIndex> stack;
    auto push_children = [&](CopyIndex parent) {
        std::vector<CopyIndex> children;
        for (CopyIndex c = copies_[parent].firstChild; c >= 0 && c < kCopySlots;
             c = copies_[c].nextSibling) {
            children.push_back(c);
            if (children.size() > kCopySlots) break;  // a damaged chain must not loop
        }
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(*it);
    };
    push_children(copy);
    while (!stack.empty() && list.size() <= kCopySlots) {
        CopyIndex c = stack.back();
        stack.pop_back();
        list.push_back(c);
        push_children(c);
    }
    return static_cast<int>(list.size()) - 1;
}

Amount& FormModel::amount(FormNumber form, int entry) {
    return *reinterpret_cast<Amount*>(line_tables_[form][entry].value);
}
std::int16_t& FormModel::integer(FormNumber form, int entry) {
    return *reinterpret_cast<std::int16_t*>(line_tables_[form][entry].value);
}
char& FormModel::character(FormNumber form, int entry) {
    return *reinterpret_cast<char*>(line_tables_[form][entry].value);
}
char* FormModel::text(FormNumber form, int entry) {
    return reinterpret_cast<char*>(line_tables_[form][entry].value);
}

}  // namespace forms
