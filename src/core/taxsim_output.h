#pragma once
// The output of `qrv86 --taxsim`: TAXSIM 35's comma-separated columns, one row a household.
#include <ostream>
#include <string>

#include "core/taxsim_household.h"

namespace core {

class TaxsimWriter {
  public:
    explicit TaxsimWriter(std::ostream& out) : out_(out) {}

    // The household's row, after the header row when it is the first: the header names the
    // detail columns v10 to v41 too when the first household asks for them (idtl 2), and every
    // row then has them.
    void write(const Household& h, const TaxsimResult& t);

  private:
    std::ostream& out_;
    bool started_ = false;
    bool full_ = false;
    std::string line_;  // the row, its room kept from row to row
};

}  // namespace core
