// The status screen: the list of every copy, and what its marks ask for.
#include "ui/status_screen.h"

#include <cctype>
#include <string>
#include <vector>

#include "forms/copy_tree.h"
#include "forms/names.h"
#include "screen/status_line.h"
#include "ui/copy_messages.h"
#include "ui/form_list.h"

namespace ui {

namespace key = screen::key;

namespace {

// The yes/no question before copies are deleted, naming what goes: the one copy marked and how
// many copies hang under it, or only how many copies go when several are marked. Short enough
// to leave the indicators of row 23 alone.
std::string deletion_question(const forms::FormModel& fm,
                              const std::vector<forms::CopyIndex>& marked, int going) {
    constexpr std::size_t kRoom = 44;
    const std::string ask = " (Y/N)? ==>";
    std::string counted = "Delete " + std::to_string(going) + " forms" + ask;
    if (marked.size() != 1) return counted;
    std::string what = "Delete " + std::string(fm.record(fm.copies()[marked[0]].form).title);
    if (going > 1) what += " and " + std::to_string(going - 1) + " more";
    what += ask;
    return what.size() <= kRoom ? what : counted;
}

}  // namespace

int run_status_screen(Ui& ui) {
    forms::FormModel& fm = ui.forms;
    FormList list = build_form_list(fm);
    KeyCode k = show_form_list(ui, list, forms::page::kStatusHeading);
    if (k != key::kF2 && k != '+') return kStatusLeft;

    auto marked = [&](std::size_t e, char m) {
        return std::toupper(static_cast<unsigned char>(list.marks[e][0])) == m;
    };
    // Entry 0 is the return's Form 1040 itself, which cannot be deleted: its mark is passed
    // over, as are the marks of copies already deleted with a copy they were attached to.
    // What goes is asked about first: a copy goes with everything attached below it.
    std::vector<forms::CopyIndex> to_delete;
    std::vector<bool> going(forms::kCopySlots, false);
    int going_count = 0;
    for (std::size_t e = 1; e < list.entries.size(); ++e) {
        forms::CopyIndex x = list.entries[e];
        if (!marked(e, 'D') || going[x]) continue;
        to_delete.push_back(x);
        for (forms::CopyIndex c : forms::subtree_children_first(fm, x))
            if (!going[c]) {
                going[c] = true;
                ++going_count;
            }
    }
    if (!to_delete.empty() && !ask_yes_no(ui, deletion_question(fm, to_delete, going_count)))
        return kStatusLeft;
    bool deleted = false;
    for (forms::CopyIndex x : to_delete) {
        if (fm.copies()[x].form == 0) continue;
        screen::show_message(ui.screen, screen::msg::kWorking);
        const int failures_before = ui.copies.work_file_failures();
        forms::delete_copy(ui.copies, x);
        show_work_file_failures(ui, failures_before);
        deleted = true;
    }
    if (deleted) {
        const int failures_before = ui.copies.work_file_failures();
        forms::compact_copy_table(ui.copies);
        show_work_file_failures(ui, failures_before);
        return kStatusRecalculate;
    }
    for (std::size_t e = 0; e < list.entries.size(); ++e)
        if (marked(e, 'R')) {
            if (e > 0) return list.entries[e];
            break;
        }
    for (std::size_t e = 0; e < list.entries.size(); ++e)
        if (marked(e, 'Y')) return list.entries[e];
    return kStatusRecalculate;
}

}  // namespace ui
