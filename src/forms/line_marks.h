#pragma once
// What a line's page says of it, for everyone who shows or reports the line: whether the form
// marks it as one the calculation supplies, and whether its value holds anything the user typed.
#include <cstdint>

#include "forms/form_view.h"

namespace forms {

// Whether the form's labels put the calculated mark "C" three columns left of field i, on the
// field's page: the line's value comes from the calculation, and the user may override it.
bool marked_calculated(const FormView& view, int i);

// The forms of rows (asset transactions, partnerships, estates and trusts), which show a zero
// amount or a blank text as underscores, to write on, and keep a blank text as underscores.
bool shows_underscores(FormNumber f);

// Whether field i's value holds something typed: not its cleared bytes, nor blanks, nor the
// underscores a form of rows keeps in a blank text.
bool holds_typed_value(const FormView& view, int i, const std::uint8_t* value);

}  // namespace forms
