// Capital asset transaction detail (form 20), copy k: six sales, each with its gain or its loss,
// and the copy's totals in slot k for the Schedule D line the copy supports.
#include "calc/computations.h"
#include "calc/form_lines.h"
#include "calc/schedule_computations.h"

namespace calc {

namespace {

constexpr int kRows = 6;
constexpr int kRowWidth = 7;  // description, two dates, sales price, cost, loss, gain

}  // namespace

void compute_asset_detail(Context& cx, int k) {
    FormLines d(cx.forms, form::kAssetDetail);
    Wide sales = 0, losses = 0, gains = 0;
    for (int r = 0; r < kRows; ++r) {
        const int price = r * kRowWidth + 3, cost = price + 1, loss = price + 2, gain = price + 3;
        if (d[price] >= d[cost]) {
            d[gain] = d[price] - d[cost];
            d[loss] = 0;
        } else {
            d[gain] = 0;
            d[loss] = d[price] - d[cost];
        }
        sales += d[price];
        losses += d[loss];
        gains += d[gain];
    }
    forms::AssetDetailResults slot = cx.results().asset_detail(k);
    slot.sales_price = saturate(sales);
    slot.losses = saturate(losses);
    slot.gains = saturate(gains);
}

}  // namespace calc
