#pragma once
// The names of the forms, of the system form's pages and of the lines that code outside the
// calculation reads or writes. A form's number is its line in the screen-file index (counted
// from 0); a line's number is its entry in the form's line table, which is also its field in
// the form's layout. The form data test checks every line named here against the line code or
// the label its layout gives it, so a layout that moves a line breaks a test, not a return.
#include "forms/value_store.h"

namespace forms {

class FormModel;

// The 35 forms of the form table.
namespace form {
constexpr FormNumber kSystem = 0;  // the program's own screens, as pages
constexpr FormNumber k1040 = 1;
constexpr FormNumber kScheduleA = 2;
constexpr FormNumber kScheduleB = 3;
constexpr FormNumber kScheduleC = 4;
constexpr FormNumber kScheduleD = 5;
constexpr FormNumber kScheduleE = 6;
constexpr FormNumber kScheduleF = 7;
constexpr FormNumber kScheduleG = 8;
constexpr FormNumber kScheduleR = 9;
constexpr FormNumber kScheduleSE = 10;
constexpr FormNumber kScheduleW = 11;
constexpr FormNumber k2106 = 12;
constexpr FormNumber k2441 = 13;
constexpr FormNumber k4562 = 14;
constexpr FormNumber kTaxRateSchedules = 15;  // labels only
constexpr FormNumber k6251 = 16;
constexpr FormNumber kStatement = 17;  // supporting statement
constexpr FormNumber kW2 = 18;
constexpr FormNumber kDependents = 19;
constexpr FormNumber kAssetDetail = 20;  // capital asset transactions
constexpr FormNumber kFilingDates = 21;  // labels only
constexpr FormNumber kVehicle = 22;      // of Form 2106
constexpr FormNumber kSection179 = 23;
constexpr FormNumber kAcrs = 24;
constexpr FormNumber kAmortization = 25;
constexpr FormNumber kRental = 26;  // rental property of Schedule E
constexpr FormNumber kPartnerships = 27;
constexpr FormNumber kEstates = 28;         // estates and trusts
constexpr FormNumber kListedProperty = 29;  // property with a business-use percentage
constexpr FormNumber kRentalAmortization = 30;
constexpr FormNumber k2119 = 31;
constexpr FormNumber k3903 = 32;
constexpr FormNumber k4136 = 33;
constexpr FormNumber kAbout = 34;  // labels only
}  // namespace form

// The named lines of every form, one file a form under forms/lines/. A row
//     QRV_LINE(line37, 78, nullptr, "37  Taxable income", 0)
// names entry 78 of its form f1040::line37, after the number the 1986 form prints for the line
// (line9a, line2c_f for column (f) of line 2c), or after the form's words where the line has
// none (first_name). The rest of the row is what the form data test checks the name against:
// the line code of the layout (nullptr where the field has none), a text the labels of the
// line's row show, and the line's place among the fields of that row, counted from 0.
#define QRV_FORM(ns, number)  \
    namespace ns {            \
    inline constexpr FormNumber kForm = form::number;
#define QRV_LINE(name, entry, code, label, place) inline constexpr LineName name{kForm, entry};
#define QRV_END_FORM }
#include "forms/lines/all.inc"
#undef QRV_FORM
#undef QRV_LINE
#undef QRV_END_FORM

// The pages of the system form, one per screen of the program's own. Every system screen draws
// the frame first and its own page over it.
namespace page {
enum SystemPage : int {
    kHelp = 0,   // help screen of the function keys
    kFrame = 1,  // the frame under every system screen
    kMainMenu = 2,
    kPrintReturnPanel = 3,  // panel of the print command's list of saved returns
    kPrintOptions = 4,
    kCopyPanel = 5,      // panel of the list of copies on a line
    kStatusHeading = 6,  // heading of the status screen
    kLoadPanel = 7,      // panel of the load command's list of saved returns
    kSave = 8,           // the return's name and description
    kTitle = 9,          // title screen at start-up
    kDirectories = 10,   // options: directories and the whole-dollar option
    kColours = 11,       // options: colours
    kCopyList = 12,      // list of copies (copies on a line, status screen)
    kReturnList = 13,    // list of saved returns
    kPrinterNotReady = 14,
    kCalculator = 15,
    kYesNo = 16,            // the yes/no question
    kFormListHeading = 17,  // heading of the list of forms to print
};
}  // namespace page

// Form 1040's filing status (entry f1040::kFilingStatus).
namespace filing_status {
constexpr char kSingle = '1', kJoint = '2', kSeparate = '3', kHeadOfHousehold = '4', kWidow = '5';
}

// Form 1040's lines (the number printed on the form in the comment).
namespace f1040 {
constexpr int kFirstName = 0;        // first name and initial, yours
constexpr int kSpouseFirstName = 1;  // your spouse's
constexpr int kLastName = 2;
constexpr int kSocialSecurityNumber = 3;
constexpr int kSpouseSocialSecurityNumber = 4;
constexpr int kCity = 6;
constexpr int kState = 7;
constexpr int kZipCode = 8;
constexpr int kFilingStatus = 13;            // 1 to 5, see filing_status
constexpr int kSpouseName = 14;              // status 3: married filing separately
constexpr int kQualifyingChildName = 15;     // status 4: head of household
constexpr int kSpouseDiedYear = 16;          // status 5: qualifying widow(er)
constexpr int kYourselfBox = 17;             // 6a
constexpr int kYourselfOver65Box = 18;       // 6a, 65 or over
constexpr int kSpouseBox = 20;               // 6b
constexpr int kSpouseOver65Box = 21;         // 6b, 65 or over
constexpr int kSpouseBlindBox = 22;          // 6b, blind
constexpr int kChildrenAtHome = 24;          // 6c, dependent children who lived with you
constexpr int kOtherDependents = 28;         // 6e
constexpr int kYourWages = 30;               // 7, yours
constexpr int kSpouseWages = 31;             // 7, your spouse's
constexpr int kInterest = 34;                // 8
constexpr int kDividends = 35;               // 9a
constexpr int kDividendExclusion = 36;       // 9b
constexpr int kCapitalGain = 41;             // 13, from Schedule D
constexpr int kTaxablePensions = 44;         // 16, fully taxable pensions
constexpr int kOtherPensions = 45;           // 17a
constexpr int kOtherPensionsTaxable = 46;    // 17b
constexpr int kUnemployment = 49;            // 20a
constexpr int kUnemploymentTaxable = 50;     // 20b
constexpr int kSocialSecurityBenefits = 51;  // 21a
constexpr int kSocialSecurityTaxable = 52;   // 21b
constexpr int kOtherIncome = 53;             // 22
constexpr int kSpouseEarnedIncome = 56;
constexpr int kSpouseIra = 61;                // 26, your spouse's
constexpr int kSpouseKeogh = 64;              // 27, your spouse's
constexpr int kMarriedCoupleDeduction = 69;   // 30, from Schedule W
constexpr int kAdjustedGrossIncome = 71;      // 32
constexpr int kItemizedDeductions = 72;       // 34a, from Schedule A
constexpr int kCharityNonItemizers = 75;      // 34b, the charitable contributions added
constexpr int kExemptionAmount = 77;          // 36
constexpr int kTaxableIncome = 78;            // 37
constexpr int kTaxTable = 79;                 // 38, from the Tax Table
constexpr int kTaxRateSchedule = 80;          // 38, from Schedule X, Y or Z
constexpr int kTaxScheduleG = 81;             // 38, from Schedule G
constexpr int kTax = 82;                      // 38, the tax that applies
constexpr int kTax4970 = 83;                  // 39, from Form 4970
constexpr int kTax4972 = 84;                  // 39, from Form 4972
constexpr int kTax5544 = 85;                  // 39, from Form 5544
constexpr int kTaxBeforeCredits = 87;         // 40
constexpr int kChildCareCredit = 88;          // 41, from Form 2441
constexpr int kResidentialEnergyCredit = 91;  // 44
constexpr int kCredit3800 = 95;               // 48, Form 3800
constexpr int kCredit3468 = 96;               // 48, Form 3468
constexpr int kCredit5884 = 97;               // 48, Form 5884
constexpr int kCredit6478 = 98;               // 48, Form 6478
constexpr int kBusinessCredit = 99;           // 48, the general business credit
constexpr int kSelfEmploymentTax = 102;       // 51
constexpr int kMinimumTax = 103;              // 52, from Form 6251
constexpr int kTotalTax = 107;                // 56, total tax
constexpr int kEarnedIncomeCredit = 110;      // 59
constexpr int kRefund = 116;                  // 65, the amount overpaid
constexpr int kBalanceDue = 119;              // 68, amount you owe
}  // namespace f1040

// Lines of the other forms that code outside the calculation uses.
namespace schedule_a {
constexpr int kRealEstateTaxes = 8;   // 7
constexpr int kOtherTaxes = 11;       // 9
constexpr int kHomeMortgage = 13;     // 11a, paid to financial institutions
constexpr int kDepreciation = 27;     // 22: other expenses, from Form 4562
}  // namespace schedule_a
namespace schedule_b {
constexpr int kInterest = 0;   // 1, interest income
constexpr int kDividends = 4;  // 4, dividend income (its total is line 5)
}  // namespace schedule_b
namespace schedule_d {
constexpr int kShortTermStocks = 1;  // 2a, from Forms 1099-B
constexpr int kShortTermOther = 4;   // 2c, column (f) loss
constexpr int kShortTermOtherGain = 5;  // 2c, column (g) gain
constexpr int kLongTermStocks = 14;  // 9a, from Forms 1099-B
constexpr int kLongTermOther = 17;   // 9c, column (f) loss
constexpr int kLongTermOtherGain = 18;  // 9c, column (g) gain
}  // namespace schedule_d
namespace f4562 {
constexpr int kSection179 = 1;          // Section A, 1: from the section 179 items
constexpr int kRecoveryFirst = 4;       // Section B, 4a: the first line of ACRS items
constexpr int kRecoveryLast = 21;       // Section B: the total of line 6
constexpr int kAmortizationFirst = 26;  // Part II, 1
constexpr int kAmortizationLast = 27;   // Part II, 2
}  // namespace f4562
namespace schedule_r {
constexpr int kFirstChoice = 0;  // the boxes 1 to 9, one checked at a time
constexpr int kLastChoice = 8;
}  // namespace schedule_r
// Whose form a Schedule C, a Schedule SE, a Form 2106 or a W-2 is: '1' yours, '2' your spouse's.
constexpr int kWhoseEntry = 0;
namespace schedule_c {
constexpr int kBusinessName = 3;  // C
}
namespace schedule_se {
constexpr int kOptionalMethodsElected = 29;  // 'Y': Part II's optional methods are elected
}
namespace w2 {
constexpr int kEmployer = 1;               // 2: employer's name
constexpr int kWages = 2;                  // 10: wages, tips, other compensation
constexpr int kSocialSecurityWages = 4;    // 12
constexpr int kSocialSecurityTax = 6;      // 11: social security tax withheld
}  // namespace w2
namespace f2441 {
constexpr int kQualifyingPersons = 0;  // 1
constexpr int kExpenses = 1;           // 2
}  // namespace f2441
namespace f6251 {
constexpr int kMinimumTaxableIncome = 27;  // 5, alternative minimum taxable income
}  // namespace f6251
// The first line of a form that describes one item (Form 4562, a dependent, a vehicle, a
// property): what the item is, which lists of copies show.
constexpr int kItemDescription = 0;
namespace statement {
constexpr int kTitle = 0;  // the supported form's title and line
constexpr int kTotal = 1;
// Each of its three pages holds the title and the total again, then 15 rows of description
// and amount.
constexpr int kEntriesPerPage = 32;
constexpr int kRowsPerPage = 15;
}  // namespace statement

// Whether the return is filed married filing jointly, or married filing separately.
bool joint_return(FormModel& fm);
bool separate_return(FormModel& fm);

}  // namespace forms
