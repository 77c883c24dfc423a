// Report tests: a scratch directory as the current directory, the memory
// console with the screen frame, settings as at start-up, and the report
// channel opened to a file there or to the screen and read back whole.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "program/frame.h"
#include "report/report.h"
#include "report/settings.h"
#include "support/dos_fixture.h"
#include "support/memory_session.h"

class ReportTest : public DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        RESET_TEST_STATE();
        START_FRAME();
        INPUT_NAME = "c:\\data\\sales.dat";
        RUN_STAMP = "Sun-23-December-1990 14:05:09";
    }

    void TearDown() override {
        bool ok = true;
        CLOSE_REPORT(ok);
        DosTree::TearDown();
    }

    // REPORT to the file out.txt of the scratch directory (or another name).
    void OPEN_FILE_REPORT(const TEXT& name = "out.txt") {
        OUTPUT_TO_FILE = true;
        OUTPUT_NAME = DOS + "\\" + name;
        bool ok = false;
        OPEN_REPORT(true, OUTPUT_NAME, ok);
        ASSERT_TRUE(ok);
    }

    void OPEN_SCREEN_REPORT() {
        OUTPUT_TO_FILE = false;
        OUTPUT_NAME = "con";
        bool ok = false;
        OPEN_REPORT(false, OUTPUT_NAME, ok);
        ASSERT_TRUE(ok);
    }

    // Closes REPORT and reads the file back.
    std::string FILE_TEXT(const std::string& name = "out.txt") {
        bool ok = false;
        CLOSE_REPORT(ok);
        EXPECT_TRUE(ok);
        return GET(name);
    }

    // Lines joined, each ended by CR LF as a report file holds them.
    static std::string CRLF_LINES(std::initializer_list<std::string> lines) {
        std::string text;
        for (const std::string& line : lines) text += line + "\r\n";
        return text;
    }

    // The screen rows of the text window from row 4, trailing blanks removed.
    static std::string WINDOW_ROWS(int count) { return SCREEN_TEXT(4, 3 + count); }
};
