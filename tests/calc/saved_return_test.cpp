// Returns saved through the program's own writer and computed as `qrv86 --compute --json`
// computes them: loaded whole into the batch engine, none of their chains computed before,
// settled, and reported line by line. Figures worked by hand from the 1986 forms and the
// Internal Revenue Code section named at each case.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "calc/computations.h"
#include "calc_fixture.h"
#include "core/compute_report.h"
#include "storage/return_file.h"

namespace calc {
namespace {

struct SavedReturn : CalcTest {
    // The return in memory saved as NAME.R86 and computed from the file as --compute --json
    // does it.
    nlohmann::json compute_saved(const std::string& name) {
        std::snprintf(fm.store().return_name, 9, "%-8s", name.c_str());
        storage::ReturnStorage storage{r.ui, p.files, nullptr};
        EXPECT_EQ(storage::write_return(storage, ("C:" + name + ".R86").c_str()), 1);
        std::ostringstream out, err;
        const std::string file = (p.dir.path() / (name + ".R86")).string();
        EXPECT_EQ(core::compute_saved_return(p.dir.path(), {testing_support::source_data_dir()},
                                             file, true, out, err),
                  0)
            << err.str();
        return nlohmann::json::parse(out.str());
    }
    // The dollars of line l in copy `sequence` of its form: the report leaves out a line that
    // holds nothing, and a copy not reported fails.
    static double dollars(const nlohmann::json& report, forms::LineName l, int sequence = 1) {
        for (const auto& copy : report["copies"]) {
            if (copy["form_number"] != l.form || copy["sequence"] != sequence) continue;
            for (const auto& line : copy["lines"])
                if (line["entry"] == l.entry) return line["value"].get<double>();
            return 0;
        }
        ADD_FAILURE() << "no copy " << sequence << " of form " << l.form;
        return -1;
    }
};

// Two businesses, each with a Form 4562 electing $5,000 of section 179 expense, saved and
// computed from the file: the return's limit is $5,000 (IRC section 179(b)(1); 1986 Form 4562
// line 3), so the first Form 4562 takes it all and the second nothing, and each Schedule C
// line 12 is its own Form 4562's line 3.
TEST_F(SavedReturn, SectionOneSeventyNineOfTwoBusinesses) {
    code(f1040::filing_status) = '1';
    for (Amount receipts : {2000000, 1000000}) {
        CopyIndex c = add(form::kScheduleC, 0, f1040::line12);
        code(schedule_c::whose) = '1';
        amount(schedule_c::line1a) = receipts;
        CopyIndex f = add(form::k4562, c, schedule_c::line12);
        add(form::kSection179, f, f4562::line1);
        amount(section179::cost) = 600000;
        amount(section179::expense_deduction) = 500000;
    }
    open(0);
    const nlohmann::json report = compute_saved("TWOBIZ");
    EXPECT_EQ(dollars(report, f4562::line3, 1), 5000);
    EXPECT_EQ(dollars(report, f4562::line3, 2), 0);
    EXPECT_EQ(dollars(report, schedule_c::line12, 1), 5000);
    EXPECT_EQ(dollars(report, schedule_c::line12, 2), 0);
    EXPECT_EQ(dollars(report, f1040::line12), 25000);
}

// Form 6251 of a saved return: medical expenses above 5% of adjusted gross income (1986 Form
// 6251 line 2a(2); the 10% floor of IRC section 56(b)(1)(B) is for years after 1986). Single,
// $40,000 of wages, $6,000 of medical expenses: $4,000 above the $2,000 floor.
TEST_F(SavedReturn, MinimumTaxMedicalFloor) {
    code(f1040::filing_status) = '1';
    amount(f1040::line7_yours) = 4000000;
    add(form::kScheduleA, 0, f1040::line34a);
    amount(schedule_a::line1) = 600000;
    add(form::k6251, 0, f1040::line52);
    open(0);
    const nlohmann::json report = compute_saved("MEDICAL");
    EXPECT_EQ(dollars(report, f6251::line2a_2), 2000);
    EXPECT_EQ(dollars(report, f6251::line2a_3), 4000);
}

}  // namespace
}  // namespace calc
