// Whole runs of the analyses on the memory console for the hostile-input
// tests: a temporary folder with the example data sets, answers handed over
// one batch each time the key queue runs dry (so that a keyboard flush drops
// at most the batch at hand), and a watchdog that ends a run that hangs.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dialogue/editor.h"
#include "platform/clock.h"
#include "platform/graph.h"
#include "program/mainflow.h"
#include "support/input_fixture.h"
#include "support/key_script.h"
#include "support/whole_run.h"

// Ends the test binary with a message when a run takes longer than allowed:
// a hang must show as a failure, not as a test that never ends.
class WATCHDOG {
public:
    WATCHDOG(std::string what, int seconds) : WHAT(std::move(what)) {
        THREAD = std::thread([this, seconds] {
            std::unique_lock<std::mutex> lock(MUTEX);
            if (!DONE_CV.wait_for(lock, std::chrono::seconds(seconds), [this] { return DONE; })) {
                std::fprintf(stderr, "HANG: %s did not end within %d s\n", WHAT.c_str(), seconds);
                std::abort();
            }
        });
    }
    ~WATCHDOG() {
        {
            std::lock_guard<std::mutex> lock(MUTEX);
            DONE = true;
        }
        DONE_CV.notify_all();
        THREAD.join();
    }

private:
    std::string WHAT;
    std::mutex MUTEX;
    std::condition_variable DONE_CV;
    bool DONE = false;
    std::thread THREAD;
};

// Every screen row as the cursor leaves it, so that a whole run can be read back.
inline std::vector<TEXT>& SHOWN_ROWS() {
    static std::vector<TEXT> rows;
    return rows;
}
inline void RECORD_SHOWN_ROW(int row) { SHOWN_ROWS().push_back(SCREEN_ROW_TEXT(row)); }

// Fresh program state in a temporary folder holding the example data sets.
class HostileRun : public ::testing::Test {
protected:
    TEMP_FOLDER FOLDER;

    void SetUp() override { RESET_RUN(); }

    void RESET_RUN() {
        START_RECORDED_RUN(RECORD_SHOWN_ROW);
        SHOWN_ROWS().clear();
        // As at start-up: the end of the keys is an abort that the user confirmed.
        SET_END_OF_INPUT_HANDLER(END_AS_CONFIRMED_ABORT);
        for (const char* name : {"sample.dat", "rainfall.dat"})
            FOLDER.WRITE(name, READ_FILE(std::string(KIRVANEL_SOURCE_DIR) + "/examples/" + name));
    }

    // Runs the analyses with the batches from next_batch (false: no more keys);
    // returns the exit code, or -1 when the analyses returned, which they never should.
    static int RUN_WITH(const std::string& what, std::function<bool(std::string&)> next_batch) {
        MEMORY_KEY_FEEDER([next_batch] {
            std::string batch;
            if (!next_batch(batch)) return false;
            MEMORY_KEYS(batch);
            return true;
        });
        WATCHDOG watchdog(what, 60);
        return RUN_PROGRAM_PIECE([] { RUN_ANALYSES(); });
    }
};

// A number text that is not a number ("nan", "-inf", ...) standing on its own.
inline bool SHOWS_NOT_A_NUMBER(const std::string& text) {
    static const std::regex NOT_A_NUMBER("(^|[^A-Za-z])[-+]?(nan|NAN|NaN|inf|INF|Inf)([^A-Za-z]|$)");
    return std::regex_search(text, NOT_A_NUMBER);
}

// Every row shown during the run, and the screen at its end, is free of such texts.
inline void CHECK_SCREEN_NUMBERS() {
    for (const TEXT& row : SHOWN_ROWS()) EXPECT_FALSE(SHOWS_NOT_A_NUMBER(row)) << row;
    for (int row = 1; row <= SCREEN_ROWS; row++)
        EXPECT_FALSE(SHOWS_NOT_A_NUMBER(SCREEN_ROW_TEXT(row))) << SCREEN_ROW_TEXT(row);
}

// Whether some row shown during the run begins with text.
inline bool SHOWN_ROW_STARTING(const TEXT& text) {
    for (const TEXT& row : SHOWN_ROWS())
        if (row.rfind(text, 0) == 0) return true;
    return false;
}

// Report lines longer than the layouts allow (80 columns after the left
// margin), or number texts that are not numbers.
inline void CHECK_REPORT(const std::string& report, std::size_t margin = 0) {
    std::istringstream lines(report);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        EXPECT_LE(line.size(), 80 + margin) << line;
        EXPECT_FALSE(SHOWS_NOT_A_NUMBER(line)) << line;
    }
}
