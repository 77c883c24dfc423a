// Whole runs of the program on the memory console with a fuzzed data file
// and fuzzed keys. Every run ends in order (the program's own end, never a
// return from the analyses); no screen row and no report line shows "nan"
// or "inf" unless the data or the keys gave it; report lines keep within
// the layout width and its margin.
//
// The input is the data file, then "\0KEYS", then one byte per key word.
// The keys are drawn from a vocabulary, not taken as raw bytes: file names
// are then plain names in the scratch folder (no drive, no separator, no
// printer device), so that a run can neither write outside the folder nor
// send anything to the print spooler.
#include <filesystem>
#include <sstream>
#include <vector>

#include "dialogue/answers.h"
#include "dialogue/editor.h"
#include "fuzz_support.h"
#include "input/settings.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/graph.h"
#include "platform/halt.h"
#include "platform/memory_console.h"
#include "platform/text.h"
#include "program/frame.h"
#include "program/mainflow.h"
#include "report/settings.h"
#include "statistics/store.h"
#include "support/memory_session.h"

namespace {

const std::vector<std::string>& VOCABULARY() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w = {
            "\r",
            "Y\r",
            "N\r",
            "y",
            "n",
            "\r\r",
            "data.dat\r",
            "report.txt\r",
            "NUL\r",
            "CON\r",
            "?\r",
            "END\r",
            "X1\r",
            "V1\r",
            "V2\r",
            "V1 V2\r",
            "1\r",
            "2\r",
            "3\r",
            "5\r",
            "1 2\r",
            "1 2 3\r",
            "#\r",
            "1 # 3\r",
            "&\r",
            "!x\r",
            "\x03",
            "\x1b",
            "\t",
            "\b",
            std::string("\0H", 2),
            std::string("\0P", 2),
            std::string("\0K", 2),
            std::string("\0M", 2),
            std::string("\0G", 2),
            std::string("\0O", 2),
            std::string("\0R", 2),
            std::string("\0S", 2),
            std::string("\0;", 2),
            std::string("\0D", 2),
            "1E5\r",
            "-0.5\r",
            "99999999999999999999\r",
            "0.000000001\r",
            "20\r",
            "0\r",
            "y\r",
            "n\r",
            "x1 x2\r",
            "X2 X1\r",
            "X2\r",
            "A B\r",
            "A\r",
            "B\r",
            "2 4.5\r",
            "3 5\r",
            "4 8.2\r",
        };
        // Single characters, but no separator, drive mark or "P" (PRN and LPT1 need it).
        for (char c : std::string("ABCDEFGHIJKLMNOQRSTUVWXYZabcdefghijklmnoqrstuvwxyz0123456789 .-+#&!,*"))
            w.push_back(std::string(1, c));
        return w;
    }();
    return words;
}

bool IS_LETTER(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What the user gave the run, the data file and the keys typed one after
// the other: a word found there may come back on the screen or in the
// report as a name or as the echo of an answer, so only a word the program
// made itself counts.
std::string GIVEN;

// "nan" or "inf" as a word of its own, in the spellings the C library
// prints, unless the user gave it. A linear scan: a regular expression takes
// minutes on a long line.
bool SHOWS_NOT_A_NUMBER(const std::string& text) {
    for (const char* word : {"nan", "NAN", "NaN", "inf", "INF", "Inf"})
        if (GIVEN.find(word) == std::string::npos)
            for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
                bool alone = (at == 0 || !IS_LETTER(text[at - 1])) &&
                             (at + 3 == text.size() || !IS_LETTER(text[at + 3]));
                if (alone) return true;
            }
    return false;
}

std::vector<TEXT> SHOWN;
void RECORD_ROW(int row) { SHOWN.push_back(SCREEN_ROW_TEXT(row)); }

void START_RUN() {
    RESET_TEST_STATE();
    FIX_CLOCK(CLOCK_READING{1990, 12, 23, 0, 14, 5, 9, 0});
    START_TIME = CLOCK_SECONDS();
    START_FRAME();
    FRONT_END_OPS ops = MEMORY_FRONT_END();
    ops.ROW_COMPLETED = RECORD_ROW;
    INSTALL_FRONT_END(ops);
    // As at start-up: the end of the keys is an abort that the user confirmed.
    SET_END_OF_INPUT_HANDLER(END_AS_CONFIRMED_ABORT);
    SHOWN.clear();
}

void CHECK_REPORT_FILE(const std::string& path) {
    std::istringstream lines(READ_BYTES(path));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '\f') line.erase(0, 1);
        // Characters, not bytes: the report is UTF-8.
        std::size_t characters = 0;
        for (unsigned char b : line) characters += (b & 0xC0) != 0x80;
        FUZZ_CHECK(characters <= 80 + static_cast<std::size_t>(LEFT_MARGIN), "%zu characters: %s", characters,
                   line.c_str());
        FUZZ_CHECK(!SHOWS_NOT_A_NUMBER(line), "report line: %s", line.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = SCRATCH_FOLDER();
    if (size > 8192) return 0;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t marker = bytes.find(std::string("\0KEYS", 5));
    WRITE_BYTES("data.dat", bytes.substr(0, marker));
    std::vector<std::string> keys;
    if (marker != std::string::npos)
        for (std::size_t i = marker + 5; i < bytes.size(); i++)
            keys.push_back(VOCABULARY()[static_cast<unsigned char>(bytes[i]) % VOCABULARY().size()]);

    GIVEN = bytes.substr(0, marker);
    for (const std::string& key : keys) GIVEN += key;
    START_RUN();
    std::size_t next = 0;
    // One word each time the keys run out, so that a flush of the keyboard
    // drops no more than the word at hand.
    MEMORY_KEY_FEEDER([&keys, &next] {
        if (next >= keys.size()) return false;
        MEMORY_KEYS(keys[next++]);
        return true;
    });
    bool ended = false;
    try {
        RUN_ANALYSES();
    } catch (const PROGRAM_ENDED&) {
        ended = true;
    }
    FUZZ_CHECK(ended, "the analyses returned");
    for (const TEXT& row : SHOWN) FUZZ_CHECK(!SHOWS_NOT_A_NUMBER(row), "screen row: %s", row.c_str());
    for (int row = 1; row <= 25; row++) FUZZ_CHECK(!SHOWS_NOT_A_NUMBER(SCREEN_ROW_TEXT(row)));

    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        if (name == "data.dat") continue;
        if (entry.is_regular_file()) CHECK_REPORT_FILE(entry.path().string());
        std::error_code ignored;
        std::filesystem::remove_all(entry.path(), ignored);
    }
    return 0;
}
