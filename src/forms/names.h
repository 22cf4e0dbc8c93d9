#pragma once
// The names of the forms, of the system form's pages and of the lines of every form. A form's
// number is its line in the screen-file index (counted from 0); a line's number is its entry in
// the form's line table, which is also its field in the form's layout. The form data test checks
// every line named here against the line code or the label its layout gives it, so a layout
// that moves a line breaks a test, not a return.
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

// Form 1040's filing status (f1040::filing_status).
namespace filing_status {
constexpr char kSingle = '1', kJoint = '2', kSeparate = '3', kHeadOfHousehold = '4', kWidow = '5';
}

// Whose form a Schedule C, a Schedule SE, a Form 2106 or a W-2 is: '1' yours, '2' your spouse's.
constexpr int kWhoseEntry = 0;
// The first line of a form that describes one item (Form 4562, a dependent, a vehicle, a
// property): what the item is, which lists of copies show.
constexpr int kItemDescription = 0;
namespace statement {
// Each of its three pages holds the title and the total again, then 15 rows of description
// and amount.
constexpr int kEntriesPerPage = 32;
constexpr int kRowsPerPage = 15;
}  // namespace statement

// Whether the return is filed married filing jointly, or married filing separately.
bool joint_return(FormModel& fm);
bool separate_return(FormModel& fm);

}  // namespace forms
