#pragma once
// The input of `qrv86 --taxsim`: TAXSIM 35's comma-separated households, a header row of
// variable names and then a row for each household, every value checked as it is read.
#include <functional>
#include <istream>
#include <ostream>

#include "core/taxsim_household.h"

namespace core {

// Reads the households from in and gives each whose values may all stand to `each`, in the
// order of the rows. Each value that may not stand is written to err with its row and column
// (its row is left out). 0, or 1 when a row, the header or the file itself was refused; a file
// without a header row says so.
int read_households(std::istream& in, std::ostream& err,
                    const std::function<void(const Household&)>& each);

}  // namespace core
