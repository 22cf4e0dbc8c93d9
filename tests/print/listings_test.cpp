// The listings of supporting copies, byte for byte, on small returns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "print/print_command.h"
#include "print/print_layout.h"
#include "print/print_text.h"
#include "print_fixture.h"

namespace print {
namespace {

using print_testing::lines;
using print_testing::PrintFixture;

// An 80-column line with texts at columns, later ones over earlier ones.
std::string row(std::initializer_list<std::pair<int, std::string_view>> texts) {
    std::string line(kLineWidth, ' ');
    for (auto [col, text] : texts) place_text(line, col, text);
    return line;
}

void names(PrintFixture& f) {
    f.set_text(1, 0, "JOHN");
    f.set_text(1, 1, "MARY");
    f.set_text(1, 2, "DOE");
    f.set_text(1, 3, "123-45-6789");
    f.set_text(1, 4, "987-65-4321");
}

TEST(Listings, TwoW2sForBothSpouses) {
    PrintFixture f;
    f.start_return();
    names(f);
    f.layout("W2", "!WS1\\");
    forms::CopyIndex first = f.attach(18, 0, 30);
    f.set_char(18, 0, '1');
    f.set_text(18, 1, "ACME TOOLS");
    f.set_amount(18, 2, 2500000);
    f.set_amount(18, 4, 777);  // entry 4 is never listed
    f.set_amount(18, 5, 350000);
    f.set_amount(18, 6, 178750);
    forms::CopyIndex second = f.attach(18, 0, 30);
    f.set_char(18, 0, '2');
    f.set_text(18, 1, "CITY SCHOOLS");
    f.set_amount(18, 2, 1800000);
    f.set_amount(18, 9, -2500);
    f.p.open_output();
    f.p.build_name_texts();
    print_copy(f.p, first);
    EXPECT_EQ(f.p.LineCounter, 1 + 18 + 1);
    EXPECT_TRUE(f.p.w2ListingDone);
    const std::string heads =
        lines({"   WAGES    OTHER INC. FED TAX WH     FICA    STATE TAX  STATE TAX    LOCAL",
               " ---------- ---------- ---------- ---------- ---------- ---------- ----------"});
    std::string expected =
        lines({"EMPLOYEE: JOHN DOE", "     SSN: 123-45-6789", "EMPLOYER: ACME TOOLS               ",
               ""}) +
        heads +
        lines({row({{0, "  25,000.00 "}, {22, "   3,500.00 "}, {33, "   1,787.50 "}}),
               std::string(80, '*'), ""}) +
        lines({"EMPLOYEE: MARY DOE", "     SSN: 987-65-4321      ",
               "EMPLOYER: CITY SCHOOLS             ", ""}) +
        heads +
        lines({row({{0, "  18,000.00 "}, {66, "     (25.00)"}}), std::string(80, '*'), ""}) +
        lines({std::string(80, ' ')});
    EXPECT_EQ(f.output(), expected);
    (void)second;
}

TEST(Listings, ItemisedStatementNumbersThePairsItPrints) {
    PrintFixture f;
    f.start_return();
    f.layout("STMT", "!LIST\\");
    forms::CopyIndex s = f.attach(17, 0, 35);
    f.set_text(17, 2, "UNION DUES");
    f.set_amount(17, 3, 12000);
    // pair (4, 5) left empty
    f.set_text(17, 6, "TOOLS");
    f.set_amount(17, 7, 4550);
    f.set_text(17, 34, "SAFETY SHOES");  // a pair after the repeated title and total
    f.set_amount(17, 1, 16550);
    f.p.open_output();
    print_copy(f.p, s);
    std::string dues = "UNION DUES" + std::string(30, ' ');
    std::string tools = "TOOLS" + std::string(35, ' ');
    std::string shoes = "SAFETY SHOES" + std::string(28, ' ');
    EXPECT_EQ(
        f.output(),
        lines({row({{0, " 1"}, {2, "."}, {6, dues}, {55, " 1"}, {57, "."}, {60, "     120.00 "}}),
               row({{0, " 2"}, {2, "."}, {6, tools}, {55, " 2"}, {57, "."}, {60, "      45.50 "}}),
               row({{0, " 3"}, {2, "."}, {6, shoes}, {55, " 3"}, {57, "."}}), row({}),
               row({{50, "TOTAL"}, {60, "     165.50 "}}), row({{0, std::string(75, '*')}})}));
    EXPECT_EQ(f.p.LineCounter, 1 + 2 + 3 + 2 + 1);

    // Nothing to list: no total line either.
    PrintFixture g;
    g.start_return();
    g.layout("STMT", "!LIST\\");
    forms::CopyIndex empty = g.attach(17, 0, 35);
    g.p.open_output();
    print_copy(g.p, empty);
    EXPECT_EQ(g.output(), lines({row({{0, std::string(75, '*')}})}));
}

TEST(Listings, DepreciationDetailsWithSubtotalsByGroup) {
    PrintFixture f;
    f.start_return();
    names(f);
    f.layout("ACRS", "!4562\\");
    forms::CopyIndex f4562 = f.attach(14, 0, 30);
    auto acrs = [&](int line, std::string_view what, forms::Amount deduction) {
        forms::CopyIndex c = f.attach(24, f4562, line);
        f.set_text(24, 0, what);
        f.set_amount(24, 7, deduction);
        return c;
    };
    forms::CopyIndex car = acrs(13, "CAR", 30000);  // lines 13 to 20 share one subtotal
    acrs(17, "VAN", 20000);
    acrs(4, "PC", 0);         // a zero subtotal prints no subtotal line
    acrs(5, "SOLD", -10000);  // a negative group is not carried into the next
    acrs(6, "LATHE", 30000);
    acrs(12, "NOT VISITED", 99999);
    f.attach(23, f4562, 1);
    f.set_text(23, 0, "DESK");
    f.set_amount(23, 2, 50000);
    f.p.open_output();
    f.p.build_name_texts();
    print_copy(f.p, car);
    EXPECT_TRUE(f.p.depreciationDone);
    auto recovery = [](std::string_view code, std::string_view what, std::string_view money) {
        return row({{0, code}, {3, what}, {34, "-"}, {61, "."}, {67, money}});
    };
    auto subtotal = [](std::string_view label, std::string_view money) {
        return std::string(30, ' ') + "SUBTOTAL FOR " + std::string(label) + std::string(money);
    };
    std::string expected =
        lines({"STATEMENT 067-01-B          DEPRECIATION DETAILS",
               "PAGE  1",
               "",
               row({{0, "JOHN & MARY DOE"}, {62, "SSN:"}, {68, "123-45-6789"}}),
               std::string(80, '*'),
               "THIS STATEMENT SUPPORTS FORM 4562 ( 1)",
               "",
               "                                DT IN                  CODE/ DEP",
               "LN DESCRIPTION OF PROPERTY       SVC       COST    YRS METH  PCT    DEDUCTION",
               "-- ---------------------------- ----- ------------ --- ---- ----- ------------",
               "",
               row({{1, "1  "}, {3, "DESK"}, {67, "     500.00 "}}),
               "",
               subtotal(" 1, SECTION 179 EXPENSES", "     500.00 "),
               "",
               recovery("4a ", "PC", "            "),
               recovery("4b ", "SOLD", "    (100.00)"),
               recovery("4c ", "LATHE", "     300.00 "),
               "",
               subtotal("4C, 10-YR PROPERTY      ", "     300.00 "),
               "",
               recovery("6a ", "CAR", "     300.00 "),
               recovery("6e ", "VAN", "     200.00 "),
               "",
               subtotal("6, PRE-1986 ACRS        ", "     500.00 "),
               "",
               std::string(80, ' ')});
    EXPECT_EQ(f.output(), expected);
}

TEST(Listings, CapitalGainsByGroupWithPageBreaks) {
    PrintFixture f;
    f.start_return();
    names(f);
    f.flag(kPageMarkers, true);  // the listing's form feed is sent all the same
    f.layout("CAPD", "!WS3\\");
    // Schedule D entries: 1 is line 2a, 14 is line 9a; entry 6 (line 3) is no group of it.
    auto detail = [&](int line, int rows) {
        forms::CopyIndex c = f.attach(20, 0, 0);
        forms::FormCopy& copy = f.fm.copies()[c];
        copy.parentForm = 5;
        std::memcpy(copy.parentLineCode, line == 1 ? "2af" : line == 14 ? "9af" : "3  ", 3);
        for (int r = 0; r < rows; ++r) {
            f.set_text(20, 7 * r, "LOT " + std::to_string(c) + "-" + std::to_string(r));
            f.set_amount(20, 7 * r + 3, 100000 + r);
        }
        return c;
    };
    forms::CopyIndex first = detail(14, 6);  // listed after the 2a group
    detail(1, 6);
    detail(6, 6);  // not listed
    detail(1, 5);
    f.p.open_output();
    f.p.build_name_texts();
    print_copy(f.p, first);
    std::string out = f.output();
    // 17 rows of three lines under two headers of nine: the 17th row starts page 2.
    std::size_t ff = out.find('\f');
    ASSERT_NE(ff, std::string::npos);
    EXPECT_EQ(out.find('\f', ff + 1), std::string::npos);
    EXPECT_EQ(out.substr(ff + 1, 77),
              "STATEMENT 012-01-01     DETAILED LISTING OF CAPITAL GAINS AND LOSSES\r\nPAGE  2");
    std::string page1 = out.substr(0, ff);
    std::size_t rows1 = 0;
    for (std::size_t at = 0; (at = page1.find("\r\n2a   LOT", at)) != std::string::npos; ++at)
        ++rows1;
    std::size_t rows9a = 0;
    for (std::size_t at = 0; (at = out.find("\r\n9a   LOT 1-", at)) != std::string::npos; ++at)
        ++rows9a;
    EXPECT_EQ(rows1, 11u);  // 16 rows on page 1: the 11 of line 2a, then 5 of line 9a
    EXPECT_EQ(rows9a, 6u);
    EXPECT_EQ(out.find("LOT 3-"), std::string::npos);
    EXPECT_LT(out.find("2a   LOT 2-0"), out.find("9a   LOT 1-0"));
    // A row as it is printed: its group, description, prices, then a blank line.
    std::string second_row = row({{33, "   1,000.01 "}});
    EXPECT_NE(out.find(lines({row({{0, "2a"}, {5, "LOT 2-1" + std::string(23, ' ')}}), second_row,
                              std::string(80, ' ')})),
              std::string::npos);
    EXPECT_EQ(f.p.LineCounter, 9 + 3 + 1);
}

// The dependents of line 6e. On the printed Form 1040, while there are fewer than three, the form
// lists them on its own lines and no statement follows; from the third on, line 6e refers to the
// statement instead, the form lists none and the statement lists them all. On plain paper the
// form has no lines for them: line 6e refers to the statement, which lists them. Each dependent
// is printed once.
TEST(Listings, EachDependentOnceOnTheFormOrInTheStatement) {
    namespace form = forms::form;
    namespace dependents = forms::dependents;
    const std::string heading = "STATEMENT 001-01-6e";
    // A dependent's row as the form and the statement list it, from the start of its line.
    auto listed = [](int d) {
        return "\r\n" + row({{6, "DEPENDENT " + std::to_string(d)},
                             {32, "PARENT"},
                             {50, "12"},
                             {57, "NO"},
                             {65, "YES"}})
                            .substr(0, 68);
    };
    auto count_of = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (std::size_t at = text.find(what); at != std::string::npos;
             at = text.find(what, at + 1))
            ++n;
        return n;
    };
    for (bool preprinted : {true, false}) {
        for (int count : {1, 2, 3, 4}) {
            const std::string what =
                std::to_string(count) + (preprinted ? " on the printed form" : " on plain paper");
            PrintFixture f;
            f.start_return();
            names(f);
            for (int d = 1; d <= count; ++d) {
                f.attach(form::kDependents, 0, forms::f1040::line6e);
                f.set_text(form::kDependents, dependents::name, "DEPENDENT " + std::to_string(d));
                f.set_text(form::kDependents, dependents::relationship, "PARENT");
                f.set_amount(form::kDependents, dependents::months_in_home, 12);
                f.set_char(form::kDependents, dependents::income_1080, 'N');
                f.set_char(form::kDependents, dependents::half_support, 'Y');
            }
            f.set_amount(form::k1040, forms::f1040::line6e, count);
            f.flag(kPreprintedMainForm, preprinted);
            std::vector<forms::CopyIndex> entries;
            f.fm.collect_supporting_copies(entries, 0);
            f.p.build_name_texts();
            ASSERT_TRUE(f.p.open_output());
            ASSERT_TRUE(print_form_loop(f.p, entries, std::vector<bool>(entries.size(), true)));
            const std::string out = f.output();
            const bool on_the_form = preprinted && count < 3;
            const std::size_t at = out.find(heading);
            EXPECT_EQ(at == std::string::npos, on_the_form) << what << ": the statement";
            const std::string on_form = out.substr(0, at);
            const std::string reference =
                preprinted ? "\r\n  See Statement 001-01-6e " : "(See Statement 001-01-6e)";
            EXPECT_EQ(count_of(on_form, reference), on_the_form ? 0 : 1) << what;
            for (int d = 1; d <= count; ++d) {
                EXPECT_EQ(count_of(out, listed(d)), 1) << "dependent " << d << " of " << what;
                EXPECT_EQ(count_of(on_form, listed(d)), on_the_form ? 1 : 0)
                    << "dependent " << d << " of " << what << " on Form 1040";
            }
        }
    }
}

}  // namespace
}  // namespace print
