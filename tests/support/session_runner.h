// Runs the real program with its standard input and output on pipes (the
// teletype front end) in a working directory, and reads what it wrote.
#pragma once

#include <string>
#include <vector>

struct SESSION_RESULT {
    std::string TRANSCRIPT;  // standard output
    int EXIT_CODE = -1;      // or 128 + signal
};

// Runs build/kirvanel with the arguments, feeding input on standard input;
// the child is killed after timeoutSeconds.
SESSION_RESULT RUN_SESSION(const std::vector<std::string>& args, const std::string& input,
                           const std::string& workDir, int timeoutSeconds = 20);

// A new empty directory under the system's temporary directory.
std::string MAKE_TEMP_DIR();
void REMOVE_TREE(const std::string& dir);
void MAKE_DIRS(const std::string& dir);
std::string READ_FILE(const std::string& path);
void WRITE_FILE(const std::string& path, const std::string& bytes);

// The clock texts of a transcript or report replaced by fixed marks, so that
// runs compare byte for byte: "DATE: Sat-12-December-2026 13:05:09" gives
// "DATE: <date> <time>", "ELAPSED: 00:00:00.03" gives "ELAPSED: <elapsed>",
// and a report's stamp line gives "<date> <time>".
std::string MASK_CLOCK(const std::string& text);

// Compares with a golden file of tests/sessions/golden; with the environment
// variable KIRVANEL_UPDATE_GOLDEN set, writes the golden file instead.
void EXPECT_GOLDEN(const std::string& name, const std::string& actual);
