// The line editor: changes the value of one field in place, one key at a time, and stores the
// result by the field's type when the entry ends.
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "forms/amount_text.h"
#include "screen/status_line.h"
#include "ui/copy_messages.h"
#include "ui/result_line.h"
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

// The letters of code page 437 that a key can type: the accented Latin letters from C cedilla
// (128) to N tilde (165), which names and addresses hold; the signs among and after them (cent,
// pound, yen, peseta; the ordinals, the inverted marks, the halves and quarters, the guillemets)
// up to 175 are printable characters. The key decoder gives what a terminal sends in UTF-8 as
// these bytes.
constexpr KeyCode kFirstAccented = 0x80, kLastAccented = 0xA5, kLastSign = 0xAF;

bool accented_letter(KeyCode k) {
    if (k < kFirstAccented || k > kLastAccented) return false;
    return k < 0x9B || k > 0x9E;  // cent, pound, yen and peseta are signs
}

KeyClass classify_key(const KeySettings& keys, KeyCode k) {
    if (k >= '0' && k <= '9') return KeyClass::kDigit;
    if ((k >= 'A' && k <= 'Z') || (k >= 'a' && k <= 'z') || accented_letter(k))
        return KeyClass::kLetter;
    if (k == ' ') return KeyClass::kSpace;
    if (keys.is_exit_key(k)) return KeyClass::kExit;
    if (k >= key::kF1 && k <= key::kF10 && keys.assignment[k - key::kF1] != kNotUsed)
        return KeyClass::kExit;
    if ((k >= 33 && k <= 125) || (k >= kFirstAccented && k <= kLastSign))
        return KeyClass::kPrintable;
    switch (k) {
        case key::kTab:
        case key::kEnter:
        case key::kUp:
        case key::kDown:
        case key::kShiftTab:
        case key::kHome:
        case key::kEnd:
            return KeyClass::kNavigation;
        case key::kPgUp:
        case key::kPgDn:
            return keys.page_keys_end_entry ? KeyClass::kNavigation : KeyClass::kOther;
        default:
            return KeyClass::kOther;
    }
}

namespace {

// Whether the character (a digit, a letter, a blank or another printable character) is one the
// field takes; a yes/no field takes it in upper case.
bool accepts(forms::EntryRule rule, KeyClass c, KeyCode& k) {
    const bool mark =
        std::string_view(rule.marks).find(static_cast<char>(k)) != std::string_view::npos;
    switch (rule.keys) {
        case forms::EntryKeys::kAnyCharacter:
            return true;
        case forms::EntryKeys::kYesOrNo:
            k = std::toupper(k);
            return k == 'Y' || k == 'N';
        case forms::EntryKeys::kDigits:
            return c == KeyClass::kDigit || mark;
        case forms::EntryKeys::kDigitText:
            return c == KeyClass::kDigit || c == KeyClass::kSpace || mark;
    }
    return false;
}

// The editing keys: each marks the entry changed, even where it moves nothing, so that the
// text shown is stored again. Any other key is refused, and what was typed before it stands.
KeyResult apply_editing_key(LineEdit& e, KeyCode k) {
    std::string& text = e.text;
    const int w = static_cast<int>(text.size());
    switch (k) {
        case key::kDel:
            text.erase(e.pos, 1);
            text.push_back(' ');
            break;
        case key::kRight:
            if (e.pos < w - 1) ++e.pos;
            break;
        case key::kLeft:
            if (e.pos > 0) --e.pos;
            break;
        case key::kBackspace:
            if (e.pos > 0) --e.pos;
            text[e.pos] = ' ';
            break;
        case key::kIns:
            e.insert_mode = !e.insert_mode;
            e.changed = true;
            return {KeyEffect::kInsertToggled, {}};
        case key::kCtrlEnd:
            for (int c = e.pos; c < w; ++c) text[c] = ' ';
            break;
        default:
            return {KeyEffect::kRefused, {}};
    }
    e.changed = true;
    return {KeyEffect::kTaken, {}};
}

}  // namespace

KeyResult apply_key(LineEdit& e, forms::FieldType t, KeyClass c, KeyCode k) {
    return apply_key(e, forms::entry_rule(t), c, k);
}

KeyResult apply_key(LineEdit& e, forms::EntryRule rule, KeyClass c, KeyCode k) {
    if (c == KeyClass::kExit) return {KeyEffect::kEnds, {k, true}};
    if (c == KeyClass::kNavigation) return {KeyEffect::kEnds, {k, false}};
    std::string& text = e.text;
    const int w = static_cast<int>(text.size());
    if (w == 0) return {KeyEffect::kIgnored, {}};
    if (e.pos < 0 || e.pos >= w) e.pos = 0;
    if (c == KeyClass::kOther) return apply_editing_key(e, k);
    if (!accepts(rule, c, k)) return {KeyEffect::kRefused, {}};
    e.changed = true;
    // Typing at the start replaces the old value.
    if (e.pos == 0) text.assign(w, ' ');
    if (e.insert_mode) {
        text.insert(text.begin() + e.pos, static_cast<char>(k));
        text.pop_back();
    } else {
        text[e.pos] = static_cast<char>(k);
    }
    // Filling the last position ends the entry as Tab does.
    if (e.pos == w - 1) return {KeyEffect::kEnds, {key::kTab, false, true}};
    ++e.pos;
    return {KeyEffect::kTaken, {}};
}

namespace {

// Stores the entry's text as the field's value; false, storing nothing, when an amount is more
// than the field holds (beyond 21,474,836.47, or without room for its decimals).
bool store_buffer(Ui& ui, const forms::FieldItem& fi, std::uint8_t* value, std::string& buffer) {
    using namespace forms;
    if (value == nullptr) return true;
    const FieldType t = field_type(fi.type);
    switch (traits(t).kind) {
        case ValueKind::Four: {
            // A number with decimals is made to hold exactly its two; a whole number is only
            // moved to the right.
            bool room = true;
            if (traits(t).decimals == 0)
                right_justify(buffer);
            else
                room = normalise_amount_text(buffer, t, ui.options.roundToDollars);
            Amount a = 0;
            if (!room || !parse_amount_checked(buffer, t, a)) return false;
            write_amount(value, a);
            break;
        }
        case ValueKind::Text:
            std::memcpy(value, buffer.data(), buffer.size());
            break;
        case ValueKind::Integer:
            right_justify(buffer);
            write_integer(value, static_cast<std::int16_t>(parse_integer(buffer) & 0xFFFF));
            break;
        case ValueKind::Character:
            value[0] = static_cast<std::uint8_t>(buffer.empty() ? ' ' : buffer[0]);
            break;
        case ValueKind::None:
            break;
    }
    return true;
}

}  // namespace

EntryEnd edit_field(Ui& ui, const FormView& form, int i) {
    screen::Screen& s = ui.screen;
    // A field the form does not have (or whose layout is not ready) takes no characters: the
    // keys that end an entry still do.
    const bool present = i >= 0 && i <= form.last_field();
    const forms::FieldItem fi = present ? form.field(i) : forms::FieldItem{};
    std::uint8_t* value = present ? form.line(i).value : nullptr;
    const int r = fi.row, x = fi.col, w = fi.width;
    const forms::EntryRule rule = forms::entry_rule(fi);

    LineEdit e;
    if (present) e.text = field_text(form, i);
    e.text.resize(w, ' ');
    e.insert_mode = ui.insert_mode;
    EntryEnd end;
    for (bool done = false; !done;) {
        if (w > 0) {
            s.hide_cursor();
            s.set_colour(112);
            s.write_char_at(r, x - 1, ' ');
            s.write_text_at(r, x, e.text);
            s.write_char_at(r, x + w, ' ');
            s.show_cursor();
        }
        KeyCode k;
        for (;;) {
            refresh_while_idle(ui);
            s.set_cursor(r, x + e.pos);
            if ((k = s.wait_key(screen::kIdleTimeoutMs)) != 0) break;
        }
        if (s.status().message_shown()) {
            screen::clear_message(s);
            // Under the page of a session the result line comes back in the message's place.
            if (ui.shows_result_line)
                show_result_line(s, forms::result_line(ui.forms), copies_held(ui));
        }

        const KeyResult applied = apply_key(e, rule, classify_key(ui.keys, k), k);
        switch (applied.effect) {
            case KeyEffect::kEnds:
                end = applied.end;
                done = true;
                break;
            case KeyEffect::kRefused:
                s.beep();
                break;
            case KeyEffect::kInsertToggled:
                ui.insert_mode = e.insert_mode;
                screen::show_insert_indicator(s, ui.insert_mode);
                break;
            case KeyEffect::kTaken:
            case KeyEffect::kIgnored:
                break;
        }
    }
    if (e.changed) end.overflowed = !store_buffer(ui, fi, value, e.text);
    // A refused amount leaves the line as it was, and the field shows what it holds.
    if (end.overflowed) e.text = field_text(form, i);
    if (w > 0) {
        s.set_colour(s.colours().value + ((fi.type & forms::kBrightBit) ? 8 : 0));
        s.write_char_at(r, x - 1, ' ');
        s.write_text_at(r, x, e.text);
        s.write_char_at(r, x + w, ' ');
    }
    return end;
}

}  // namespace ui
