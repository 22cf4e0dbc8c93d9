#include "forms/copies.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "forms/amount_text.h"
#include "forms/copy_tree.h"
#include "forms/names.h"

namespace forms {

namespace {

// Bytes of a field's value in a block.
std::size_t value_bytes(const FieldItem& fi) {
    return value_bytes(field_type(fi.type), fi.width);
}

void set_label(FormCopy& copy, std::string_view text) {
    std::size_t n = std::min<std::size_t>(text.size(), 20);
    std::memset(copy.label, ' ', 20);
    std::memcpy(copy.label, text.data(), n);
    copy.label[20] = 0;
}

std::string_view text_value(FormModel& fm, FormNumber f, int entry) {
    const char* t = fm.text(f, entry);
    return std::string_view(t, strnlen(t, 20));
}

}  // namespace

int paired_line(FormNumber s, std::string_view code, int k) {
    auto one_of = [&](std::initializer_list<std::string_view> codes) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    };
    switch (s) {
        case form::kScheduleB:
            return code == "8" ? k + 1 : k - 1;
        case form::kW2:
            return code == "7a" ? k + 1 : k - 1;
        case form::kAssetDetail:
            if (one_of({"2af", "2cf", "9af", "9cf"})) return k + 1;
            if (one_of({"2ag", "2cg", "9ag", "9cg"})) return k - 1;
            return k;
        case form::kPartnerships:
            return code == "27a" ? k + 1 : k - 1;
        case form::kEstates:
            return code == "31a" ? k + 1 : k - 1;
        case form::kListedProperty:
            return code == "Ag" ? k + 1 : k - 1;
        default:
            // Form 2119 among them: the residence lines its row names are not where our
            // Schedule D has them, so it pairs nothing.
            return k;
    }
}

int Copies::create_work_file(const platform::DosFiles& files, std::string_view name) {
    return work_.create(files, name) ? 1 : 0;
}

void Copies::make_copy_zero() {
    // The slots above the counter hold cleared records already.
    auto& table = forms_.copies();
    const int used = std::clamp(forms_.copy_counter, 0, kCopySlots - 1);
    std::fill(table.begin(), table.begin() + used + 1, FormCopy{});
    assert(std::all_of(table.begin() + used + 1, table.end(),
                       [](const FormCopy& c) { return c == FormCopy{}; }));
    forms_.copy_counter = 0;
    forms_.record(form::k1040).copyCount = 1;
    forms_.clear_form_values(form::k1040);
    FormCopy& zero = forms_.copies()[0];
    zero.form = form::k1040;
    zero.sequence = 1;
}

int Copies::set_current_copy(FormNumber f, CopyIndex c) {
    FormRecord& r = forms_.record(f);
    CopyIndex p = r.currentCopy;
    int ok = 1;
    if (r.maxCopies > 1 && p != 0 && p != c) {
        // A block the work file refused is held: p's values are still within reach.
        if (!store_copy(p) && !held(p)) ok = 0;
        if (!stored(c)) {
            forms_.clear_form_values(f);
        } else {
            ok = fetch_copy(c) && ok;
        }
    }
    r.currentCopy = static_cast<std::uint8_t>(c);
    return ok;
}

std::size_t Copies::block_size(FormNumber f) {
    const FormView v = forms_.view(f);
    std::size_t n = 0;
    for (int k = 0; k <= v.last_field(); ++k) n += 2 + value_bytes(v.field(k));
    return n;
}

bool Copies::stored(CopyIndex c) const {
    return held(c) || forms_.copies()[c].workFilePos >= 0;
}

bool Copies::write_block(FormCopy& copy, const std::vector<std::uint8_t>& block) {
    const std::int32_t pos = copy.workFilePos >= 0 ? copy.workFilePos : work_.end();
    if (pos < 0 || !work_.write_at(pos, block.data(), block.size())) return false;
    copy.workFilePos = pos;
    return true;
}

const std::vector<std::uint8_t>* Copies::held_block(const FormCopy& copy) const {
    if (copy.heldBlock < 0 || static_cast<std::size_t>(copy.heldBlock) >= held_.size())
        return nullptr;
    return &held_[static_cast<std::size_t>(copy.heldBlock)];
}

void Copies::release_held(FormCopy& copy) {
    if (held_block(copy) != nullptr) held_[static_cast<std::size_t>(copy.heldBlock)] = {};
    copy.heldBlock = -1;
}

void Copies::hold_block(FormCopy& copy) {
    if (held_block(copy) == nullptr) {
        auto named = [&](std::size_t h) {
            return std::any_of(forms_.copies().begin(), forms_.copies().end(),
                               [&](const FormCopy& other) {
                                   return other.form != 0 && other.heldBlock >= 0 &&
                                          static_cast<std::size_t>(other.heldBlock) == h;
                               });
        };
        std::size_t h = 0;
        while (h < held_.size() && named(h)) ++h;
        if (h == held_.size()) held_.emplace_back();
        copy.heldBlock = static_cast<std::int16_t>(h);
    }
    held_[static_cast<std::size_t>(copy.heldBlock)] = block_;
}

int Copies::store_copy(CopyIndex c) {
    FormCopy& copy = forms_.copies()[c];
    FormNumber f = copy.form;
    if (!forms_.ensure_layout(f)) {
        ++failures_;
        return 0;
    }
    const FormView v = forms_.view(f);
    block_.clear();
    for (int k = 0; k <= v.last_field() && k < static_cast<int>(forms_.line_count(f)); ++k) {
        const FieldItem& fi = v.field(k);
        const LineBinding& b = forms_.line(f, k);
        block_.push_back(fi.type);
        block_.push_back(b.flag);
        block_.insert(block_.end(), b.value, b.value + value_bytes(fi));
    }
    if (write_block(copy, block_)) {
        // The work file has the values now; a block held for the copy is no longer read.
        release_held(copy);
        return 1;
    }
    hold_block(copy);
    ++failures_;
    return 0;
}

int Copies::write_held_copies() {
    int left = 0;
    for (FormCopy& copy : forms_.copies()) {
        const std::vector<std::uint8_t>* block = held_block(copy);
        if (copy.form == 0 || block == nullptr) continue;
        if (write_block(copy, *block)) {
            release_held(copy);
        } else {
            ++left;
        }
    }
    return left;
}

int Copies::held_copies() const {
    return static_cast<int>(
        std::count_if(forms_.copies().begin(), forms_.copies().end(),
                      [](const FormCopy& copy) { return copy.form != 0 && copy.heldBlock >= 0; }));
}

int Copies::fetch_copy(CopyIndex c) {
    FormCopy& copy = forms_.copies()[c];
    FormNumber f = copy.form;
    bool ok = forms_.ensure_layout(f);
    const FormView v = forms_.view(f);
    block_.assign(block_size(f), 0);
    std::size_t got = 0;
    if (const std::vector<std::uint8_t>* held = held_block(copy)) {
        got = std::min(held->size(), block_.size());
        std::copy_n(held->begin(), got, block_.begin());
    } else if (copy.workFilePos >= 0) {
        got = work_.read_at(copy.workFilePos, block_.data(), block_.size());
    } else {
        ok = false;
    }
    std::size_t at = 0;
    for (int k = 0; k <= v.last_field() && k < static_cast<int>(forms_.line_count(f)); ++k) {
        const FieldItem& fi = v.field(k);
        LineBinding& b = forms_.line(f, k);
        // The calculated bit of a field changes with the filing status, so a block written
        // under one status is still this form's block under another.
        if (at >= got || ((block_[at] ^ fi.type) & ~kCalculatedBit) != 0) {
            ok = false;
            ++at;
            continue;
        }
        std::size_t n = value_bytes(fi);
        if (at + 2 + n > got) {
            ok = false;
            at = got;
            continue;
        }
        b.flag = block_[at + 1];
        std::memcpy(b.value, block_.data() + at + 2, n);
        at += 2 + n;
    }
    if (!ok) ++failures_;
    return ok ? 1 : 0;
}

SupportingCopy Copies::open_supporting_form(CopyIndex c, int k, const ChooseCopy& choose) {
    namespace msg = platform::msg;
    FormNumber f = forms_.copies()[c].form;
    const FormView v = forms_.view(f);
    if (!forms_.ensure_layout(f) || k < 0 || k > v.last_field())
        return {-1, msg::kNoSupportingDetail};
    FormNumber s = v.field(k).supportForm;
    if (s == 0 || s >= kFormCount || forms_.line_count(s) == 0)
        return {-1, msg::kNoSupportingDetail};
    if (s == form::kScheduleW && !joint_return(forms_)) return {-1, msg::kNotJoint};
    CopyIndex a = forms_.line(f, k).flag & 0x7F;
    // A line whose copy is gone (or is no copy of its supporting form) gets a new one rather
    // than opening some other form's copy.
    if (a > forms_.copy_counter || forms_.copies()[a].form != s) a = 0;
    if (a == 0) {
        const CopyIndex n = add_copy(s, c, k);
        if (n < 0 && !has_room_for(s)) return {-1, msg::kCannotSupportMore};
        return {n};
    }
    // Form 4562 and a statement are one per line: the line's copy opens without a list.
    if (forms_.record(s).maxCopies == 1 || s == form::k4562 || s == form::kStatement) return {a};
    return {choose ? choose(s, c, k) : -1};
}

bool Copies::has_room_for(FormNumber s) const {
    // A form's copies are numbered 1 up to its most copies, and the per-copy results are kept
    // by that number, so a form that has all its copies gets no more.
    const FormRecord& sr = forms_.record(s);
    return forms_.copy_counter < kCopySlots - 1 && sr.copyCount < sr.maxCopies;
}

CopyIndex Copies::add_copy(FormNumber s, CopyIndex c, int k) {
    if (!has_room_for(s)) return -1;
    FormRecord& sr = forms_.record(s);
    auto& table = forms_.copies();
    FormCopy& parent = table[c];
    FormNumber pf = parent.form;
    const FormView pv = forms_.view(pf);
    if (!forms_.ensure_layout(pf) || k < 0 || k > pv.last_field()) return -1;
    const FieldItem& fi = pv.field(k);
    std::string_view code = fi.lineCode != nullptr ? fi.lineCode : "";

    CopyIndex n = ++forms_.copy_counter;
    FormCopy& copy = table[n];
    copy = FormCopy{};
    copy.form = static_cast<std::uint8_t>(s);
    copy.sequence = ++sr.copyCount;
    copy.parentForm = static_cast<std::uint8_t>(pf);
    copy.parentSequence = parent.sequence;
    copy.parentLine = static_cast<std::uint8_t>(k);
    std::memset(copy.parentLineCode, ' ', 3);
    std::memcpy(copy.parentLineCode, code.data(), std::min<std::size_t>(code.size(), 3));
    copy.parentLineCode[3] = 0;
    copy.nextCopy = static_cast<std::int16_t>(n);
    copy.depth = static_cast<std::uint8_t>(parent.depth + 1);
    set_label(copy, "");

    // Hung under the supported copy after its other children.
    CopyIndex last = -1;
    for (CopyIndex child : children(forms_, c)) last = child;
    if (last < 0) {
        parent.firstChild = static_cast<std::int16_t>(n);
    } else {
        table[last].nextSibling = static_cast<std::int16_t>(n);
        copy.prevSibling = static_cast<std::int16_t>(last);
    }

    LineBinding& line = forms_.line(pf, k);
    line.flag = static_cast<std::uint8_t>((line.flag & kOverrideBit) | n);
    int second = paired_line(s, code, k);
    const FormRecord& pr = forms_.record(pf);
    if (second != k && second >= 0 && second <= pr.lastField &&
        second < static_cast<int>(forms_.line_count(pf))) {
        forms_.line(pf, second).flag = static_cast<std::uint8_t>(n);
        copy.refLine = static_cast<std::uint8_t>(second);
    } else {
        copy.refLine = static_cast<std::uint8_t>(k);
    }

    if (sr.lastCopy != 0) table[sr.lastCopy].nextCopy = static_cast<std::int16_t>(n);
    if (copy.sequence == 1) sr.firstCopy = static_cast<std::uint8_t>(n);
    sr.lastCopy = static_cast<std::uint8_t>(n);
    return n;
}

bool Copies::remove_new_copy(CopyIndex n) {
    auto& table = forms_.copies();
    if (n <= 0 || n != forms_.copy_counter || n >= kCopySlots || table[n].form == 0 ||
        table[n].firstChild >= 0)
        return false;
    FormCopy& copy = table[n];
    const FormNumber s = copy.form;
    FormRecord& sr = forms_.record(s);

    // Off the list of the supported copy's children, where it is the last.
    const CopyIndex parent = forms_.copy_of_form(copy.parentForm, copy.parentSequence);
    if (copy.prevSibling >= 0) {
        table[copy.prevSibling].nextSibling = -1;
    } else if (parent >= 0 && parent < kCopySlots && table[parent].firstChild == n) {
        table[parent].firstChild = -1;
    }
    // Off its form's chain, where it is the last; the one before it becomes the last.
    if (sr.firstCopy == n) {
        sr.firstCopy = sr.lastCopy = 0;
    } else {
        CopyIndex k = sr.firstCopy;
        for (int steps = 0; steps < kCopySlots && k > 0 && k < kCopySlots; ++steps) {
            if (table[k].nextCopy == n) {
                table[k].nextCopy = static_cast<std::int16_t>(k);
                sr.lastCopy = static_cast<std::uint8_t>(k);
                break;
            }
            if (table[k].nextCopy == k) break;
            k = table[k].nextCopy;
        }
    }
    if (sr.copyCount > 0) --sr.copyCount;
    // What the calculation kept for it goes with it.
    ValueStore& store = forms_.store();
    for (int a = 0; a < store.amount_array_count(s); ++a) store.result(s, a, copy.sequence) = 0;
    for (int a = 0; a < store.char_array_count(s); ++a)
        store.result_char(s, a, copy.sequence) = ' ';

    const bool was_current = sr.currentCopy == n;
    copy = FormCopy{};
    --forms_.copy_counter;
    ++forms_.slot_changes[n];
    if (was_current) {
        // The store held its values: the form's first copy comes back from the work file, or
        // the form is left as no copy of it had been opened.
        sr.currentCopy = 0;
        forms_.ensure_layout(s);
        forms_.clear_form_values(s, true);
        const CopyIndex first = sr.firstCopy;
        if (first > 0 && stored(first) && fetch_copy(first))
            sr.currentCopy = static_cast<std::uint8_t>(first);
    }
    return true;
}

std::vector<CopyIndex> Copies::copies_on_line(FormNumber s, CopyIndex c, int k) const {
    const auto& table = forms_.copies();
    const FormCopy& parent = table[c];
    std::vector<CopyIndex> out;
    for (int seq = 1; seq <= forms_.record(s).copyCount; ++seq) {
        CopyIndex n = forms_.copy_of_form(s, seq);
        const FormCopy& copy = table[n];
        if (copy.form == s && copy.parentForm == parent.form &&
            copy.parentSequence == parent.sequence && (copy.parentLine == k || copy.refLine == k))
            out.push_back(n);
    }
    return out;
}

void Copies::refresh_copy_label(FormNumber f, CopyIndex c) {
    if (forms_.record(f).maxCopies <= 1 || forms_.record(f).currentCopy != c) return;
    FormCopy& copy = forms_.copies()[c];
    switch (f) {
        case form::kScheduleSE:
            set_label(copy, forms_.character(f, kWhoseEntry) == '1' ? "Your SE" : "Spouse's SE");
            break;
        case form::k2106:
            set_label(copy,
                      forms_.character(f, kWhoseEntry) == '1' ? "Your 2106" : "Spouse's 2106");
            break;
        case form::kStatement:
            set_label(copy, format_amount(forms_.amount(f, statement::total), 20, 2));
            break;
        case form::kScheduleC:
            set_label(copy, text_value(forms_, f, schedule_c::business_name));
            break;
        case form::kW2:
            set_label(copy, text_value(forms_, f, w2::box2));
            break;
        case form::k4562:
        case form::kDependents:
        case form::kVehicle:
        case form::kSection179:
        case form::kAcrs:
        case form::kAmortization:
        case form::kRental:
        case form::kListedProperty:
        case form::kRentalAmortization:
            set_label(copy, text_value(forms_, f, kItemDescription));
            break;
        default:
            break;
    }
}

}  // namespace forms
