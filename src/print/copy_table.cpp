// The copy-table steps of deleting copies: renumbering a form's copies, unlinking a copy from
// the tree, and closing the gaps.
#include "print/copy_table.h"

#include "forms/copy_results.h"

namespace print {

using forms::FormCopy;
using forms::kCopySlots;

namespace {

bool valid(CopyIndex c) {
    return c >= 0 && c < kCopySlots;
}

// The result slots of one copy sequence of form f move to another sequence.
void move_result_slot(forms::ValueStore& store, FormNumber f, int from, int to) {
    forms::CopyResults results(store);
    for (int a = 0; a < forms::result_amount_arrays(f); ++a)
        results.amount(f, a, to) = results.amount(f, a, from);
    for (int a = 0; a < forms::result_character_arrays(f); ++a)
        results.character(f, a, to) = results.character(f, a, from);
}

void clear_result_slot(forms::ValueStore& store, FormNumber f, int sequence) {
    forms::CopyResults results(store);
    for (int a = 0; a < forms::result_amount_arrays(f); ++a) results.amount(f, a, sequence) = 0;
    for (int a = 0; a < forms::result_character_arrays(f); ++a)
        results.character(f, a, sequence) = ' ';
}

// Every copy attached to copy c now names c by its new sequence.
void lower_parent_sequence_of_children(FormModel& fm, CopyIndex c) {
    auto& copies = fm.copies();
    int steps = 0;
    for (CopyIndex k = copies[c].firstChild; valid(k) && steps < kCopySlots;
         k = copies[k].nextSibling, ++steps)
        --copies[k].parentSequence;
}

void mark_changed(FormModel& fm, CopyIndex c) {
    ++fm.slot_changes[c];
}

}  // namespace

void renumber_after_delete(FormModel& fm, CopyIndex x) {
    auto& copies = fm.copies();
    FormCopy& gone = copies[x];
    const FormNumber f = gone.form;
    forms::FormRecord& rec = fm.record(f);
    const int k = gone.sequence;
    const CopyIndex old_first = rec.firstCopy;
    const bool was_last = rec.lastCopy == x;
    CopyIndex first = rec.firstCopy;
    CopyIndex last = rec.lastCopy;
    if (first == x) first = gone.nextCopy;

    int highest = k;
    CopyIndex c = old_first;
    for (int steps = 0; valid(c) && steps <= kCopySlots; ++steps) {
        FormCopy& cc = copies[c];
        if (c != x) {
            if (cc.nextCopy == x) {
                // x leaves the chain; a copy that pointed at the last copy is now the last.
                cc.nextCopy = was_last ? c : gone.nextCopy;
                if (was_last) last = c;
            }
            if (cc.sequence > k) {
                // Chain order is sequence order, so each slot moves into the one just freed.
                highest = std::max<int>(highest, cc.sequence);
                move_result_slot(fm.store(), f, cc.sequence, cc.sequence - 1);
                --cc.sequence;
                lower_parent_sequence_of_children(fm, c);
            }
        }
        CopyIndex next = c == x ? gone.nextCopy : cc.nextCopy;
        if (next == c) break;
        c = next;
    }
    clear_result_slot(fm.store(), f, highest);
    if (first == x && last == x) first = last = 0;  // x was the only copy
    rec.firstCopy = static_cast<std::uint8_t>(first);
    rec.lastCopy = static_cast<std::uint8_t>(last);
    gone.nextCopy = static_cast<std::int16_t>(x);
}

void unlink_from_parent(FormModel& fm, CopyIndex x) {
    auto& copies = fm.copies();
    FormCopy& gone = copies[x];
    CopyIndex p = fm.copy_of_form(gone.parentForm, gone.parentSequence);
    if (valid(p) && copies[p].firstChild == x) copies[p].firstChild = gone.nextSibling;
    if (valid(gone.prevSibling)) copies[gone.prevSibling].nextSibling = gone.nextSibling;
    if (valid(gone.nextSibling)) copies[gone.nextSibling].prevSibling = gone.prevSibling;
    gone.prevSibling = gone.nextSibling = -1;
}

std::vector<CopyIndex> subtree_children_first(const FormModel& fm, CopyIndex x) {
    std::vector<CopyIndex> below;
    fm.collect_supporting_copies(below, x);
    // Depth first lists each copy before its own; reversed, every copy follows its attached ones.
    std::vector<CopyIndex> order(below.rbegin(), below.rend() - 1);
    order.push_back(x);
    return order;
}

void take_copy_out(FormModel& fm, CopyIndex x) {
    forms::FormRecord& rec = fm.record(fm.copies()[x].form);
    renumber_after_delete(fm, x);
    unlink_from_parent(fm, x);
    if (rec.copyCount > 0) --rec.copyCount;
}

void free_copy_slot(FormModel& fm, CopyIndex x) {
    fm.copies()[x].form = 0;
    mark_changed(fm, x);
}

namespace {

// Every index into the table above slot i moves down by one, as its record does.
void lower_indexes_above(FormModel& fm, CopyIndex i) {
    auto lower16 = [i](std::int16_t& v) {
        if (v > i) --v;
    };
    auto lower8 = [i](std::uint8_t& v) {
        if (v > i) --v;
    };
    for (FormCopy& c : fm.copies()) {
        lower16(c.nextCopy);
        lower16(c.firstChild);
        lower16(c.prevSibling);
        lower16(c.nextSibling);
    }
    for (FormNumber f = 0; f < forms::kFormCount; ++f) {
        forms::FormRecord& r = fm.record(f);
        lower8(r.firstCopy);
        lower8(r.lastCopy);
        lower8(r.currentCopy);
    }
}

}  // namespace

int compact_copy_records(FormModel& fm) {
    auto& copies = fm.copies();
    int top = std::min(fm.copy_counter, kCopySlots - 1);
    int removed = 0;
    CopyIndex i = 0;
    for (int steps = 0; steps <= fm.copy_counter && i <= top; ++steps) {
        if (copies[i].form != 0) {
            ++i;
            continue;
        }
        for (CopyIndex j = i; j < top; ++j) {
            copies[j] = copies[j + 1];
            mark_changed(fm, j);
        }
        // No stale record stays above the copies in use.
        copies[top] = FormCopy{};
        mark_changed(fm, top);
        lower_indexes_above(fm, i);
        --top;
        ++removed;
    }
    fm.copy_counter -= removed;
    return removed;
}

}  // namespace print
