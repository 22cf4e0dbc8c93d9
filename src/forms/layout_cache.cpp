// Where layouts live: forms 0 and 1 in arrays of their own, every other form in one shared
// working layout, swapped with the layout cache so that each form is read from its file at
// most once while the cache has room.
#include <cstring>
#include <string>

#include "forms/form_model.h"

namespace forms {

namespace {

constexpr std::size_t kCacheUnit = 16;

}  // namespace

void FormModel::allocate_layout_cache(std::size_t bytes) {
    cache_.assign(bytes / kCacheUnit * kCacheUnit, 0);
    cache_used_ = 0;
}

FormModel::Arrays FormModel::arrays_for(FormNumber form) {
    if (form == 0)
        return {system_fields_.data(), system_labels_.data(), system_text_.data(),
                kSystemFields,         kSystemLabels,         kSystemLabelText};
    if (form == 1)
        return {main_fields_.data(), main_labels_.data(), main_text_.data(),
                kMainFields,         kMainLabels,         kMainLabelText};
    return {shared_fields_.data(), shared_labels_.data(), shared_text_.data(),
            kSharedFields,         kSharedLabels,         kSharedLabelText};
}

void FormModel::save_shared_layout(FormNumber m) {
    FormRecord& r = forms_[m];
    std::size_t field_bytes = static_cast<std::size_t>(r.lastField + 1) * sizeof(FieldItem);
    std::size_t label_bytes = static_cast<std::size_t>(r.lastLabel + 1) * sizeof(LabelItem);
    // The label text runs from the start of the area to the end of the last label's text.
    std::size_t text_bytes = 0;
    if (r.lastLabel >= 0) {
        const char* last = shared_labels_[r.lastLabel].text;
        text_bytes = static_cast<std::size_t>(reinterpret_cast<const std::uint8_t*>(last) -
                                              shared_text_.data() + std::strlen(last) + 1);
    }
    r.labelTextBytes = static_cast<std::uint16_t>(text_bytes);
    if (r.cachedLabelText == nullptr) {
        // Labels and fields are kept aligned inside the slot.
        std::size_t text_room =
            (text_bytes + alignof(FieldItem) - 1) / alignof(FieldItem) * alignof(FieldItem);
        std::size_t slot = text_room + label_bytes + field_bytes;
        slot = (slot + kCacheUnit - 1) / kCacheUnit * kCacheUnit;
        if (slot > cache_.size() - cache_used_) return;  // no room: read from the file next time
        std::uint8_t* base = cache_.data() + cache_used_;
        cache_used_ += slot;
        r.cachedLabelText = base;
        r.cachedLabels = reinterpret_cast<LabelItem*>(base + text_room);
        r.cachedFields = reinterpret_cast<FieldItem*>(base + text_room + label_bytes);
    }
    std::memcpy(r.cachedLabelText, shared_text_.data(), text_bytes);
    std::memcpy(static_cast<void*>(r.cachedLabels), shared_labels_.data(), label_bytes);
    std::memcpy(static_cast<void*>(r.cachedFields), shared_fields_.data(), field_bytes);
}

void FormModel::restore_shared_layout(FormNumber n) {
    FormRecord& r = forms_[n];
    std::memcpy(shared_text_.data(), r.cachedLabelText, r.labelTextBytes);
    std::memcpy(shared_labels_.data(), static_cast<const void*>(r.cachedLabels),
                static_cast<std::size_t>(r.lastLabel + 1) * sizeof(LabelItem));
    std::memcpy(shared_fields_.data(), static_cast<const void*>(r.cachedFields),
                static_cast<std::size_t>(r.lastField + 1) * sizeof(FieldItem));
}

bool FormModel::ensure_layout(FormNumber n) {
    if (n < 0 || n >= kFormCount) return false;
    FormRecord& r = forms_[n];
    if (n <= 1) {
        // copyCount marks the resident layout as read; a failed read leaves it unmarked, so the
        // next call tries again and reports the failure again.
        if (r.copyCount != 0) return true;
        if (!parse_layout(n, build_file_name(options_.forms.whole, r.fileName, ".S86")))
            return false;
        r.copyCount = 1;
        return true;
    }
    if (shared_owner_ == n) return true;
    if (shared_owner_ >= 2) save_shared_layout(shared_owner_);
    bool ok;
    if (r.cachedLabelText != nullptr) {
        restore_shared_layout(n);
        shared_content_ = n;
        ok = true;
    } else {
        ok = parse_layout(n, build_file_name(options_.forms.whole, r.fileName, ".S86"));
    }
    // A failed read changes nothing in the working arrays: they still hold the layout last put
    // there, and that form occupies them again (the failed form's view shows nothing).
    shared_owner_ = ok ? n : shared_content_;
    return ok;
}

}  // namespace forms
