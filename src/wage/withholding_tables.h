#pragma once
// The percentage-method withholding tables for wages paid after December 31, 1986, the
// allowance amounts by pay period, and the 1987 social-security figures. Each table row can be
// read line for line against the employer's tax guide; the figures are held in whole cents.
#include <array>
#include <cstdint>

namespace wage {

// An amount of money in cents.
using Cents = std::int64_t;

// A figure of the tables, written in dollars as the guide prints it, in cents. Every figure of
// the guide is a whole number of cents; the half cent added only steers the conversion.
constexpr Cents dollars(double amount) {
    return static_cast<Cents>(amount * 100 + (amount < 0 ? -0.5 : 0.5));
}

// A rate in ten-thousandths (7.15 % is 715), so that a tax on whole cents is exact before it is
// rounded.
struct Rate {
    std::int64_t tenThousandths;
};

constexpr Rate percent(double rate) {
    return Rate{static_cast<std::int64_t>(rate * 100 + 0.5)};
}

// amount x rate rounded to the cent, halves away from zero, as the tax is worked out on paper.
constexpr Cents apply_rate(Cents amount, Rate rate) {
    Cents product = amount * rate.tenThousandths;
    return product < 0 ? -((-product + 5000) / 10000) : (product + 5000) / 10000;
}

// Five bracket limits L1 < L2 < L3 < L4 < L5 and the tax on the wages up to L2, L3, L4 and L5.
struct WithholdingTable {
    Cents L1 = 0, L2 = 0, L3 = 0, L4 = 0, L5 = 0;
    Cents B2 = 0, B3 = 0, B4 = 0, B5 = 0;

    constexpr WithholdingTable() = default;
    // The nine figures in dollars, in the guide's order.
    constexpr WithholdingTable(double l1, double l2, double l3, double l4, double l5, double b2,
                               double b3, double b4, double b5)
        : L1(dollars(l1)),
          L2(dollars(l2)),
          L3(dollars(l3)),
          L4(dollars(l4)),
          L5(dollars(l5)),
          B2(dollars(b2)),
          B3(dollars(b3)),
          B4(dollars(b4)),
          B5(dollars(b5)) {}
};

enum class PayPeriod {
    Weekly,
    Biweekly,
    Semimonthly,
    Monthly,
    Quarterly,
    Semiannual,
    Annual,
    Misc
};

struct PayPeriodRecord {
    PayPeriod period;
    const char* periodName;
    Cents allowanceAmount;  // per withholding allowance
};

inline constexpr std::array<PayPeriodRecord, 8> kPayPeriods = {{
    {PayPeriod::Weekly, "Weekly", dollars(36.54)},
    {PayPeriod::Biweekly, "Biweekly", dollars(73.08)},
    {PayPeriod::Semimonthly, "Semimonthly", dollars(79.17)},
    {PayPeriod::Monthly, "Monthly", dollars(158.33)},
    {PayPeriod::Quarterly, "Quarterly", dollars(475.00)},
    {PayPeriod::Semiannual, "Semiannual", dollars(950.00)},
    {PayPeriod::Annual, "Annual", dollars(1900.00)},
    {PayPeriod::Misc, "Misc.", dollars(7.31)},
}};

enum class MaritalStatus { Single, Married };

struct TableRow {
    int choice;  // the menu number that selects the row
    PayPeriod period;
    MaritalStatus status;
    WithholdingTable table;
};

// clang-format off
inline constexpr std::array<TableRow, 16> kWithholdingTables = {{
    //                                            L1      L2      L3      L4      L5      B2      B3       B4       B5
    { 1, PayPeriod::Weekly,      MaritalStatus::Single,  {  12,     47,    335,    532,   1051,   3.85,   47.05,  102.21,   283.86}},
    { 2, PayPeriod::Weekly,      MaritalStatus::Married, {  36,     93,    574,    901,   1767,   6.27,   78.42,  169.98,   473.08}},
    { 3, PayPeriod::Biweekly,    MaritalStatus::Single,  {  25,     94,    671,   1063,   2102,   7.59,   94.14,  203.90,   567.55}},
    { 4, PayPeriod::Biweekly,    MaritalStatus::Married, {  72,    187,   1148,   1802,   3533,  12.65,  156.80,  339.92,   945.77}},
    { 5, PayPeriod::Semimonthly, MaritalStatus::Single,  {  27,    102,    727,   1152,   2277,   8.25,  102.00,  221.00,   614.75}},
    { 6, PayPeriod::Semimonthly, MaritalStatus::Married, {  78,    203,   1244,   1953,   3828,  13.75,  169.90,  368.42,  1024.67}},
    { 7, PayPeriod::Monthly,     MaritalStatus::Single,  {  53,    203,   1453,   2303,   4553,  16.50,  204.00,  442.00,  1229.50}},
    { 8, PayPeriod::Monthly,     MaritalStatus::Married, { 155,    405,   2488,   3905,   7655,  27.50,  339.95,  736.71,  2049.21}},
    { 9, PayPeriod::Quarterly,   MaritalStatus::Single,  { 160,    610,   4360,   6910,  13660,  49.50,  612.00, 1326.00,  3688.50}},
    {10, PayPeriod::Quarterly,   MaritalStatus::Married, { 465,   1215,   7465,  11715,  22965,  82.50, 1020.00, 2210.00,  6147.50}},
    {11, PayPeriod::Semiannual,  MaritalStatus::Single,  { 320,   1220,   8720,  13820,  27320,  99.00, 1224.00, 2652.00,  7377.00}},
    {12, PayPeriod::Semiannual,  MaritalStatus::Married, { 930,   2430,  14930,  23430,  45930, 165.00, 2040.00, 4420.00, 12295.00}},
    {13, PayPeriod::Annual,      MaritalStatus::Single,  { 640,   2440,  17440,  27640,  54640, 198.00, 2448.00, 5304.00, 14754.00}},
    {14, PayPeriod::Annual,      MaritalStatus::Married, {1860,   4860,  29860,  46860,  91860, 330.00, 4080.00, 8840.00, 24590.00}},
    {15, PayPeriod::Misc,        MaritalStatus::Single,  {   2.50,   9.40,  67.10, 106.30, 210.20,  0.76,    9.42,   20.40,    56.77}},
    {16, PayPeriod::Misc,        MaritalStatus::Married, {   7.20,  18.70, 114.80, 180.20, 353.30,  1.27,   15.69,   34.00,    94.59}},
}};
// clang-format on

// The rates of the five brackets above L1, the same for every table.
inline constexpr std::array<Rate, 5> kRates = {percent(11), percent(15), percent(28), percent(35),
                                               percent(38.5)};

// Social security for 1987: 7.15 % of the year's wages up to the wage base, so at most the
// largest tax in a year.
inline constexpr Rate kSocialSecurityRate = percent(7.15);
inline constexpr Cents kSocialSecurityWageBase = dollars(43800);
inline constexpr Cents kLargestSocialSecurityTax = dollars(3131.70);
static_assert(apply_rate(kSocialSecurityWageBase, kSocialSecurityRate) ==
              kLargestSocialSecurityTax);

inline constexpr int kFirstTableChoice = 1;
inline constexpr int kLastTableChoice = 16;
inline constexpr int kExitChoice = 17;

// What a menu choice selects: the period's name and allowance amount, the status text of the
// calculation screen and the table.
struct Selection {
    int choice = 0;
    const char* periodName = "";
    const char* statusText = "";
    Cents allowanceAmount = 0;
    WithholdingTable table{};
};

// The selection of a menu choice 1 to 16.
Selection select_table(int choice);

}  // namespace wage
