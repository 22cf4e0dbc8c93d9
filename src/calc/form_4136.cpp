// Form 4136 (form 33), credit for federal tax on gasoline and special fuels, into Form 1040
// line 62 (33/53 and 1/113 are one value). The gallon lines are 16-bit counts; each credit line
// is the gallons times the tax in cents per gallon.
#include <initializer_list>

#include "calc/computations.h"
#include "calc/form_lines.h"
#include "calc/schedule_computations.h"
#include "calc/single_precision.h"

namespace calc {

namespace {

// One gallon line and its rate in cents per gallon; the fractional rates are single-precision
// constants.
struct Fuel {
    int gallons;
    float cents;
};

struct CreditLine {
    int result;
    std::initializer_list<Fuel> fuels;
};

const CreditLine kCreditLines[] = {
    {9, {{1, 3}, {2, 3.33f}, {3, 9}, {4, 9}, {5, 15}, {6, 3}, {7, 4.5f}, {8, 9}}},
    {18, {{10, 3}, {11, 3.33f}, {12, 9}, {13, 9}, {14, 15}, {15, 3}, {16, 4.5f}, {17, 9}}},
    {27, {{19, 3}, {20, 3.33f}, {21, 9}, {22, 9}, {23, 15}, {24, 3}, {25, 4.5f}, {26, 9}}},
    {33, {{28, 3}, {29, 3.33f}, {30, 9}, {31, 12}, {32, 15}}},
    {35, {{34, 5.66f}}},
    {40, {{36, 6}, {37, 9}, {38, 6}, {39, 6}}},
    {42, {{41, 4}}},
    {47, {{43, 3}, {44, 9}, {45, 12}, {46, 14}}},
    {52, {{48, 3}, {49, 9}, {50, 12}, {51, 14}}},
};

// The products are added two at a time, and the running total is kept in single precision.
Wide credit(FormLines& f, std::initializer_list<Fuel> fuels) {
    float total = 0.0f;
    const Fuel* it = fuels.begin();
    while (it != fuels.end()) {
        double pair = static_cast<double>(f.count(it->gallons)) * it->cents;
        ++it;
        if (it != fuels.end()) {
            pair += static_cast<double>(f.count(it->gallons)) * it->cents;
            ++it;
        }
        total = static_cast<float>(total + pair);
    }
    return truncate_cents(total);
}

}  // namespace

void compute_form_4136(Context& cx) {
    FormLines f(cx.forms, form::k4136);
    Wide sum = f[0];
    for (const CreditLine& line : kCreditLines) {
        f[line.result] = cx.round(saturate(credit(f, line.fuels)));
        sum += f[line.result];
    }
    f[53] = sum;  // Form 1040 line 62
}

}  // namespace calc
