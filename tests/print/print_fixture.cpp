#include "print_fixture.h"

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
    r.options.print.flags[f] = on ? 'Y' : 'N';
}

void PrintFixture::adjust(int horizontal, int vertical) {
    r.options.print.horizontalValue = horizontal;
    r.options.print.verticalValue = vertical;
}

void PrintFixture::start_return() {
    auto& copies = fm.copies();
    copies.fill(forms::FormCopy{});
    copies[0].form = 1;
    copies[0].sequence = 1;
    fm.copy_counter = 0;
    for (int f = 2; f < forms::kFormCount; ++f) {
        auto& rec = fm.record(f);
        rec.copyCount = rec.firstCopy = rec.lastCopy = rec.currentCopy = 0;
    }
    fm.ensure_layout(1);
    fm.clear_form_values(1);
}

forms::CopyIndex PrintFixture::attach(forms::FormNumber form, forms::CopyIndex parent, int k) {
    auto& copies = fm.copies();
    forms::FormCopy& pc = copies[parent];
    fm.ensure_layout(pc.form);
    const char* code = fm.view(pc.form).field(k).lineCode;
    int n = ++fm.copy_counter;
    forms::FormCopy& c = copies[n];
    auto& rec = fm.record(form);
    c.form = static_cast<std::uint8_t>(form);
    c.sequence = ++rec.copyCount;
    c.parentForm = pc.form;
    c.parentSequence = pc.sequence;
    c.parentLine = static_cast<std::uint8_t>(k);
    std::memset(c.parentLineCode, ' ', 3);
    if (code != nullptr) std::memcpy(c.parentLineCode, code, std::min<size_t>(strlen(code), 3));
    c.nextCopy = static_cast<std::int16_t>(n);
    c.depth = static_cast<std::uint8_t>(pc.depth + 1);
    std::memset(c.label, ' ', 20);
    if (rec.copyCount == 1) {
        rec.firstCopy = static_cast<std::uint8_t>(n);
    } else {
        copies[rec.lastCopy].nextCopy = static_cast<std::int16_t>(n);
    }
    rec.lastCopy = static_cast<std::uint8_t>(n);
    // The newest child goes last among the parent's children.
    if (pc.firstChild < 0) {
        pc.firstChild = static_cast<std::int16_t>(n);
    } else {
        int last = pc.firstChild;
        while (copies[last].nextSibling >= 0) last = copies[last].nextSibling;
        copies[last].nextSibling = static_cast<std::int16_t>(n);
        c.prevSibling = static_cast<std::int16_t>(last);
    }
    fm.line(pc.form, k).flag = static_cast<std::uint8_t>(n & 0x7F);
    fm.ensure_layout(form);
    p.make_current(form, n);
    fm.clear_form_values(form);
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
