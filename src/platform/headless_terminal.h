#pragma once
// A terminal for tests: it keeps the last presented screen, takes its keys from a script and
// counts beeps. When the script is used up, a wait for a key throws KeyScriptEnded so that a
// test can stop a program that would otherwise wait for ever; a poll (no wait) finds no key.
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal.h"

namespace platform {

struct KeyScriptEnded : std::runtime_error {
    KeyScriptEnded() : std::runtime_error("key script ended") {}
};

class HeadlessTerminal : public Terminal {
  public:
    void present(const TextScreen& screen) override;
    bool wait_key(int timeout_ms, PcKey& key) override;
    void beep() override { ++beeps_; }

    // Script entries: a key, or an idle wait (the wait times out once).
    void push_key(PcKey key) { script_.push_back(Entry{key, false}); }
    void push_char(char c) { push_key(PcKey{static_cast<std::uint8_t>(c), 0}); }
    void push_text(std::string_view text) {
        for (char c : text) push_char(c);
    }
    void push_scan(std::uint8_t scan) { push_key(PcKey{0, scan}); }
    void push_idle(int count = 1) {
        for (int i = 0; i < count; ++i) script_.push_back(Entry{{}, true});
    }
    bool script_empty() const { return script_.empty(); }
    // Entries of the script not yet taken: what a test reads to act at a point of it.
    std::size_t script_left() const { return script_.size(); }

    const TextScreen& shown() const { return shown_; }
    // The presented screen's rows as UTF-8 text, one per line.
    std::string text() const;
    std::string row(int r) const { return shown_.row_text(r); }
    int beeps() const { return beeps_; }
    int presents() const { return presents_; }
    int waits() const { return waits_; }

  private:
    struct Entry {
        PcKey key;
        bool idle;
    };
    std::deque<Entry> script_;
    TextScreen shown_;
    int beeps_ = 0;
    int presents_ = 0;
    int waits_ = 0;
};

// A clock a test sets by hand.
class FixedClock : public Clock {
  public:
    explicit FixedClock(std::tm t) : t_(t) {}
    std::tm now() override { return t_; }
    void set(std::tm t) { t_ = t; }
    void set_time(int hour, int minute, int second) {
        t_.tm_hour = hour;
        t_.tm_min = minute;
        t_.tm_sec = second;
    }

  private:
    std::tm t_;
};

std::tm make_tm(int year, int month, int day, int hour, int minute, int second);

}  // namespace platform
