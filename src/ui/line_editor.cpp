// The line editor: changes the value of one field in place, one key at a time, and stores the
// result by the field's type when the entry ends.
#include <cctype>
#include <cstring>
#include <string>

#include "forms/amount_text.h"
#include "screen/status_line.h"
#include "ui/ui.h"

namespace ui {

namespace key = screen::key;

void refresh_while_idle(Ui& ui) {
    screen::show_lock_indicators(ui.screen, false);
    ui.screen.show_clock();
    // The clock value of the return file is the time last shown on the screen.
    const std::string& shown = ui.screen.clock_shown();
    if (shown.size() == 5) std::memcpy(ui.forms.store().clock_text, shown.c_str(), 6);
}

KeyCode wait_any_key(Ui& ui) {
    for (;;) {
        refresh_while_idle(ui);
        if (KeyCode k = ui.screen.wait_key(screen::kIdleTimeoutMs)) return k;
    }
}

int classify_key(const Ui& ui, KeyCode k) {
    if (k >= '0' && k <= '9') return 1;
    if ((k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z')) return 2;
    if (k == ' ') return 3;
    if (ui.keys.is_exit_key(k)) return -1;
    if (k >= key::kF1 && k <= key::kF10 && ui.keys.assignment[k - key::kF1] != 0) return -1;
    if (k >= 33 && k <= 125) return 4;
    switch (k) {
        case key::kTab:
        case key::kEnter:
        case key::kUp:
        case key::kDown:
        case key::kShiftTab:
        case key::kHome:
        case key::kEnd:
            return 5;
        case key::kPgUp:
        case key::kPgDn:
            return ui.keys.page_keys_end_entry ? 5 : 0;
        default:
            return 0;
    }
}

namespace {

// Whether the key is a character the field's type takes.
bool accepts(forms::FieldType t, int cls, KeyCode& k) {
    using namespace forms;
    if ((cls == 2 || cls == 4 || cls == 3) && (t == kText || t == kBox)) return true;
    if (cls == 1 && t != kYesNo) return true;
    if (t == kYesNo) {
        k = std::toupper(k);
        return k == 'Y' || k == 'N';
    }
    if (t == kMoney) return k == '$' || k == '.' || k == '-';
    if (t == kPercent) return k == '.';
    return false;
}

void store_buffer(Ui& ui, const forms::FieldItem& fi, std::uint8_t* value, std::string& buffer) {
    using namespace forms;
    if (value == nullptr) return;
    FieldType t = field_type(fi.type);
    switch (t) {
        case kMoney:
        case kPercent:
        case kNumber: {
            if (t == kNumber)
                right_justify(buffer);
            else
                normalise_amount_text(buffer, t, ui.options.RoundToDollars == 'Y');
            Amount a = 0;
            // More than a line holds shows as asterisks and stores 0, as an entry without room
            // for its decimals does.
            if (!parse_amount_checked(buffer, t, a)) buffer.assign(buffer.size(), '*');
            write_amount(value, a);
            break;
        }
        case kText:
            std::memcpy(value, buffer.data(), buffer.size());
            break;
        case kInteger:
            right_justify(buffer);
            write_integer(value, static_cast<std::int16_t>(parse_integer(buffer) & 0xFFFF));
            break;
        case kBox:
        case kYesNo:
            value[0] = static_cast<std::uint8_t>(buffer.empty() ? ' ' : buffer[0]);
            break;
    }
}

}  // namespace

KeyCode edit_field(Ui& ui, const FormView& form, int i) {
    screen::Screen& s = ui.screen;
    // A field the form does not have (or whose layout is not ready) takes no characters: the
    // keys that end an entry still do.
    const bool present = i >= 0 && i <= form.last_field();
    const forms::FieldItem fi = present ? form.field(i) : forms::FieldItem{};
    std::uint8_t* value = present ? form.line(i).value : nullptr;
    const int r = fi.row, x = fi.col, w = fi.width;
    const forms::FieldType t = forms::field_type(fi.type);

    std::string buffer;
    for (int c = 0; c < w; ++c) {
        std::uint8_t ch = s.grid().at(r, std::min(x + c, platform::kCols - 1)).ch;
        buffer.push_back(static_cast<char>(ch == 0 ? ' ' : ch));
    }
    int pos = 0;
    bool changed = false;
    KeyCode result = 0;
    for (bool done = false; !done;) {
        if (w > 0) {
            s.hide_cursor();
            s.set_colour(112);
            s.write_char_at(r, x - 1, ' ');
            s.write_text_at(r, x, buffer);
            s.write_char_at(r, x + w, ' ');
            s.show_cursor();
        }
        KeyCode k;
        for (;;) {
            refresh_while_idle(ui);
            s.set_cursor(r, x + pos);
            if ((k = s.wait_key(screen::kIdleTimeoutMs)) != 0) break;
        }
        if (s.status().message_shown()) screen::clear_message(s);

        int cls = classify_key(ui, k);
        if (cls == -1) {
            result = -k;
            break;
        }
        if (cls == 5) {
            result = k;
            break;
        }
        if (w == 0) continue;
        if (cls == 0) {
            changed = true;
            switch (k) {
                case key::kDel:
                    buffer.erase(pos, 1);
                    buffer.push_back(' ');
                    break;
                case key::kRight:
                    if (pos < w - 1) ++pos;
                    break;
                case key::kLeft:
                    if (pos > 0) --pos;
                    break;
                case key::kBackspace:
                    if (pos > 0) --pos;
                    buffer[pos] = ' ';
                    break;
                case key::kIns:
                    ui.insert_mode = !ui.insert_mode;
                    screen::show_insert_indicator(s, ui.insert_mode);
                    break;
                case key::kCtrlEnd:
                    for (int c = pos; c < w; ++c) buffer[c] = ' ';
                    break;
                default:
                    changed = false;
                    s.beep();
                    break;
            }
            continue;
        }
        if (!accepts(t, cls, k)) {
            s.beep();
            continue;
        }
        changed = true;
        if (pos == 0) buffer.assign(w, ' ');
        if (ui.insert_mode) {
            buffer.insert(buffer.begin() + pos, static_cast<char>(k));
            buffer.pop_back();
        } else {
            buffer[pos] = static_cast<char>(k);
        }
        if (pos == w - 1) {
            result = key::kTab;
            done = true;
        } else {
            ++pos;
        }
    }
    if (changed) store_buffer(ui, fi, value, buffer);
    if (w > 0) {
        s.set_colour(s.colours().value + ((fi.type & forms::kBrightBit) ? 8 : 0));
        s.write_char_at(r, x - 1, ' ');
        s.write_text_at(r, x, buffer);
        s.write_char_at(r, x + w, ' ');
    }
    return result;
}

}  // namespace ui
