#include "wage/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace wage {

double leading_number(std::string_view text) {
    std::size_t first = text.find('.');
    if (first != std::string_view::npos) text = text.substr(0, text.find('.', first + 1));
    if (!text.empty() && text.back() == '.') text.remove_suffix(1);
    double value = 0;
    if (text.empty()) return 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return 0;
    return value;
}

Cents cents_of(double dollars) {
    // A typed half cent such as 12.345 lies a few units of the last binary place off its
    // decimal value; the tiny relative allowance lets it round up as it does on paper.
    double scaled = std::fabs(dollars) * 100.0;
    auto cents = static_cast<Cents>(std::floor(scaled + 0.5 + scaled * 1e-12));
    return dollars < 0 ? -cents : cents;
}

std::string format_cents(Cents amount) {
    constexpr std::size_t kWidth = 9;
    std::string digits = std::to_string(std::llabs(amount));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - 2) + "." + digits.substr(digits.size() - 2);
    if (amount < 0) text.insert(0, 1, '-');
    if (text.size() > kWidth)
        text.insert(0, 1, '%');
    else
        text.insert(0, kWidth - text.size(), ' ');
    return text + "  ";
}

}  // namespace wage
