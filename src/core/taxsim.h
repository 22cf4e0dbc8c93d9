#pragma once
// `qrv86 --taxsim [FILE]`: households in, 1986 liabilities out, in the comma-separated form of
// the NBER's TAXSIM 35. Each household becomes a 1986 return in memory and is computed by the
// same calculation as the screens; no file is written for it. The reading, the return of a
// household and the writing are files of their own (taxsim_input.h, taxsim_return.h,
// taxsim_output.h).
#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace core {

class ReturnEngine;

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
