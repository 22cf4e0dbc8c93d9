// Deleting copies from the copy tree: renumbering a form's copies, unlinking a copy from the
// tree, clearing what a copy gave the lines it supported, and closing the gaps.
#include "forms/copy_tree.h"

#include <algorithm>

#include "forms/copies.h"
#include "forms/copy_results.h"
#include "forms/required_forms.h"

namespace forms {

using copy_links::in_table;

namespace {

// The result slots of one copy sequence of form f move to another sequence.
void move_result_slot(ValueStore& store, FormNumber f, int from, int to) {
    CopyResults results(store);
    for (int a = 0; a < result_amount_arrays(f); ++a)
        results.amount(f, a, to) = results.amount(f, a, from);
    for (int a = 0; a < result_character_arrays(f); ++a)
        results.character(f, a, to) = results.character(f, a, from);
}

void clear_result_slot(ValueStore& store, FormNumber f, int sequence) {
    CopyResults results(store);
    for (int a = 0; a < result_amount_arrays(f); ++a) results.amount(f, a, sequence) = 0;
    for (int a = 0; a < result_character_arrays(f); ++a) results.character(f, a, sequence) = ' ';
}

// Every copy attached to copy c now names c by its new sequence.
void lower_parent_sequence_of_children(FormModel& fm, CopyIndex c) {
    for (CopyIndex k : children(fm, c)) --fm.copies()[k].parentSequence;
}

void mark_changed(FormModel& fm, CopyIndex c) {
    ++fm.slot_changes[c];
}

}  // namespace

void renumber_after_delete(FormModel& fm, CopyIndex x) {
    auto& copies = fm.copies();
    FormCopy& gone = copies[x];
    const FormNumber f = gone.form;
    FormRecord& rec = fm.record(f);
    const int k = gone.sequence;
    const bool was_last = rec.lastCopy == x;
    CopyIndex first = rec.firstCopy;
    CopyIndex last = rec.lastCopy;
    if (first == x) first = gone.nextCopy;

    int highest = k;
    // The walk steps on through the link as the body leaves it, so it passes x by.
    for (CopyIndex c : chain(fm, f)) {
        if (c == x) continue;
        FormCopy& cc = copies[c];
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
    if (in_table(p) && copies[p].firstChild == x) copies[p].firstChild = gone.nextSibling;
    if (in_table(gone.prevSibling)) copies[gone.prevSibling].nextSibling = gone.nextSibling;
    if (in_table(gone.nextSibling)) copies[gone.nextSibling].prevSibling = gone.prevSibling;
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
    FormRecord& rec = fm.record(fm.copies()[x].form);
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
    for (FormNumber f = 0; f < kFormCount; ++f) {
        FormRecord& r = fm.record(f);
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

namespace {

bool has_line(const FormModel& fm, FormNumber f, int line) {
    return line >= 0 && line < static_cast<int>(fm.line_count(f));
}

// A supported line loses what the deleted copy gave it: a number of any width becomes 0, by
// the line's own type (two lines of a pair need not be of one type).
void clear_supported_value(FormModel& fm, FormNumber pf, int line) {
    const FormView form = fm.view(pf);
    if (!has_line(fm, pf, line) || line > form.last_field()) return;
    std::uint8_t* v = fm.line(pf, line).value;
    if (v == nullptr) return;
    const FieldItem& fi = form.field(line);
    if (holds_number(field_type(fi.type))) clear_value(field_type(fi.type), fi.width, v);
}

// The line no longer names a supporting copy; the user's override of it stands.
void drop_supporting_copy(FormModel& fm, FormNumber pf, int line) {
    if (has_line(fm, pf, line)) fm.line(pf, line).flag &= kOverrideBit;
}

void name_supporting_copy(FormModel& fm, FormNumber pf, int line, CopyIndex c) {
    if (!has_line(fm, pf, line)) return;
    std::uint8_t& flag = fm.line(pf, line).flag;
    flag = static_cast<std::uint8_t>((flag & kOverrideBit) | c);
}

// A line of another form that a deleted copy's values were added into becomes 0.
void clear_line_value(ValueStore& store, const LineName& l) {
    std::uint8_t* v = store.value(l.form, l.entry);
    switch (entry_shape(l.form, l.entry).kind) {
        case ValueKind::Four:
            write_amount(v, 0);
            break;
        case ValueKind::Integer:
            write_integer(v, 0);
            break;
        default:
            break;
    }
}

// The copy's own values go, but for the lines of the return it only shows.
void clear_copy_values(FormModel& fm, FormNumber f) {
    ValueStore& store = fm.store();
    const DeletedCopyLines lines = deleted_copy_lines(f);
    std::vector<std::uint8_t> kept;
    for (const LineName& l : lines.kept) {
        const std::uint8_t* v = store.value(l.form, l.entry);
        kept.insert(kept.end(), v, v + entry_bytes(entry_shape(l.form, l.entry)));
    }
    fm.clear_form_values(f);
    auto from = kept.begin();
    for (const LineName& l : lines.kept) {
        auto n = static_cast<std::ptrdiff_t>(entry_bytes(entry_shape(l.form, l.entry)));
        std::copy(from, from + n, store.value(l.form, l.entry));
        from += n;
    }
}

// Deletes one copy whose own attached copies are gone already.
void delete_one(Copies& copies, CopyIndex x) {
    FormModel& fm = copies.forms();
    const FormCopy& gone = fm.copies()[x];
    const FormNumber f = gone.form;
    const FormNumber pf = gone.parentForm;
    const CopyIndex p = fm.copy_of_form(pf, gone.parentSequence);
    const int l1 = gone.parentLine, l2 = gone.refLine;

    copies.set_current_copy(f, x);
    // A form the law requires, deleted on purpose, is not attached again while the return
    // needs it.
    fm.store().calculation.declinedForms |= required_form_of_current(fm, f);
    clear_copy_values(fm, f);

    // So do the lines of the supported copy that it filled, read by the types of its layout.
    fm.ensure_layout(pf);
    copies.set_current_copy(pf, p);
    for (const LineName& l : deleted_copy_lines(f).cleared) clear_line_value(fm.store(), l);
    clear_supported_value(fm, pf, l1);
    if (l2 != l1) clear_supported_value(fm, pf, l2);

    take_copy_out(fm, x);
    drop_supporting_copy(fm, pf, l1);
    drop_supporting_copy(fm, pf, l2);

    // The form's first copy is current again (none when x was its last); the slot is freed
    // only after, while x's record still says which form its values belong to.
    copies.set_current_copy(f, fm.record(f).firstCopy);
    free_copy_slot(fm, x);
}

}  // namespace

void delete_copy(Copies& copies, CopyIndex x) {
    FormModel& fm = copies.forms();
    if (x <= 0 || x >= kCopySlots || fm.copies()[x].form == 0) return;
    for (CopyIndex c : subtree_children_first(fm, x)) delete_one(copies, c);
}

int compact_copy_table(Copies& copies) {
    FormModel& fm = copies.forms();
    int removed = compact_copy_records(fm);
    for (CopyIndex i = 1; i <= fm.copy_counter; ++i) {
        const FormCopy& c = fm.copies()[i];
        FormNumber pf = c.parentForm;
        copies.set_current_copy(pf, fm.copy_of_form(pf, c.parentSequence));
        name_supporting_copy(fm, pf, c.parentLine, i);
        name_supporting_copy(fm, pf, c.refLine, i);
    }
    return removed;
}

}  // namespace forms
