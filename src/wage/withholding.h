#pragma once
// Withholding by the percentage method, social security and net pay for one pay. Every figure
// is worked out in whole cents and rounded to the cent (halves up) where it is found, so the
// net pay is the gross pay less exactly the withholding and social security shown.
#include "wage/withholding_tables.h"

namespace wage {

struct PayResults {
    Cents grossPay = 0;      // the pay typed, to the cent
    Cents taxableWages = 0;  // the pay less the allowances; negative when they exceed it
    Cents withholding = 0;
    Cents socialSecurityWages = 0;  // the part of the pay below the year's wage base
    Cents socialSecurity = 0;
    Cents netPay = 0;
    // The year's wages reach the wage base with this pay or reached it before.
    bool atWageBase = false;
};

// Gross pay less the allowances; negative when the allowances exceed the pay.
Cents taxable_wages(Cents grossPay, int allowances, Cents allowanceAmount);
Cents withholding_tax(Cents taxableWages, const WithholdingTable& table);
// The part of this pay that social security taxes: what is left of the wage base after the
// wages paid earlier in the year, and none once they have reached it.
Cents social_security_wages(Cents grossPay, Cents earlierWages);
Cents social_security_tax(Cents socialSecurityWages);
PayResults compute_pay(const Selection& selection, Cents grossPay, int allowances,
                       Cents earlierWages);

}  // namespace wage
