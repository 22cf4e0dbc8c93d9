#include "core/taxsim.h"

#include <csv.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "core/return_engine.h"
#include "forms/main_form.h"
#include "forms/names.h"
#include "platform/data_dirs.h"

namespace core {

namespace {

namespace form = forms::form;
namespace f1040 = forms::f1040;
using forms::Amount;

// What a variable may hold.
enum class Kind {
    Id,      // the household's number: whole, not negative
    Year,    // 1986 only
    Code,    // a whole number from a short list, checked by the builder
    Count,   // a whole number, not negative
    Money,   // dollars, not negative
    Signed,  // dollars, a loss may be negative
};

struct Variable {
    const char* name;
    Kind kind;
};

// TAXSIM 35's input variables. Those without a 1986 meaning (state-only figures, transfers that
// are not income) are read, checked and then play no part.
constexpr Variable kVariables[] = {
    {"taxsimid", Kind::Id},      {"year", Kind::Year},       {"state", Kind::Code},
    {"mstat", Kind::Code},       {"page", Kind::Count},      {"sage", Kind::Count},
    {"depx", Kind::Count},       {"dep13", Kind::Count},     {"dep17", Kind::Count},
    {"dep18", Kind::Count},      {"age1", Kind::Count},      {"age2", Kind::Count},
    {"age3", Kind::Count},       {"pwages", Kind::Money},    {"swages", Kind::Money},
    {"psemp", Kind::Signed},     {"ssemp", Kind::Signed},    {"dividends", Kind::Money},
    {"intrec", Kind::Money},     {"stcg", Kind::Signed},     {"ltcg", Kind::Signed},
    {"otherprop", Kind::Signed}, {"nonprop", Kind::Signed},  {"pensions", Kind::Money},
    {"gssi", Kind::Money},       {"ui", Kind::Money},        {"pui", Kind::Money},
    {"sui", Kind::Money},        {"transfers", Kind::Money}, {"rentpaid", Kind::Money},
    {"proptax", Kind::Money},    {"otheritem", Kind::Money}, {"childcare", Kind::Money},
    {"mortgage", Kind::Money},   {"scorp", Kind::Signed},    {"pbusinc", Kind::Signed},
    {"pprofinc", Kind::Signed},  {"sbusinc", Kind::Signed},  {"sprofinc", Kind::Signed},
    {"mtr", Kind::Code},         {"idtl", Kind::Code},
};
constexpr int kVariableCount = static_cast<int>(std::size(kVariables));

int index_of(std::string_view name) {
    for (int i = 0; i < kVariableCount; ++i)
        if (name == kVariables[i].name) return i;
    return -1;
}

enum Var : int {
    kTaxsimId,
    kYear,
    kState,
    kMstat,
    kPage,
    kSage,
    kDepx,
    kDep13,
    kDep17,
    kDep18,
    kAge1,
    kAge2,
    kAge3,
    kPwages,
    kSwages,
    kPsemp,
    kSsemp,
    kDividendsIn,
    kIntrec,
    kStcg,
    kLtcg,
    kOtherprop,
    kNonprop,
    kPensions,
    kGssi,
    kUi,
    kPui,
    kSui,
    kTransfers,
    kRentpaid,
    kProptax,
    kOtheritem,
    kChildcare,
    kMortgage,
    kScorp,
    kPbusinc,
    kPprofinc,
    kSbusinc,
    kSprofinc,
    kMtr,
    kIdtl,
};

// The increment by which the marginal rates are measured: the tax on the household with this
// much more of the chosen income, less its tax, per dollar.
constexpr Amount kMarginalStep = 10000;  // $100

// 1986 social security (FICA) tax: 7.15% for the employee and as much for the employer, on
// wages up to $42,000 for each earner (the self-employment tax is on Schedule SE).
constexpr Amount kFicaWageBase = 4200000;
constexpr int kFicaRateTenThousandths = 715;

Amount cents(double dollars) {
    return static_cast<Amount>(std::llround(dollars * 100.0));
}

Amount employee_fica(Amount wages) {
    long long base = std::min<long long>(wages, kFicaWageBase);
    // Rounded to the cent, as an employer withholds it.
    return static_cast<Amount>((base * kFicaRateTenThousandths + 5000) / 10000);
}

// The filing status TAXSIM's marital status gives: an unmarried household with dependents
// files as head of household.
char filing_status(const Household& h) {
    switch (static_cast<int>(h.values[kMstat])) {
        case 2:
            return forms::filing_status::kJoint;
        case 6:
            return forms::filing_status::kSeparate;
        default:
            return h.values[kDepx] > 0 ? forms::filing_status::kHeadOfHousehold
                                       : forms::filing_status::kSingle;
    }
}

// Children who count for the credit for child and dependent care: in 1986 a dependent under
// 15 (Form 2441, line 1). The ages of the dependents where the file gives them, else the
// children under 13, else every dependent.
int care_children(const Household& h) {
    int by_age = 0;
    bool ages = false;
    for (int v : {kAge1, kAge2, kAge3})
        if (h.values[v] > 0) {
            ages = true;
            if (h.values[v] < 15) ++by_age;
        }
    if (ages) return by_age;
    if (h.values[kDep13] > 0) return static_cast<int>(h.values[kDep13]);
    return static_cast<int>(h.values[kDepx]);
}

// The wages a marginal rate is measured on: 85 or 11 the taxpayer's (the default), 86 the
// spouse's, 70 long-term gains.
int marginal_variable(const Household& h) {
    switch (static_cast<int>(h.values[kMtr])) {
        case 86:
            return kSwages;
        case 70:
            return kLtcg;
        default:
            return kPwages;
    }
}

class ReturnBuilder {
  public:
    explicit ReturnBuilder(ReturnEngine& e) : e_(e), fm_(e.forms()) {}

    void build(const Household& h) {
        e_.new_return();
        char status = filing_status(h);
        fm_.character(form::k1040, f1040::kFilingStatus) = status;
        forms::set_filing_status_values(fm_, status);
        fm_.character(form::k1040, f1040::kYourselfOver65Box) = h.values[kPage] >= 65 ? 'Y' : 'N';
        if (status == forms::filing_status::kJoint)
            fm_.character(form::k1040, f1040::kSpouseOver65Box) = h.values[kSage] >= 65 ? 'Y' : 'N';
        fm_.integer(form::k1040, f1040::kChildrenAtHome) =
            static_cast<std::int16_t>(h.values[kDepx]);
        add(f1040::kTaxablePensions, h.values[kPensions]);
        add(f1040::kUnemployment, h.values[kUi] + h.values[kPui] + h.values[kSui]);
        add(f1040::kSocialSecurityBenefits, h.values[kGssi]);
        add(f1040::kOtherIncome, h.values[kOtherprop] + h.values[kNonprop] + h.values[kScorp]);

        wage_statement('1', h.values[kPwages]);
        if (status == forms::filing_status::kJoint) wage_statement('2', h.values[kSwages]);
        interest_and_dividends(h.values[kIntrec], h.values[kDividendsIn]);
        capital_gains(h.values[kStcg], h.values[kLtcg]);
        itemized_deductions(h);
        if (h.values[kChildcare] > 0) child_care(h);
        if (status == forms::filing_status::kJoint && h.values[kPwages] > 0 &&
            h.values[kSwages] > 0)
            attach(form::kScheduleW, f1040::kMarriedCoupleDeduction);
        if (h.values[kLtcg] > 0 || itemizes_) attach(form::k6251, f1040::kMinimumTax);
        open(0);
    }

  private:
    void add(int entry, double value) {
        if (value != 0) fm_.amount(form::k1040, entry) += cents(value);
    }

    // A new copy of form s on Form 1040's entry k, made current for its values.
    forms::CopyIndex attach(forms::FormNumber s, int k) {
        forms::CopyIndex c = e_.copies().add_copy(s, 0, k);
        if (c > 0) open(c);
        return c;
    }
    // As the session opens a copy: a form opened for the first time in the return starts from
    // its cleared values (keeping the lines it shares with Form 1040).
    void open(forms::CopyIndex c) {
        forms::FormNumber f = fm_.copies()[c].form;
        fm_.ensure_layout(f);
        if (f > form::k1040 && fm_.record(f).currentCopy == 0) fm_.clear_form_values(f, true);
        e_.copies().set_current_copy(f, c);
    }

    void wage_statement(char owner, double wages) {
        if (wages <= 0) return;
        if (attach(form::kW2, f1040::kYourWages) <= 0) return;
        Amount w = cents(wages);
        fm_.character(form::kW2, forms::kWhoseEntry) = owner;
        fm_.amount(form::kW2, forms::w2::kWages) = w;
        fm_.amount(form::kW2, forms::w2::kSocialSecurityWages) = std::min(w, kFicaWageBase);
        fm_.amount(form::kW2, forms::w2::kSocialSecurityTax) = employee_fica(w);
        open(0);
    }

    // Over $400 of either, Schedule B, as the 1986 Form 1040 asks; else lines 8 and 9a.
    void interest_and_dividends(double interest, double dividends) {
        if (interest <= 400 && dividends <= 400) {
            add(f1040::kInterest, interest);
            add(f1040::kDividends, dividends);
            return;
        }
        if (attach(form::kScheduleB, f1040::kInterest) <= 0) return;
        fm_.amount(form::kScheduleB, forms::schedule_b::kInterest) = cents(interest);
        fm_.amount(form::kScheduleB, forms::schedule_b::kDividends) = cents(dividends);
        open(0);
    }

    // The year's net short-term and long-term gain or loss, on Schedule D lines 2c and 9c
    // (column g a gain, column f a loss).
    void capital_gains(double short_term, double long_term) {
        if (short_term == 0 && long_term == 0) return;
        if (attach(form::kScheduleD, f1040::kCapitalGain) <= 0) return;
        namespace d = forms::schedule_d;
        fm_.amount(form::kScheduleD, short_term < 0 ? d::kShortTermOther : d::kShortTermOtherGain) =
            cents(short_term);
        fm_.amount(form::kScheduleD, long_term < 0 ? d::kLongTermOther : d::kLongTermOtherGain) =
            cents(long_term);
        open(0);
    }

    // Schedule A: real estate taxes (line 7), other taxes (line 9), home mortgage interest
    // (line 11a).
    void itemized_deductions(const Household& h) {
        itemizes_ = h.values[kProptax] > 0 || h.values[kOtheritem] > 0 || h.values[kMortgage] > 0;
        if (!itemizes_ || attach(form::kScheduleA, f1040::kItemizedDeductions) <= 0) return;
        namespace a = forms::schedule_a;
        fm_.amount(form::kScheduleA, a::kRealEstateTaxes) = cents(h.values[kProptax]);
        fm_.amount(form::kScheduleA, a::kOtherTaxes) = cents(h.values[kOtheritem]);
        fm_.amount(form::kScheduleA, a::kHomeMortgage) = cents(h.values[kMortgage]);
        open(0);
    }

    void child_care(const Household& h) {
        if (attach(form::k2441, f1040::kChildCareCredit) <= 0) return;
        fm_.integer(form::k2441, forms::f2441::kQualifyingPersons) =
            static_cast<std::int16_t>(care_children(h));
        fm_.amount(form::k2441, forms::f2441::kExpenses) = cents(h.values[kChildcare]);
        open(0);
    }

    ReturnEngine& e_;
    forms::FormModel& fm_;
    bool itemizes_ = false;
};

// The figures of the computed return in memory (copy 0 current).
TaxsimResult read_result(ReturnEngine& e, const Household& h) {
    forms::FormModel& fm = e.forms();
    auto line = [&](int entry) -> long long { return fm.amount(form::k1040, entry); };
    TaxsimResult t;
    long long income_tax =
        line(f1040::kTotalTax) - line(f1040::kSelfEmploymentTax) - line(f1040::kEarnedIncomeCredit);
    t.fiitax = income_tax;
    long long employee = 0, wages_fica = 0;
    for (int v : {kPwages, kSwages}) {
        if (v == kSwages && filing_status(h) != forms::filing_status::kJoint) continue;
        Amount e = employee_fica(cents(std::max(0.0, h.values[v])));
        employee += e;
        wages_fica += 2LL * e;
    }
    t.fica = wages_fica + line(f1040::kSelfEmploymentTax);
    t.tfica = employee + line(f1040::kSelfEmploymentTax);
    t.v[10] = line(f1040::kAdjustedGrossIncome);
    t.v[11] = line(f1040::kUnemploymentTaxable);
    t.v[12] = line(f1040::kSocialSecurityTaxable);
    t.v[13] = fm.store().calculation.zeroBracketAmount;
    t.v[14] = line(f1040::kExemptionAmount);
    t.v[17] = line(f1040::kItemizedDeductions) + line(f1040::kCharityNonItemizers);
    t.v[18] = line(f1040::kTaxableIncome);
    t.v[19] = line(f1040::kTax);
    t.v[24] = line(f1040::kChildCareCredit);
    t.v[25] = line(f1040::kEarnedIncomeCredit);
    if (fm.record(form::k6251).copyCount > 0) {
        forms::CopyIndex c = fm.copy_of_form(form::k6251, 1);
        fm.ensure_layout(form::k6251);
        e.copies().set_current_copy(form::k6251, c);
        t.v[26] = fm.amount(form::k6251, forms::f6251::kMinimumTaxableIncome);
        e.copies().set_current_copy(form::k1040, 0);
    }
    t.v[27] = line(f1040::kMinimumTax);
    t.v[28] = line(f1040::kTaxBeforeCredits);
    t.v[29] = t.fica;
    return t;
}

TaxsimResult computed(ReturnEngine& e, const Household& h) {
    ReturnBuilder(e).build(h);
    e.settle();
    return read_result(e, h);
}

}  // namespace

const std::vector<std::string> kTaxsimInputs = [] {
    std::vector<std::string> names;
    for (const Variable& v : kVariables) names.emplace_back(v.name);
    return names;
}();

TaxsimResult compute_household(ReturnEngine& engine, const Household& h) {
    TaxsimResult base = computed(engine, h);
    // The marginal rates: the same household with kMarginalStep more of the chosen income.
    Household more = h;
    more.values[marginal_variable(h)] += kMarginalStep / 100;
    TaxsimResult up = computed(engine, more);
    // In hundredths of a percent: cents of tax per 10,000 cents of income.
    base.frate = (up.fiitax - base.fiitax) * 10000 / kMarginalStep;
    base.ficar = (up.fica - base.fica) * 10000 / kMarginalStep;
    return base;
}

namespace {

// The checks of one value; empty when it may stand, else what is wrong with it.
std::string check_value(int var, double v, const std::string& text) {
    const Variable& d = kVariables[var];
    auto whole = [&] { return v == std::floor(v); };
    switch (d.kind) {
        case Kind::Id:
        case Kind::Count:
            if (v < 0) return "may not be negative";
            if (!whole()) return "must be a whole number";
            return "";
        case Kind::Year:
            if (v != 1986) return "year " + text + ": only 1986 is computed";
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
    switch (var) {
        case kState:
            if (v < 0 || v > 51) return "must be a state code from 0 to 51";
            return "";
        case kMstat:
            if (v == 1 || v == 2 || v == 6) return "";
            if (v == 8) return "8 (a dependent's own return) is not computed for 1986";
            return "must be 1, 2 or 6";
        case kMtr:
            if (v == 0 || v == 11 || v == 70 || v == 85 || v == 86) return "";
            return "must be 11, 70, 85 or 86";
        case kIdtl:
            if (v == 0 || v == 1 || v == 2) return "";
            return "must be 0, 1 or 2";
        default:
            return "";
    }
}

// Checks that need more than one value.
std::string check_household(const Household& h, int& column) {
    int status = static_cast<int>(h.values[kMstat]);
    if (status != 2 && (h.values[kSwages] != 0 || h.values[kSage] != 0 || h.values[kSsemp] != 0)) {
        column = h.values[kSwages] != 0 ? kSwages : h.values[kSage] != 0 ? kSage : kSsemp;
        return "a spouse's figure on a return that is not joint";
    }
    for (int v : {kPsemp, kSsemp, kPbusinc, kPprofinc, kSbusinc, kSprofinc})
        if (h.values[v] != 0) {
            column = v;
            return "self-employment income is not computed by this filter";
        }
    return "";
}

struct Reader {
    ReturnEngine& engine;
    std::ostream& out;
    std::ostream& err;
    int row = 1;
    bool header_done = false;
    std::vector<int> columns;  // variable of each column, -1 for one not read
    std::vector<std::string> fields;
    bool full_output = false;
    bool output_started = false;
    std::string line;  // the output row, its room kept from row to row
    int status = 0;

    void error(const std::string& column, const std::string& why) {
        err << "qrv86: row " << row << ", column " << column << ": " << why << "\n";
        status = 1;
    }

    void header() {
        columns.assign(fields.size(), -1);
        bool has_id = false, has_year = false;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            std::string name = fields[i];
            std::transform(name.begin(), name.end(), name.begin(), ::tolower);
            int v = index_of(name);
            if (v < 0) {
                error(fields[i], "not a TAXSIM 35 variable this filter reads");
                continue;
            }
            if (std::find(columns.begin(), columns.end(), v) != columns.end()) {
                error(fields[i], "given twice");
                continue;
            }
            columns[i] = v;
            has_id |= v == kTaxsimId;
            has_year |= v == kYear;
        }
        if (!has_id) error("taxsimid", "missing");
        if (!has_year) error("year", "missing");
        header_done = true;
    }

    void household() {
        Household h;
        h.values.assign(kVariableCount, 0.0);
        h.row = row;
        bool ok = true;
        if (fields.size() != columns.size()) {
            error("(all)", "has " + std::to_string(fields.size()) +
                               " values where the header has " + std::to_string(columns.size()));
            return;
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            int v = columns[i];
            if (v < 0) continue;
            std::string text = fields[i];
            while (!text.empty() && text.back() == ' ') text.pop_back();
            std::size_t b = text.find_first_not_of(' ');
            text = b == std::string::npos ? "" : text.substr(b);
            if (text.empty()) continue;  // a missing value is 0
            char* end = nullptr;
            errno = 0;
            double value = std::strtod(text.c_str(), &end);
            if (end == text.c_str() || *end != 0 || errno == ERANGE || !std::isfinite(value) ||
                std::fabs(value) > 20000000.0) {
                error(kVariables[v].name, "\"" + text + "\" is not a number");
                ok = false;
                continue;
            }
            std::string why = check_value(v, value, text);
            if (!why.empty()) {
                error(kVariables[v].name, why);
                ok = false;
                continue;
            }
            h.values[v] = value;
        }
        if (!ok) return;
        int column = -1;
        std::string why = check_household(h, column);
        if (!why.empty()) {
            error(kVariables[column].name, why);
            return;
        }
        if (!output_started) {
            full_output = h.values[kIdtl] == 2;
            out << "taxsimid,year,state,fiitax,siitax,fica,frate,srate,ficar,tfica";
            if (full_output)
                for (int k = 10; k <= 41; ++k) out << ",v" << k;
            out << "\n";
            output_started = true;
        }
        TaxsimResult t = compute_household(engine, h);
        line.clear();
        char id[32];
        std::snprintf(id, sizeof id, "%.0f", h.values[kTaxsimId]);
        line += id;
        line += ",1986,";
        line += std::to_string(static_cast<int>(h.values[kState]));
        for (long long v : {t.fiitax, 0LL, t.fica, t.frate, 0LL, t.ficar, t.tfica}) {
            line += ',';
            append_cents(line, v);
        }
        if (full_output)
            for (int k = 10; k <= 41; ++k) {
                line += ',';
                append_cents(line, t.v[k]);
            }
        line += '\n';
        out << line;
    }

    // The row counter names the line just read: the header is line 1.
    void end_row() {
        bool blank = fields.size() == 1 && fields[0].empty();
        if (!blank) {
            if (!header_done)
                header();
            else
                household();
        }
        fields.clear();
        ++row;
    }
};

void on_field(void* s, std::size_t n, void* data) {
    auto* reader = static_cast<Reader*>(data);
    reader->fields.emplace_back(static_cast<const char*>(s), n);
}

void on_row(int, void* data) {
    auto* reader = static_cast<Reader*>(data);
    reader->end_row();
}

}  // namespace

int run_taxsim(ReturnEngine& engine, std::istream& in, std::ostream& out, std::ostream& err) {
    csv_parser parser;
    if (csv_init(&parser, CSV_APPEND_NULL) != 0) {
        err << "qrv86: cannot read CSV\n";
        return 1;
    }
    Reader reader{engine, out, err, 1, false, {}, {}, false, false, {}, 0};
    reader.row = 1;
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
    out.flush();
    if (!reader.header_done) {
        err << "qrv86: no header row of TAXSIM 35 variable names\n";
        return 1;
    }
    return failed ? 1 : reader.status;
}

int taxsim_command(const std::filesystem::path& folder,
                   const std::vector<std::filesystem::path>& data_dirs, const std::string& file,
                   std::ostream& out, std::ostream& err) {
    ReturnEngine engine(folder, data_dirs);
    std::string why;
    if (!engine.start(true, why)) {
        err << "qrv86: " << why << "\n";
        return 1;
    }
    if (file.empty() || file == "-") return run_taxsim(engine, std::cin, out, err);
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "qrv86: cannot open " << file << "\n";
        return 1;
    }
    return run_taxsim(engine, in, out, err);
}

}  // namespace core
