#pragma once
// Saving the return in memory to its file in the returns directory, and loading a saved one
// back. The file is the return's name with ".R86": a header, then for every copy of a form, in
// copy order, its copy record followed by the records of its lines that hold something.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "forms/copies.h"
#include "platform/dos_files.h"
#include "storage/return_loader.h"
#include "ui/ui.h"

namespace storage {

// What saving and loading work on: the screens, the settings, the form model and the copies
// with their work file (through the user interface), and the files.
struct ReturnStorage {
    ui::Ui& ui;
    const platform::DosFiles& files;
    // Draws the editing session's screen again after the save screen or the question.
    std::function<void()> redraw_session;
};

// The save screen: the return's name and description, F2 saves. 1 when the return was saved.
int save_return_screen(ReturnStorage& s);
// Asks before writing over an existing file, then writes. 1 when written.
int save_return(ReturnStorage& s);
// Writes the return to the file of that name; the old file is replaced only by a complete new
// one. 1, or 0 after message 10 (the file cannot be created) or 11 (writing failed).
int write_return(ReturnStorage& s, std::string_view file_name);
// Loads the return named in the value store. 1 when loaded; 0 after message 10 (the file does
// not open) or 28 (the file is damaged), with no return left in memory.
int load_return(ReturnStorage& s);
// The same from the file's bytes (storage::load_saved_return, with its message shown).
int load_return_bytes(ReturnStorage& s, std::span<const std::uint8_t> bytes);

// Whether a return name names its file so that the list of saved returns gives the same name
// back: 1 to 8 letters, digits, '_' or '-', blank-padded after. A '.' would end the name in the
// list (so "A.B" would list, and load, as "A"), a blank is dropped from the file name, a
// wildcard matches other files, and a path character leaves the returns folder.
bool valid_return_name(std::string_view name);

}  // namespace storage
