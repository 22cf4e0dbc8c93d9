// Drawing a page of a form and moving the cursor among its fields.
#include <cstring>
#include <string>

#include "forms/amount_text.h"
#include "forms/line_marks.h"
#include "forms/names.h"
#include "ui/ui.h"

namespace ui {

using forms::FieldItem;
using forms::FormView;
namespace form = forms::form;

namespace {

bool underscore_form(FormNumber f) {
    return forms::shows_underscores(f);
}

// A blank text line of the lists that show underscores is shown, and kept, as underscores.
void underline_blank_text(const FormView& form, int i) {
    const FieldItem& fi = form.field(i);
    std::uint8_t* v = form.line(i).value;
    if (v == nullptr || forms::field_type(fi.type) != forms::kText) return;
    const std::size_t len = strnlen(reinterpret_cast<const char*>(v), fi.width);
    for (std::size_t c = 0; c < len; ++c)
        if (v[c] != ' ') return;
    std::memset(v, '_', fi.width);
}

}  // namespace

std::string field_text(const FormView& form, int i) {
    const FormNumber f = form.form();
    const FieldItem& fi = form.field(i);
    const std::uint8_t* v = form.line(i).value;
    int w = fi.width;
    if (v == nullptr) return std::string(w, ' ');
    const forms::FieldTraits& type = forms::traits(forms::field_type(fi.type));
    switch (type.kind) {
        case forms::ValueKind::Four: {
            forms::Amount a = forms::read_amount(v);
            // On the forms of rows a zero amount (money or a percentage, with decimals) shows
            // as underscores to write on; a zero whole number stays blank.
            if (a == 0 && type.decimals > 0 && underscore_form(f)) return std::string(w, '_');
            return forms::format_amount(a, w, type.decimals);
        }
        case forms::ValueKind::Text: {
            const char* t = reinterpret_cast<const char*>(v);
            std::string s(t, strnlen(t, w));
            s.resize(w, ' ');
            if (underscore_form(f) && s.find_first_not_of(' ') == std::string::npos)
                s.assign(w, '_');
            return s;
        }
        case forms::ValueKind::Character:
            return std::string(1, static_cast<char>(v[0] == 0 ? ' ' : v[0]));
        case forms::ValueKind::Integer:
            return forms::format_integer(forms::read_integer(v), w);
        case forms::ValueKind::None:
            break;
    }
    return std::string(w, ' ');
}

// Writes a field's text in the colour set; its room marks are drawn without the bright bit, so
// that they stay fainter than any value.
void write_field_text(screen::Screen& s, const FieldItem& fi, const std::string& text) {
    const std::uint8_t colour = s.colour();
    for (std::size_t c = 0; c < text.size(); ++c) {
        const bool room = static_cast<std::uint8_t>(text[c]) == kRoomMark;
        s.set_colour(room ? static_cast<std::uint8_t>(colour & ~8) : colour);
        s.write_char_at(fi.row, fi.col + static_cast<int>(c), static_cast<std::uint8_t>(text[c]));
    }
    s.set_colour(colour);
}

namespace {

bool enterable(const FormView& form, int i) {
    return form.field(i).enterable();
}

}  // namespace

void draw_labels(Ui& ui, const FormView& form, int p) {
    const forms::FormRecord& r = form.record();
    screen::Screen& s = ui.screen;
    const int last = form.last_label();
    if (last < 0) return;
    for (int l = r.pageFirstLabel[p]; l <= r.pageLastLabel[p] && l <= last; ++l) {
        const forms::LabelItem& li = form.label(l);
        if (li.row == 0) {
            s.set_colour(7);
            s.write_text_at(0, 15, std::string(47, ' '));
        }
        s.set_colour(ui.screen.colours().label + (li.style == 1 ? 8 : 0));
        forms::expand_label(li.text, li.col, [&](int col, char c) {
            s.write_char_at(li.row, col, static_cast<std::uint8_t>(c));
        });
    }
}

std::string with_room_shown(const FormView& form, int i, std::string text) {
    const FieldItem& fi = form.field(i);
    if (!fi.enterable() || underscore_form(form.form())) return text;
    const std::size_t used = text.find_last_not_of(' ') + 1;  // 0 for an empty field
    // A value that fills its field from the right (an amount) keeps its blanks in front.
    if (used != 0 && forms::field_type(fi.type) != forms::kText) return text;
    for (std::size_t c = used; c < text.size(); ++c) text[c] = static_cast<char>(kRoomMark);
    return text;
}

void draw_field(Ui& ui, const FormView& form, int i) {
    screen::Screen& s = ui.screen;
    const auto& colours = s.colours();
    const FieldItem& fi = form.field(i);
    // The override of a value shown on several lines marks each of them.
    const bool overridden = ui.forms.overridden(form.form(), i);
    if ((overridden || form.line(i).flag != 0) && fi.col >= 3) {
        s.set_colour(colours.label + 8);
        s.write_char_at(fi.row, fi.col - 3, overridden ? 'O' : '*');
    }
    s.set_colour(colours.value + ((fi.type & forms::kBrightBit) ? 8 : 0));
    if (underscore_form(form.form())) underline_blank_text(form, i);
    write_field_text(s, fi, with_room_shown(form, i, field_text(form, i)));
}

void draw_page(Ui& ui, const FormView& form, int p, bool with_labels) {
    screen::Screen& s = ui.screen;
    const forms::FormRecord& r = form.record();
    const int last = form.last_field();
    s.hide_cursor();
    if (with_labels) draw_labels(ui, form, p);
    if (last >= 0) {
        const auto& colours = s.colours();
        for (int i = r.pageFirstField[p]; i <= r.pageLastField[p] && i <= last; ++i)
            draw_field(ui, form, i);
        for (const forms::ShownLine& sl : form.shown_lines()) {
            if (sl.page != p || sl.field > last) continue;
            s.set_colour(colours.value + (sl.bright ? 8 : 0));
            s.write_text_at(sl.row, sl.col, field_text(form, sl.field));
        }
    }
    // The header's clock field stands where the clock is kept: the clock is drawn over it in
    // its own colour.
    if (form.form() == form::kSystem && p == forms::page::kFrame) {
        s.reset_clock();
        s.show_clock();
    }
    s.show_cursor();
}

bool on_page(const FormView& form, int p, int i) {
    const forms::FormRecord& r = form.record();
    return i >= r.pageFirstField[p] && i <= r.pageLastField[p];
}

int first_field(const FormView& form, int p) {
    const forms::FormRecord& r = form.record();
    for (int i = r.pageFirstField[p]; i <= r.pageLastField[p] && i <= form.last_field(); ++i)
        if (enterable(form, i)) return i;
    return r.pageFirstField[p];
}

int last_field(const FormView& form, int p) {
    const forms::FormRecord& r = form.record();
    for (int i = std::min<int>(r.pageLastField[p], form.last_field()); i >= r.pageFirstField[p];
         --i)
        if (enterable(form, i)) return i;
    return r.pageLastField[p];
}

int page_of(const FormView& form, int i) {
    const forms::FormRecord& r = form.record();
    for (int p = 1; p <= r.lastPage; ++p)
        if (i >= r.pageFirstField[p] && i <= r.pageLastField[p]) return p;
    return r.lastPage;
}

namespace {

// Steps forward from i to the next enterable field, from the form's last field back to
// field 0; i itself when no other field is enterable.
int next_enterable(const FormView& form, int i) {
    int last = form.last_field();
    if (last < 0) return i;
    int j = i;
    for (int n = 0; n <= last; ++n) {
        j = j >= last ? 0 : j + 1;
        if (enterable(form, j)) return j;
    }
    return i;
}

// Steps backward to the previous enterable field; -1 when field 0 is passed.
int previous_enterable(const FormView& form, int i) {
    for (int j = std::min(i - 1, form.last_field()); j >= 0; --j)
        if (enterable(form, j)) return j;
    return -1;
}

int shift_tab(const FormView& form, int p, int i) {
    int j = previous_enterable(form, i);
    if (j < 0 || !on_page(form, p, j)) return last_field(form, p);
    return j;
}

}  // namespace

int move_cursor(const FormView& form, int& p, int i, KeyCode k) {
    namespace key = screen::key;
    const forms::FormRecord& r = form.record();
    const int last = form.last_field();
    switch (k) {
        case key::kTab:
        case key::kEnter: {
            int j = next_enterable(form, i);
            return on_page(form, p, j) ? j : first_field(form, p);
        }
        case key::kPgDn:
            p = p >= r.lastPage ? 1 : p + 1;
            return first_field(form, p);
        case key::kPgUp:
            p = p <= 1 ? r.lastPage : p - 1;
            return first_field(form, p);
        case key::kDown: {
            if (i < 0 || i > last) return first_field(form, p);
            int row = form.field(i).row;
            for (int j = i + 1; j <= last; ++j)
                if (enterable(form, j) && form.field(j).row != row)
                    return on_page(form, p, j) ? j : first_field(form, p);
            return first_field(form, p);
        }
        case key::kUp: {
            if (i < 0 || i > last) return first_field(form, p);
            int row = form.field(i).row;
            int j = -1;
            for (int m = i - 1; m >= 0; --m)
                if (enterable(form, m) && form.field(m).row != row) {
                    j = m;
                    break;
                }
            if (j < 0) j = last_field(form, p);
            // The leftmost enterable field of that row.
            int first = first_field(form, p);
            while (j != first) {
                int m = previous_enterable(form, j);
                if (m < 0 || form.field(m).row != form.field(j).row) break;
                j = m;
            }
            return on_page(form, p, j) ? j : first_field(form, p);
        }
        case key::kShiftTab:
            return shift_tab(form, p, i);
        case key::kHome:
            return first_field(form, p);
        case key::kEnd:
            return last_field(form, p);
        default:
            return i;
    }
}

}  // namespace ui
