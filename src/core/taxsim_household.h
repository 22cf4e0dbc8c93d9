#pragma once
// One household of `qrv86 --taxsim` as read from TAXSIM 35's comma-separated input, and the
// 1986 figures written back for it.
#include <array>

namespace core {

// The input variables, named as TAXSIM 35 names them, as read (dollars, ages, counts and codes
// as numbers; 0 for a variable the file does not give). Those without a 1986 meaning
// (state-only figures, transfers that are not income) are read, checked and then play no part.
struct Household {
    double taxsimid = 0, year = 0, state = 0, mstat = 0, page = 0, sage = 0;
    double depx = 0, dep6 = 0, dep13 = 0, dep17 = 0, dep18 = 0, dep19 = 0, statefip = 0;
    double age1 = 0, age2 = 0, age3 = 0, age4 = 0, age5 = 0, age6 = 0, age7 = 0, age8 = 0;
    double age9 = 0, age10 = 0;
    double pwages = 0, swages = 0, psemp = 0, ssemp = 0, dividends = 0, intrec = 0;
    double stcg = 0, ltcg = 0, otherprop = 0, nonprop = 0, pensions = 0, gssi = 0;
    double ui = 0, pui = 0, sui = 0, transfers = 0, rentpaid = 0, proptax = 0;
    double otheritem = 0, childcare = 0, mortgage = 0, scorp = 0, pbusinc = 0;
    double pprofinc = 0, sbusinc = 0, sprofinc = 0, mtr = 0, idtl = 0;
    int row = 0;  // its line in the input, the header being line 1
};

// The 1986 figures of one household in cents, and its marginal rates in hundredths of a
// percent.
struct TaxsimResult {
    long long fiitax = 0, fica = 0, frate = 0, ficar = 0, tfica = 0;
    std::array<long long, 42> v{};  // v[10] to v[41]; 0 where 1986 has nothing
};

}  // namespace core
