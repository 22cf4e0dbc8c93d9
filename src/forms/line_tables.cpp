// The line tables: entry k of form N bound to its value in the value store, and the typed access
// to form N entry k through them.
#include <algorithm>
#include <cassert>
#include <cstring>
#include <functional>
#include <map>

#include "forms/form_model.h"
#include "forms/names.h"

namespace forms {

void FormModel::build_line_tables() {
    for (int f = 1; f < kFormCount; ++f)
        for (int e = 0; e < entry_count(f); ++e)
            line_tables_[f][e] = LineBinding{0, store_.value(f, e)};
    line_tables_[0][0] = LineBinding{0, reinterpret_cast<std::uint8_t*>(store_.date_text)};
    line_tables_[0][1] = LineBinding{0, reinterpret_cast<std::uint8_t*>(store_.clock_text)};
    for (FormNumber f = 0; f < kFormCount; ++f) forget_cleared_images(f);
}

bool FormModel::shared_value_overridden(FormNumber form, int entry) const {
    auto bit = [this](FormNumber f, int e) {
        return f >= 0 && f < kFormCount && e >= 0 &&
               static_cast<std::size_t>(e) < line_tables_[f].size() &&
               (line_tables_[f][e].flag & kOverrideBit) != 0;
    };
    if (bit(form, entry)) return true;
    for (LineName l : lines_of_value(form, entry))
        if (bit(l.form, l.entry)) return true;
    return false;
}

void FormModel::set_override(FormNumber form, int entry, bool on) {
    auto set = [&](FormNumber f, int e) {
        if (static_cast<std::size_t>(e) >= line_tables_[f].size()) return;
        std::uint8_t& flag = line_tables_[f][e].flag;
        flag = static_cast<std::uint8_t>(on ? flag | kOverrideBit : flag & ~kOverrideBit);
    };
    if (form < 0 || form >= kFormCount || entry < 0) return;
    set(form, entry);
    for (LineName l : lines_of_value(form, entry)) set(l.form, l.entry);
}

// Writes each line's cleared value, in line order, into a copy of the bytes it touches (a later
// line bound to the same value wins, as it would clearing line by line), then joins the bytes
// written into runs of consecutive addresses.
FormModel::ClearedImage FormModel::work_out_cleared_image(FormNumber n, bool keep_return_lines) {
    ClearedImage image;
    image.ready = true;
    const FormView v = view(n);
    image.last = std::min(v.last_field(), static_cast<int>(line_tables_[n].size()) - 1);
    std::map<std::uint8_t*, std::uint8_t, std::less<>> written;
    std::uint8_t value[256];
    for (int k = 0; k <= image.last; ++k) {
        const LineBinding& b = line_tables_[n][k];
        if (keep_return_lines && n != form::k1040 && store_.shares_form_1(n, k)) continue;
        const FieldItem& fi = v.field(k);
        const FieldType type = field_type(fi.type);
        const std::size_t bytes = value_bytes(type, fi.width) + (type == kText ? 1 : 0);
        clear_value(type, fi.width, value);
        for (std::size_t i = 0; i < bytes; ++i) written[b.value + i] = value[i];
    }
    for (auto [at, byte] : written) {
        ClearedRun* run = image.runs.empty() ? nullptr : &image.runs.back();
        if (run == nullptr || run->at + run->bytes != at)
            run = &image.runs.emplace_back(
                ClearedRun{at, static_cast<std::uint32_t>(image.bytes.size()), 0});
        ++run->bytes;
        image.bytes.push_back(byte);
    }
    return image;
}

const FormModel::ClearedImage& FormModel::cleared_image(FormNumber n, bool keep_return_lines) {
    ClearedImage& image = cleared_[n][keep_return_lines && n != form::k1040 ? 1 : 0];
    if (!image.ready) image = work_out_cleared_image(n, keep_return_lines);
#ifndef NDEBUG
    // The image follows the layout as read: a check build makes sure that nothing changed a
    // field's type or width in memory since.
    const ClearedImage now = work_out_cleared_image(n, keep_return_lines);
    assert(image.last == now.last && image.runs == now.runs && image.bytes == now.bytes);
#endif
    return image;
}

void FormModel::clear_form_values(FormNumber n, bool keep_return_lines) {
    if (n < form::k1040 || n >= kFormCount || line_tables_[n].empty()) return;
    // The cleared value of each line follows its field's type, so the form's own layout must
    // be the one in its arrays.
    if (!layout_ready(n)) ensure_layout(n);
    const ClearedImage& image = cleared_image(n, keep_return_lines);
    // Locals, since a store to a flag byte may alias anything the loop would read again.
    LineBinding* lines = line_tables_[n].data();
    const int last = image.last;
    for (int k = 0; k <= last; ++k) lines[k].flag = 0;
    for (const ClearedRun& run : image.runs)
        std::memcpy(run.at, image.bytes.data() + run.from, run.bytes);
    if (n == form::k1040) {
        character(n, f1040::line6a) = 'Y';
        character(n, f1040::filing_status) = filing_status::kSingle;
    }
}

Amount& FormModel::amount(FormNumber form, int entry) {
    return *reinterpret_cast<Amount*>(line_tables_[form][entry].value);
}
std::int16_t& FormModel::integer(FormNumber form, int entry) {
    return *reinterpret_cast<std::int16_t*>(line_tables_[form][entry].value);
}
char& FormModel::character(FormNumber form, int entry) {
    return *reinterpret_cast<char*>(line_tables_[form][entry].value);
}
char* FormModel::text(FormNumber form, int entry) {
    return reinterpret_cast<char*>(line_tables_[form][entry].value);
}

}  // namespace forms
