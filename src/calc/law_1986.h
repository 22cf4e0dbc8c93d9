#pragma once
// The dollar figures and rates of the 1986 law that the calculation and the engine apply, each
// once, under the form or Internal Revenue Code section that sets it. Amounts are cents. The
// tables of many rows (the rate schedules, the Tax Table's bands, ACRS, the credit rates of
// Form 2441 and Schedule R) live with the computation that reads them.
#include "forms/value_store.h"

namespace calc::law {

using forms::Amount;

// Form 1040 and its instructions.
inline constexpr Amount kExemption = 108000;               // line 36: $1,080 per exemption
inline constexpr Amount kZeroBracketSingle = 248000;       // single, head of household
inline constexpr Amount kZeroBracketJoint = 367000;        // joint, qualifying widow(er)
inline constexpr Amount kZeroBracketSeparate = 183500;     // married filing separately
inline constexpr Amount kDividendExclusion = 10000;        // line 9b: $100
inline constexpr Amount kDividendExclusionJoint = 20000;   // $200 on a joint return
inline constexpr Amount kIraLimit = 200000;                // line 26: $2,000
inline constexpr Amount kIraLimitWithSpouse = 225000;      // $2,250 with a non-working spouse
inline constexpr Amount kKeoghLimit = 3000000;             // line 27: $30,000
inline constexpr Amount kPoliticalCredit = 5000;           // line 43: $50
inline constexpr Amount kPoliticalCreditJoint = 10000;     // $100 on a joint return
inline constexpr Amount kTaxTableLimit = 5000000;          // the Tax Table: below $50,000
inline constexpr Amount kTaxTableBand = 5000;              // in bands of $50

// IRC 85(b): the base amounts of the unemployment compensation worksheet (line 20b).
inline constexpr Amount kUnemploymentBase = 1200000;          // $12,000
inline constexpr Amount kUnemploymentBaseJoint = 1800000;     // $18,000
inline constexpr Amount kUnemploymentBaseSeparate = 0;        // separate, living together

// IRC 86(c): the base amounts of the social security benefits worksheet (line 21b).
inline constexpr Amount kBenefitsBase = 2500000;       // $25,000
inline constexpr Amount kBenefitsBaseJoint = 3200000;  // $32,000

// IRC 3101, 3111, 3121(a)(1) and 1402(b): the social security tax of 1986, 7.15% for the
// employee and as much for the employer on wages up to the base of $42,000; the
// self-employment tax of Schedule SE at 12.3% on net earnings up to the same base, owed from
// $400 of net earnings on.
inline constexpr Amount kSocialSecurityWageBase = 4200000;
inline constexpr int kSocialSecurityRateTenThousandths = 715;
inline constexpr Amount kSocialSecurityTaxMax = 300300;  // 7.15% of $42,000: $3,003.00
inline constexpr Amount kSelfEmploymentTaxMax = 516600;  // 12.3% of $42,000: $5,166.00
inline constexpr Amount kSelfEmploymentMinimum = 40000;  // $400

// IRC 179(b): the section 179 expense of 1986, $5,000, $2,500 for each spouse filing
// separately.
inline constexpr Amount kSection179Limit = 500000;
inline constexpr Amount kSection179LimitSeparate = 250000;

}  // namespace calc::law
