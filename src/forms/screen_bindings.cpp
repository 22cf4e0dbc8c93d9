#include "forms/screen_bindings.h"

namespace forms {

namespace {

constexpr EntryShape text(int room) {
    return {ValueKind::Text, static_cast<std::uint8_t>(room)};
}
constexpr EntryShape kCharacter{ValueKind::Character, 1};
constexpr EntryShape kAmount{ValueKind::Four, 4};

constexpr ScreenSlot kSlots[] = {
    {2, 0, text(1)},  // the main menu's choice
    // The print options: eleven Y/N flags, the two adjustments and the printer set-up text.
    {4, 0, kCharacter},
    {4, 1, kCharacter},
    {4, 2, kCharacter},
    {4, 3, kCharacter},
    {4, 4, kCharacter},
    {4, 5, kCharacter},
    {4, 6, kCharacter},
    {4, 7, kCharacter},
    {4, 8, kCharacter},
    {4, 9, kCharacter},
    {4, 10, kCharacter},
    {4, 11, text(3)},
    {4, 12, text(3)},
    {4, 13, text(16)},
    {8, 0, text(8)},
    {8, 1, text(25)},  // the save screen: the return's name and description
    // The options screen: drive letter and path of three directories, the whole-dollar option;
    // the colour-monitor option and the six colour digits.
    {10, 0, text(1)},
    {10, 1, text(30)},
    {10, 2, text(1)},
    {10, 3, text(30)},
    {10, 4, text(1)},
    {10, 5, text(30)},
    {10, 6, kCharacter},
    {11, 0, kCharacter},
    {11, 1, text(1)},
    {11, 2, text(1)},
    {11, 3, text(1)},
    {11, 4, text(1)},
    {11, 5, text(1)},
    {11, 6, text(1)},
    {15, 0, kAmount},
    {15, 1, kAmount},
    {15, 2, kAmount},     // the calculator's values
    {15, 3, text(1)},     // and its operator
    {16, 0, kCharacter},  // the yes/no answer
};

}  // namespace

const ScreenSlot* first_misfit(FormModel& model) {
    for (const ScreenSlot& slot : kSlots) {
        ScreenBindings page(model, slot.page);
        int i = page.field(slot.field);
        if (i < 0) return &slot;
        const FieldItem& fi = model.view(0).field(i);
        if (!field_fits(field_type(fi.type), fi.width, slot.shape)) return &slot;
    }
    return nullptr;
}

ScreenBindings::ScreenBindings(FormModel& model, int page) : model_(model), page_(page) {}

ScreenBindings::~ScreenBindings() {
    // Latest first, so a field bound twice gets back the binding it had before the first.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
        model_.line(0, it->field) = it->binding;
}

int ScreenBindings::field(int k) const {
    if (page_ < 0 || page_ >= kMaxPages || k < 0) return -1;
    FormView v = model_.view(0);
    const FormRecord& r = v.record();
    int i = r.pageFirstField[page_] + k;
    if (i > r.pageLastField[page_] || i > v.last_field() || i >= kSystemFormEntries) return -1;
    return i;
}

bool ScreenBindings::bind(int k, EntryShape shape, void* value) {
    int i = field(k);
    if (i < 0) return false;
    const FieldItem& fi = model_.view(0).field(i);
    if (!field_fits(field_type(fi.type), fi.width, shape)) return false;
    LineBinding& b = model_.line(0, i);
    saved_.push_back({i, b});
    b.value = static_cast<std::uint8_t*>(value);
    return true;
}

bool ScreenBindings::text(int k, char* buffer, int room) {
    if (room < 0 || room > 255) return false;
    return bind(k, {ValueKind::Text, static_cast<std::uint8_t>(room)}, buffer);
}

bool ScreenBindings::character(int k, char& c) {
    return bind(k, {ValueKind::Character, 1}, &c);
}

bool ScreenBindings::integer(int k, std::int16_t& value) {
    return bind(k, {ValueKind::Integer, 2}, &value);
}

bool ScreenBindings::amount(int k, Amount& value) {
    return bind(k, {ValueKind::Four, 4}, &value);
}

}  // namespace forms
