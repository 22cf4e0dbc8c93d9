#include "print/print_layout.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/text_lines.h"
#include "print/print_text.h"
#include "screen/keys.h"

namespace print {

namespace key = screen::key;

namespace {

constexpr std::size_t kMaxLayoutLine = 98;

bool is_digit(std::string_view s, std::size_t i) {
    return i < s.size() && s[i] >= '0' && s[i] <= '9';
}

// The number of n digits at i, or -1 when the line is cut short or a character is no digit;
// bad is then the position of the first character that is not a digit.
int read_digits(std::string_view s, std::size_t i, int n, std::size_t& bad) {
    int v = 0;
    for (int d = 0; d < n; ++d) {
        if (!is_digit(s, i + d)) {
            bad = i + d;
            return -1;
        }
        v = v * 10 + (s[i + d] - '0');
    }
    return v;
}

bool line_used(PrintClass cls, const forms::PrintOptions& o, std::string_view line) {
    bool positioned = !line.empty() && line[0] == '<';
    switch (cls) {
        case PrintClass::kMain:
            return positioned == o.switches[kPreprintedMainForm];
        case PrintClass::kOrdinary:
            return positioned == o.switches[kPreprintedForms];
        case PrintClass::kDetail:
            return true;
    }
    return true;
}

bool file_has_positioned_lines(std::FILE* f) {
    platform::TextLines text(f);
    std::string line;
    bool found = false;
    while (!found && text.next(line, kMaxLayoutLine)) found = !line.empty() && line[0] == '<';
    std::rewind(f);
    return found;
}

bool valid_field(Printing& p, FormNumber form, int k) {
    return form >= 1 && k >= 0 && k <= p.forms.view(form).last_field() &&
           k < static_cast<int>(p.forms.line_count(form));
}

bool has_statement(Printing& p, FormNumber form, int k) {
    if (!valid_field(p, form, k)) return false;
    std::uint8_t flag = p.forms.line(form, k).flag;
    return flag != 0 && flag != forms::kOverrideBit;
}

// The state of one layout line of a copy: where the interpreter is in the line, the column
// the next text goes to, and whether positions take the horizontal adjustment.
struct LineState {
    CopyIndex copy;
    FormNumber form;
    std::size_t pos = 0;
    int cursor = 0;
    bool adjust = true;
};

void position_command(Printing& p, std::string_view line, std::string& buffer, LineState& st) {
    if (line[st.pos] == '{') st.adjust = false;
    ++st.pos;
    if (!is_digit(line, st.pos)) return;
    std::size_t bad = 0;
    int row = read_digits(line, st.pos, 2, bad);
    if (row < 0) {
        st.pos = bad;
        return;
    }
    st.pos += 2;
    int col = read_digits(line, st.pos, 2, bad);
    if (col < 0) {
        st.pos = bad;
        return;
    }
    st.pos += 2;
    int target = std::max(row - p.options.verticalValue, 0);
    st.cursor = st.adjust ? std::max(col + p.options.horizontalValue, 0) : col;
    while (p.LineCounter < target) p.new_line();
    if (!is_digit(line, st.pos)) return;
    int k = read_digits(line, st.pos, 3, bad);
    if (k < 0) {
        st.pos = bad;
        return;
    }
    st.pos += 3;
    std::string text;
    if (st.pos < line.size() && line[st.pos] == ',') {
        if (st.pos + 1 >= line.size()) {
            st.pos = line.size();
            return;
        }
        char c = line[st.pos + 1];
        st.pos += 2;
        if (!valid_field(p, st.form, k)) return;
        text = entry_char(p.forms, st.form, k) == c ? "x" : " ";
    } else {
        if (!valid_field(p, st.form, k)) return;
        text = format_item_text(p.forms, st.form, k);
        // An amount too long for the room left before column 80 moves left into its own leading
        // blanks and the column before it, so that its last digit and its closing parenthesis
        // are printed: "(1,234,567.89)" at column 67 of the printed form.
        bool money = forms::field_type(p.forms.view(st.form).field(k).type) == forms::kMoney;
        if (money && st.cursor + static_cast<int>(text.size()) > kLineWidth)
            st.cursor = std::max(0, kLineWidth - static_cast<int>(text.size()));
    }
    place_text(buffer, st.cursor, text);
    st.cursor += static_cast<int>(text.size());
}

void statement_command(Printing& p, std::string_view line, std::string& buffer, LineState& st) {
    bool leaders = line[st.pos] == '+';
    std::size_t bad = 0;
    int k = read_digits(line, st.pos + 1, 2, bad);
    if (k < 0) {
        st.pos = bad;
        return;
    }
    std::string ref = statement_reference(p, st.copy, k);
    if (!leaders) {
        st.pos += 3;
        if (!ref.empty()) {
            place_text(buffer, st.cursor, ref);
            st.cursor += static_cast<int>(ref.size());
        }
        return;
    }
    if (!ref.empty()) {
        place_text(buffer, st.cursor, ref);
        st.cursor += static_cast<int>(ref.size());
        st.pos += ref.size();
        return;
    }
    // A dotted leader as wide as the command and its dots, up to and including the next blank.
    std::size_t end = line.find(' ', st.pos);
    end = end == std::string_view::npos ? line.size() : end + 1;
    std::string dots(end - st.pos, '.');
    place_text(buffer, st.cursor, dots);
    st.cursor += static_cast<int>(dots.size());
    st.pos = end;
}

void keyword_command(Printing& p, std::string_view line, std::string& buffer, LineState& st) {
    std::size_t start = ++st.pos;
    while (st.pos < line.size() && std::isalnum(static_cast<unsigned char>(line[st.pos]))) ++st.pos;
    std::string_view keyword = line.substr(start, st.pos - start);
    std::string text = run_keyword(p, st.copy, keyword, buffer);
    if (text.size() > kLineWidth) text.resize(kLineWidth);
    if (text.size() < keyword.size()) text.resize(keyword.size(), ' ');
    place_text(buffer, st.cursor, text);
}

}  // namespace

void place_text(std::string& buffer, int col, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        long c = static_cast<long>(col) + static_cast<long>(i);
        if (c >= 0 && c < kLineWidth && c < static_cast<long>(buffer.size())) buffer[c] = text[i];
    }
}

namespace {

namespace form = forms::form;
using forms::FormCopy;

// Whether the form's print layout prints a statement heading (the keyword STMT): only such a
// copy is a statement a reference can send the reader to. Read once per print command.
bool prints_heading(Printing& p, FormNumber f) {
    auto& known = p.heading_layouts[f];
    if (known == 0) {
        known = -1;
        std::string name =
            forms::build_file_name(p.ui.options.forms.whole, p.forms.record(f).fileName, ".P86");
        if (std::FILE* file = p.files.open_read(name)) {
            platform::TextLines text(file);
            for (std::string line; text.next(line, kMaxLayoutLine);)
                if (line.find("!STMT") != std::string::npos) known = 1;
            std::fclose(file);
        }
    }
    return known == 1;
}

std::string line_code_of(const FormCopy& c) {
    return std::string(c.parentLineCode, strnlen(c.parentLineCode, 3));
}

bool printed_in_run(const Printing& p, CopyIndex c) {
    return p.chosen_copies.empty() ||
           std::find(p.chosen_copies.begin(), p.chosen_copies.end(), c) != p.chosen_copies.end();
}

}  // namespace

std::string statement_number_of(Printing& p, CopyIndex attached) {
    const auto& copies = p.forms.copies();
    const FormCopy& a = copies[attached];
    // The W-2s and the dependents are listed together under the heading of the first of them
    // that is printed.
    CopyIndex heading = attached;
    if (a.form == form::kW2 || a.form == form::kDependents) {
        heading = p.chosen_copies.empty() ? p.forms.copy_of_form(a.form, 1) : -1;
        for (CopyIndex n : p.chosen_copies)  // the first in the order they are printed
            if (copies[n].form == a.form) {
                heading = n;
                break;
            }
        if (heading <= 0) return {};
    } else if (!printed_in_run(p, attached)) {
        return {};
    }
    const FormCopy& h = copies[heading];
    // The capital asset transactions are one listing under a heading of its own.
    if (h.form == form::kAssetDetail) return "012-01-01";
    if (!prints_heading(p, h.form)) return {};
    return zero_number(p.forms.record(h.parentForm).statementNumber, 3) + "-" +
           zero_number(h.parentSequence, 2) + "-" + trim_right(line_code_of(h));
}

std::string statement_reference(Printing& p, CopyIndex c, int k) {
    const FormNumber f = p.copy_record(c).form;
    if (!has_statement(p, f, k)) return {};
    // The copy that supports the line, as its flag names it, and the heading it is printed with:
    // a line without a printed statement has no reference.
    CopyIndex attached = p.forms.line(f, k).flag & ~forms::kOverrideBit;
    const FormCopy& a = p.forms.copies()[attached];
    if (attached <= 0 || attached > p.forms.copy_counter || a.parentForm != f ||
        a.parentSequence != p.copy_record(c).sequence)
        return {};
    std::string number = statement_number_of(p, attached);
    if (number.empty()) return {};
    return "(See Statement " + number + ")";
}

void interpret_layout_line(Printing& p, CopyIndex copy, std::string_view line,
                           std::string& buffer) {
    LineState st{copy, p.copy_record(copy).form};
    while (st.pos < line.size()) {
        char c = line[st.pos];
        switch (c) {
            case '\\':
                p.emit_line(buffer);
                buffer.assign(kLineWidth, ' ');
                ++st.pos;
                break;
            case '<':
            case '{':
                position_command(p, line, buffer, st);
                break;
            case '+':
            case '~':
                statement_command(p, line, buffer, st);
                break;
            case '!':
                keyword_command(p, line, buffer, st);
                break;
            case '@':
                p.page_end();
                return;
            case '^':
                p.begin_page(st.copy, st.pos + 1 < line.size() ? line[st.pos + 1] : ' ');
                return;
            default:
                place_text(buffer, st.cursor, std::string_view(&c, 1));
                ++st.cursor;
                ++st.pos;
                break;
        }
    }
}

KeyCode print_copy(Printing& p, CopyIndex c) {
    std::string buffer(kLineWidth, ' ');
    FormNumber form = p.copy_record(c).form;
    p.copy_class = print_class(form);
    p.forms.ensure_layout(form);
    p.make_current(form, c);
    std::string name =
        forms::build_file_name(p.ui.options.forms.whole, p.forms.record(form).fileName, ".P86");
    std::FILE* f = p.files.open_read(name);
    if (f == nullptr) return 0;
    // A form without positioned lines prints its plain-paper lines on the pre-printed option.
    PrintClass cls = p.copy_class;
    if (cls != PrintClass::kDetail && !file_has_positioned_lines(f)) cls = PrintClass::kDetail;
    KeyCode last = 0;
    std::string line;
    // A line longer than a layout line holds is cut.
    platform::TextLines text(f);
    while (text.next(line, kMaxLayoutLine)) {
        if (line_used(cls, p.options, line)) interpret_layout_line(p, c, line, buffer);
        KeyCode k = p.ui.screen.poll_key();
        if (k != 0) last = k;
        if (k == key::kEsc || p.stopped) {
            if (!p.stopped) p.open_output();
            std::fclose(f);
            return key::kEsc;
        }
    }
    std::fclose(f);
    return last;
}

}  // namespace print
