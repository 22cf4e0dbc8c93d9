// The print-layout interpreter: positions, fields, check boxes, statement references,
// keywords, line and page ends, and lines that are damaged.
#include "print/print_layout.h"

#include <gtest/gtest.h>

#include "forms/names.h"
#include "print/print_text.h"
#include "print_fixture.h"

namespace print {
namespace {

using print_testing::lines;
using print_testing::PrintFixture;
namespace form = forms::form;
namespace f1040 = forms::f1040;

// Interprets layout lines for copy 0 (Form 1040) into a fresh buffer and returns the bytes.
std::string run_lines(PrintFixture& f, std::initializer_list<std::string_view> layout_lines) {
    f.p.build_name_texts();
    f.p.open_output();
    f.p.copy_class = PrintClass::kMain;
    f.fm.ensure_layout(1);
    f.p.make_current(1, 0);
    std::string buffer(kLineWidth, ' ');
    for (auto l : layout_lines) interpret_layout_line(f.p, 0, l, buffer);
    return f.output();
}

std::string at(int col, std::string_view text, int width = kLineWidth) {
    std::string line(width, ' ');
    line.replace(col, text.size(), text);
    return line;
}

TEST(LayoutLine, PositionsWithTheAdjustments) {
    struct Case {
        std::string layout;
        int horizontal, vertical;
        int blank_lines;  // lines the paper advances before the printed one
        std::string printed;
    } cases[] = {
        // Row 12 less 2 lines of adjustment: the paper advances to line 10; column 10 + 3.
        {"<1210045\\", 3, 2, 9, at(13, "   1,234.56 ")},
        // "{" is not adjusted, nor is a later "<" of the same line.
        {"{1210045<1250045\\", 3, 2, 9, at(10, "   1,234.56 ").replace(50, 12, "   1,234.56 ")},
        // A negative adjustment that would pass column 0 gives column 0; a row at or above the
        // current line does not move the paper.
        {"<0102045\\", -5, 4, 0, at(0, "   1,234.56 ")},
        // Literal text follows the cursor; past column 79 it is dropped.
        {"<0175ABCDEFGH\\", 0, 0, 0, at(75, "ABCDE")},
        // An amount that would pass column 79 moves left so that it prints whole.
        {"<0178045\\", 0, 0, 0, at(68, "   1,234.56 ")},
    };
    for (const Case& c : cases) {
        PrintFixture f;
        f.start_return();
        f.set_amount(1, 45, 123456);
        f.adjust(c.horizontal, c.vertical);
        std::string expected = std::string(c.blank_lines * 2, ' ');
        expected.clear();
        for (int i = 0; i < c.blank_lines; ++i) expected += "\r\n";
        expected += c.printed + "\r\n";
        EXPECT_EQ(run_lines(f, {c.layout}), expected) << c.layout;
        EXPECT_EQ(f.p.LineCounter, 1 + c.blank_lines + 1) << c.layout;
    }
    // A 7-digit loss at column 67 of the printed Form 1040 keeps its closing parenthesis.
    PrintFixture f;
    f.start_return();
    f.set_amount(1, 45, -123456789);
    EXPECT_EQ(run_lines(f, {"<0167045\\"}), at(66, "(1,234,567.89)") + "\r\n");
}

TEST(LayoutLine, CheckBoxesAndKeywords) {
    PrintFixture f;
    f.start_return();
    f.set_char(1, 11, 'Y');
    f.set_text(1, 0, "JOHN");
    f.set_text(1, 1, "MARY");
    f.set_text(1, 2, "DOE");
    f.set_text(1, 3, "123-45-6789");
    std::string out = run_lines(f, {
                                       "<0120011,Y<0130011,N\\",
                                       "!NAME\\",
                                       "!NAME-XY\\",  // the cursor stays: literal text overwrites
                                       "ABCDEF<0102!D1\\",  // a false D1: a blank field as wide
                                       "XXXXXXXXXXXX<0102!NOSUCH\\",  // any other: 8 blanks
                                       "!SSN\\",
                                   });
    EXPECT_EQ(out, lines({at(20, "x"), at(0, "JOHN & MARY DOE"), at(0, "-XYN & MARY DOE"),
                          at(0, "AB  EF"), at(0, "XX        XX"), at(0, "123-45-6789")}));
}

// A long joint name is cut so that a blank parts it from the social security number at column 58.
TEST(LayoutLine, ALongJointNameLeavesRoomForTheNumber) {
    PrintFixture f;
    f.start_return();
    f.set_text(1, 0, "ALEXANDRA-KATHERINE Q");
    f.set_text(1, 1, "MAXIMILIAN-FREDERICK J");
    f.set_text(1, 2, "VANDERBILT-WORTHINGTON-SMYTHE");
    f.set_text(1, 3, "123-45-6789");
    f.p.build_name_texts();
    ASSERT_GT(f.p.joint_name.size(), 57u);
    std::string line = run_lines(f, {"!NAME{0058!SSN\\"});
    EXPECT_EQ(line.substr(0, 57), f.p.joint_name.substr(0, 57));
    EXPECT_EQ(line.substr(57, 12), " 123-45-6789");
}

TEST(LayoutLine, StatementReferences) {
    // Field 30 of Form 1040 (line 7a) can carry a statement: a W-2 attached to it.
    const std::string ref = "(See Statement 001-01-7a)";
    struct Case {
        bool attached;
        std::uint8_t flag;  // when not attached
        std::string layout;
        std::string printed;
    } cases[] = {
        {false, 0, "+30........ END\\", at(0, "............END")},
        {false, 0x80, "+30........ END\\",
         at(0, "............END")},                                 // an override is no statement
        {false, 5, "+30........ END\\", at(0, "............END")},  // a flag naming no copy of it
        // The reference replaces 25 layout characters: here the line end too.
        {true, 0, "+30........ END\\", ""},
        {true, 0, "+30......................END\\", at(0, ref + "END")},
        {false, 0, "AB~30CD\\", at(0, "ABCD")},
        {true, 0, "AB~30CD\\", at(0, "AB" + ref + "CD")},
        {true, 0, "<0170~30\\", at(70, ref.substr(0, 10))},  // cut at column 80
        {true, 0, "+99..... X\\", at(0, ".........X")},      // beyond the form's fields: the leader
        {true, 0, "~99X\\", at(0, "X")},
    };
    for (const Case& c : cases) {
        PrintFixture f;
        f.start_return();
        if (c.attached)
            f.attach(form::kW2, 0, f1040::line7_yours);
        else
            f.fm.line(1, 30).flag = c.flag;
        f.fm.ensure_layout(1);
        EXPECT_EQ(run_lines(f, {c.layout}), c.printed.empty() ? "" : lines({c.printed}))
            << c.layout;
    }
}

// A reference names a statement that is printed, by the heading it is printed with: the W-2s
// are listed under the first W-2's heading, so both wage lines refer to it; a Schedule B opened
// from line 8 is the statement of line 9a too; a statement not printed in the run (not chosen
// on the form list) is not referred to.
TEST(LayoutLine, ReferencesNameTheHeadingsPrinted) {
    PrintFixture f;
    f.start_return();
    CopyIndex w2 = f.attach(form::kW2, 0, f1040::line7_yours);
    CopyIndex b = f.attach(form::kScheduleB, 0, f1040::line8);
    f.fm.ensure_layout(1);
    f.p.make_current(1, 0);
    EXPECT_EQ(statement_reference(f.p, 0, f1040::line7_yours), "(See Statement 001-01-7a)");
    EXPECT_EQ(statement_reference(f.p, 0, f1040::line7_spouse), "(See Statement 001-01-7a)");
    EXPECT_EQ(statement_reference(f.p, 0, f1040::line8), "(See Statement 001-01-8)");
    EXPECT_EQ(statement_reference(f.p, 0, f1040::line9a), "(See Statement 001-01-8)");
    // What the headings say.
    std::string buffer(80, ' ');
    f.fm.ensure_layout(form::kW2);
    EXPECT_EQ(run_keyword(f.p, w2, "STMT", buffer), "STATEMENT 001-01-7a");
    f.fm.ensure_layout(form::kScheduleB);
    EXPECT_EQ(run_keyword(f.p, b, "STMT", buffer), "STATEMENT 001-01-8");
    f.fm.ensure_layout(1);
    // Only Form 1040 and the W-2 printed: Schedule B is no statement of this run.
    f.p.chosen_copies = {0, w2};
    EXPECT_EQ(statement_reference(f.p, 0, f1040::line8), "");
    EXPECT_EQ(statement_reference(f.p, 0, f1040::line9a), "");
    EXPECT_EQ(statement_reference(f.p, 0, f1040::line7_yours), "(See Statement 001-01-7a)");
    f.p.chosen_copies = {0, b};
    EXPECT_EQ(statement_reference(f.p, 0, f1040::line7_yours), "");
}

TEST(LayoutLine, LineAndPageEnds) {
    PrintFixture f;
    f.start_return();
    f.flag(kPageMarkers, false);
    // "\" prints and clears the buffer; the cursor does not move. "@" ends the page and the
    // rest of its line; what is left in the buffer is not printed by it.
    EXPECT_EQ(run_lines(f, {"AB\\CD\\", "EF@GH\\", "\\"}),
              lines({at(0, "AB"), at(2, "CD")}) + "\f" + lines({at(0, "EF")}));
    EXPECT_EQ(f.p.LineCounter, 2);

    PrintFixture m;
    m.start_return();
    m.flag(kPageMarkers, true);
    // With page markers a page end sends nothing; a page start sends the marker line.
    EXPECT_EQ(run_lines(m, {"^", "AB@\\", "^2 ignored", "CD\\"}),
              lines({"\\\\1040 ", "\\\\10402", at(0, "CD")}));
    EXPECT_EQ(m.r.screen.grid().row_text(10).substr(25, 30), "Printing page 2 of Form 1040  ");
}

TEST(LayoutLine, DamagedCommandsEndWhereTheyBreak) {
    struct Case {
        std::string layout;
        std::string printed;
    } cases[] = {
        {"<", ""},
        {"<1", ""},
        {"<1x", "x"},  // the command ends; the character that broke it is read as usual
        {"<12", ""},
        {"<123", ""},  // a row without its column: nothing moves
        {"<0105A", at(5, "A")},
        {"<01050", ""},     // a field index cut short
        {"<0105004,", ""},  // a check box without its character
        {"<0105999", ""},   // an index beyond the form's table places nothing
        {"<0105999,Y", ""},
        {"+", ""},
        {"+3", ""},
        {"~3x", "x"},
        {"!", std::string(8, ' ')},
        {"{", ""},
        {"{9", ""},
    };
    for (const Case& c : cases) {
        PrintFixture f;
        f.start_return();
        std::string printed = c.printed.empty() ? std::string(kLineWidth, ' ') : c.printed;
        if (printed.size() < kLineWidth) printed = at(0, printed);
        EXPECT_EQ(run_lines(f, {c.layout, "\\"}), lines({printed})) << c.layout;
    }
}

}  // namespace
}  // namespace print

namespace print {
namespace {

TEST(PrintCopy, LinesByPrintClassAndOption) {
    // Plain-paper lines, positioned lines, a last line without its line feed.
    const std::string layout = "PLAIN\\\r\n<0210POSITIONED\\\nLAST\\";
    for (bool preprinted : {false, true}) {
        PrintFixture f;
        f.start_return();
        f.layout("1040", layout);
        f.flag(kPreprintedMainForm, preprinted);
        f.flag(kPrintToDisk, true);  // no alignment question when printing to disk
        std::string expected = preprinted ? "\r\n" + lines({at(10, "POSITIONED")})
                                          : lines({at(0, "PLAIN"), at(0, "LAST")});
        EXPECT_EQ(f.print({0}), expected) << preprinted;
    }
    // Ctrl-Z ends the file; a form without positioned lines prints its plain-paper lines on
    // the pre-printed option too.
    PrintFixture g;
    g.start_return();
    g.layout("1040", "ONE\\\n\x1aTWO\\\n");
    g.flag(kPreprintedMainForm, true);
    EXPECT_EQ(g.print({0}), lines({at(0, "ONE")}));
    // A form without a layout prints nothing.
    PrintFixture h;
    h.start_return();
    h.layout("1040", "");
    EXPECT_EQ(h.print({0}), "");
}

TEST(PrintCopy, EscStopsBetweenLayoutLines) {
    PrintFixture f;
    f.start_return();
    f.layout("1040", "ONE\\\nTWO\\\nTHREE\\\n");
    f.program.terminal.push_char('a');  // consumed after the first line
    f.program.terminal.push_char(27);   // Esc after the second
    f.p.open_output();
    EXPECT_EQ(print_copy(f.p, 0), screen::key::kEsc);
    EXPECT_EQ(f.output(), lines({at(0, "ONE"), at(0, "TWO")}));
}

}  // namespace
}  // namespace print
