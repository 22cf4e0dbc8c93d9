#include "print/print_text.h"

#include <algorithm>

#include "forms/amount_text.h"

namespace print {

using forms::ValueKind;

std::string right_number(long long n, int width) {
    std::string s = std::to_string(n);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

std::string zero_number(long long n, int width) {
    std::string s = std::to_string(n < 0 ? -n : n);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
    return n < 0 ? "-" + s : s;
}

std::string trim_right(std::string_view text) {
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

std::string format_money(Amount cents) {
    // The magnitude in 64 bits, so that the most negative amount has one.
    long long v = cents;
    long long mag = v < 0 ? -v : v;
    std::string digits;
    if (mag != 0) {
        const std::string dollars = mag >= 100 ? std::to_string(mag / 100) : std::string();
        // A comma before every group of three digits from the right.
        std::string whole;
        for (std::size_t k = 0; k < dollars.size(); ++k) {
            if (k > 0 && (dollars.size() - k) % 3 == 0) whole += ',';
            whole += dollars[k];
        }
        char cents_text[4];
        cents_text[0] = '.';
        cents_text[1] = static_cast<char>('0' + mag % 100 / 10);
        cents_text[2] = static_cast<char>('0' + mag % 10);
        cents_text[3] = 0;
        digits = whole + cents_text;
        digits = v < 0 ? "(" + digits + ")" : digits + " ";
    }
    if (digits.size() < 12) digits.insert(0, 12 - digits.size(), ' ');
    return digits;
}

namespace {

bool valid_entry(forms::FormModel& fm, FormNumber form, int k) {
    return form >= 1 && form < forms::kFormCount && k >= 0 &&
           k < static_cast<int>(fm.line_count(form)) && fm.line(form, k).value != nullptr;
}

}  // namespace

std::string entry_text(forms::FormModel& fm, FormNumber form, int k) {
    if (!valid_entry(fm, form, k)) return {};
    forms::EntryShape shape = forms::entry_shape(form, k);
    const char* p = reinterpret_cast<const char*>(fm.line(form, k).value);
    switch (shape.kind) {
        case ValueKind::Text: {
            std::string s(p, shape.size);
            std::size_t nul = s.find('\0');
            if (nul != std::string::npos) s.resize(nul);
            return s;
        }
        case ValueKind::Character:
            return std::string(1, p[0] == 0 ? ' ' : p[0]);
        default:
            return {};
    }
}

char entry_char(forms::FormModel& fm, FormNumber form, int k) {
    std::string s = entry_text(fm, form, k);
    return s.empty() ? ' ' : s[0];
}

Amount entry_amount(forms::FormModel& fm, FormNumber form, int k) {
    if (!valid_entry(fm, form, k)) return 0;
    const std::uint8_t* p = fm.line(form, k).value;
    switch (forms::entry_shape(form, k).kind) {
        case ValueKind::Four:
            return forms::read_amount(p);
        case ValueKind::Integer:
            return forms::read_integer(p);
        default:
            return 0;
    }
}

namespace {

// A zero percentage keeps its "." in the fifth column from the right.
std::string format_percent(Amount v, int width) {
    if (v != 0) return forms::format_amount(v, width, 4);
    std::string s(std::max(width, 5), ' ');
    s[s.size() - 5] = '.';
    return s;
}

}  // namespace

std::string format_item_text(forms::FormModel& fm, FormNumber form, int k) {
    if (!valid_entry(fm, form, k)) return {};
    const forms::FormView view = fm.view(form);
    if (k > view.last_field()) return {};
    const forms::FieldItem& item = view.field(k);
    int width = item.width;
    switch (forms::field_type(item.type)) {
        case forms::kText: {
            std::string s = entry_text(fm, form, k);
            s.resize(std::max<std::size_t>(width, 0), ' ');
            return s;
        }
        case forms::kYesNo:
            // A question not answered prints blank, not as a "NO" nobody gave.
            switch (entry_char(fm, form, k)) {
                case 'Y':
                    return "YES";
                case 'N':
                    return "NO";
                default:
                    return {};
            }
        case forms::kBox:
            return std::string(1, entry_char(fm, form, k));
        case forms::kInteger:
        case forms::kNumber:
            return forms::format_amount(entry_amount(fm, form, k), width, 0);
        case forms::kMoney:
            return format_money(entry_amount(fm, form, k));
        case forms::kPercent:
            return format_percent(entry_amount(fm, form, k), width);
    }
    return {};
}

}  // namespace print
