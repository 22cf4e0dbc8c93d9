#pragma once
// Taking copies out of the return's copy table: the chain of a form's copies, the tree of
// supporting copies, the per-copy result slots, and the closing of the gaps that deleted copies
// leave. These steps change only the table, the form records and the result slots; the values
// of the copies are the caller's affair.
#include <vector>

#include "forms/form_model.h"

namespace print {

using forms::CopyIndex;
using forms::FormModel;
using forms::FormNumber;

// Takes copy x out of its form's chain and renumbers the copies after it: each one's sequence
// and its result slots move down by one, and the copies attached to it follow with their parent
// sequence. The form's first and last copy are brought up to date; the freed top slot of the
// result arrays is cleared.
void renumber_after_delete(FormModel& fm, CopyIndex x);

// Takes copy x out of the list of children of the copy it supports.
void unlink_from_parent(FormModel& fm, CopyIndex x);

// Copy x and every copy attached below it, each copy after the copies attached to it: the order
// in which they are deleted.
std::vector<CopyIndex> subtree_children_first(const FormModel& fm, CopyIndex x);

// The table's part of deleting copy x, whose own supporting copies are gone already: x leaves
// its form's chain (renumbering the copies after it) and its parent's children, and its form
// counts one copy less. The record keeps its form until free_copy_slot.
void take_copy_out(FormModel& fm, CopyIndex x);
// Frees the slot of a copy taken out, and marks it changed.
void free_copy_slot(FormModel& fm, CopyIndex x);

// Moves the records above every free slot down so that the copies in use are 0 to the counter
// again, and every index into the table follows its record. Slots above the new counter are
// left empty. Returns the number of records removed; every slot whose record changed is marked
// in the model's slot changes.
int compact_copy_records(FormModel& fm);

}  // namespace print
