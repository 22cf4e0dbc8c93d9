// The checks of an entry, one table of cases over the form data of the source tree.
#include "ui/validation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

#include "test_support.h"

namespace ui {
namespace {

using testing_support::Program;

struct Validation : ::testing::Test {
    Program p;
    core::Resident& r = *p.resident;
    forms::FormModel& fm = r.forms;
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(testing_support::load_forms(r));
        r.copies.make_copy_zero();
    }
    int entry(FormNumber f, std::string_view code) {
        return testing_support::line_entry(fm, f, code);
    }
    std::string row23() { return r.screen.grid().row_text(23).substr(0, 40); }
    bool reachable(int k) { return fm.view(1).field(k).enterable(); }
};

TEST_F(Validation, RulesByLineCodeAndForm) {
    struct Case {
        FormNumber f;
        const char* code;
        const char* value;  // a character, a text, or an integer for "I" lines
        char status;
        bool stands;
        const char* message;
        const char* after;  // the value afterwards (nullptr: as typed)
    } cases[] = {
        {4, "EE", " ", '1', true, "", "1"},
        {4, "EE", "3", '1', false, "Invalid value", nullptr},
        {4, "EE", "2", '1', false, "Invalid -- not filing joint return", nullptr},
        {4, "EE", "2", '2', true, "", nullptr},
        {24, "mm", "12", '1', true, "", nullptr},
        {24, "mm", "0", '1', true, "", nullptr},
        {24, "mm", "13", '1', false, "Invalid value", nullptr},
        {1, "P4", "123-45-6789", '1', true, "", nullptr},
        {1, "P4", "           ", '1', true, "", nullptr},
        {1, "P4", "123 45 678X", '1', false, "Invalid value", nullptr},
        {4, "DE", "3", '1', true, "", nullptr},
        {4, "DE", " ", '1', true, "", nullptr},
        {4, "DE", "4", '1', false, "Invalid value", nullptr},
        {24, "e", "sl ", '1', true, "", "SL "},
        {24, "e", "teo", '1', true, "", "TEO"},
        {24, "e", "XX ", '1', false, "Invalid value", nullptr},
        {27, "b", "p", '1', true, "", "p"},
        {27, "b", " ", '1', true, "", nullptr},
        {27, "b", "X", '1', false, "Invalid value", nullptr},
        {1, "F1", "7", '1', false, "Invalid value", nullptr},
        {1, "F1", " ", '1', false, "Invalid value", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.f) + " " + c.code + " '" + c.value + "'");
        r.screen.clear_window(23, 0, 23, 79);
        r.screen.status().clear_mark();
        fm.character(1, 13) = c.status;
        int k = entry(c.f, c.code);
        const forms::FieldItem& fi = fm.view(c.f).field(k);
        std::uint8_t* v = fm.line(c.f, k).value;
        if (forms::field_type(fi.type) == forms::kInteger)
            forms::write_integer(v, static_cast<std::int16_t>(std::stoi(c.value)));
        else
            std::memcpy(v, c.value, std::strlen(c.value));
        EXPECT_EQ(validate_line(r.ui, fm.view(c.f), k), c.stands);
        EXPECT_EQ(row23().substr(3, std::strlen(c.message)), c.message);
        EXPECT_EQ(r.screen.status().message_shown(), !c.stands);
        const char* after = c.after != nullptr ? c.after : c.value;
        if (forms::field_type(fi.type) != forms::kInteger) {
            EXPECT_EQ(std::string(reinterpret_cast<char*>(v), std::strlen(after)), after);
        }
    }
}

// Form 2441's spouse's earned income is a joint return's, as the spouse's lines of Form 1040:
// a separate return refuses a figure there with the message, and takes a blank line.
TEST_F(Validation, SpouseEarnedIncomeOfForm2441NeedsAJointReturn) {
    fm.ensure_layout(forms::form::k2441);
    const int k = forms::f2441::line3b;
    for (auto [status, figure, stands] :
         {std::tuple{'3', 200000, false}, {'3', 0, true}, {'2', 200000, true}}) {
        SCOPED_TRACE(std::string(1, status) + " " + std::to_string(figure));
        r.screen.clear_window(23, 0, 23, 79);
        r.screen.status().clear_mark();
        fm.character(1, 13) = status;
        fm.amount(forms::form::k2441, k) = figure;
        EXPECT_EQ(validate_line(r.ui, fm.view(forms::form::k2441), k), stands);
        EXPECT_EQ(row23().substr(3, 34),
                  stands ? std::string(34, ' ') : "Invalid -- not filing joint return");
    }
}

TEST_F(Validation, DayOfMonthAndLinesWithoutACode) {
    // No layout has a day line; the check is the same on any integer line that carries it.
    int k = entry(24, "mm");
    fm.view(24).field(k).lineCode = "dd";
    for (auto [day, stands] : {std::pair{31, true}, {0, true}, {32, false}}) {
        forms::write_integer(fm.line(24, k).value, static_cast<std::int16_t>(day));
        EXPECT_EQ(validate_line(r.ui, fm.view(24), k), stands) << day;
    }
    fm.view(24).field(k).lineCode = nullptr;
    EXPECT_TRUE(validate_line(r.ui, fm.view(24), k));
}

TEST_F(Validation, OneChoiceAtATimeOnScheduleR) {
    fm.ensure_layout(9);
    for (int k = 0; k <= 8; ++k) fm.character(9, k) = 'Y';
    int k = entry(9, "2");
    fm.character(9, k) = 'Y';
    EXPECT_TRUE(validate_line(r.ui, fm.view(9), k));
    for (int j = 0; j <= 8; ++j) EXPECT_EQ(fm.character(9, j), j == k ? 'Y' : 'N') << j;
    // "N" on a choice changes nothing else.
    fm.character(9, 0) = 'Y';
    fm.character(9, k) = 'N';
    EXPECT_TRUE(validate_line(r.ui, fm.view(9), k));
    EXPECT_EQ(fm.character(9, 0), 'Y');
}

TEST_F(Validation, FilingStatusSwitchesTheLinesBothWays) {
    int status = entry(1, "F1");
    fm.character(1, status) = '2';
    ASSERT_TRUE(validate_line(r.ui, fm.view(1), status));
    for (int k : {14, 15, 16}) EXPECT_FALSE(reachable(k)) << k;
    for (int k : {20, 21, 22, 31, 56, 61, 64}) EXPECT_TRUE(reachable(k)) << k;
    EXPECT_EQ(fm.character(1, 20), 'Y');

    fm.character(1, 21) = 'Y';
    fm.amount(1, 31) = 500;
    fm.amount(1, 61) = 600;
    fm.amount(1, 64) = 700;
    fm.character(1, status) = '4';
    ASSERT_TRUE(validate_line(r.ui, fm.view(1), status));
    for (int k : {20, 21, 22}) EXPECT_EQ(fm.character(1, k), 'N') << k;
    for (int k : {31, 61, 64}) EXPECT_EQ(fm.amount(1, k), 0) << k;
    for (int k : {20, 21, 22, 31, 56, 61, 64}) EXPECT_FALSE(reachable(k)) << k;
    EXPECT_FALSE(reachable(14));
    EXPECT_TRUE(reachable(15));
    EXPECT_FALSE(reachable(16));
    fm.character(1, status) = '1';
    ASSERT_TRUE(validate_line(r.ui, fm.view(1), status));
    for (int k : {14, 15, 16}) EXPECT_FALSE(reachable(k)) << k;
}

TEST_F(Validation, PartLinesOnlyWarn) {
    struct Case {
        const char* code;
        int value, limit;
        forms::Amount typed, of;
        const char* shown;
    } cases[] = {
        {"9b", 36, 35, 2000, 1000, "   Invalid value on line  9"},
        {"9b", 36, 35, -1, 1000, "   Invalid value on line  9"},
        {"9b", 36, 35, 1000, 1000, ""},
        {"21b", 52, 51, 5, 4, "   Invalid value on line 21"},
    };
    for (const auto& c : cases) {
        r.screen.clear_window(23, 0, 23, 79);
        int k = entry(1, c.code);
        ASSERT_EQ(k, c.value);
        fm.amount(1, c.value) = c.typed;
        fm.amount(1, c.limit) = c.of;
        int beeps = p.terminal.beeps();
        EXPECT_TRUE(validate_line(r.ui, fm.view(1), k)) << c.code;
        std::string shown = r.screen.grid().row_text(23).substr(0, std::strlen(c.shown));
        EXPECT_EQ(shown, c.shown) << c.code << " " << c.typed;
        if (*c.shown) {
            EXPECT_EQ(r.screen.grid().at(23, 3).attr, r.screen.colours().message + 8);
        }
        EXPECT_EQ(p.terminal.beeps(), beeps);
    }
}

}  // namespace
}  // namespace ui
