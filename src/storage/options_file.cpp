#include "storage/options_file.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "forms/amount_text.h"
#include "platform/text_lines.h"

namespace storage {

namespace {

template <std::size_t N>
void copy_text(char (&dest)[N], const std::string& s) {
    std::size_t n = std::min(s.size(), N - 1);
    std::memcpy(dest, s.data(), n);
    dest[n] = 0;
}

void set_adjust(char (&text)[4], std::int32_t& value, const std::string& s) {
    copy_text(text, s);
    value = forms::parse_amount(text, forms::kNumber);
}

}  // namespace

void set_directory(forms::DirectorySetting& dir, const std::string& whole) {
    copy_text(dir.whole, whole);
    // As the line holds it: the drive letter is its second character, the path from its fourth
    // character on (the first character names the line).
    std::string line = "X" + whole;
    dir.drive[0] = line.size() > 1 ? line[1] : ' ';
    dir.drive[1] = 0;
    copy_text(dir.path, line.size() > 3 ? line.substr(3) : std::string());
}

void set_default_options(forms::Options& o, char current_drive) {
    if (current_drive < 'A' || current_drive > 'H') current_drive = 'A';
    std::string dir = std::string(1, current_drive) + ":";
    set_directory(o.forms, dir);
    set_directory(o.returns, dir);
    set_directory(o.work, dir);
    o.roundToDollars = true;
    o.colourMonitor = false;
    o.print.switches.fill(false);
    copy_text(o.print.printerSetup, std::string(16, ' '));
    set_adjust(o.print.horizontalAdjust, o.print.horizontalValue, "   ");
    set_adjust(o.print.verticalAdjust, o.print.verticalValue, "   ");
    o.colours = platform::ScreenColours{};
}

void read_options(const platform::DosFiles& files, forms::Options& o) {
    set_default_options(o, files.current_drive());
    std::FILE* f = files.open_read(kOptionsFileName, true);
    if (f == nullptr) return;
    std::vector<std::string> lines;
    platform::TextLines text(f);
    for (std::string line; text.next(line, 79);) lines.push_back(line);  // longer lines are cut
    std::fclose(f);

    for (const std::string& l : lines) {
        if (l.empty()) continue;
        std::string rest = l.substr(1);
        switch (l[0]) {
            case 'A':
                set_directory(o.forms, rest);
                break;
            case 'B':
                set_directory(o.returns, rest);
                break;
            case 'C':
                set_directory(o.work, rest);
                break;
            case 'D':
                for (std::size_t i = 0; i < o.print.switches.size() && i + 1 < l.size(); ++i)
                    o.print.switches[i] = forms::yes_letter(l[i + 1]);
                break;
            case 'E': {
                // The choice's letter is written 48 above its code.
                if (l.size() > 1) o.colourMonitor = forms::yes_letter(static_cast<char>(l[1] - 48));
                platform::ScreenColours& colours = o.colours;
                std::uint8_t* c[6] = {&colours.clock,   &colours.status, &colours.key_number,
                                      &colours.message, &colours.label,  &colours.value};
                for (std::size_t i = 0; i < 6 && i + 2 < l.size(); ++i)
                    if (l[i + 2] >= '0' && l[i + 2] <= '7')
                        *c[i] = static_cast<std::uint8_t>(l[i + 2] - '0');
                break;
            }
            case 'F':
                if (l.size() > 1) o.roundToDollars = forms::yes_letter(l[1]);
                break;
            case 'G':
                copy_text(o.print.printerSetup, rest);
                break;
            case 'H':
                set_adjust(o.print.horizontalAdjust, o.print.horizontalValue, rest);
                break;
            case 'I':
                set_adjust(o.print.verticalAdjust, o.print.verticalValue, rest);
                break;
            default:
                break;  // a line that starts with another character is ignored
        }
    }
}

bool keep_to_existing_drives(const platform::DosFiles& files, forms::Options& o) {
    bool replaced = false;
    for (forms::DirectorySetting* d : {&o.forms, &o.returns, &o.work}) {
        // Only a directory that starts with a drive and a colon names a drive.
        if (d->whole[0] == 0 || d->whole[1] != ':' || files.drive_exists(d->whole[0])) continue;
        set_directory(*d, std::string(1, files.current_drive()) + ":");
        replaced = true;
    }
    return replaced;
}

std::string options_file_text(const forms::Options& o) {
    const platform::ScreenColours& colours = o.colours;
    std::string out;
    out += 'A' + std::string(o.forms.whole) + '\n';
    out += 'B' + std::string(o.returns.whole) + '\n';
    out += 'C' + std::string(o.work.whole) + '\n';
    out += 'D';
    for (bool on : o.print.switches) out += forms::yes_no_letter(on);
    out += '\n';
    out += 'E';
    out += static_cast<char>(forms::yes_no_letter(o.colourMonitor) + 48);
    for (std::uint8_t c : {colours.clock, colours.status, colours.key_number, colours.message,
                           colours.label, colours.value})
        out += static_cast<char>('0' + (c & 7));
    out += '\n';
    out += 'F';
    out += forms::yes_no_letter(o.roundToDollars);
    out += '\n';
    out += 'G' + std::string(o.print.printerSetup) + '\n';
    out += 'H' + std::string(o.print.horizontalAdjust) + '\n';
    out += 'I' + std::string(o.print.verticalAdjust) + '\n';
    return out;
}

bool write_options(const platform::DosFiles& files, const forms::Options& o) {
    // The owner's alone: the printer set-up and the folders are nobody else's business.
    return files.save_file(kOptionsFileName, options_file_text(o), true) ==
           platform::DosFiles::SaveOutcome::kSaved;
}

}  // namespace storage
