#pragma once
// The bindings of a system screen: each screen of form 0 binds the fields of its page to its own
// buffers while it runs. Form 0's layout may come from the user's folder, so every binding is
// checked against the field it binds; a field whose kind or width does not fit its buffer is
// left unbound (it shows blanks and takes no entry). The page's previous bindings come back
// when the binder goes, so a screen shown over another leaves the other's bindings as they were.
#include <cstdint>
#include <vector>

#include "forms/form_model.h"

namespace forms {

// One binding a system screen makes: field `field` of page `page` of form 0 takes a buffer of
// this shape.
struct ScreenSlot {
    int page;
    int field;
    EntryShape shape;
};

// The first of the bindings the system screens make (one table, kept beside this function; a
// screen that binds a page adds its rows there) that form 0's layout does not provide or whose
// field does not fit; nullptr when every one fits. Start-up checks form 0's layout with it, so a
// layout whose field does not fit what a screen binds is refused before any screen runs.
const ScreenSlot* first_misfit(FormModel& model);

class ScreenBindings {
  public:
    ScreenBindings(FormModel& model, int page);
    ~ScreenBindings();
    ScreenBindings(const ScreenBindings&) = delete;
    ScreenBindings& operator=(const ScreenBindings&) = delete;

    // Index in form 0 of field k of the page; -1 when the page has no field k.
    int field(int k) const;
    // Binds field k of the page; false (and nothing bound) when the field is not there or does
    // not fit the buffer.
    bool text(int k, char* buffer, int room);  // room for `room` characters and a zero
    template <std::size_t N>
    bool text(int k, char (&buffer)[N]) {
        return text(k, buffer, static_cast<int>(N) - 1);
    }
    bool character(int k, char& c);
    bool integer(int k, std::int16_t& value);
    bool amount(int k, Amount& value);  // an N, $ or % field

  private:
    bool bind(int k, EntryShape shape, void* value);

    FormModel& model_;
    int page_;
    struct Saved {
        int field;
        LineBinding binding;
    };
    std::vector<Saved> saved_;
};

}  // namespace forms
