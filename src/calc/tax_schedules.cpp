#include "calc/tax_schedules.h"

#include <cmath>

#include "calc/form_lines.h"
#include "calc/law_1986.h"
#include "forms/names.h"

namespace calc {

namespace {

// 1986 Tax Rate Schedules. Each schedule opens with an all-zero row and ends with a terminator
// row (start -1) that stops the search for a bracket; its first taxed bracket starts at the zero
// bracket amount of its filing status.
constexpr RateRow kTerminator{-1, 99999, 9999.0f};

// Schedule X, single.
constexpr RateRow kScheduleX[] = {
    {0, 0, 0.00f},
    {law::kZeroBracketSingle, 0, 0.11f},
    {367000, 13090, 0.12f},     // $3,670
    {475000, 26050, 0.14f},     // $4,750
    {701000, 57690, 0.15f},     // $7,010
    {917000, 90090, 0.16f},     // $9,170
    {1165000, 129770, 0.18f},   // $11,650
    {1392000, 170630, 0.20f},   // $13,920
    {1619000, 216030, 0.23f},   // $16,190
    {1964000, 295380, 0.26f},   // $19,640
    {2536000, 444100, 0.30f},   // $25,360
    {3108000, 615700, 0.34f},   // $31,080
    {3680000, 810180, 0.38f},   // $36,800
    {4478000, 1113420, 0.42f},  // $44,780
    {5967000, 1738800, 0.48f},  // $59,670
    {8827000, 3111600, 0.50f},  // $88,270
    kTerminator,
};

// Schedule Y-1, married filing jointly and qualifying widow(er).
constexpr RateRow kScheduleY1[] = {
    {0, 0, 0.00f},
    {law::kZeroBracketJoint, 0, 0.11f},
    {594000, 24970, 0.12f},      // $5,940
    {820000, 52090, 0.14f},      // $8,200
    {1284000, 117050, 0.16f},    // $12,840
    {1727000, 187930, 0.18f},    // $17,270
    {2180000, 269470, 0.22f},    // $21,800
    {2655000, 373970, 0.25f},    // $26,550
    {3227000, 516970, 0.28f},    // $32,270
    {3798000, 676850, 0.33f},    // $37,980
    {4942000, 1054370, 0.38f},   // $49,420
    {6475000, 1636910, 0.42f},   // $64,750
    {9237000, 2796950, 0.45f},   // $92,370
    {11805000, 3952550, 0.49f},  // $118,050
    {17525000, 6755350, 0.50f},  // $175,250
    kTerminator,
};

// Schedule Y-2, married filing separately.
constexpr RateRow kScheduleY2[] = {
    {0, 0, 0.00f},
    {law::kZeroBracketSeparate, 0, 0.11f},
    {297000, 12485, 0.12f},     // $2,970
    {410000, 26045, 0.14f},     // $4,100
    {642000, 58525, 0.16f},     // $6,420
    {863500, 93965, 0.18f},     // $8,635
    {1090000, 134735, 0.22f},   // $10,900
    {1327500, 186985, 0.25f},   // $13,275
    {1613500, 258485, 0.28f},   // $16,135
    {1899000, 338425, 0.33f},   // $18,990
    {2471000, 527185, 0.38f},   // $24,710
    {3237500, 818455, 0.42f},   // $32,375
    {4618500, 1398475, 0.45f},  // $46,185
    {5902500, 1976275, 0.49f},  // $59,025
    {8762500, 3377675, 0.50f},  // $87,625
    kTerminator,
};

// Schedule Z, head of household.
constexpr RateRow kScheduleZ[] = {
    {0, 0, 0.00f},
    {law::kZeroBracketSingle, 0, 0.11f},
    {475000, 24970, 0.12f},      // $4,750
    {701000, 52090, 0.14f},      // $7,010
    {939000, 85410, 0.17f},      // $9,390
    {1273000, 142190, 0.18f},    // $12,730
    {1619000, 204470, 0.20f},    // $16,190
    {1964000, 273470, 0.24f},    // $19,640
    {2536000, 410750, 0.28f},    // $25,360
    {3108000, 570910, 0.32f},    // $31,080
    {3680000, 753950, 0.35f},    // $36,800
    {4824000, 1154350, 0.42f},   // $48,240
    {6539000, 1874650, 0.45f},   // $65,390
    {8827000, 2904250, 0.48f},   // $88,270
    {11687000, 4277050, 0.50f},  // $116,870
    kTerminator,
};

}  // namespace

RateSchedule rate_schedule(char filing_status) {
    switch (filing_status) {
        case '1':
            return kScheduleX;
        case '2':
        case '5':
            return kScheduleY1;
        case '3':
            return kScheduleY2;
        default:
            return kScheduleZ;
    }
}

const RateRow& find_bracket(RateSchedule schedule, Amount income) {
    std::size_t i = 0;
    while (i + 1 < schedule.size() && schedule[i].start < income && schedule[i].start >= 0) ++i;
    if (i > 0) --i;
    return schedule[i];
}

Amount tax_on_income(char filing_status, bool whole_dollars, Amount income, char mode) {
    RateSchedule schedule = rate_schedule(filing_status);
    Wide x = income;
    // Below $50,000 the Tax Table's tax: that of the middle of the income's $50 band; the
    // remainder keeps the income's sign. From $50,000 on, the rate schedules'.
    constexpr Amount band = law::kTaxTableBand;
    if (x < law::kTaxTableLimit && mode != kExactTax) x = x - x % band + band / 2;
    const RateRow& row = find_bracket(schedule, saturate(x));
    // The product and the sum in double precision from the stored single-precision rate,
    // truncated toward zero to whole cents.
    double exact = static_cast<double>(row.base) +
                   static_cast<double>(x - row.start) * static_cast<double>(row.rate);
    Wide tax = static_cast<Wide>(std::trunc(exact));
    if (x < law::kTaxTableLimit || mode == kTableTax || whole_dollars) tax = (tax + 50) / 100 * 100;
    return saturate(tax);
}

Amount tax_on_income(Context& cx, Amount income, char mode) {
    return tax_on_income(cx.forms.character(f1040::filing_status), cx.whole_dollars(), income,
                         mode);
}

}  // namespace calc
