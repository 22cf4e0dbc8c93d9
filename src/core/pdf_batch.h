#pragma once
// Printing a saved return to a PDF without the screen: `qrv86 --pdf NAME.R86 [OUT.PDF]`.
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace core {

// Loads the saved return, computes it and prints every copy of every form to the PDF (by
// default the return's name with .PDF, beside it), with the print options and folders of
// QRV86.OPT in the folder (or their defaults). No terminal is used: the printing draws its
// progress into memory. Returns the exit status: 0, or 1 with the reason written to err.
int print_return_to_pdf(const std::filesystem::path& folder,
                        const std::vector<std::filesystem::path>& data_dirs,
                        const std::string& return_file, std::string pdf_file, std::ostream& err);

// The text of `qrv86 --help`.
std::string usage_text();

}  // namespace core
