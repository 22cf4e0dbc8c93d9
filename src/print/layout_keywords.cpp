// The keywords of the print layouts: computed texts, check-box marks of Form 1040 and the
// listings of supporting copies.
#include <cstring>
#include <string>
#include <string_view>

#include "print/print_layout.h"
#include "print/print_text.h"

namespace print {

namespace {

using forms::FormCopy;

std::string line_code(const FormCopy& c) {
    return trim_right(std::string_view(c.parentLineCode, strnlen(c.parentLineCode, 3)));
}

// Puts an "x" at column n shifted by the horizontal adjustment; the cursor does not move.
void mark(Printing& p, std::string& buffer, int n) {
    place_text(buffer, n + p.options.horizontalValue, "x");
}

bool has_flag(Printing& p, int k) {
    FormNumber form = p.printed_form;
    if (form < 1 || k < 0 || k >= static_cast<int>(p.forms.line_count(form))) return false;
    return p.forms.line(form, k).flag != 0;
}

// "n of m": the copy's place among the copies attached to the same parent copy for the same
// line.
std::string item_text(Printing& p) {
    const FormCopy& me = p.copy_record(p.copy);
    forms::CopyIndex parent = p.forms.copy_of_form(me.parentForm, me.parentSequence);
    int n = 0, count = 0;
    if (parent >= 0 && parent < forms::kCopySlots) {
        int guard = 0;
        for (int c = p.forms.copies()[parent].firstChild;
             c >= 0 && c < forms::kCopySlots && guard < forms::kCopySlots;
             c = p.forms.copies()[c].nextSibling, ++guard) {
            const FormCopy& fc = p.forms.copies()[c];
            if (fc.parentForm != me.parentForm || fc.parentSequence != me.parentSequence) continue;
            if (fc.parentLine != me.parentLine && fc.refLine != me.parentLine) continue;
            ++count;
            if (c == p.copy) n = count;
        }
    }
    return right_number(n, 2) + " of " + right_number(count, 2);
}

std::string see_statement_if(Printing& p, std::initializer_list<int> entries) {
    for (int k : entries)
        if (has_flag(p, k)) return "See Statement 12-01-01";
    return {};
}

std::string see_depreciation_if(Printing& p, int first, int last) {
    for (int k = first; k <= last; ++k)
        if (has_flag(p, k))
            return "See Statement 067-" + zero_number(p.copy_record(p.copy).sequence, 2) + "-B";
    return {};
}

std::string person_text(Printing& p, const std::string& taxpayer, const std::string& spouse) {
    switch (entry_char(p.forms, p.printed_form, 0)) {
        case '1':
            return taxpayer;
        case '2':
            return spouse;
        default:
            return std::string(8, ' ');
    }
}

}  // namespace

void run_keyword(Printing& p, std::string_view kw, std::string& buffer) {
    forms::FormModel& fm = p.forms;
    const FormCopy& me = p.copy_record(p.copy);
    std::string& item = p.item;
    item.clear();
    bool listing = kw == "WS1" || kw == "WS2" || kw == "WS3" || kw == "WS10" || kw == "WS11" ||
                   kw == "4562" || (kw == "DEP" && fm.record(19).copyCount < 3);
    if (kw == "NAME") {
        item = p.joint_name;
    } else if (kw == "CITY") {
        item = trim_right(entry_text(fm, 1, 6)) + ", " + entry_text(fm, 1, 7) + "   " +
               entry_text(fm, 1, 8);
    } else if (kw == "SSN") {
        item = entry_text(fm, 1, 3);
    } else if (kw == "SS2") {
        item = entry_text(fm, 1, 4);
    } else if (kw == "STMT") {
        item = "STATEMENT " + zero_number(fm.record(me.parentForm).statementNumber, 3) + "-" +
               zero_number(me.parentSequence, 2) + "-" + line_code(me);
    } else if (kw == "ITEM") {
        item = item_text(p);
    } else if (kw == "LIST") {
        print_itemised_list(p);
        item.assign(75, '*');
    } else if (kw == "SUPP") {
        item = std::string(fm.record(me.parentForm).title) + ", LINE " + line_code(me);
    } else if (kw == "L38") {
        Amount v = entry_amount(fm, 1, 82);
        mark(p, buffer, v == entry_amount(fm, 1, 79) ? 33 : v == entry_amount(fm, 1, 80) ? 40 : 58);
    } else if (kw == "L39a") {
        if (entry_amount(fm, 1, 83) != 0) mark(p, buffer, 58);
    } else if (kw == "L39b") {
        if (entry_amount(fm, 1, 84) != 0) mark(p, buffer, 19);
        if (entry_amount(fm, 1, 85) != 0) mark(p, buffer, 33);
    } else if (kw == "L47a") {
        if (entry_amount(fm, 1, 99) == entry_amount(fm, 1, 95)) mark(p, buffer, 37);
    } else if (kw == "L47b") {
        Amount v = entry_amount(fm, 1, 99);
        if (v == entry_amount(fm, 1, 96))
            mark(p, buffer, 19);
        else if (v == entry_amount(fm, 1, 97))
            mark(p, buffer, 28);
        else if (v == entry_amount(fm, 1, 98))
            mark(p, buffer, 37);
    } else if (kw == "C0") {
        item = "(" + right_number(me.sequence, 2) + ")";
    } else if (kw == "S0") {
        item = "(" + right_number(me.parentSequence, 1) + ")";
    } else if (kw == "C1") {
        item = person_text(p, p.taxpayer_name, p.spouse_name);
    } else if (kw == "C2") {
        item = person_text(p, entry_text(fm, 1, 3), entry_text(fm, 1, 4));
    } else if (kw == "L") {
        item = line_code(me);
    } else if (kw == "WSE5") {
        item = zero_number(fm.record(me.parentForm).statementNumber, 3) + "-" +
               zero_number(me.parentSequence, 2) + "-3a";
    } else if (kw == "WS1") {
        print_w2_listing(p);
        p.w2ListingDone = 'Y';
    } else if (kw == "WS2") {
        print_dependent_listing(p);
        p.dependentListingDone = 'Y';
    } else if (kw == "DEP") {
        if (fm.record(19).copyCount < 3) {
            fm.ensure_layout(19);
            print_dependent_listing(p);
            fm.ensure_layout(1);
            p.printed_form = 1;
        } else {
            item = "See Statement 00-01-6e";
        }
    } else if (kw == "WS3") {
        print_gain_listing(p);
        p.gainListingDone = 'Y';
    } else if (kw == "WS10") {
        print_partnership_rows(p);
    } else if (kw == "WS11") {
        print_estate_rows(p);
    } else if (kw == "4562") {
        print_depreciation_details(p, me.parentSequence);
        p.depreciationDone = 'Y';
        // The details made other forms' layouts current; the rest of the line reads this one's.
        fm.ensure_layout(me.form);
        p.printed_form = me.form;
    } else if (kw == "A1") {
        if (entry_amount(fm, 2, 27) != 0) item = "Depreciation from Form 4562";
    } else if (kw == "D1") {
        item = see_statement_if(p, {1});
    } else if (kw == "D2") {
        item = see_statement_if(p, {4});
    } else if (kw == "D3") {
        item = see_statement_if(p, {14});
    } else if (kw == "D4") {
        item = see_statement_if(p, {17});
    } else if (kw == "X1") {
        item = see_depreciation_if(p, 4, 21);
    } else if (kw == "X2") {
        item = see_depreciation_if(p, 26, 27);
    } else if (kw == "Z1") {
        Amount v = entry_amount(fm, 1, 91);
        if (v > 0) item = "+ REC " + format_money(v);
    } else {
        item.assign(8, ' ');
    }
    // A listing keyword's own place stays blank: the listing leaves no item text behind.
    if (listing) item.clear();
}

}  // namespace print
