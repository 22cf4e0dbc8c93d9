#pragma once
// The records of a saved return, byte for byte: each record is a 16-bit little-endian length
// that counts the whole record, then its body, whose first byte is the kind. 'H' is the header
// (date, time, description), 'F' one copy of a form, and every other kind a line of the copy
// before it. Writing appends records to a byte string; reading takes the whole file apart and
// checks everything that does not need the form layouts, so that a damaged file is refused
// before anything of the return in memory is touched.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "forms/form_model.h"

namespace storage {

constexpr std::uint8_t kHeaderKind = 'H';
constexpr std::uint8_t kCopyKind = 'F';
constexpr std::uint8_t kLineKind = 'D';
constexpr int kMaxBody = 256;
constexpr int kHeaderLength = 41;
constexpr int kCopyLength = 42;
constexpr int kLineHead = 7;  // length, kind, entry, type byte and flag before the value

// Header: the date (8 characters), the time (5) and the description (25, blank-padded). Each
// text is taken up to its terminator and padded with blanks.
void append_header(std::string& out, const char* date, const char* time, const char* description);
void append_copy_record(std::string& out, const forms::FormCopy& copy);
// Appends entry k's record when the line holds something: a flag, or a value other than the
// cleared one of its type. Returns whether it did.
bool append_line_record(std::string& out, int entry, std::uint8_t type_byte, int width,
                        std::uint8_t flag, const std::uint8_t* value);

struct SavedLine {
    int entry = 0;
    std::uint8_t type = 0;
    std::uint8_t flag = 0;
    std::span<const std::uint8_t> value;  // into the file's bytes
};

struct SavedCopy {
    forms::FormCopy copy;
    std::vector<SavedLine> lines;
};

struct SavedReturn {
    std::vector<SavedCopy> copies;
};

// What reading found wrong; the load shows message 28 for each of them.
enum class ReturnDamage {
    None,
    BadLength,         // a length below 2 or a body beyond 256 bytes, or an empty body
    ShortRecord,       // the file ends inside a body
    ShortBody,         // a copy or line record too short for its fields
    TooManyCopies,     // more than 100 copy records
    LineBeforeCopy,    // a line record before any copy record
    NoLineTable,       // a copy of a form that has no line table
    NotAReturn,        // no copy record, or the first copy is not Form 1040 or a later one is
    BadLink,           // next copy, child or sibling outside the copies of the file
    BadParent,         // a supported form or line that does not exist
    BadSequence,       // a copy number outside 1 to 99
    EntryBeyondForm,   // an entry the form's line table does not have
    TooManyLines,      // more line records for one copy than its form has lines
    FlagBeyondCopies,  // a line's supporting copy is not a copy of the file
};

// Takes the whole file apart. The end of the file ends the return; a file that ends inside a
// length field ends normally.
ReturnDamage parse_return(std::span<const std::uint8_t> bytes, SavedReturn& out);

// Whether value bytes of this length fit a line of this type byte and width: a text takes at
// most width + 1 bytes (none when only the flag is set), a box or yes/no exactly 1, an integer
// 2 and the four-byte kinds 4.
bool value_fits(std::uint8_t type_byte, int width, std::size_t length);

}  // namespace storage
