#pragma once
// Starting a return: the value store emptied for a new or loaded return, and a new return
// opened in the editing session.
namespace core {

struct Resident;

// Empties the copy table's hold on every form, the per-copy results and the return's name and
// description. Form 1040's layout is read again, so that what the filing status switched in
// the last return does not carry over.
void clear_return(Resident& r);

// A new return: the store emptied (clear_return), copy 0 a fresh Form 1040, edited in the
// session.
void start_new_return(Resident& r);

// Fills in the session's calls into the modules above it, each in its phase.
void wire_session_hooks(Resident& r);

}  // namespace core
