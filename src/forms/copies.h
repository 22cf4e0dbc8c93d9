#pragma once
// The copies of forms: the copy table of the return, the supporting copies hung under the lines
// they support, and the moving of copy values between the value store and the work file. The
// value store holds one copy of each form at a time, its current copy; every other copy that
// has been edited lies in the work file as one block.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "forms/form_model.h"
#include "forms/work_file.h"
#include "platform/dos_files.h"
#include "platform/messages.h"

namespace forms {

// The list of copies on a line (a screen of the session): form s, supported copy c, entry k;
// gives the copy chosen, or -1.
using ChooseCopy = std::function<CopyIndex(FormNumber s, CopyIndex c, int k)>;

// The copy a line's supporting form opens on, or -1 with the message that says why there is
// none (msg::kNone when there is nothing to say, as when the list of copies was left).
struct SupportingCopy {
    CopyIndex copy = -1;
    platform::MessageNumber refusal = platform::msg::kNone;
};

// Nothing here shows anything: an operation that cannot be done says so in what it returns,
// and the screens show the message for it.
class Copies {
  public:
    Copies(FormModel& forms, WorkFile& work) : forms_(forms), work_(work) {}

    // 1, or 0 when the work file cannot be made (message 1, "Unable to allocate work file").
    int create_work_file(const platform::DosFiles& files, std::string_view name);
    // Copy 0 a fresh copy of Form 1040 with cleared values; no other copy.
    void make_copy_zero();

    // Makes copy c the one whose values form f's lines hold: the copy there before is stored,
    // and c is fetched, or its values cleared when it was never stored. 1, or 0 when a value of
    // either copy is out of reach; a store the work file refused is none (its block is held).
    int set_current_copy(FormNumber f, CopyIndex c);
    // 1, or 0 when the work file failed (message 19, "Error with temp storage file"). A block
    // the work file refuses is held in memory, and the copy is fetched from there, until a
    // later write of it succeeds: a full disk loses no value.
    int store_copy(CopyIndex c);
    int fetch_copy(CopyIndex c);
    // Writes the held blocks to the work file again; how many copies are still held after.
    // A failure here is not counted again: the held copies themselves say it.
    int write_held_copies();
    // How many copies of the return only memory holds, the work file having refused them;
    // whether copy c is one.
    int held_copies() const;
    bool held(CopyIndex c) const { return held_block(forms_.copies()[c]) != nullptr; }
    // How many stores and fetches of copies have failed since the work file was made: the
    // screens show message 19 for each. The count before an operation and after it tells how
    // many that operation met, however deep in it they came.
    int work_file_failures() const { return failures_; }

    // The supporting copy of entry k of copy c's form, to be edited: a new one, the one on the
    // line, or the one chosen from the list; -1 with the message that says why there is none
    // (15, no supporting form on the line; 20, a joint return's form on another; 16, no room).
    SupportingCopy open_supporting_form(CopyIndex c, int k, const ChooseCopy& choose);
    // Whether the copy table and form s have room for another copy of it (when not, message 16,
    // "Cannot support any more forms").
    bool has_room_for(FormNumber s) const;
    // A new copy of form s supporting entry k of copy c; -1 when there is no room for it
    // (has_room_for) or entry k is no line of c's form.
    CopyIndex add_copy(FormNumber s, CopyIndex c, int k);
    // Takes out copy n, the copy made last, when nothing hangs under it: the undoing of its
    // add_copy for a copy left with nothing entered. Its form's first copy is current again (no
    // copy when n was its only one). The lines it was hung on keep its number; the caller puts
    // back what they held. False when n is not such a copy.
    bool remove_new_copy(CopyIndex n);
    // The copies of form s that support entry k of copy c, in sequence order.
    std::vector<CopyIndex> copies_on_line(FormNumber s, CopyIndex c, int k) const;
    // Sets the label that lists of copies show from the copy's values (c must be current).
    void refresh_copy_label(FormNumber f, CopyIndex c);

    // Bytes of one block of form f in the work file (its layout must be resident).
    std::size_t block_size(FormNumber f);

    FormModel& forms() { return forms_; }

  private:
    FormModel& forms_;
    WorkFile& work_;
    // Whether copy c's values lie somewhere to be fetched: its held block or the work file.
    bool stored(CopyIndex c) const;
    // Keeps block_ as the copy's held block (a free one, or the one it has).
    void hold_block(FormCopy& copy);
    // The copy's held block, or null when it has none.
    const std::vector<std::uint8_t>* held_block(const FormCopy& copy) const;
    // The copy is read from the work file again; its held block is free.
    void release_held(FormCopy& copy);
    // Writes copy's block, at its place or the end of the file; true when all of it went.
    bool write_block(FormCopy& copy, const std::vector<std::uint8_t>& block);

    std::vector<std::uint8_t> block_;
    // The held blocks, named by FormCopy::heldBlock; one no copy of the table names is free.
    std::vector<std::vector<std::uint8_t>> held_;
    int failures_ = 0;
};

// The second line that a copy of form s supporting a line coded code (entry k) is attached
// to, which also names it in printed references; k itself when there is none.
int paired_line(FormNumber s, std::string_view code, int k);

}  // namespace forms
