#include "print_fixture.h"

#include <algorithm>
#include <cstring>

#include "core/start_up.h"

namespace print_testing {

PrintFixture::PrintFixture() : r(*program.resident), fm(r.forms), p(r.ui, r.files) {
    int status = 0;
    core::start_up(r, status);
    p.print_file_path = "C:OUT.LDT";
    flag(print::kPrintToDisk, true);
}

void PrintFixture::layout(std::string_view file_name, std::string_view text) {
    program.dir.write(std::string(file_name) + ".P86", std::string(text));
}

void PrintFixture::flag(print::PrintFlag f, bool on) {
    r.options.print.switches[f] = on;
}

void PrintFixture::adjust(int horizontal, int vertical) {
    r.options.print.horizontalValue = horizontal;
    r.options.print.verticalValue = vertical;
}

void PrintFixture::start_return() {
    for (int f = 1; f < forms::kFormCount; ++f) {
        auto& rec = fm.record(f);
        if (f > 1) rec.copyCount = 0;
        rec.firstCopy = rec.lastCopy = rec.currentCopy = 0;
    }
    r.copies.create_work_file(r.files, r.work_file_path);
    r.copies.make_copy_zero();
}

forms::CopyIndex PrintFixture::attach(forms::FormNumber form, forms::CopyIndex parent, int k) {
    forms::CopyIndex n = r.copies.add_copy(form, parent, k);
    if (n < 0) return n;
    fm.ensure_layout(form);
    p.make_current(form, n);
    // The first copy of a form takes the values in the store: start it cleared.
    if (fm.record(form).copyCount == 1) fm.clear_form_values(form);
    return n;
}

void PrintFixture::set_text(forms::FormNumber form, int k, std::string_view text) {
    auto shape = forms::entry_shape(form, k);
    char* t = fm.text(form, k);
    std::memset(t, ' ', shape.size);
    std::memcpy(t, text.data(), std::min<size_t>(text.size(), shape.size));
    t[shape.size] = 0;
}

void PrintFixture::set_char(forms::FormNumber form, int k, char c) {
    fm.character(form, k) = c;
}

void PrintFixture::set_amount(forms::FormNumber form, int k, forms::Amount v) {
    if (forms::entry_shape(form, k).kind == forms::ValueKind::Integer)
        fm.integer(form, k) = static_cast<std::int16_t>(v);
    else
        fm.amount(form, k) = v;
}

std::string PrintFixture::print(std::initializer_list<forms::CopyIndex> copies) {
    p.build_name_texts();
    p.open_output();
    for (forms::CopyIndex c : copies) {
        print::print_copy(p, c);
        p.PreviousForm = fm.copies()[c].form;
    }
    return output();
}

std::string PrintFixture::output() {
    p.close_output();
    return program.dir.read("OUT.LDT");
}

std::string lines(std::initializer_list<std::string_view> ls) {
    std::string out;
    for (auto l : ls) {
        out += l;
        out += "\r\n";
    }
    return out;
}

}  // namespace print_testing
