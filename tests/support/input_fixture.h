// Helpers for the data input tests: a temporary folder that is the current
// directory while a test runs, scripted typed lines, and the screen as text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dospath.h"
#include "platform/memory_console.h"
#include "platform/text.h"
#include "support/memory_session.h"
#include "support/session_runner.h"

// A fresh temporary folder, made the current directory for the life of the object.
struct TEMP_FOLDER {
    std::string PATH;
    std::string OLD;
    TEMP_FOLDER() {
        char buffer[4096];
        OLD = getcwd(buffer, sizeof buffer) ? buffer : "/";
        PATH = MAKE_TEMP_DIR();
        EXPECT_EQ(chdir(PATH.c_str()), 0);
    }
    ~TEMP_FOLDER() {
        EXPECT_EQ(chdir(OLD.c_str()), 0);
        REMOVE_TREE(PATH);
    }
    void WRITE(const std::string& name, const std::string& bytes) const {
        WRITE_FILE(PATH + "/" + name, bytes);
    }
    // The DOS name of a file of the folder, lower case, as the program shows it.
    TEXT DOS_NAME(const std::string& name) const {
        TEXT full;
        DOS_FULL_PATH(name, full);
        return LOWCASE_TEXT(full);
    }
};

// Every line typed and ended with Enter.
inline void TYPE_LINES(const std::vector<std::string>& lines) {
    std::string keys;
    for (const std::string& line : lines) keys += line + "\r";
    MEMORY_KEYS(keys);
}

// The screen as text without the empty rows at its end.
inline std::string SHOWN() {
    std::string text = SCREEN_TEXT();
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

inline bool SCREEN_HAS(const std::string& text) { return SCREEN_TEXT().find(text) != std::string::npos; }

// How many screen rows start with the text.
inline int ROWS_STARTING_WITH(const std::string& text) {
    int count = 0;
    for (int row = 1; row <= SCREEN_ROWS; row++)
        if (SCREEN_ROW_TEXT(row).rfind(text, 0) == 0) count++;
    return count;
}

// Lines joined with CR LF, as a DOS editor writes them.
inline std::string DOS_LINES(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}
