// Vehicle of Form 2106 (form 22), copy k: the standard mileage rate, or the actual expenses with
// the depreciation of the vehicle as listed property. Slot k holds the nine amounts Form 2106
// adds up.
#include "calc/computations.h"
#include "calc/depreciation.h"
#include "calc/form_lines.h"
#include "calc/schedule_computations.h"
#include "calc/single_precision.h"

namespace calc {

namespace {

// The standard mileage rate: 21 cents for the first 15,000 business miles, 11 cents beyond,
// and 11 cents for every mile once the vehicle has gone 60,000 miles at the full rate.
constexpr Wide kFirstRateMiles = 15000;
constexpr Wide kFullRateLifetime = 60000;
constexpr Wide kFirstRate = 21;
constexpr Wide kSecondRate = 11;

}  // namespace

void compute_vehicle(Context& cx, int k) {
    FormLines v(cx.forms, form::kVehicle);
    // Part I, the use of the vehicle.
    v[5] = smaller(v[5], v[4]);  // business miles are part of the total
    if (v.calculated(7)) v[7] = v[4] == 0 ? 0 : v[5] * 10000 / v[4];  // business use
    v[9] = smaller(v[9], v[4] - v[5]);                                // commuting miles
    v[10] = v[4] - (v[5] + v[9]);                                     // other personal miles
    // Part II, the standard mileage rate.
    v[14] = smaller(v[5], kFirstRateMiles);
    v[15] = v[5] - v[14];
    if (v.calculated(16)) {
        const Wide before = v[6] - v[4];  // miles driven in earlier years
        v[16] = before > kFullRateLifetime ? 0 : smaller(v[14], kFullRateLifetime - before);
    }
    v[17] = cx.round(saturate(v[16] * kFirstRate));
    v[18] = cx.round(saturate((v[5] - v[16]) * kSecondRate));
    v[19] = v[17] + v[18];
    // Part III, actual expenses, their business part, and depreciation of the vehicle.
    v[23] = v[20] + v[21] + v[22];
    v[24] = cx.round(saturate(percent_of(v[23], v[7])));
    if (v.calculated(28)) v[28] = cx.round(saturate(percent_of(v[27], v[7])));
    DepreciationItem item;
    item.cost = v[27];
    item.business_use = v[7];
    item.period = static_cast<int>(v.count(30));
    item.year = static_cast<int>(v.count(3));
    item.month = static_cast<int>(v.count(1));
    item.table_method = is_table_method(cx.forms.text(form::kVehicle, 29), 4);
    if (v.calculated(31)) v[31] = business_use_percentage(item);
    const bool separate = separate_return(cx);
    ListedDepreciation d = listed_property_depreciation(item, v[31], v[33], separate);
    if (v.calculated(32)) v[32] = cx.round(saturate(d.depreciation));
    v[33] = d.section_179;  // lowered to what the limits allow
    v[25] = v[32] + v[33];  // also line 34
    v[26] = v[24] + v[25];
    // Actual expenses replace the mileage amounts.
    if (v[26] > 0) {
        for (int e : {14, 15, 17, 18, 19}) v[e] = 0;
        if (v.calculated(16)) v[16] = 0;
    }
    forms::VehicleResults slot = cx.results().vehicle(k);
    slot.miles_first_rate = saturate(v[14]);
    slot.miles_second_rate = saturate(v[15]);
    slot.amount_first_rate = saturate(v[17]);
    slot.amount_second_rate = saturate(v[18]);
    slot.operating_expenses = saturate(v[20]);
    slot.rentals = saturate(v[21]);
    slot.employer_vehicle_value = saturate(v[22]);
    slot.business_actual_expenses = saturate(v[24]);
    slot.depreciation = saturate(v[25]);
}

}  // namespace calc
