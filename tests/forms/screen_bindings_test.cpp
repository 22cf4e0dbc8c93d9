// The checked bindings of the system screens over the form data that comes with the program.
#include "forms/screen_bindings.h"

#include <gtest/gtest.h>

#include <cstring>

#include "test_support.h"

namespace forms {
namespace {

struct Bindings : ::testing::Test {
    testing_support::Program p;
    FormModel& fm = p.resident->forms;
    void SetUp() override {
        ASSERT_TRUE(fm.read_screen_index());
        std::strcpy(p.resident->options.forms.whole, "C:");
        fm.build_line_tables();
        ASSERT_TRUE(fm.ensure_layout(0));
    }
    std::uint8_t* bound(int page, int k) {
        return fm.line(0, fm.record(0).pageFirstField[page] + k).value;
    }
};

TEST_F(Bindings, AFieldIsBoundOnlyToABufferItFits) {
    ScreenBindings save(fm, 8);  // the save screen: name (text 8) and description (text 25)
    char name[9] = {}, short_description[20] = {}, description[26] = {}, c = ' ';
    Amount a = 0;
    std::int16_t n = 0;
    EXPECT_TRUE(save.text(0, name));
    EXPECT_FALSE(save.text(1, short_description));  // 25 characters do not fit in 19
    EXPECT_FALSE(save.character(1, c));
    EXPECT_FALSE(save.amount(1, a));
    EXPECT_FALSE(save.integer(1, n));
    EXPECT_FALSE(save.text(2, description));  // the page has two fields
    EXPECT_EQ(save.field(2), -1);
    EXPECT_EQ(bound(8, 1), nullptr);  // a refused binding binds nothing
    EXPECT_TRUE(save.text(1, description));
    EXPECT_EQ(bound(8, 0), reinterpret_cast<std::uint8_t*>(name));
    EXPECT_EQ(bound(8, 1), reinterpret_cast<std::uint8_t*>(description));

    ScreenBindings calculator(fm, 15);
    EXPECT_TRUE(calculator.amount(0, a));  // a money field
    EXPECT_FALSE(calculator.text(0, name));
    ScreenBindings question(fm, 16);
    EXPECT_TRUE(question.character(0, c));  // a yes/no field
}

TEST_F(Bindings, ThePreviousBindingsComeBack) {
    char outer[2] = {'1', 0}, inner[2] = {'2', 0}, again[2] = {'3', 0};
    {
        ScreenBindings menu(fm, 2);
        ASSERT_TRUE(menu.text(0, outer));
        {
            ScreenBindings over(fm, 2);
            ASSERT_TRUE(over.text(0, inner));
            ASSERT_TRUE(over.text(0, again));
            EXPECT_EQ(bound(2, 0), reinterpret_cast<std::uint8_t*>(again));
        }
        EXPECT_EQ(bound(2, 0), reinterpret_cast<std::uint8_t*>(outer));
    }
    EXPECT_EQ(bound(2, 0), nullptr);
    // The date and clock of the header are bound at start-up and stay so.
    EXPECT_EQ(fm.line(0, 0).value, reinterpret_cast<std::uint8_t*>(fm.store().date_text));
}

}  // namespace
}  // namespace forms
