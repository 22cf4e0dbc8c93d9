#pragma once
// How the report of a computed return names a line: its number on the 1986 form and the words
// the screen shows for it, whole. A line whose words run over two rows gets both rows; a line
// with several boxes on one row (6b: the spouse, 65 or over, blind) gets each box's column
// heading after its words, so that no two boxes of a row read the same.
#include <string>
#include <string_view>

#include "forms/form_view.h"

namespace core {

struct LineWords {
    std::string line;   // "7", "21b"; empty where the line has no number
    std::string words;  // in UTF-8
};

// The name of entry `entry` among the form's named lines; empty for an unnamed entry.
std::string_view line_name(forms::FormNumber form, int entry);

LineWords line_words(const forms::FormView& view, int field);

}  // namespace core
