#include "core/taxsim_input.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

namespace {

// What a variable may hold.
enum class Kind {
    Id,      // the household's number: whole, not negative
    Year,    // 1986 only
    Code,    // a whole number from a short list (the variable's own check)
    Count,   // a whole number, not negative
    Money,   // dollars, not negative
    Signed,  // dollars, a loss may be negative
};

// Empty when a code may stand, else what is wrong with it.
using CodeCheck = std::string (*)(double);

std::string state_code(double v) {
    return v < 0 || v > 51 ? "must be a state code from 0 to 51" : "";
}
std::string marital_status(double v) {
    if (v == 1 || v == 2 || v == 6) return "";
    if (v == 8) return "8 (a dependent's own return) is not computed for 1986";
    return "must be 1, 2 or 6";
}
std::string marginal_rate_income(double v) {
    if (v == 0 || v == 11 || v == 70 || v == 85 || v == 86) return "";
    return "must be 11, 70, 85 or 86";
}
std::string detail_level(double v) {
    return v == 0 || v == 1 || v == 2 ? "" : "must be 0, 1 or 2";
}

struct Variable {
    const char* name;
    Kind kind;
    double Household::*value;
    CodeCheck code = nullptr;
};

// TAXSIM 35's input variables this filter reads: the name, what it may hold, where it is kept.
constexpr Variable kVariables[] = {
    {"taxsimid", Kind::Id, &Household::taxsimid},
    {"year", Kind::Year, &Household::year},
    {"state", Kind::Code, &Household::state, state_code},
    {"mstat", Kind::Code, &Household::mstat, marital_status},
    {"page", Kind::Count, &Household::page},
    {"sage", Kind::Count, &Household::sage},
    {"depx", Kind::Count, &Household::depx},
    {"dep13", Kind::Count, &Household::dep13},
    {"dep17", Kind::Count, &Household::dep17},
    {"dep18", Kind::Count, &Household::dep18},
    {"age1", Kind::Count, &Household::age1},
    {"age2", Kind::Count, &Household::age2},
    {"age3", Kind::Count, &Household::age3},
    {"pwages", Kind::Money, &Household::pwages},
    {"swages", Kind::Money, &Household::swages},
    {"psemp", Kind::Signed, &Household::psemp},
    {"ssemp", Kind::Signed, &Household::ssemp},
    {"dividends", Kind::Money, &Household::dividends},
    {"intrec", Kind::Money, &Household::intrec},
    {"stcg", Kind::Signed, &Household::stcg},
    {"ltcg", Kind::Signed, &Household::ltcg},
    {"otherprop", Kind::Signed, &Household::otherprop},
    {"nonprop", Kind::Signed, &Household::nonprop},
    {"pensions", Kind::Money, &Household::pensions},
    {"gssi", Kind::Money, &Household::gssi},
    {"ui", Kind::Money, &Household::ui},
    {"pui", Kind::Money, &Household::pui},
    {"sui", Kind::Money, &Household::sui},
    {"transfers", Kind::Money, &Household::transfers},
    {"rentpaid", Kind::Money, &Household::rentpaid},
    {"proptax", Kind::Money, &Household::proptax},
    {"otheritem", Kind::Money, &Household::otheritem},
    {"childcare", Kind::Money, &Household::childcare},
    {"mortgage", Kind::Money, &Household::mortgage},
    {"scorp", Kind::Signed, &Household::scorp},
    {"pbusinc", Kind::Signed, &Household::pbusinc},
    {"pprofinc", Kind::Signed, &Household::pprofinc},
    {"sbusinc", Kind::Signed, &Household::sbusinc},
    {"sprofinc", Kind::Signed, &Household::sprofinc},
    {"mtr", Kind::Code, &Household::mtr, marginal_rate_income},
    {"idtl", Kind::Code, &Household::idtl, detail_level},
};

const Variable* variable_named(std::string_view name) {
    for (const Variable& v : kVariables)
        if (name == v.name) return &v;
    return nullptr;
}

const char* name_of(double Household::*value) {
    for (const Variable& v : kVariables)
        if (v.value == value) return v.name;
    return "";
}

// The checks of one value; empty when it may stand, else what is wrong with it.
std::string check_value(const Variable& d, double v, std::string_view text) {
    auto whole = [&] { return v == std::floor(v); };
    switch (d.kind) {
        case Kind::Id:
        case Kind::Count:
            if (v < 0) return "may not be negative";
            if (!whole()) return "must be a whole number";
            return "";
        case Kind::Year:
            if (v != 1986) return "year " + std::string(text) + ": only 1986 is computed";
            return "";
        case Kind::Money:
            if (v < 0) return "may not be negative";
            return "";
        case Kind::Signed:
            return "";
        case Kind::Code:
            break;
    }
    if (!whole()) return "must be a whole number";
    return d.code(v);
}

// Checks that need more than one value; the column named is the first value at fault.
std::string check_household(const Household& h, const char*& column) {
    if (h.mstat != 2)
        for (double Household::*v : {&Household::swages, &Household::sage, &Household::ssemp})
            if (h.*v != 0) {
                column = name_of(v);
                return "a spouse's figure on a return that is not joint";
            }
    for (double Household::*v : {&Household::psemp, &Household::ssemp, &Household::pbusinc,
                                 &Household::pprofinc, &Household::sbusinc, &Household::sprofinc})
        if (h.*v != 0) {
            column = name_of(v);
            return "self-employment income is not computed by this filter";
        }
    return "";
}

// The value of a field as a number. The field's bytes end in a terminating zero (libcsv puts
// one after each field), so the number is read in place: blanks around it are no part of it,
// and nothing may follow it but them.
enum class Parsed { Missing, Number, NotANumber };
Parsed parse_number(const char* s, std::size_t n, double& value, std::string_view& text) {
    std::size_t b = 0, e = n;
    while (e > b && s[e - 1] == ' ') --e;
    while (b < e && s[b] == ' ') ++b;
    text = std::string_view(s + b, e - b);
    if (text.empty()) return Parsed::Missing;  // a missing value is 0
    char* end = nullptr;
    errno = 0;
    value = std::strtod(s + b, &end);
    // Past the number, the text must end (a zero inside it ends it as well).
    const bool rest_empty = end == s + e || (end < s + e && *end == 0);
    if (end == s + b || !rest_empty || errno == ERANGE || !std::isfinite(value) ||
        std::fabs(value) > 20000000.0)
        return Parsed::NotANumber;
    return Parsed::Number;
}

struct Reader {
    Reader(std::ostream& e, const std::function<void(const Household&)>& f) : err(e), each(f) {}

    std::ostream& err;
    const std::function<void(const Household&)>& each;
    int row = 1;
    bool header_done = false;
    std::vector<const Variable*> columns;  // variable of each column, nullptr for one not read
    std::vector<std::string> names;        // the header's fields, until it is read
    // The row being read: its values so far, how many fields it had, whether its one field
    // was empty (a blank line), and what was wrong with its values, in column order.
    Household household;
    std::size_t fields = 0;
    bool first_field_empty = false;
    std::vector<std::pair<const char*, std::string>> faults;
    int status = 0;

    void error(std::string_view column, std::string_view why) {
        err << "qrv86: row " << row << ", column " << column << ": " << why << "\n";
        status = 1;
    }

    void header() {
        columns.assign(names.size(), nullptr);
        bool has_id = false, has_year = false;
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string name = names[i];
            std::transform(name.begin(), name.end(), name.begin(), ::tolower);
            const Variable* v = variable_named(name);
            if (v == nullptr) {
                error(names[i], "not a TAXSIM 35 variable this filter reads");
                continue;
            }
            if (std::find(columns.begin(), columns.end(), v) != columns.end()) {
                error(names[i], "given twice");
                continue;
            }
            columns[i] = v;
            has_id |= v->value == &Household::taxsimid;
            has_year |= v->value == &Household::year;
        }
        if (!has_id) error("taxsimid", "missing");
        if (!has_year) error("year", "missing");
        header_done = true;
    }

    void field(const char* s, std::size_t n) {
        const std::size_t i = fields++;
        if (i == 0) first_field_empty = n == 0;
        if (!header_done) {
            names.emplace_back(s, n);
            return;
        }
        if (i >= columns.size() || columns[i] == nullptr) return;
        const Variable& v = *columns[i];
        double value = 0;
        std::string_view text;
        switch (parse_number(s, n, value, text)) {
            case Parsed::Missing:
                return;
            case Parsed::NotANumber:
                faults.emplace_back(v.name, "\"" + std::string(text) + "\" is not a number");
                return;
            case Parsed::Number:
                break;
        }
        std::string why = check_value(v, value, text);
        if (!why.empty()) {
            faults.emplace_back(v.name, std::move(why));
            return;
        }
        household.*(v.value) = value;
    }

    void household_row() {
        if (fields != columns.size()) {
            error("(all)", "has " + std::to_string(fields) + " values where the header has " +
                               std::to_string(columns.size()));
            return;
        }
        for (const auto& [column, why] : faults) error(column, why);
        if (!faults.empty()) return;
        const char* column = "";
        std::string why = check_household(household, column);
        if (!why.empty()) {
            error(column, why);
            return;
        }
        household.row = row;
        each(household);
    }

    // The row counter names the line just read: the header is line 1.
    void end_row() {
        const bool blank = fields == 1 && first_field_empty;
        if (!blank) {
            if (!header_done)
                header();
            else
                household_row();
        }
        names.clear();
        household = Household{};
        fields = 0;
        faults.clear();
        ++row;
    }
};

void on_field(void* s, std::size_t n, void* data) {
    static_cast<Reader*>(data)->field(n == 0 ? "" : static_cast<const char*>(s), n);
}

void on_row(int, void* data) {
    static_cast<Reader*>(data)->end_row();
}

}  // namespace

int read_households(std::istream& in, std::ostream& err,
                    const std::function<void(const Household&)>& each) {
    csv_parser parser;
    if (csv_init(&parser, CSV_APPEND_NULL) != 0) {
        err << "qrv86: cannot read CSV\n";
        return 1;
    }
    Reader reader(err, each);
    char buf[65536];
    bool failed = false;
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        std::size_t n = static_cast<std::size_t>(in.gcount());
        if (csv_parse(&parser, buf, n, on_field, on_row, &reader) != n) {
            err << "qrv86: row " << reader.row << ": " << csv_strerror(csv_error(&parser)) << "\n";
            failed = true;
            break;
        }
    }
    if (!failed) csv_fini(&parser, on_field, on_row, &reader);
    csv_free(&parser);
    if (!reader.header_done) {
        err << "qrv86: no header row of TAXSIM 35 variable names\n";
        return 1;
    }
    return failed ? 1 : reader.status;
}

}  // namespace core
