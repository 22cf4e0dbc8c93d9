#pragma once
// Loading a saved return's bytes into the form model and the work file, without a screen: the
// loader says what it came to, and whoever called it shows or writes the message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "forms/copies.h"
#include "forms/form_model.h"
#include "platform/messages.h"

namespace storage {

// No saved return comes near this size (100 copies of the largest form with every line used
// take under 5 MB); a larger file is not a return.
constexpr std::size_t kLargestReturnFile = 8u << 20;
// Reads a return file whole; false when it cannot be read or is larger than any return.
bool read_return_file(std::FILE* f, std::vector<std::uint8_t>& bytes);

// What loading came to: the return is in memory, or the message that says why it is not (28,
// the file is damaged; 25, a form's screen file cannot be read; 19, the work file did not take
// a copy). A layout that could be read when the file was checked and not when the copies were
// built leaves msg::kNone: there is nothing more to say, and no return.
struct LoadOutcome {
    bool loaded = false;
    platform::MessageNumber message = platform::msg::kNone;
};

// Loads the return from its file's bytes; when it cannot, no return is left in memory.
LoadOutcome load_saved_return(forms::FormModel& fm, forms::Copies& copies,
                              std::span<const std::uint8_t> bytes);

// Empties the copy table and the copy fields of every form: no return is in memory.
void clear_copies(forms::FormModel& fm);

}  // namespace storage
