#include "platform/key_table.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(KeyTable, CapabilitiesGiveThePcKeys) {
    struct Case {
        const char* capability;
        PcKey key;
    } cases[] = {
        {"kcuu1", {0, 72}},  {"kcud1", {0, 80}},  {"kcub1", {0, 75}},  {"kcuf1", {0, 77}},
        {"kcbt", {0, 15}},   {"khome", {0, 71}},  {"kend", {0, 79}},   {"kpp", {0, 73}},
        {"knp", {0, 81}},    {"kich1", {0, 82}},  {"kdch1", {0, 83}},  {"kHOM5", {0, 119}},
        {"kEND5", {0, 117}}, {"kLFT5", {0, 115}}, {"kRIT5", {0, 116}}, {"kf1", {0, 59}},
        {"kf10", {0, 68}},   {"kf13", {0, 84}},   // Shift-F1
        {"kf49", {0, 104}},  {"kf58", {0, 113}},  // Alt-F1, Alt-F10
        {"kbs", {8, 14}},    {"kent", {13, 28}},
    };
    for (const auto& c : cases) {
        auto k = pc_key_for_capability(c.capability);
        ASSERT_TRUE(k.has_value()) << c.capability;
        EXPECT_EQ(*k, c.key) << c.capability;
    }
    EXPECT_FALSE(pc_key_for_capability("kmous").has_value());
    EXPECT_FALSE(pc_key_for_capability("kf61").has_value());
    EXPECT_FALSE(pc_key_for_capability("kfx").has_value());
}

TEST(KeyTable, CharactersAndAltDigits) {
    EXPECT_EQ(pc_key_for_char('a'), (PcKey{'a', 0}));
    EXPECT_EQ(pc_key_for_char(127).ascii, 8);  // DEL from the terminal is Backspace
    EXPECT_EQ(pc_key_for_char(10).ascii, 13);
    EXPECT_EQ(pc_key_for_char(30).ascii, 30);  // Ctrl-^
    EXPECT_EQ(pc_key_for_alt('1'), (PcKey{0, 59}));
    EXPECT_EQ(pc_key_for_alt('0'), (PcKey{0, 68}));
    EXPECT_FALSE(pc_key_for_alt('x').has_value());
}

TEST(KeyTable, CommonSequencesNameKnownKeys) {
    // A misspelt capability would leave its sequence unread and the key arriving as Esc.
    for (const auto& s : common_key_sequences()) {
        EXPECT_EQ(s.sequence.substr(0, 1), "\033") << s.capability;
        EXPECT_TRUE(pc_key_for_capability(s.capability).has_value()) << s.capability;
    }
    struct Case {
        std::string_view sequence;
        PcKey key;
    } cases[] = {
        {"\033[1~", {0, 71}}, {"\033[4~", {0, 79}},    {"\033[11~", {0, 59}},
        {"\033[[E", {0, 63}}, {"\033[1;5F", {0, 117}}, {"\033OM", {13, 28}},
    };
    for (const auto& c : cases) {
        bool found = false;
        for (const auto& s : common_key_sequences())
            if (s.sequence == c.sequence) {
                found = true;
                EXPECT_EQ(pc_key_for_capability(s.capability), c.key) << c.sequence.substr(1);
            }
        EXPECT_TRUE(found) << c.sequence.substr(1);
    }
}

}  // namespace
}  // namespace platform
