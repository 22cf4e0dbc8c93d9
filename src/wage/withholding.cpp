#include "wage/withholding.h"

#include <algorithm>

namespace wage {

Cents taxable_wages(Cents grossPay, int allowances, Cents allowanceAmount) {
    return grossPay - allowances * allowanceAmount;
}

Cents withholding_tax(Cents T, const WithholdingTable& t) {
    if (T <= t.L1) return 0;
    if (T <= t.L2) return apply_rate(T - t.L1, kRates[0]);
    if (T <= t.L3) return t.B2 + apply_rate(T - t.L2, kRates[1]);
    if (T <= t.L4) return t.B3 + apply_rate(T - t.L3, kRates[2]);
    if (T <= t.L5) return t.B4 + apply_rate(T - t.L4, kRates[3]);
    return t.B5 + apply_rate(T - t.L5, kRates[4]);
}

Cents social_security_wages(Cents grossPay, Cents earlierWages) {
    Cents leftOfBase = std::max<Cents>(0, kSocialSecurityWageBase - earlierWages);
    return std::clamp<Cents>(grossPay, 0, leftOfBase);
}

Cents social_security_tax(Cents socialSecurityWages) {
    return apply_rate(socialSecurityWages, kSocialSecurityRate);
}

PayResults compute_pay(const Selection& selection, Cents grossPay, int allowances,
                       Cents earlierWages) {
    PayResults r;
    r.grossPay = grossPay;
    r.taxableWages = taxable_wages(grossPay, allowances, selection.allowanceAmount);
    r.withholding = withholding_tax(r.taxableWages, selection.table);
    r.socialSecurityWages = social_security_wages(grossPay, earlierWages);
    r.socialSecurity = social_security_tax(r.socialSecurityWages);
    r.atWageBase = earlierWages + grossPay >= kSocialSecurityWageBase;
    r.netPay = grossPay - r.socialSecurity - r.withholding;
    return r;
}

}  // namespace wage
