// A scratch directory for the DOS file system tests: made fresh, made the
// current directory, and removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/types.h"

class DosTree : public ::testing::Test {
protected:
    std::string HOST;  // the scratch directory, a real path
    TEXT DOS;          // the same as a full DOS path, without a final "\"
    std::string SAVED_CWD;

    void SetUp() override {
        char saved[PATH_MAX];
        ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
        SAVED_CWD = saved;
        char pattern[] = "/tmp/kvdos-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        char real[PATH_MAX];
        ASSERT_NE(realpath(pattern, real), nullptr);
        HOST = real;
        ASSERT_EQ(chdir(HOST.c_str()), 0);
        DOS = DOS_OF(HOST);
    }

    void TearDown() override {
        if (chdir(SAVED_CWD.c_str()) != 0) ADD_FAILURE() << "cannot return to " << SAVED_CWD;
        std::error_code ignored;
        std::filesystem::remove_all(HOST, ignored);
    }

    // The DOS form of an ASCII host path: "c:" and backslashes.
    static TEXT DOS_OF(const std::string& host) {
        TEXT dos = "c:" + host;
        for (char& ch : dos)
            if (ch == '/') ch = '\\';
        return dos;
    }

    std::string AT(const std::string& relative) const { return HOST + "/" + relative; }

    void PUT(const std::string& relative, const std::string& bytes) const {
        std::ofstream out(AT(relative), std::ios::binary);
        out << bytes;
    }

    std::string GET(const std::string& relative) const {
        std::ifstream in(AT(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void MKDIR(const std::string& relative) const { ASSERT_EQ(mkdir(AT(relative).c_str(), 0755), 0); }

    bool EXISTS(const std::string& relative) const { return access(AT(relative).c_str(), F_OK) == 0; }

    int ENTRY_COUNT() const {
        int count = 0;
        for (auto it = std::filesystem::directory_iterator(HOST); it != std::filesystem::directory_iterator();
             ++it)
            count++;
        return count;
    }
};
