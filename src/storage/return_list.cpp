#include "storage/return_list.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "forms/names.h"
#include "forms/screen_bindings.h"
#include "platform/text_lines.h"
#include "screen/kept_message.h"
#include "screen/status_line.h"
#include "storage/return_file.h"
#include "storage/return_records.h"
#include "ui/screen_keys.h"

namespace storage {

namespace key = screen::key;

namespace {

constexpr int kFieldsPerRow = 5;
constexpr const char* kContinued = "Continued on next page...";

template <std::size_t N>
void copy_padded(char (&dest)[N], const std::uint8_t* from, std::size_t n) {
    std::size_t len = std::min(n, N - 1);
    std::memcpy(dest, from, len);
    std::memset(dest + len, ' ', N - 1 - len);
    dest[N - 1] = 0;
}

// Reads the first record of a file; true when it is a header, with its body.
bool read_header(std::FILE* f, std::uint8_t (&body)[kMaxBody], int& length) {
    std::uint8_t len[2];
    if (std::fread(len, 1, 2, f) != 2) return false;
    length = len[0] | (len[1] << 8);
    if (length < 3 || length > kMaxBody) return false;
    std::size_t n = static_cast<std::size_t>(length - 2);
    return std::fread(body, 1, n, f) == n && body[0] == kHeaderKind;
}

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Whether the name is one the save screen takes and, with ".R86", builds this very file again:
// only then does choosing it load this file and a later save write back to it.
bool name_builds_again(const std::string& name, const std::string& found) {
    return valid_return_name(name) && same_name(found, name + ".R86");
}

}  // namespace

std::string return_name_of(std::string_view found) {
    std::size_t dot = found.find('.');
    return std::string(dot == std::string_view::npos ? found.substr(0, 8) : found.substr(0, dot));
}

int scan_returns(screen::Screen& screen, const platform::DosFiles& files,
                 const forms::Options& options, ReturnList& list) {
    list.count = 0;
    const char* dir = options.returns.whole;
    for (const std::string& found : files.search(forms::build_file_name(dir, "*", ".R86"))) {
        if (list.count == kMaxListedReturns) break;
        std::string name = return_name_of(found);
        if (!name_builds_again(name, found)) continue;
        platform::UniqueFile f(files.open_read(forms::build_file_name(dir, found, ""), true));
        if (!f) continue;
        std::uint8_t body[kMaxBody];
        int length = 0;
        if (!read_header(f.get(), body, length)) continue;
        ReturnEntry& e = list.entries[list.count++];
        std::size_t n = static_cast<std::size_t>(length - 2);
        copy_padded(e.name, reinterpret_cast<const std::uint8_t*>(name.data()), name.size());
        copy_padded(e.savedDate, body + 1, n > 1 ? std::min<std::size_t>(8, n - 1) : 0);
        copy_padded(e.savedTime, body + 9, n > 9 ? std::min<std::size_t>(5, n - 9) : 0);
        copy_padded(e.description, body + 14, n > 14 ? std::min<std::size_t>(25, n - 14) : 0);
    }
    if (list.count == 0) screen::show_message(screen, screen::msg::kNoReturns);
    if (list.count == kMaxListedReturns) screen::show_message(screen, screen::msg::kMaxReturns);
    return list.count;
}

namespace {

// What the rows of the list show where no return is listed, and the line under them.
struct ListTexts {
    char blank[26];
    char no_mark[2] = {' ', 0};
    char continued[26];
    ListTexts() {
        std::memset(blank, ' ', 25);
        blank[25] = 0;
    }
};

// Binds the rows of the list page to the returns first .. first + 12 (their marks, names, dates,
// times and descriptions) and a row with no return to blanks, its mark out of reach; the line
// under them says whether more follow, and so does the result.
bool bind_rows(forms::FormModel& fm, forms::ScreenBindings& bind, ReturnList& list, int first,
               ListTexts& texts) {
    const bool more = list.count > first + kReturnsPerScreen;
    for (int r = 0; r < kReturnsPerScreen; ++r) {
        int i = first + r;
        int k = r * kFieldsPerRow;
        bool listed = i < list.count;
        int mark = bind.field(k);
        if (mark >= 0) {
            forms::FieldItem& fi = fm.view(forms::form::kSystem).field(mark);
            fi.type = static_cast<std::uint8_t>(listed ? fi.type & ~forms::kCalculatedBit
                                                       : fi.type | forms::kCalculatedBit);
        }
        if (listed) {
            ReturnEntry& e = list.entries[i];
            bind.text(k, list.marks[i].data(), 1);
            bind.text(k + 1, e.name);
            bind.text(k + 2, e.savedDate);
            bind.text(k + 3, e.savedTime);
            bind.text(k + 4, e.description);
        } else {
            bind.text(k, texts.no_mark);
            for (int j = 1; j < kFieldsPerRow; ++j) bind.text(k + j, texts.blank);
        }
    }
    std::snprintf(texts.continued, sizeof texts.continued, "%-25s", more ? kContinued : "");
    bind.text(kReturnsPerScreen * kFieldsPerRow, texts.continued);
    return more;
}

// The key bar, the frame, the caller's panel and the list, a message on show kept in view.
void draw_list(ui::Ui& ui, int panel_page) {
    forms::FormModel& fm = ui.forms;
    screen::KeptMessage kept(ui.screen);
    ui::show_key_bar(ui);
    kept.restore(ui.screen);
    ui::draw_page(ui, fm.view(forms::form::kSystem), forms::page::kFrame, true);
    ui::draw_page(ui, fm.view(forms::form::kSystem), panel_page, true);
    ui::draw_page(ui, fm.view(forms::form::kSystem), forms::page::kReturnList, true);
}

// Takes input on the list until a key shows it again (true: PgDn or PgUp to the next or previous
// screen of returns, moving first, or back from the help screen) or leaves it (false, with the
// key that left in left: 0 for F2 or '+', or F3, Esc or F10).
bool list_input(ui::Ui& ui, bool more, int& first, screen::KeyCode& left) {
    for (;;) {
        screen::KeyCode k =
            ui::run_screen_input(ui, ui.forms.view(forms::form::kSystem), forms::page::kReturnList);
        switch (k) {
            case key::kPgDn:
                if (!more) break;
                first += kReturnsPerScreen;
                return true;
            case key::kPgUp:
                if (first <= 0) break;
                first -= kReturnsPerScreen;
                return true;
            case key::kF2:
            case '+':
                left = 0;
                return false;
            case key::kF3:
            case key::kEsc:
            case key::kF10:
                left = k;
                return false;
            case key::kF1:
                ui::show_help_screen(ui);
                return true;
            default:
                break;
        }
    }
}

}  // namespace

screen::KeyCode choose_returns(ui::Ui& ui, ReturnList& list, int panel_page) {
    for (auto& m : list.marks) m = {'_', 0};
    // The copy table is left as it is: a load empties it itself, and a list left with Esc must
    // not cut the copies off the return in memory (a save would then leave them out).
    int first = 0;
    ListTexts texts;
    for (;;) {
        // The screen for the returns first .. first + 12.
        ui.keys = ui::screen_keys::kReturnList;
        forms::ScreenBindings bind(ui.forms, forms::page::kReturnList);
        const bool more = bind_rows(ui.forms, bind, list, first, texts);
        draw_list(ui, panel_page);
        screen::KeyCode left = 0;
        if (!list_input(ui, more, first, left)) return left;
    }
}

namespace {

// The first return marked to be chosen, or -1.
int first_marked(const ReturnList& list) {
    for (int i = 0; i < list.count; ++i)
        if (list.marks[i][0] == 'Y' || list.marks[i][0] == 'y') return i;
    return -1;
}

template <std::size_t N, std::size_t M>
void copy_text(char (&dest)[N], const char (&from)[M]) {
    static_assert(M >= N);
    std::memcpy(dest, from, N - 1);
    dest[N - 1] = 0;
}

}  // namespace

int load_command(ReturnStorage& s, const std::function<bool()>& prepare) {
    ReturnList list;
    forms::ValueStore& store = s.ui.forms.store();
    for (;;) {
        if (scan_returns(s.ui.screen, s.files, s.ui.options, list) == 0) return 0;
        screen::KeyCode k = choose_returns(s.ui, list, forms::page::kLoadPanel);
        if (k == key::kEsc || k == key::kF10) return 0;
        if (k == key::kF3) continue;
        int chosen = first_marked(list);
        if (chosen < 0) continue;
        if (prepare && !prepare()) return 0;
        copy_text(store.return_name, list.entries[chosen].name);
        copy_text(store.return_description, list.entries[chosen].description);
        screen::show_message(s.ui.screen, screen::msg::kLoading);
        s.ui.screen.present();
        if (load_return(s) == 1) return 1;
    }
}

}  // namespace storage
