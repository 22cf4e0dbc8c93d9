#pragma once
// The forms the law requires of a return once their conditions hold, each a bit: a Schedule SE
// for each person with $400 or more of net earnings from self-employment, Schedule W on a joint
// return with two earners, Form 6251 when the alternative minimum tax is more than zero. The
// calculation finds which the return lacks and attaches them to Form 1040; a copy of one that
// the user deletes is not attached again while the return goes on needing it.
#include <cstdint>

#include "forms/form_model.h"
#include "forms/names.h"

namespace forms {

namespace required {
constexpr std::uint8_t kYourScheduleSE = 1;
constexpr std::uint8_t kSpouseScheduleSE = 2;
constexpr std::uint8_t kScheduleW = 4;
constexpr std::uint8_t kForm6251 = 8;
}  // namespace required

// Which required form the current copy of form f is (0 for any other form): a Schedule SE is
// the taxpayer's when its owner is '1', the spouse's otherwise.
inline std::uint8_t required_form_of_current(FormModel& fm, FormNumber f) {
    switch (f) {
        case form::kScheduleSE:
            return fm.character(f, kWhoseEntry) == '1' ? required::kYourScheduleSE
                                                       : required::kSpouseScheduleSE;
        case form::kScheduleW:
            return required::kScheduleW;
        case form::k6251:
            return required::kForm6251;
        default:
            return 0;
    }
}

}  // namespace forms
