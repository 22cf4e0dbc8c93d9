#pragma once
// The recovery tables of the accelerated cost recovery system as the 1986 instructions for
// Form 4562 give them, each in one place: the recovery periods of the eight property classes,
// the percentage of cost recovered in each year of recovery, and the monthly table that the
// real-property rows refer to for the years that depend on the month placed in service.
#include <cstdint>

namespace calc {

// The tax year of the return, as the two-digit year items are placed in service.
constexpr int kTaxYear = 86;

constexpr int kAcrsClasses = 8;
constexpr int kRecoveryYears = 18;
constexpr int kMonthlyRows = 20;

// The table period of a class and the two longer periods allowed for straight line instead.
struct AcrsPeriods {
    std::int16_t table;
    std::int16_t alternatives[2];
};
extern const AcrsPeriods kAcrsPeriods[kAcrsClasses];

// Whole percentages by class (row) and year of recovery 1..18 (column 0..17). An entry -n
// stands for row n-1 of the monthly table, taken at the month placed in service.
extern const std::int8_t kAcrsPercentages[kAcrsClasses][kRecoveryYears];

// Whole percentages by row and month placed in service 1..12 (column 0..11).
extern const std::int8_t kMonthlyPercentages[kMonthlyRows][12];

}  // namespace calc
