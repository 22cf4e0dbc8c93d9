#include "storage/return_loader.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "storage/return_records.h"

namespace storage {

namespace msg = platform::msg;
using forms::FormNumber;

namespace {

// Whether every line of every copy fits the layout of its form, and the form has room for the
// copies: checked before anything of the return in memory changes. The message to show, or
// msg::kNone.
platform::MessageNumber check_against_layouts(forms::FormModel& fm, const SavedReturn& r) {
    std::array<int, forms::kFormCount> copies{};
    for (const SavedCopy& sc : r.copies) {
        FormNumber f = sc.copy.form;
        int max = std::max<int>(1, fm.record(f).maxCopies);
        if (++copies[f] > max || sc.copy.sequence > max) return msg::kLoadError;
        if (!fm.ensure_layout(f)) return msg::kNoScreenFile;
        forms::FormView view = fm.view(f);
        for (const SavedLine& l : sc.lines) {
            if (l.entry > view.last_field()) return msg::kLoadError;
            const forms::FieldItem& fi = view.field(l.entry);
            if ((fi.type & 0x7F) != (l.type & 0x7F)) return msg::kLoadError;
            if (!value_fits(fi.type, fi.width, l.value.size())) return msg::kLoadError;
        }
    }
    return msg::kNone;
}

void put_line(forms::FormModel& fm, FormNumber f, const SavedLine& l) {
    forms::FieldItem& fi = fm.view(f).field(l.entry);
    forms::LineBinding& b = fm.line(f, l.entry);
    b.flag = l.flag;
    // The calculated bit comes back as saved; the kind and brightness were checked to agree.
    fi.type = l.type;
    if (l.value.empty() || b.value == nullptr) return;
    std::memcpy(b.value, l.value.data(), l.value.size());
    if (forms::field_type(fi.type) == forms::kText) b.value[fi.width] = 0;
}

// Builds the return in memory from the checked records: every copy at its saved index, the
// earlier copies of a form stored in the work file as the next one comes (or held in memory
// while it refuses them). The message when it could not (a copy's values were lost), msg::kNone
// when it could or there is nothing to say.
platform::MessageNumber build_return(forms::FormModel& fm, forms::Copies& copies,
                                     const SavedReturn& r, bool& built) {
    built = false;
    clear_copies(fm);
    int n = 0;
    for (const SavedCopy& sc : r.copies) {
        FormNumber f = sc.copy.form;
        forms::FormRecord& rec = fm.record(f);
        fm.copies()[n] = sc.copy;
        fm.copies()[n].workFilePos = -1;
        ++rec.copyCount;
        if (rec.copyCount == 1) {
            rec.firstCopy = static_cast<std::uint8_t>(n);
        } else if (!copies.store_copy(rec.lastCopy) && !copies.held(rec.lastCopy)) {
            // A block the work file refused is held in memory: only a copy lost stops here.
            return msg::kTempFileError;
        }
        // The form's layout, read if no copy of the form was shown before.
        if (!fm.ensure_layout(f)) return msg::kNone;
        fm.clear_form_values(f);
        rec.lastCopy = static_cast<std::uint8_t>(n);
        rec.currentCopy = static_cast<std::uint8_t>(n);
        for (const SavedLine& l : sc.lines) put_line(fm, f, l);
        ++n;
    }
    fm.copy_counter = n - 1;
    built = true;
    return msg::kNone;
}

}  // namespace

bool read_return_file(std::FILE* f, std::vector<std::uint8_t>& bytes) {
    std::uint8_t block[8192];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) {
        bytes.insert(bytes.end(), block, block + n);
        if (bytes.size() > kLargestReturnFile) return false;
    }
    return std::ferror(f) == 0;
}

void clear_copies(forms::FormModel& fm) {
    for (FormNumber f = 1; f < forms::kFormCount; ++f) {
        forms::FormRecord& rec = fm.record(f);
        rec.copyCount = rec.firstCopy = rec.lastCopy = rec.currentCopy = 0;
    }
    fm.copies().fill(forms::FormCopy{});
    fm.copy_counter = 0;
}

LoadOutcome load_saved_return(forms::FormModel& fm, forms::Copies& copies,
                              std::span<const std::uint8_t> bytes) {
    SavedReturn r;
    LoadOutcome outcome;
    if (parse_return(bytes, r) != ReturnDamage::None) outcome.message = msg::kLoadError;
    if (outcome.message == msg::kNone) outcome.message = check_against_layouts(fm, r);
    if (outcome.message == msg::kNone)
        outcome.message = build_return(fm, copies, r, outcome.loaded);
    // Nothing half-read stays: the return in memory is gone.
    if (!outcome.loaded) clear_copies(fm);
    return outcome;
}

}  // namespace storage
