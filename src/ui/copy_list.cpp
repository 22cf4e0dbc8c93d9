// The list of copies on the system pages, and the list of the copies attached to one line, from
// which the user picks the copy to work on or makes a new one.
#include "ui/copy_list.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <vector>

#include "forms/layout.h"
#include "forms/names.h"
#include "screen/keys.h"
#include "screen/status_line.h"
#include "ui/screen_keys.h"

namespace ui {

namespace key = screen::key;

namespace {

constexpr int kFieldsPerRow = 5;

// What one row of the list shows; each text has room for what a row shows.
struct RowTexts {
    char title[21] = {};
    char supported[9] = {};
    char line[4] = {};
    char label[21] = {};
};

void put_text(char* dest, std::size_t size, std::string_view text) {
    std::size_t n = std::min(text.size(), size - 1);
    std::memset(dest, ' ', size - 1);
    if (n > 0) std::memcpy(dest, text.data(), n);  // an empty view may have no data at all
    dest[size - 1] = 0;
}

// One showing of the list: the layout changes it makes (title columns, marks taken out of reach
// on empty rows) are put back at the end; the bindings of each screen go with the screen.
class ListScreen {
  public:
    ListScreen(Ui& ui, CopyRows& rows, const CopyListLook& look)
        : ui_(ui), fm_(ui.forms), rows_(rows), look_(look) {}
    ~ListScreen() { put_back(); }
    ListScreen(const ListScreen&) = delete;
    ListScreen& operator=(const ListScreen&) = delete;

    KeyCode run();

  private:
    bool bind_screen(forms::ScreenBindings& body, forms::ScreenBindings& head);
    void draw(bool whole);
    void put_back();
    forms::FieldItem& field(int i) { return fm_.view(forms::form::kSystem).field(i); }

    Ui& ui_;
    forms::FormModel& fm_;
    CopyRows& rows_;
    const CopyListLook& look_;
    int top_ = 0;  // the entry on the first row
    std::array<RowTexts, kCopyListRows> texts_{};
    char blank_mark_[2] = {' ', 0};
    // The fields of the mark and the title of each row, and what their layout held before.
    std::array<int, kCopyListRows> mark_field_{}, title_field_{};
    std::array<std::uint8_t, kCopyListRows> title_col_{}, mark_type_{};
    bool changed_ = false;
};

// Binds the rows to the entries from top_ on, and the heading's fields; false when a field
// does not fit what it is bound to.
bool ListScreen::bind_screen(forms::ScreenBindings& body, forms::ScreenBindings& head) {
    bool fits = true;
    for (int row = 0; row < kCopyListRows; ++row) {
        RowTexts& t = texts_[row];
        int e = top_ + row;
        forms::FieldItem& mark = field(mark_field_[row]);
        forms::FieldItem& title = field(title_field_[row]);
        int k = kFieldsPerRow * row;
        CopyRow r;
        if (e < rows_.count()) {
            r = rows_.row(e);
            mark.type = mark_type_[row];
            fits = body.text(k, rows_.mark(e), 1) && fits;
        } else {
            // Rows past the last entry show a blank mark that cannot be reached.
            mark.type = mark_type_[row] | forms::kCalculatedBit;
            fits = body.text(k, blank_mark_) && fits;
        }
        put_text(t.title, sizeof t.title, r.title);
        put_text(t.supported, sizeof t.supported, r.supported);
        put_text(t.line, sizeof t.line, r.line);
        put_text(t.label, sizeof t.label, r.label);
        int indent = std::min(r.indent, platform::kCols - title_col_[row] - title.width);
        title.col = static_cast<std::uint8_t>(title_col_[row] + std::max(indent, 0));
        fits = body.text(k + 1, t.title) && body.text(k + 2, t.supported) &&
               body.text(k + 3, t.line) && body.text(k + 4, t.label) && fits;
    }
    bool more = top_ + kCopyListRows < rows_.count();
    return look_.bind_heading(head, more) && fits;
}

void ListScreen::draw(bool whole) {
    screen::Screen& s = ui_.screen;
    const forms::FormView sys = fm_.view(forms::form::kSystem);
    if (whole) {
        show_key_bar(ui_);
        s.set_colour(7);
        draw_page(ui_, sys, forms::page::kFrame, true);
    } else {
        s.set_colour(7);
        s.clear_window(2, 0, 21, 79);
    }
    draw_page(ui_, sys, look_.heading_page, true);
    draw_page(ui_, sys, forms::page::kCopyList, true);
}

void ListScreen::put_back() {
    if (!changed_) return;
    changed_ = false;
    for (int row = 0; row < kCopyListRows; ++row) {
        field(title_field_[row]).col = title_col_[row];
        field(mark_field_[row]).type = mark_type_[row];
    }
}

KeyCode ListScreen::run() {
    {
        forms::ScreenBindings probe(fm_, forms::page::kCopyList);
        if (probe.field(kCopyListRows * kFieldsPerRow - 1) < 0) return key::kEsc;
        for (int row = 0; row < kCopyListRows; ++row) {
            mark_field_[row] = probe.field(kFieldsPerRow * row);
            title_field_[row] = probe.field(kFieldsPerRow * row + 1);
            title_col_[row] = field(title_field_[row]).col;
            mark_type_[row] = field(mark_field_[row]).type;
        }
        changed_ = true;
    }
    bool whole = true;
    for (;;) {
        forms::ScreenBindings body(fm_, forms::page::kCopyList), head(fm_, look_.heading_page);
        if (!bind_screen(body, head)) return key::kEsc;
        ui_.keys = look_.keys;
        draw(whole);
        whole = true;
        KeyCode k = run_screen_input(ui_, fm_.view(forms::form::kSystem), forms::page::kCopyList);
        int count = rows_.count();
        if (look_.pages && k == key::kPgDn) {
            if (top_ + kCopyListRows < count) top_ += kCopyListRows;
            whole = false;
        } else if (look_.pages && k == key::kPgUp) {
            if (top_ > 0) top_ -= kCopyListRows;
            whole = false;
        } else if (k == key::kF1) {
            show_help_screen(ui_);
        } else if (look_.ends(k)) {
            return k;
        }
    }
}

// The copies of one form attached to one line: on the first row the supported form and line.
class LineCopies final : public CopyRows {
  public:
    LineCopies(const forms::FormModel& fm, FormNumber s, forms::CopyIndex c,
               std::vector<forms::CopyIndex> found)
        : fm_(fm), s_(s), c_(c), found_(std::move(found)) {
        // Only the rows of one screen: a line has no more copies in the list than that.
        if (found_.size() > kCopyListRows) found_.resize(kCopyListRows);
        marks_.assign(found_.size(), {' ', 0});
    }
    int count() const override { return static_cast<int>(found_.size()); }
    CopyRow row(int entry) const override {
        const forms::FormCopy& copy = fm_.copies()[found_[entry]];
        CopyRow r;
        r.title = fm_.record(s_).title;
        r.label = std::string_view(copy.label, strnlen(copy.label, 20));
        if (entry == 0) {
            r.supported = fm_.record(fm_.copies()[c_].form).fileName;
            r.line = std::string_view(copy.parentLineCode, strnlen(copy.parentLineCode, 3));
        }
        return r;
    }
    char* mark(int entry) override { return marks_[entry].data(); }
    forms::CopyIndex copy(int entry) const { return found_[entry]; }

  private:
    const forms::FormModel& fm_;
    FormNumber s_;
    forms::CopyIndex c_;
    std::vector<forms::CopyIndex> found_;
    std::vector<std::array<char, 2>> marks_;
};

}  // namespace

KeyCode show_copy_list(Ui& ui, CopyRows& rows, const CopyListLook& look) {
    ListScreen screen(ui, rows, look);
    return screen.run();
}

forms::CopyIndex choose_copy(Ui& ui, FormNumber s, forms::CopyIndex c, int k) {
    forms::FormModel& fm = ui.forms;
    LineCopies rows(fm, s, c, ui.copies.copies_on_line(s, c, k));
    const forms::FormRecord& sr = fm.record(s);
    bool may_add = sr.copyCount < sr.maxCopies;
    char note[27];
    put_text(note, sizeof note, may_add ? "Use INS key for a new copy" : "");
    CopyListLook look;
    look.heading_page = forms::page::kCopyPanel;
    look.bind_heading = [&](forms::ScreenBindings& panel, bool) { return panel.text(0, note); };
    look.keys = may_add ? screen_keys::kCopyListWithNew : screen_keys::kCopyList;
    // F2 or "+" takes the first copy marked Y; with no mark the list stays.
    auto chosen = [&rows]() -> forms::CopyIndex {
        for (int n = 0; n < rows.count(); ++n)
            if (rows.mark(n)[0] == 'Y') return rows.copy(n);
        return -1;
    };
    look.ends = [&](KeyCode key) {
        if (key == key::kF2 || key == '+') return chosen() >= 0;
        return key == key::kEsc || key == key::kF10 || (key == key::kIns && may_add);
    };
    KeyCode key = show_copy_list(ui, rows, look);
    if (key == key::kIns && may_add) {
        const forms::CopyIndex n = ui.copies.add_copy(s, c, k);
        if (n < 0 && !ui.copies.has_room_for(s))
            screen::show_message(ui.screen, screen::msg::kCannotSupportMore);
        return n;
    }
    if (key == key::kF2 || key == '+') return chosen();
    return -1;
}

}  // namespace ui
