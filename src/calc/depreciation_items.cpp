// The items of Form 4562, copy k each: section 179 property (form 23), ACRS recovery property
// (form 24), amortization (form 25), property with a business-use percentage (form 29), and the
// amortization of a rental property (form 30). Each leaves its deduction in slot k.
#include "calc/computations.h"
#include "calc/depreciation.h"
#include "calc/depreciation_tables.h"
#include "calc/form_lines.h"
#include "calc/schedule_computations.h"
#include "calc/single_precision.h"

namespace calc {

namespace {

constexpr int kMethodWidth = 6;

// The property class of an ACRS item, from the Form 4562 line it is attached to: lines 4a to 4h
// (entries 4 to 11) are the eight classes, lines 6a to 6g (entries 13 to 19) the first seven;
// any other line (6h among them) is 19-year real property.
int class_of_line(int line) {
    if (line >= 4 && line <= 11) return line - 4;
    if (line >= 13 && line <= 19) return line - 13;
    return 7;
}

// The method line holds three characters, as the item's layout shows them.
void set_table_method(char* method) {
    method[0] = 'P';
    method[1] = 'R';
    method[2] = 'E';
    method[3] = 0;
}

bool method_blank(const char* method, int width) {
    for (int i = 0; i < width && method[i] != 0; ++i)
        if (method[i] != ' ') return false;
    return true;
}

}  // namespace

void compute_section_179_item(Context& cx, int k) {
    FormLines s(cx.forms, form::kSection179);
    s[2] = smaller(s[1], s[2]);  // the expense elected is at most the cost
    cx.results().section_179(k).section_179 = saturate(s[2]);
}

void compute_acrs_item(Context& cx, int k) {
    FormLines a(cx.forms, form::kAcrs);
    const forms::FormCopy& copy = cx.forms.copies()[cx.forms.copy_of_form(form::kAcrs, k)];
    const int class_index = class_of_line(copy.parentLine);
    const AcrsPeriods& periods = kAcrsPeriods[class_index];
    char* method = cx.forms.text(form::kAcrs, 5);
    // 1. Without a recovery period and without a method, the table applies. A method the user
    // typed stands; the period is then made one the class allows.
    if (a.count(4) == 0 && method_blank(method, kMethodWidth)) set_table_method(method);
    const bool table = is_table_method(method, kMethodWidth);
    // 2. The recovery period.
    if (a.calculated(4)) {
        const Wide period = a.count(4);
        if (table || (period != periods.alternatives[0] && period != periods.alternatives[1]))
            a.count(4) = periods.table;
    }
    // 3. The item.
    DepreciationItem item;
    item.cost = a[3];
    item.business_use = 10000;
    item.period = static_cast<int>(a.count(4));
    item.year = static_cast<int>(a.count(2));
    item.month = static_cast<int>(a.count(1));
    item.table_method = table;
    // 4. The percentage and 5. the deduction.
    if (a.calculated(6)) a[6] = table_percentage(class_index, item);
    if (a.calculated(7)) a[7] = cx.round(saturate(percent_of(a[3], a[6])));
    cx.results().acrs(k).acrs_deduction = saturate(a[7]);
}

void compute_amortization_item(Context& cx, int k) {
    FormLines a(cx.forms, form::kAmortization);
    // Amortization is straight line over the period, in full from the first year.
    if (a.calculated(6)) a[6] = straight_line_percentage(static_cast<int>(a.count(5)), 0);
    if (a.calculated(7)) a[7] = cx.round(saturate(percent_of(a[3], a[6])));
    cx.results().amortization(k).amortization = saturate(a[7]);
}

void compute_rental_amortization(Context& cx, int k) {
    FormLines a(cx.forms, form::kRentalAmortization);
    a[4] = smaller(a[4], a[3]);  // amortization of earlier years is at most the cost
    if (a.calculated(7))
        a[7] = straight_line_percentage(static_cast<int>(a.count(6)), static_cast<int>(a.count(2)));
    // This year's amortization, at most what is left of the cost.
    if (a.calculated(8)) a[8] = cx.round(saturate(smaller(percent_of(a[3], a[7]), a[3] - a[4])));
    cx.results().rental_amortization(k).amortization = saturate(a[8]);
}

void compute_listed_property(Context& cx, int k) {
    FormLines p(cx.forms, form::kListedProperty);
    // Listed property has a total use (miles or hours) of which the business use is a part.
    const bool listed = p[10] > 0;
    // 1. The business-use percentage of listed property.
    if (listed && p.calculated(3)) {
        const Wide business = smaller(p[11], p[10]);
        p[3] = truncate_cents(static_cast<double>(business) * 10000.0 / static_cast<double>(p[10]));
    }
    // 2. Business, investment and other use: the parts are at most the whole.
    p[11] = smaller(p[11], p[10]);
    p[12] = smaller(max0(p[12]), p[10] - p[11]);
    p[13] = p[10] - (p[11] + p[12]);
    // 3. The item.
    DepreciationItem item;
    item.cost = p[4];
    item.business_use = p[3];
    item.period = static_cast<int>(p.count(5));
    item.year = static_cast<int>(p.count(2));
    item.month = static_cast<int>(p.count(1));
    item.table_method = is_table_method(cx.forms.text(form::kListedProperty, 6), 3);
    // 4. The percentage.
    if (p.calculated(7))
        p[7] = listed ? business_use_percentage(item)
                      : table_percentage(class_of_period(item.period), item);
    // 5. Depreciation and section 179: listed property within the automobile limits.
    if (listed) {
        ListedDepreciation d = listed_property_depreciation(item, p[7], p[9], separate_return(cx));
        if (p.calculated(8)) p[8] = cx.round(saturate(d.depreciation));
        if (p.calculated(9)) p[9] = d.section_179;
    } else if (p.calculated(8)) {
        // The business part of the cost less section 179, at the percentage.
        float dollars = static_cast<float>(p[4]) / 100.0f;
        float use = static_cast<float>(p[3]) / 100.0f;
        float basis = dollars * use - static_cast<float>(p[9]);
        float depreciation = basis / 100.0f * (static_cast<float>(p[7]) / 100.0f);
        p[8] = cx.round(saturate(truncate_cents(depreciation)));
    }
    forms::ListedPropertyResults slot = cx.results().listed_property(k);
    slot.depreciation = saturate(p[8]);
    slot.section_179 = saturate(p[9]);
}

}  // namespace calc
