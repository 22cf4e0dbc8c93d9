#include "platform/headless_terminal.h"

namespace platform {

void HeadlessTerminal::present(const TextScreen& screen) {
    shown_ = screen;
    ++presents_;
}

bool HeadlessTerminal::wait_key(int timeout_ms, PcKey& key) {
    ++waits_;
    // A poll never waits, so an empty script simply has no key for it.
    if (script_.empty() && timeout_ms == 0) return false;
    if (script_.empty()) throw KeyScriptEnded();
    Entry e = script_.front();
    script_.pop_front();
    if (e.idle) return false;
    key = e.key;
    return true;
}

std::string HeadlessTerminal::text() const {
    std::string out;
    for (int r = 0; r < kRows; ++r) {
        out += shown_.row_text(r);
        out += '\n';
    }
    return out;
}

std::tm make_tm(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

}  // namespace platform
