#include "forms/amount_text.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace forms {

std::string format_amount(Amount value, int width, int decimals) {
    if (value == 0) return std::string(std::max(width, 0), ' ');
    std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(value));
    std::string digits = std::to_string(magnitude);
    if (decimals > 0) {
        if (static_cast<int>(digits.size()) < decimals)
            digits.insert(0, decimals - digits.size(), '0');
        digits.insert(digits.size() - decimals, 1, '.');
    }
    if (value < 0) digits.insert(0, 1, '-');
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), ' ');
    return digits;
}

std::string format_integer(std::int16_t value, int width) {
    if (value == 0) return std::string(std::max(width, 0), ' ');
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), ' ');
    return s;
}

void right_justify(std::string& text) {
    size_t n = text.size();
    size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos) return;
    std::string body = text.substr(0, end + 1);
    text = std::string(n - body.size(), ' ') + body;
}

int shift_left(std::string& text, int n) {
    if (n <= 0) return 0;
    if (static_cast<int>(text.size()) < n) return -1;
    for (int i = 0; i < n; ++i)
        if (text[i] != ' ') return -1;
    text = text.substr(n) + std::string(n, ' ');
    return 0;
}

int shift_right(std::string& text, int n) {
    if (n <= 0) return 0;
    if (static_cast<int>(text.size()) <= n) return -1;
    text = std::string(n, ' ') + text.substr(0, text.size() - n);
    return 0;
}

int count_blanks(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), ' '));
}

void remove_blanks(std::string& text) {
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
}

void trim_right(std::string& text) {
    size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
}

void zero_fill(std::string& text) {
    for (char& c : text) {
        if (c != ' ') break;
        c = '0';
    }
}

int find_char(const std::string& text, int start, char c) {
    if (start < 0) start = 0;
    size_t at = text.find(c, static_cast<size_t>(start));
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

namespace {

// Adds one to the whole-dollar digits that end just before position end; false when the carry
// finds no room (the digits fill the text up to its first character).
bool carry_dollar(std::string& text, int end) {
    for (int i = end; i >= 0; --i) {
        char& c = text[i];
        if (c == '9') {
            c = '0';
            continue;
        }
        if (c >= '0' && c <= '8') {
            ++c;
            return true;
        }
        if (c == ' ') {
            c = '1';
            return true;
        }
        // A sign or other mark before the digits: the new digit goes after it, which needs a
        // blank somewhere in front to move the mark into.
        std::string head = text.substr(0, i + 1);
        if (head[0] != ' ') return false;
        text = head.substr(1) + "1" + text.substr(i + 1);
        return true;
    }
    return false;
}

}  // namespace

bool normalise_amount_text(std::string& text, FieldType type, bool round_dollars) {
    int n = static_cast<int>(text.size());
    if (n == 0) return true;
    right_justify(text);
    if (text[n - 1] == ' ') return true;
    int d = find_char(text, 0, '.');
    int rc = 0;
    if (d < 0) {
        rc = shift_left(text, 3);
        if (rc == 0) {
            text[n - 3] = '.';
            text[n - 2] = '0';
            text[n - 1] = '0';
        }
    } else if (d == n - 3) {
        // already two decimals
    } else if (d == n - 2) {
        rc = shift_left(text, 1);
        if (rc == 0) text[n - 1] = '0';
    } else if (d == n - 1) {
        rc = shift_left(text, 2);
        if (rc == 0) text[n - 2] = text[n - 1] = '0';
    } else {
        // More than two decimals: the extra ones drop off, without rounding.
        if (shift_right(text, n - 3 - d) == 0) return true;
        text = std::string(n, '*');
        return false;
    }
    if (rc != 0) {
        text = std::string(n, '*');
        return false;
    }
    if (round_dollars && type == kMoney && n >= 3) {
        if (text[n - 2] > '4' && !carry_dollar(text, n - 4)) {
            text = std::string(n, '*');
            return false;
        }
        text[n - 2] = text[n - 1] = '0';
    }
    return true;
}

Amount parse_amount(const std::string& text, FieldType type) {
    Amount v = 0;
    parse_amount_checked(text, type, v);
    return v;
}

bool parse_amount_checked(const std::string& text, FieldType type, Amount& value) {
    std::int64_t sign = 1, scale = 0, v = 0;
    constexpr std::int64_t kCap = std::int64_t{1} << 40;
    for (char c : text) {
        if (c == '-' || c == '(') {
            sign = -1;
        } else if (c >= '0' && c <= '9') {
            v = std::min(v * 10 + (c - '0'), kCap);
            scale = std::min(scale * 10, kCap);
        } else if (c == '.') {
            scale = 1;
        } else if (c == '%') {
            scale = std::min(scale * 100, kCap);
        }
    }
    if (type == kMoney || type == kPercent) {
        if (scale == 0 || scale == 1)
            v *= 100;
        else if (scale == 10)
            v *= 10;
        else
            v /= scale / 100;
    }
    v *= sign;
    // An amount beyond what a line can hold is not taken as some other amount.
    if (v > std::numeric_limits<Amount>::max() || v < std::numeric_limits<Amount>::min()) {
        value = 0;
        return false;
    }
    value = static_cast<Amount>(v);
    return true;
}

std::int32_t parse_integer(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '+')) ++i;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    std::int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min<std::int64_t>(v * 10 + (text[i] - '0'),
                                   std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(negative ? -v : v);
}

}  // namespace forms
