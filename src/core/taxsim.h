#pragma once
// `qrv86 --taxsim [FILE]`: households in, 1986 liabilities out, in the comma-separated form of
// the NBER's TAXSIM 35. Each household becomes a 1986 return in memory and is computed by the
// same calculation as the screens; no file is written for it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace core {

class ReturnEngine;

// One household: the input variables by their index in kTaxsimInputs, as read (dollars, ages,
// counts and codes as numbers).
struct Household {
    std::vector<double> values;
    int row = 0;  // its line in the input, the header being line 1
};

// The input variables this filter reads, in TAXSIM 35's names.
extern const std::vector<std::string> kTaxsimInputs;

// The 1986 figures of one household in cents, and its marginal rates in hundredths of a
// percent.
struct TaxsimResult {
    long long fiitax = 0, fica = 0, frate = 0, ficar = 0, tfica = 0;
    std::array<long long, 42> v{};  // v[10] to v[41]; 0 where 1986 has nothing
};

// Builds the household's return in the engine, computes it until settled and reads its
// figures. The household must have passed the checks of the reader.
TaxsimResult compute_household(ReturnEngine& engine, const Household& h);

// Reads households from in, writes one output row each to out, and an error naming the row and
// the column to err for each value that cannot be computed (that row is left out; the others
// are computed). Returns the exit status: 0, or 1 when any row or the header was refused.
int run_taxsim(ReturnEngine& engine, std::istream& in, std::ostream& out, std::ostream& err);

// The whole command: an engine started with its work file in memory, then run_taxsim over
// FILE or standard input.
int taxsim_command(const std::filesystem::path& folder,
                   const std::vector<std::filesystem::path>& data_dirs, const std::string& file,
                   std::ostream& out, std::ostream& err);

}  // namespace core
