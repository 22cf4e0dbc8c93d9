#include "forms/copy_results.h"

namespace forms {

namespace {

int count_arrays(FormNumber form, ResultKind kind) {
    int n = 0;
    for (const ResultArray& a : kResultArrays)
        if (a.form == form && a.kind == kind) ++n;
    return n;
}

}  // namespace

int result_amount_arrays(FormNumber form) {
    return count_arrays(form, ResultKind::Amount);
}
int result_character_arrays(FormNumber form) {
    return count_arrays(form, ResultKind::Character);
}

Amount& CopyResults::amount(FormNumber form, int array, int k) {
    if (form < 0 || form >= kFormCount || array < 0 || array >= store_.amount_array_count(form) ||
        k < 1 || k >= kMaxCopies) {
        Amount& spare = spare_amounts_[static_cast<unsigned>(array) % std::size(spare_amounts_)];
        spare = 0;
        return spare;
    }
    return store_.result(form, array, k);
}

char& CopyResults::character(FormNumber form, int array, int k) {
    if (form < 0 || form >= kFormCount || array < 0 || array >= store_.char_array_count(form) ||
        k < 1 || k >= kMaxCopies) {
        char& spare =
            spare_characters_[static_cast<unsigned>(array) % std::size(spare_characters_)];
        spare = ' ';
        return spare;
    }
    return store_.result_char(form, array, k);
}

// Each accessor names the form's arrays through the table, so a slot can only be reached by the
// name the table gives it.
#define QRV_AMOUNT(form, name) amount(form, result_array(form, #name), k)
#define QRV_CHARACTER(form, name) character(form, result_array(form, #name), k)

ScheduleCResults CopyResults::schedule_c(int k) {
    return {QRV_CHARACTER(4, owner), QRV_AMOUNT(4, gross_income), QRV_AMOUNT(4, net_profit)};
}

ScheduleSeResults CopyResults::schedule_se(int k) {
    return {QRV_AMOUNT(10, self_employment_tax)};
}

Form2106Results CopyResults::form_2106(int k) {
    return {QRV_CHARACTER(12, owner), QRV_AMOUNT(12, deductible_excess),
            QRV_AMOUNT(12, reimbursement_excess)};
}

Form4562Results CopyResults::form_4562(int k) {
    return {QRV_AMOUNT(14, depreciation_total)};
}

StatementResults CopyResults::statement(int k) {
    return {QRV_AMOUNT(17, total)};
}

W2Results CopyResults::w2(int k) {
    return {QRV_AMOUNT(18, your_wages),
            QRV_AMOUNT(18, spouse_wages),
            QRV_AMOUNT(18, your_social_security_wages),
            QRV_AMOUNT(18, spouse_social_security_wages),
            QRV_AMOUNT(18, federal_tax_withheld),
            QRV_AMOUNT(18, your_social_security_tax),
            QRV_AMOUNT(18, spouse_social_security_tax),
            QRV_AMOUNT(18, state_and_local_taxes)};
}

AssetDetailResults CopyResults::asset_detail(int k) {
    return {QRV_AMOUNT(20, sales_price), QRV_AMOUNT(20, losses), QRV_AMOUNT(20, gains)};
}

VehicleResults CopyResults::vehicle(int k) {
    return {QRV_AMOUNT(22, miles_first_rate),
            QRV_AMOUNT(22, miles_second_rate),
            QRV_AMOUNT(22, amount_first_rate),
            QRV_AMOUNT(22, amount_second_rate),
            QRV_AMOUNT(22, operating_expenses),
            QRV_AMOUNT(22, rentals),
            QRV_AMOUNT(22, employer_vehicle_value),
            QRV_AMOUNT(22, business_actual_expenses),
            QRV_AMOUNT(22, depreciation)};
}

Section179Results CopyResults::section_179(int k) {
    return {QRV_AMOUNT(23, section_179)};
}

AcrsResults CopyResults::acrs(int k) {
    return {QRV_AMOUNT(24, acrs_deduction)};
}

AmortizationResults CopyResults::amortization(int k) {
    return {QRV_AMOUNT(25, amortization)};
}

RentalResults CopyResults::rental(int k) {
    return {QRV_AMOUNT(26, rents),
            QRV_AMOUNT(26, royalties),
            QRV_AMOUNT(26, mortgage_interest),
            QRV_AMOUNT(26, total_expenses),
            QRV_AMOUNT(26, deductions),
            QRV_AMOUNT(26, net_income)};
}

ListedPropertyResults CopyResults::listed_property(int k) {
    return {QRV_AMOUNT(29, depreciation), QRV_AMOUNT(29, section_179)};
}

AmortizationResults CopyResults::rental_amortization(int k) {
    return {QRV_AMOUNT(30, amortization)};
}

#undef QRV_AMOUNT
#undef QRV_CHARACTER

}  // namespace forms
