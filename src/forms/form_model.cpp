// The form model's construction, and the walks over the copy table that the calculation and the
// printing share. The index, the layout files, the layout cache and the line tables have files
// of their own (screen_index.cpp, layout_file.cpp, layout_cache.cpp, line_tables.cpp).
#include "forms/form_model.h"

#include <vector>

#include "forms/copy_tree.h"

namespace forms {

FormModel::FormModel(const platform::DosFiles& files, const Options& options,
                     std::size_t cache_bytes)
    : files_(files), options_(options) {
    line_tables_[0].resize(kSystemFormEntries);
    for (int f = 1; f < kFormCount; ++f) line_tables_[f].resize(entry_count(f));
    for (int f = 0; f < kFormCount; ++f) {
        shares_value_[f].resize(line_tables_[f].size());
        for (std::size_t e = 0; e < line_tables_[f].size(); ++e)
            shares_value_[f][e] = !lines_of_value(f, static_cast<int>(e)).empty();
    }
    make_slots();
    allocate_layout_cache(cache_bytes);
}

CopyIndex FormModel::copy_of_form(FormNumber form, int n) const {
    // Always an index into the copy table: 0 (the return's Form 1040) for form 1, for a number
    // that is no form and for a form without copies; callers check the copy's form. Asking
    // beyond the last copy gives the last.
    CopyIndex found = 0;
    int seen = 0;
    for (CopyIndex c : chain(*this, form)) {
        found = c;
        if (++seen >= n) break;
    }
    return found;
}

int FormModel::collect_supporting_copies(std::vector<CopyIndex>& list, CopyIndex copy) const {
    list.assign(1, 0);
    // Depth first: each child is followed at once by its own subtree.
    std::vector<CopyIndex> stack;
    auto push_children = [&](CopyIndex parent) {
        std::vector<CopyIndex> below;
        for (CopyIndex c : children(*this, parent)) below.push_back(c);
        stack.insert(stack.end(), below.rbegin(), below.rend());
    };
    push_children(copy);
    while (!stack.empty() && list.size() <= kCopySlots) {
        CopyIndex c = stack.back();
        stack.pop_back();
        list.push_back(c);
        push_children(c);
    }
    return static_cast<int>(list.size()) - 1;
}

}  // namespace forms
