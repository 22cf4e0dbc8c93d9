// Form 1040 (form 1), both pages, in one fixed order: it totals the copies of the multi-copy
// forms attached to the return, runs the single-copy schedules where their results are needed
// and fills every derived line. Comments give the 1986 Form 1040 line numbers.
#include "calc/computations.h"
#include "calc/form_lines.h"
#include "calc/tax_schedules.h"
#include "calc/worksheets.h"
#include "forms/value_store.h"

namespace calc {

namespace {

using forms::result_array;

// Zero bracket amounts of 1986 by filing status.
constexpr Amount kZeroBracketSingle = 248000;    // single, head of household: $2,480
constexpr Amount kZeroBracketJoint = 367000;     // joint, qualifying widow(er): $3,670
constexpr Amount kZeroBracketSeparate = 183500;  // married filing separately: $1,835

// Limits of 1986.
constexpr Amount kExemption = 108000;         // $1,080 per exemption
constexpr Amount kDividendExclusion = 10000;  // $100, $200 on a joint return
constexpr Amount kDividendExclusionJoint = 20000;
constexpr Amount kUnemploymentBase = 1200000;       // $12,000
constexpr Amount kUnemploymentBaseJoint = 1800000;  // $18,000
constexpr Amount kUnemploymentBaseSeparate = 0;
constexpr Amount kIraLimit = 200000;            // $2,000
constexpr Amount kIraLimitWithSpouse = 225000;  // $2,250 with a non-working spouse
constexpr Amount kKeoghLimit = 3000000;         // $30,000
constexpr Amount kPoliticalCredit = 5000;       // $50, $100 on a joint return
constexpr Amount kPoliticalCreditJoint = 10000;
constexpr Amount kSocialSecurityTaxMax = 300300;  // $3,003.00 of one person's wages
constexpr Amount kSelfEmploymentMinimum = 40000;  // $400 of net earnings owe the tax
constexpr Amount kTableIncomeLimit = 5000000;     // tax table below $50,000

// Amounts of each spouse that the earned-income lines and the Keogh limits use.
struct ByOwner {
    Wide yours = 0;
    Wide spouse = 0;
    void add(char owner, Wide v) { (owner == '1' ? yours : spouse) += v; }
};

struct Form1040 {
    explicit Form1040(Context& context) : cx(context) {}
    Context& cx;
    FormLines l{cx.forms, form::k1040};
    ByOwner business, reimbursement_excess, farm;

    char status() { return l.code(13); }
    // Whether a text line holds anything but blanks.
    bool holds_text(int entry) {
        const char* t = cx.forms.text(form::k1040, entry);
        for (std::size_t i = 0; i < forms::entry_shape(form::k1040, entry).size && t[i] != 0; ++i)
            if (t[i] != ' ') return true;
        return false;
    }
    bool joint() { return status() == '2'; }

    void exemptions();
    void wages();
    void income();
    void unemployment();
    Wide income_but_benefits();
    void social_security();
    void adjustments();
    void deductions_and_tax();
    void credits_and_other_taxes();
    void payments();
};

// Lines 6a to 6f.
void Form1040::exemptions() {
    // The zero bracket amount of the filing status, which Schedule A subtracts.
    Amount& zba = cx.forms.store().calculation.zeroBracketAmount;
    switch (status()) {
        case '1':
        case '4':
            zba = kZeroBracketSingle;
            break;
        case '2':
        case '5':
            zba = kZeroBracketJoint;
            break;
        case '3':
            zba = kZeroBracketSeparate;
            break;
        default:
            break;
    }
    // 6a and 6b: yourself and the boxes checked.
    int boxes = 1;
    for (int e = 18; e <= 22; ++e)
        if (l.code(e) == 'Y') ++boxes;
    l.count(23) = boxes;
    // 6e: the dependents listed.
    if (has_copies(cx, form::kDependents)) l.count(28) = copy_count(cx, form::kDependents);
    l.count(29) = l.count(23) + l.count(24) + l.count(26) + l.count(28);  // 6f
}

// Line 7.
void Form1040::wages() {
    if (has_copies(cx, form::kW2)) {
        l[30] = sum_attached_copies(cx, form::kW2, 1, 1, result_array(form::kW2, "your_wages"));
        l[31] = sum_attached_copies(cx, form::kW2, 1, 1, result_array(form::kW2, "spouse_wages"));
    }
    // Reimbursements above expenses of every Form 2106, whoever it belongs to.
    for (int k = 1; k <= copy_count(cx, form::k2106); ++k) {
        forms::Form2106Results r = cx.results().form_2106(k);
        reimbursement_excess.add(r.owner, r.reimbursement_excess);
    }
    if (has_copies(cx, form::k2106))
        l[32] = reimbursement_excess.yours + reimbursement_excess.spouse;
    l[33] = l[30] + l[31] + l[32];  // 7
}

// Lines 8 to 19.
void Form1040::income() {
    if (has_copies(cx, form::kScheduleB)) compute_schedule_b(cx);
    // 9b: the dividend exclusion.
    if (l.calculated(36) && l[35] > 0)
        l[36] = joint() ? kDividendExclusionJoint : kDividendExclusion;
    l[36] = smaller(l[36], l[35]);
    l[37] = l[35] - l[36];  // 9c
    // 12: every Schedule C, by its owner.
    for (int k = 1; k <= copy_count(cx, form::kScheduleC); ++k) {
        forms::ScheduleCResults r = cx.results().schedule_c(k);
        business.add(r.owner, r.net_profit);
    }
    if (has_copies(cx, form::kScheduleC)) l[40] = business.yours + business.spouse;
    // 14: 40% of capital gain distributions, when there is no Schedule D to take them.
    if (l.calculated(42)) {
        FormLines schedule_b(cx.forms, form::kScheduleB);
        bool distributions = has_copies(cx, form::kScheduleB) && !has_copies(cx, form::kScheduleD);
        l[42] = distributions ? cx.round(saturate(schedule_b[5] * 4 / 10)) : 0;
    }
    // 13: Schedule D.
    if (has_copies(cx, form::kScheduleD)) compute_form(cx, form::kScheduleD, 1);
    // 17b: the taxable part of other pensions is at most what was received; below a negative
    // 17a it is held to no less than 17a.
    l[46] = l[45] >= 0 ? smaller(l[45], l[46]) : larger(l[45], l[46]);
    // 19: Schedule F; its income counts for the owner of the farm.
    bool spouses_farm = false;
    if (has_copies(cx, form::kScheduleF)) {
        compute_form(cx, form::kScheduleF, 1);
        spouses_farm = FormLines(cx.forms, form::kScheduleF).code(0) != '1';
    }
    farm.add(spouses_farm ? '2' : '1', l[48]);
}

// Line 20b, by the worksheet of section 85: one half of the amount by which income with the
// compensation exceeds the base amount of the filing status, at most the compensation. The
// adjustment lines are those of the previous calculation; a second calculation settles them.
void Form1040::unemployment() {
    Wide t = 0;
    if (l[49] > 0) {
        t = l[33] + l[34] + l[37] + l[38] + l[39] + l[40] + l[41] + l[42] + l[43] + l[44] + l[46] +
            l[47] + l[48] + l[53] + l[49];
        t -= l[58] + l[59] + l[60] + l[61];
        t -= l[63] + l[64] + l[66] + l[67];
        switch (status()) {
            case '2':
                t -= kUnemploymentBaseJoint;
                break;
            case '3':
                t -= kUnemploymentBaseSeparate;
                break;
            default:
                t -= kUnemploymentBase;
                break;
        }
        t /= 2;
        t = cx.round(saturate(max0(t)));
    }
    if (l.calculated(50)) l[50] = t;
    l[50] = smaller(l[49], l[50]);
}

// Lines 7 to 22 but the taxable social security benefits.
Wide Form1040::income_but_benefits() {
    return l[33] + l[34] + l[37] + l[38] + l[39] + l[40] + l[41] + l[42] + l[43] + l[44] + l[46] +
           l[47] + l[48] + l[50] + l[53];
}

// Line 21b by the social security benefits worksheet of 1986 (section 86): the modified adjusted
// gross income is every other income less the adjustments of lines 24 to 29, the Schedule W
// deduction left out (section 86(b)(2)). A separate return has the base of spouses who lived
// apart all year only when Schedule R says so (its boxes 8 and 9), the one place the return
// records it.
void Form1040::social_security() {
    if (l.calculated(52)) {
        bool lived_apart = false;
        if (has_copies(cx, form::kScheduleR)) {
            FormLines r(cx.forms, form::kScheduleR);
            lived_apart = r.code(7) == 'Y' || r.code(8) == 'Y';
        }
        Wide modified = income_but_benefits() - (l[70] - l[69]);
        Wide base = social_security_base(status(), lived_apart);
        l[52] = cx.round(saturate(taxable_social_security(l[51], modified, base)));
    }
    // The taxable benefits are at most the benefits.
    l[52] = smaller(l[51], l[52]);
}

// Lines 23 to 32.
void Form1040::adjustments() {
    // Earned income of each spouse.
    if (l.calculated(55)) l[55] = l[30] + business.yours + reimbursement_excess.yours + farm.yours;
    if (l.calculated(56))
        l[56] = l[31] + business.spouse + reimbursement_excess.spouse + farm.spouse;
    if (has_copies(cx, form::k3903)) compute_form_3903(cx);  // 24
    if (has_copies(cx, form::k2106))                         // 25
        l[59] = sum_attached_copies(cx, form::k2106, 1, 1,
                                    result_array(form::k2106, "deductible_excess"));
    // 26: IRA deductions, each at most the compensation left after the Keogh deduction. Alimony
    // received counts as compensation (section 219(f)(1)); line 11 is taken as yours. The IRA
    // of a spouse without compensation needs a joint return (section 219(c)).
    if (l.calculated(60)) {
        l[60] = smaller(l[60], l[55] + max0(l[39]) - l[63]);
        l[60] = max0(l[60]);
        l[60] = smaller(l[60], kIraLimit);
    }
    if (l.calculated(61)) {
        l[61] = smaller(kIraLimit, l[61]);
        if (l[56] > 0)
            l[61] = smaller(l[61], l[56] - l[64]);
        else
            l[61] = joint() ? smaller(l[61], kIraLimitWithSpouse - l[60]) : 0;
        l[61] = max0(l[61]);
    }
    l[62] = l[60] + l[61];
    // 27: Keogh deductions, each at most 20% of the person's self-employment income.
    if (l.calculated(63)) {
        Wide limit = cx.round(saturate((business.yours + farm.yours) * 2 / 10));
        l[63] = max0(smaller(limit, l[63]));
        l[63] = smaller(l[63], kKeoghLimit);
    }
    if (l.calculated(64)) {
        Wide limit = cx.round(saturate((business.spouse + farm.spouse) * 2 / 10));
        l[64] = max0(smaller(limit, l[64]));
        l[64] = smaller(l[64], kKeoghLimit);
    }
    l[65] = l[63] + l[64];
    if (has_copies(cx, form::kScheduleW)) compute_schedule_w(cx);  // 30
    if (!joint()) l[69] = 0;  // a deduction of joint returns only (section 221)
    l[70] = l[58] + l[59] + l[62] + l[65] + l[66] + l[67] + l[69];  // 31
    // 21b needs the adjustments; none of them needs the total income.
    social_security();
    l[54] = income_but_benefits() + l[52];  // 23
    l[57] = l[54] - (l[55] + l[56]);
    l[71] = max0(l[54] - l[70]);  // 32
}

// Lines 33 to 40.
void Form1040::deductions_and_tax() {
    // 34a: itemized deductions over the zero bracket amount. A filer whose Schedule A does not
    // exceed it does not itemize and keeps the charitable contributions of 34b.
    if (has_copies(cx, form::kScheduleA)) compute_schedule_a(cx);
    if (l[72] == 0) {
        l[75] = l[73] + l[74];
    } else {
        l[73] = 0;
        l[74] = 0;
        l[75] = 0;
    }
    if (l.calculated(76)) l[76] = l[71] - (l[72] + l[75]);  // 35
    l[77] = l.count(29) * Wide{kExemption};                 // 36
    l[f1040::line37] = max0(l[f1040::line35] - l[f1040::line36]);
    // 38: the Tax Table below $50,000, the rate schedules from $50,000 on.
    Amount tax = tax_on_income(cx, saturate(l[78]), kTableTax);
    if (l[78] >= kTableIncomeLimit) {
        l[80] = tax;
        l[79] = 0;
    } else {
        l[79] = tax;
        l[80] = 0;
    }
    l[82] = larger(l[79], l[80]);
    if (has_copies(cx, form::kScheduleG)) compute_schedule_g(cx);
    if (l[81] > 0) l[82] = smaller(l[81], l[82]);
    l[86] = l[83] + l[84] + l[85];  // 39
    l[87] = l[82] + l[86];          // 40
}

// Lines 41 to 56.
void Form1040::credits_and_other_taxes() {
    if (has_copies(cx, form::k2441)) compute_form(cx, form::k2441, 1);            // 41
    if (has_copies(cx, form::kScheduleR)) compute_form(cx, form::kScheduleR, 1);  // 42
    l[90] = smaller(l[90], joint() ? kPoliticalCreditJoint : kPoliticalCredit);   // 43
    l[92] = l[88] + l[89] + l[90] + l[91];                                        // 45
    l[93] = max0(l[87] - l[92]);                                                  // 46
    // 48: the first of the four business credit entries that holds an amount.
    l[99] = 0;
    for (int e = 95; e <= 98; ++e)
        if (l[e] > 0) {
            l[99] = l[e];
            break;
        }
    l[100] = l[94] + l[99];         // 49
    l[101] = max0(l[93] - l[100]);  // 50
    // 52: the alternative minimum tax, from the regular tax just computed.
    if (has_copies(cx, form::k6251)) compute_form(cx, form::k6251, 1);
    // 51: the self-employment tax of every Schedule SE, each computed as the current copy.
    // A person with self-employment earnings of $400 or more and no Schedule SE of their own
    // owes a tax the return does not show yet: the result line says so.
    char missing = 0;
    if (has_copies(cx, form::kScheduleSE)) {
        l[102] = 0;
        ByOwner has_se;
        for (int k = 1; k <= copy_count(cx, form::kScheduleSE); ++k) {
            cx.make_current(form::kScheduleSE, cx.forms.copy_of_form(form::kScheduleSE, k));
            compute_form(cx, form::kScheduleSE, k);
            l[102] += cx.results().schedule_se(k).self_employment_tax;
            has_se.add(FormLines(cx.forms, form::kScheduleSE).code(0), 1);
        }
        if (has_se.yours == 0 && business.yours + farm.yours >= kSelfEmploymentMinimum)
            missing = '1';
        else if (has_se.spouse == 0 && business.spouse + farm.spouse >= kSelfEmploymentMinimum)
            missing = '2';
    }
    cx.forms.store().calculation.missingScheduleSE = missing;
    l[107] = l[101] + l[102] + l[103] + l[104] + l[105] + l[106];  // 56, total tax
}

// Lines 57 to 68.
void Form1040::payments() {
    if (has_copies(cx, form::kW2)) {
        Wide yours = sum_attached_copies(cx, form::kW2, 1, 1,
                                         result_array(form::kW2, "your_social_security_tax"));
        Wide spouse = sum_attached_copies(cx, form::kW2, 1, 1,
                                          result_array(form::kW2, "spouse_social_security_tax"));
        Wide withheld = sum_attached_copies(cx, form::kW2, 1, 1,
                                            result_array(form::kW2, "federal_tax_withheld"));
        Wide excess = max0(yours - kSocialSecurityTaxMax) + max0(spouse - kSocialSecurityTaxMax);
        if (l.calculated(108)) l[108] = cx.round(saturate(withheld));  // 57
        if (l.calculated(112)) l[112] = cx.round(saturate(excess));    // 61
    }
    // 59: the earned income credit by the 1986 worksheet and table (section 32).
    if (l.calculated(110)) {
        bool child_named = status() == '4' && holds_text(15);
        bool allowed = earned_income_credit_allowed(status(), l.count(24), child_named);
        l[110] = allowed ? earned_income_credit(l[55] + l[56], l[71]) : 0;
    }
    if (has_copies(cx, form::k4136)) compute_form(cx, form::k4136, 1);      // 62
    l[115] = l[108] + l[109] + l[110] + l[111] + l[112] + l[113] + l[114];  // 64
    l[116] = max0(l[115] - l[107]);                                         // 65, overpaid
    l[118] = smaller(l[116], l[118]);  // 67, applied to 1987 estimated tax
    l[117] = l[116] - l[118];          // 66, refunded
    l[119] = max0(l[107] - l[115]);    // 68, amount owed
}

}  // namespace

void compute_form_1040(Context& cx) {
    Form1040 f(cx);
    f.exemptions();
    f.wages();
    f.income();
    f.unemployment();
    f.adjustments();
    f.deductions_and_tax();
    f.credits_and_other_taxes();
    f.payments();
}

}  // namespace calc
