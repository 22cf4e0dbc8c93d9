// The keywords of the print layouts: computed texts, check-box marks of Form 1040 and the
// listings of supporting copies.
#include <cstring>
#include <string>
#include <string_view>

#include "forms/copy_tree.h"
#include "forms/names.h"
#include "print/print_layout.h"
#include "print/print_text.h"

namespace print {

namespace {

using forms::FormCopy;
namespace form = forms::form;
namespace f1040 = forms::f1040;

// Fewer dependents than this are listed on Form 1040 itself; this many or more go to a statement.
constexpr int kDependentsOnForm = 3;
constexpr std::size_t kJointNameWidth = 57;

Amount line_1040(forms::FormModel& fm, int entry) {
    return entry_amount(fm, form::k1040, entry);
}

std::string line_code(const FormCopy& c) {
    return trim_right(std::string_view(c.parentLineCode, strnlen(c.parentLineCode, 3)));
}

// The line a supporting copy hangs on, as its heading names it: "LINE 7a", or the part of the
// form where the line the copy supports has no number on the 1986 form (the totals of listed
// property on Form 4562, the vehicles of Form 2106).
std::string supported_line(const FormCopy& c) {
    struct Part {
        forms::FormNumber form;
        std::string_view code;
        const char* words;
    };
    static constexpr Part kParts[] = {
        {form::k4562, "Ag", "PART III, SECTION A"},
        {form::k4562, "Ah", "PART III, SECTION A"},
        {form::k2106, "II", "PART II"},
    };
    const std::string code = line_code(c);
    for (const Part& p : kParts)
        if (c.parentForm == p.form && code == p.code) return p.words;
    return "LINE " + code;
}

// Puts an "x" at column n shifted by the horizontal adjustment; the cursor does not move.
void mark(Printing& p, std::string& buffer, int n) {
    place_text(buffer, n + p.options.horizontalValue, "x");
}

// What a keyword works on: the copy being printed and the line buffer, into which check-box
// marks go.
struct KeywordCall {
    Printing& p;
    forms::FormModel& fm;
    CopyIndex c;
    const FormCopy& me;
    std::string& buffer;
};

bool has_flag(const KeywordCall& k, int entry) {
    FormNumber form = k.me.form;
    if (form < form::k1040 || entry < 0 || entry >= static_cast<int>(k.fm.line_count(form)))
        return false;
    return k.fm.line(form, entry).flag != 0;
}

// "n of m": the copy's place among the copies attached to the same parent copy for the same
// line.
std::string item_text(const KeywordCall& k) {
    const FormCopy& me = k.me;
    forms::CopyIndex parent = k.fm.copy_of_form(me.parentForm, me.parentSequence);
    int n = 0, count = 0;
    for (forms::CopyIndex c : forms::children(k.fm, parent)) {
        const FormCopy& fc = k.fm.copies()[c];
        if (fc.parentForm != me.parentForm || fc.parentSequence != me.parentSequence) continue;
        if (fc.parentLine != me.parentLine && fc.refLine != me.parentLine) continue;
        ++count;
        if (c == k.c) n = count;
    }
    return right_number(n, 2) + " of " + right_number(count, 2);
}

// The asset transactions a line of Schedule D lists, by the heading of their listing, when
// they are printed.
std::string see_statement_if(const KeywordCall& k, int entry) {
    if (!has_flag(k, entry)) return {};
    CopyIndex attached = k.fm.line(k.me.form, entry).flag & ~forms::kOverrideBit;
    if (attached <= 0 || attached > k.fm.copy_counter) return {};
    std::string number = statement_number_of(k.p, attached);
    return number.empty() ? "" : "See Statement " + number;
}

// The depreciation details of this Form 4562, when one of the lines first to last has items
// that they list.
std::string see_depreciation_if(const KeywordCall& k, int first, int last) {
    for (int entry = first; entry <= last; ++entry)
        if (has_flag(k, entry)) return "See Statement 067-" + zero_number(k.me.sequence, 2) + "-B";
    return {};
}

// The taxpayer's or the spouse's text, by whose form the copy is.
std::string person_text(const KeywordCall& k, const std::string& taxpayer,
                        const std::string& spouse) {
    switch (entry_char(k.fm, k.me.form, forms::kWhoseEntry)) {
        case '1':
            return taxpayer;
        case '2':
            return spouse;
        default:
            return std::string(8, ' ');
    }
}

std::string statement_heading(const KeywordCall& k) {
    const FormCopy& me = k.me;
    return "STATEMENT " + zero_number(k.fm.record(me.parentForm).statementNumber, 3) + "-" +
           zero_number(me.parentSequence, 2) + "-" + line_code(me);
}

// Form 1040's tax on line 38: from the Tax Table, from the rate schedules or from Schedule G.
std::string line_38_box(const KeywordCall& k) {
    Amount v = line_1040(k.fm, f1040::line38);
    mark(k.p, k.buffer,
         v == line_1040(k.fm, f1040::line38_table)       ? 33
         : v == line_1040(k.fm, f1040::line38_schedules) ? 40
                                                         : 58);
    return {};
}

// Line 47 names the form of the general business credit.
std::string line_47b_box(const KeywordCall& k) {
    Amount v = line_1040(k.fm, f1040::line48);
    if (v == line_1040(k.fm, f1040::line48_3468))
        mark(k.p, k.buffer, 19);
    else if (v == line_1040(k.fm, f1040::line48_5884))
        mark(k.p, k.buffer, 28);
    else if (v == line_1040(k.fm, f1040::line48_6478))
        mark(k.p, k.buffer, 37);
    return {};
}

// Form 1040's dependents: listed on the form itself while they are few, else a statement.
// Listed on the form, they are done: the statement of the dependents is not printed after it,
// where they would come out a second time.
std::string dependents_on_1040(const KeywordCall& k) {
    if (k.fm.record(form::kDependents).copyCount >= kDependentsOnForm) {
        std::string number = statement_number_of(k.p, k.fm.copy_of_form(form::kDependents, 1));
        return number.empty() ? "" : "See Statement " + number;
    }
    k.fm.ensure_layout(form::kDependents);
    print_dependent_listing(k.p);
    k.p.dependentListingDone = k.fm.record(form::kDependents).copyCount > 0;
    return {};
}

std::string depreciation_details(const KeywordCall& k) {
    print_depreciation_details(k.p, k.me.parentSequence);
    return {};
}

using Text = std::string;
using Call = const KeywordCall&;

struct Keyword {
    std::string_view name;
    // Returns the keyword's text. A listing prints its lines at once and returns no text, so
    // that its own place on the layout line stays blank.
    Text (*run)(Call);
    // The listing mark a listing sets once it has printed every copy of its forms.
    bool Printing::*listing_mark = nullptr;
};

const Keyword kKeywords[] = {
    // The return's names and numbers.
    // The joint name, cut so that a blank parts it from the social security number that the
    // layouts put at column 58 of the same line.
    {"NAME", [](Call k) -> Text { return k.p.joint_name.substr(0, kJointNameWidth); }},
    {"CITY",
     [](Call k) -> Text {
         return trim_right(entry_text(k.fm, form::k1040, f1040::city)) + ", " +
                entry_text(k.fm, form::k1040, f1040::state) + "   " +
                entry_text(k.fm, form::k1040, f1040::zip_code);
     }},
    {"SSN",
     [](Call k) -> Text { return entry_text(k.fm, form::k1040, f1040::social_security_number); }},
    {"SS2",
     [](Call k) -> Text {
         return entry_text(k.fm, form::k1040, f1040::spouse_social_security_number);
     }},
    // The heading of a supporting statement, and its itemised list.
    {"STMT", statement_heading},
    {"ITEM", item_text},
    {"LIST",
     [](Call k) -> Text {
         print_itemised_list(k.p, k.me.form);
         return Text(75, '*');
     }},
    {"SUPP",
     [](Call k) -> Text {
         return Text(k.fm.record(k.me.parentForm).title) + ", " + supported_line(k.me);
     }},
    // Check boxes of Form 1040.
    {"L38", line_38_box},
    {"L39a",
     [](Call k) -> Text {
         if (line_1040(k.fm, f1040::line39_4970) != 0) mark(k.p, k.buffer, 58);
         return {};
     }},
    {"L39b",
     [](Call k) -> Text {
         if (line_1040(k.fm, f1040::line39_4972) != 0) mark(k.p, k.buffer, 19);
         if (line_1040(k.fm, f1040::line39_5544) != 0) mark(k.p, k.buffer, 33);
         return {};
     }},
    {"L47a",
     [](Call k) -> Text {
         if (line_1040(k.fm, f1040::line48) == line_1040(k.fm, f1040::line48_3800))
             mark(k.p, k.buffer, 37);
         return {};
     }},
    {"L47b", line_47b_box},
    // The copy's number, its parent's, whose form it is, the line it supports.
    {"C0", [](Call k) -> Text { return "(" + right_number(k.me.sequence, 2) + ")"; }},
    // The copy's place among the copies of its form, for the heading of a form the return may
    // hold several of: ", 2 of 3"; empty when the return holds one.
    {"CN",
     [](Call k) -> Text {
         int count = k.fm.record(k.me.form).copyCount;
         if (count < 2) return {};
         return ", " + std::to_string(k.me.sequence) + " of " + std::to_string(count);
     }},
    {"S0", [](Call k) -> Text { return "(" + right_number(k.me.parentSequence, 1) + ")"; }},
    {"C1", [](Call k) -> Text { return person_text(k, k.p.taxpayer_name, k.p.spouse_name); }},
    {"C2",
     [](Call k) -> Text {
         return person_text(k, entry_text(k.fm, form::k1040, f1040::social_security_number),
                            entry_text(k.fm, form::k1040, f1040::spouse_social_security_number));
     }},
    {"L", [](Call k) -> Text { return line_code(k.me); }},
    {"WSE5",
     [](Call k) -> Text {
         return zero_number(k.fm.record(k.me.parentForm).statementNumber, 3) + "-" +
                zero_number(k.me.parentSequence, 2) + "-3a";
     }},
    // The listings.
    {"WS1",
     [](Call k) -> Text {
         print_w2_listing(k.p);
         return {};
     },
     &Printing::w2ListingDone},
    {"WS2",
     [](Call k) -> Text {
         print_dependent_listing(k.p);
         return {};
     },
     &Printing::dependentListingDone},
    {"DEP", dependents_on_1040},
    {"WS3",
     [](Call k) -> Text {
         print_gain_listing(k.p);
         return {};
     },
     &Printing::gainListingDone},
    {"WS10",
     [](Call k) -> Text {
         print_partnership_rows(k.p, k.me.form);
         return {};
     }},
    {"WS11",
     [](Call k) -> Text {
         print_estate_rows(k.p, k.me.form);
         return {};
     }},
    {"4562", depreciation_details, &Printing::depreciationDone},
    // References to the statements and details.
    {"A1",
     [](Call k) -> Text {
         bool from_4562 =
             entry_amount(k.fm, form::kScheduleA, forms::schedule_a::line22_depreciation) != 0;
         return from_4562 ? "Depreciation from Form 4562" : "";
     }},
    {"D1", [](Call k) { return see_statement_if(k, forms::schedule_d::line2a_f); }},
    {"D2", [](Call k) { return see_statement_if(k, forms::schedule_d::line2c_f); }},
    {"D3", [](Call k) { return see_statement_if(k, forms::schedule_d::line9a_f); }},
    {"D4", [](Call k) { return see_statement_if(k, forms::schedule_d::line9c_f); }},
    // Section B's heading names the statement for the property of line 4, line 6 for its own:
    // each only when the details list items of its lines.
    {"X1",
     [](Call k) { return see_depreciation_if(k, forms::f4562::line4a, forms::f4562::line4h); }},
    {"X6",
     [](Call k) { return see_depreciation_if(k, forms::f4562::line6a, forms::f4562::line6h); }},
    {"X2",
     [](Call k) {
         return see_depreciation_if(k, forms::f4562::part2_line1, forms::f4562::part2_line2);
     }},
    {"Z1",
     [](Call k) -> Text {
         Amount v = line_1040(k.fm, f1040::line44);
         return v > 0 ? "+ REC " + format_money(v) : "";
     }},
};

}  // namespace

std::string run_keyword(Printing& p, CopyIndex c, std::string_view name, std::string& buffer) {
    // "R" and a field index of three digits: the statement reference of a field that the
    // two digits of a "+" command cannot name (Form 1040's lines from 51 on), or, without a
    // statement, dots as wide as the keyword, for a keyword set into a line's dotted leader.
    if (name.size() == 4 && name[0] == 'R' &&
        name.find_first_not_of("0123456789", 1) == std::string_view::npos) {
        int k = (name[1] - '0') * 100 + (name[2] - '0') * 10 + (name[3] - '0');
        std::string ref = statement_reference(p, c, k);
        return ref.empty() ? std::string(name.size(), '.') : ref;
    }
    for (const Keyword& kw : kKeywords) {
        if (kw.name != name) continue;
        std::string text = kw.run(KeywordCall{p, p.forms, c, p.copy_record(c), buffer});
        if (kw.listing_mark != nullptr) p.*kw.listing_mark = true;
        return text;
    }
    // A keyword the program does not know leaves eight blanks.
    return std::string(8, ' ');
}

}  // namespace print
