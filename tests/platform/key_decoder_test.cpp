// The key reader on raw bytes, under the terminal descriptions of tmux and screen ("screen",
// "screen-256color"), of the Linux console ("linux") and of xterm: every sequence is read
// whole; one the program has no key for is one refused key (255), never an Esc with the rest
// of the sequence typed after it. Time is given to the decoder, never slept.
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/curses_terminal.h"
#include "screen/keys.h"

namespace platform {
namespace {

namespace key = screen::key;
constexpr int kDelay = 25;
constexpr int kOther = key::kOther;

// Everything the bytes give: the keys whole at once, then those a pause ends.
std::vector<int> keys_of(KeyDecoder& d, std::string_view bytes) {
    d.feed(bytes, 0);
    std::vector<int> out;
    while (auto k = d.next(0)) out.push_back(screen::key_code_for(*k));
    while (auto k = d.next(kDelay)) out.push_back(screen::key_code_for(*k));
    return out;
}

struct Case {
    const char* what;
    std::string bytes;
    std::vector<int> keys;
    const char* only = nullptr;  // the one description the case holds for, if not all
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        // The keys the program binds, as the descriptions and tmux send them.
        {"Up, application mode", "\033OA", {key::kUp}},
        {"Up, normal mode", "\033[A", {key::kUp}},
        {"Right then Left", "\033[C\033OD", {key::kRight, key::kLeft}},
        {"Home, VT220", "\033[1~", {key::kHome}},
        {"End, VT220", "\033[4~", {key::kEnd}},
        {"Home, xterm", "\033[H", {key::kHome}},
        {"Ins Del PgUp PgDn",
         "\033[2~\033[3~\033[5~\033[6~",
         {key::kIns, key::kDel, key::kPgUp, key::kPgDn}},
        {"Shift-Tab", "\033[Z", {key::kShiftTab}},
        {"Shift-Tab, Linux console", "\033\t", {key::kShiftTab}, "linux"},
        {"F1 and F4, SS3", "\033OP\033OS", {key::kF1, key::kF4}},
        {"F5 and F10", "\033[15~\033[21~", {key::kF5, key::kF10}},
        {"F1 and F5, Linux console", "\033[[A\033[[E", {key::kF1, key::kF5}},
        {"Ctrl-Left and Ctrl-Right", "\033[1;5D\033[1;5C", {key::kCtrlLeft, key::kCtrlRight}},
        {"Ctrl-Home and Ctrl-End", "\033[1;5H\033[1;5F", {key::kCtrlHome, key::kCtrlEnd}},
        {"Ctrl-Home and Ctrl-Left, rxvt", "\033[7^\033Od", {key::kCtrlHome, key::kCtrlLeft}},
        {"Alt-F1, xterm", "\033[1;3P", {key::kAltF1}},
        {"Alt-F5 and Alt-F10, xterm", "\033[15;3~\033[21;3~", {key::kF1 + 14, key::kAltF10}},
        {"Alt-F1, rxvt", "\033\033[11~", {key::kAltF1}},
        {"Alt+1 and Alt+0 for F1 and F10", "\0331\0330", {key::kF1, key::kF10}},
        {"keypad plus and zero, application mode", "\033Ok\033Op", {'+', '0'}},
        {"Enter, application keypad", "\033OM", {key::kEnter}},
        {"Backspace and Enter", "\177\r", {key::kBackspace, key::kEnter}},
        {"an accented capital", "\xC3\x89", {0x90}},
        {"a name with an accented letter", "M\xC3\xBCller", {'M', 0x81, 'l', 'l', 'e', 'r'}},
        // Keys the program does not bind: one refused key each, nothing typed after it.
        {"Shift-Up", "\033[1;2A", {kOther}},
        {"Alt-Up and Alt-Left", "\033[1;3A\033[1;3D", {kOther, kOther}},
        {"Ctrl-Up", "\033[1;5A", {kOther}},
        {"Alt-Home", "\033[1;3H", {kOther}},
        {"Shift-F1 and Shift-F5", "\033[1;2P\033[15;2~", {kOther, kOther}},
        {"Ctrl-F1", "\033[1;5P", {kOther}},
        {"Shift-F3, Linux console (F13)", "\033[25~", {kOther}},
        {"F11 and F12", "\033[23~\033[24~", {kOther, kOther}},
        {"Alt-Up, Esc before the key", "\033\033[A", {kOther}},
        {"Shift-Up, rxvt", "\033[a", {kOther}},
        {"Shift-Ins, rxvt", "\033[2$", {kOther}},
        {"Alt with a letter", "\033x", {kOther}},
        {"Alt-Tab", "\033\t", {kOther}, "screen"},
        {"a character code page 437 lacks", "\xE2\x82\xAC", {kOther}},
        {"a character whose byte is a key's code (sharp s, Alt-F6)", "\xC3\x9F", {kOther}},
        // A sequence ends where it should: what follows is typed.
        {"Shift-Up then a digit", "\033[1;2A7", {kOther, '7'}},
        {"a sequence cut short by another", "\033[1\033OP", {kOther, key::kF1}},
        // Esc is Esc when the pause after it says so.
        {"a lone Esc", "\033", {key::kEsc}},
        {"two Escs", "\033\033", {key::kEsc, key::kEsc}},
        {"Alt with the keypad's Enter", "\033\033OM", {kOther}},
        {"Esc and a bracket, nothing after", "\033[", {kOther}},
        {"a part of a sequence, nothing after", "\033[1;", {kOther}},
        {"half a character, nothing after", "\xC3", {kOther}},
    };
    return all;
}

class UnderTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(UnderTerminal, RawSequences) {
    const std::string term = GetParam();
    const std::vector<KeyBinding> bindings = terminfo_key_bindings(term);
    ASSERT_FALSE(bindings.empty()) << "no terminfo description " << term;
    for (const Case& c : cases()) {
        if (c.only != nullptr && term != c.only) continue;
        KeyDecoder d(bindings, true, kDelay);
        EXPECT_EQ(keys_of(d, c.bytes), c.keys) << term << ": " << c.what;
        EXPECT_TRUE(d.empty()) << term << ": " << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Descriptions, UnderTerminal,
                         ::testing::Values("screen", "screen-256color", "linux", "xterm-256color"));

TEST(KeyDecoder, PausesDecideEsc) {
    KeyDecoder d({}, true, kDelay);
    // The rest of a sequence within the delay completes it.
    d.feed("\033", 0);
    EXPECT_FALSE(d.next(10).has_value());
    EXPECT_EQ(d.wait_ms(10), 15);
    d.feed("[1;2", 20);
    EXPECT_FALSE(d.next(40).has_value());  // the delay runs from the last byte
    d.feed("A", 40);
    EXPECT_EQ(d.wait_ms(40), 0);
    EXPECT_EQ(d.next(40), kUnknownKey);
    EXPECT_EQ(d.wait_ms(40), -1);
    // After the delay an Esc is an Esc, and what comes later is typed.
    d.feed("\033", 100);
    EXPECT_EQ(screen::key_code_for(*d.next(125)), key::kEsc);
    d.feed("[A", 130);
    EXPECT_EQ(screen::key_code_for(*d.next(130)), '[');
    EXPECT_EQ(screen::key_code_for(*d.next(130)), 'A');
    EXPECT_TRUE(d.empty());
}

TEST(KeyDecoder, DescriptionWinsOverTheCommonSequences) {
    // A description that says Esc [ 1 ~ is End is believed.
    KeyDecoder d({{"\033[1~", PcKey{0, scan::kEnd}}}, true, kDelay);
    EXPECT_EQ(keys_of(d, "\033[1~"), std::vector<int>{key::kEnd});
}

TEST(KeyDecoder, EightBitTerminal) {
    // Without UTF-8 each byte is one character of ISO 8859-1.
    KeyDecoder d({}, false, kDelay);
    EXPECT_EQ(keys_of(d, "\xC9\xE9"), (std::vector<int>{0x90, 0x82}));
}

}  // namespace
}  // namespace platform
