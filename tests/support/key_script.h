// Scripted keys for dialogue tests: extended keys inside a key string, and
// keys that arrive only after the queue has run dry (a keyboard flush
// discards whatever is queued, so keys meant for after a flush come this way).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/memory_console.h"

// An extended key inside a key string: code 0, then the scan code.
inline std::string EXT(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// Each time the queue runs dry the next batch is pushed; an empty batch is
// "nothing typed" at that moment (for example at a flush).
inline void KEY_BATCHES(std::vector<std::string> batches) {
    auto state = std::make_shared<std::pair<std::vector<std::string>, std::size_t>>(std::move(batches), 0);
    MEMORY_KEY_FEEDER([state] {
        if (state->second >= state->first.size()) return false;
        MEMORY_KEYS(state->first[state->second++]);
        return true;
    });
}

// Sunday 23 December 1990, 14:05:09.00.
inline CLOCK_READING SAMPLE_MOMENT() { return CLOCK_READING{1990, 12, 23, 0, 14, 5, 9, 0}; }
