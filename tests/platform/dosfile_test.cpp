/*
 * Tests the reader of data files named by DOS names, against files put into the DosTree folder
 * through PUT, with AT giving their host paths. Reading is DATA_OPEN, then DATA_READ_LINE until
 * DATA_EOF, then DATA_CLOSE. DATA_TAKE_PRINTABLE_LINE is a faster path that either hands out a
 * plain line from the buffer or leaves it for DATA_READ_LINE. The tests cover line ends and
 * Ctrl-Z, the 255-character cap with the full length in LINE_LENGTH, and the choice between UTF-8
 * and raw bytes. They also cover the buffer boundary, the refusal of devices and non-regular
 * files, and the probes FILE_EXISTS, FILE_SIZE, DOS_ENTRY_EXISTS and DOS_IS_HOST_DEVICE.
 */
#include "platform/dosfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "report/format.h"
#include "support/dos_fixture.h"

namespace {

// LENGTHS holds file.LINE_LENGTH for each line, which is the length before the 255-character cap.
struct READ_RESULT {
    std::vector<TEXT> LINES;
    std::vector<long long> LENGTHS;
};

// READ_ALL reads until DATA_EOF, then makes one more read that must fail, so reading past the end
// is checked on every file.
READ_RESULT READ_ALL(const TEXT& dosName) {
    READ_RESULT result;
    DATA_FILE file;
    bool ok;
    DATA_OPEN(file, dosName, ok);
    EXPECT_TRUE(ok) << dosName;
    while (ok && !DATA_EOF(file)) {
        TEXT line;
        DATA_READ_LINE(file, line, ok);
        EXPECT_TRUE(ok);
        result.LINES.push_back(line);
        result.LENGTHS.push_back(file.LINE_LENGTH);
    }
    TEXT line;
    DATA_READ_LINE(file, line, ok);
    EXPECT_FALSE(ok) << "a line after the end";
    DATA_CLOSE(file);
    return result;
}

}  // namespace

using DataFile = DosTree;

// CR, LF and CR LF each end a line. A last line without an end is still returned. Ctrl-Z ends the
// file even inside a line, and nothing after it is read. NUL, tab and DEL bytes stay in the text.
TEST_F(DataFile, SplitsPhysicalLinesAtEveryLineEndAndStopsAtCtrlZ) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<TEXT> lines;
    } cases[] = {
        {"CR LF", "X1 X2\r\n1 2\r\n", {"X1 X2", "1 2"}},
        {"LF", "X1 X2\n1 2\n", {"X1 X2", "1 2"}},
        {"CR", "X1 X2\r1 2\r", {"X1 X2", "1 2"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"no last line end", "a\nb", {"a", "b"}},
        {"blank lines kept", "a\r\n\r\n\nb\r\n", {"a", "", "", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"empty file", "", {}},
        {"Ctrl-Z inside a line",
         "a\nbc\x1A"
         "de\nf\n",
         {"a", "bc"}},
        {"Ctrl-Z after a line end", "a\r\n\x1A\r\ngarbage\n", {"a"}},
        {"Ctrl-Z alone", "\x1A", {}},
        {"NUL bytes kept", std::string("a\0b\n", 4), {TEXT("a\0b", 3)}},
        {"tab and DEL kept", "a\tb\n\x7F\n~ \n", {"a\tb", "\x7F", "~ "}},
    };
    for (const Case& c : cases) {
        PUT("case.dat", c.bytes);
        EXPECT_EQ(READ_ALL("case.dat").LINES, c.lines) << c.what;
    }
}

TEST_F(DataFile, LineEndAcrossTheBufferBoundaryIsOneEnd) {
    std::string bytes;
    while (bytes.size() + 3 <= DATA_BUFFER_SIZE - 4) bytes += "ab\n";
    bytes += std::string(DATA_BUFFER_SIZE - 1 - bytes.size(), 'c');
    bytes += "\r\nlast\r\n";  // CR is the last byte of the first buffer
    ASSERT_EQ(bytes[DATA_BUFFER_SIZE - 1], '\r');
    PUT("edge.dat", bytes);
    READ_RESULT result = READ_ALL("edge.dat");
    ASSERT_GE(result.LINES.size(), 2u);
    EXPECT_EQ(result.LINES.back(), "last");
    EXPECT_EQ(result.LINES[result.LINES.size() - 2], "ccc");
    for (const TEXT& line : result.LINES) EXPECT_FALSE(line.empty());
}

// Printable lines, which are taken whole, of every length up to beyond the
// longest kept, some with a control character at some place, one after the
// other across several buffers.
TEST_F(DataFile, PrintableLinesOfEveryLengthReadAlike) {
    std::string bytes;
    std::vector<TEXT> lines;
    std::vector<long long> lengths;
    // Round 0 ends lines with LF, round 1 puts a tab at n/3, round 2 ends lines with CR LF, and
    // round 3 shifts the character. ' ' + x % 95 always gives printable ASCII from 32 to 126.
    for (int round = 0; round < 4; round++) {
        for (int n = 0; n <= 260; n++) {
            TEXT line(static_cast<std::size_t>(n), static_cast<char>(' ' + (n + round) % 95));
            if (round == 1 && n > 0) line[static_cast<std::size_t>(n / 3)] = '\t';
            bytes += line + (round == 2 ? "\r\n" : "\n");
            // The expected text is capped at 255, while the expected length keeps all n
            // characters.
            lines.push_back(line.substr(0, 255));
            lengths.push_back(n);
        }
    }
    PUT("lengths.dat", bytes);
    READ_RESULT result = READ_ALL("lengths.dat");
    EXPECT_EQ(result.LINES, lines);
    EXPECT_EQ(result.LENGTHS, lengths);
}

// A line is taken from the buffer without a copy exactly when it is
// printable ASCII up to a line feed, at most 255 characters: for lengths
// around every sixteenth column and the longest kept, with one odd byte
// (a control character, DEL, a byte above 127) before the feed or
// after it, and for a last line without a feed. A refused line is left
// whole for the general reading.
TEST_F(DataFile, PrintableLinesTakenFromTheBuffer) {
    // The lengths lie around multiples of 16 and around the cap, 254 to 257.
    const int lengths[] = {0,  1,  7,  8,   15,  16,  17,  31,  32,  33, 47,
                           63, 64, 65, 239, 240, 254, 255, 256, 257, 271};
    const char odds[] = {'\t', '\x7F', '\x80', '\xFF', '\x1F'};
    for (int n : lengths) {
        // oddAt -1 means no odd byte. oddAt == n would hit the feed itself, so the bytes are left
        // as they are. oddAt == n + 1 replaces the 'r' of "rest", after the feed.
        for (int oddAt = -1; oddAt <= n + 1; oddAt++) {
            // Middle positions are skipped unless they fall at a 16-byte edge (remainder 0 or 15),
            // which keeps the number of runs down.
            if (oddAt > 2 && oddAt < n - 2 && oddAt % 16 != 0 && oddAt % 16 != 15) continue;
            const char odd = odds[static_cast<std::size_t>(n + oddAt + 1) % std::size(odds)];
            std::string line(static_cast<std::size_t>(n), 'a');
            for (int i = 0; i < n; i++)
                line[static_cast<std::size_t>(i)] = static_cast<char>(' ' + (i * 7) % 95);
            std::string bytes = line + "\nrest";
            if (oddAt >= 0 && oddAt != n) bytes[static_cast<std::size_t>(oddAt)] = odd;
            SCOPED_TRACE(::testing::Message() << "length " << n << ", odd byte at " << oddAt);
            // The line is plain only if it is at most 255 long and no odd byte lies inside it. For
            // example, n = 255 with oddAt = n is plain, and n = 256 never is.
            const bool plain = n <= 255 && (oddAt < 0 || oddAt >= n);
            PUT("line.dat", bytes);
            DATA_FILE file;
            bool ok;
            DATA_OPEN(file, "line.dat", ok);
            ASSERT_TRUE(ok);
            const char* chars = nullptr;
            int length = -1;
            EXPECT_EQ(DATA_TAKE_PRINTABLE_LINE(file, chars, length), plain);
            if (plain) {
                EXPECT_EQ(std::string(chars, static_cast<std::size_t>(length)), line);
                EXPECT_EQ(file.LINE_LENGTH, n);
            } else {
                TEXT read;
                DATA_READ_LINE(file, read, ok);
                EXPECT_TRUE(ok);
                EXPECT_EQ(read.size(), std::min<std::size_t>(static_cast<std::size_t>(n), 255)) << read;
            }
            // "rest" has no feed, so the fast path refuses it and the general read below returns
            // it.
            EXPECT_FALSE(DATA_TAKE_PRINTABLE_LINE(file, chars, length)) << "the last line has no feed";
            TEXT last;
            DATA_READ_LINE(file, last, ok);
            EXPECT_EQ(last, oddAt == n + 1 ? std::string(1, odd) + "est" : "rest");
            DATA_CLOSE(file);
        }
    }
}

// Only 255 characters are kept, but LINE_LENGTH counts all 300. The rest of the long line is
// skipped, so "next" comes whole.
TEST_F(DataFile, KeepsAtMost255CharactersAndCountsTheWholeLine) {
    PUT("long.dat", std::string(300, '7') + "\r\nnext\r\n");
    READ_RESULT result = READ_ALL("long.dat");
    ASSERT_EQ(result.LINES.size(), 2u);
    EXPECT_EQ(result.LINES[0], TEXT(255, '7'));
    EXPECT_EQ(result.LENGTHS[0], 300);
    EXPECT_EQ(result.LINES[1], "next");
    EXPECT_EQ(result.LENGTHS[1], 4);
}

// Valid UTF-8 is turned into code page 437, and a character without a form there becomes '?'. A
// byte-order mark is skipped. One invalid byte anywhere makes the whole file read as raw bytes,
// earlier lines included. Bytes after Ctrl-Z take no part in the choice.
TEST_F(DataFile, ReadsUtf8AsCodePage437AndOtherFilesAsBytes) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<TEXT> lines;
    } cases[] = {
        {"UTF-8 letters", "Ä ö\n\xC2\xB2\n", {"\x8E \x94", "\xFD"}},
        {"no code page 437 form", "a€b\n", {"a?b"}},
        {"byte-order mark skipped", "\xEF\xBB\xBFX1 X2\n", {"X1 X2"}},
        {"Latin-1 read as bytes", "\xC4pfel\n", {"\xC4pfel"}},
        {"one bad byte makes it bytes", "Ä\n\xFF\n", {"\xC3\x84", "\xFF"}},
        {"cut sequence at the end", "Ä\n\xC3", {"\xC3\x84", "\xC3"}},
        {"overlong form is not UTF-8", "\xC0\xAF\n", {"\xC0\xAF"}},
        {"UTF-8 up to Ctrl-Z decides", "Ä\n\x1A\xFF", {"\x8E"}},
    };
    for (const Case& c : cases) {
        PUT("chars.dat", c.bytes);
        EXPECT_EQ(READ_ALL("chars.dat").LINES, c.lines) << c.what;
    }
}

TEST_F(DataFile, TheEncodingIsDecidedAtTheFirstByteAbove127FromOneBufferFull) {
    // Lines of ASCII read alike in both encodings; 2048 of them reach beyond
    // one buffer full.
    std::string filler;
    std::vector<TEXT> fillerLines;
    for (int i = 0; i < 2048; i++) {
        filler += "1 2\n";
        fillerLines.push_back("1 2");
    }
    // around builds the expected lines: the given first lines, then the filler lines, then the
    // given last lines.
    auto around = [&](std::vector<TEXT> before, std::vector<TEXT> after) {
        before.insert(before.end(), fillerLines.begin(), fillerLines.end());
        before.insert(before.end(), after.begin(), after.end());
        return before;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<TEXT> lines;
    } cases[] = {
        {"a bad byte soon after the first letter makes it bytes", filler + "\xC3\x84\n\xFF\n",
         around({}, {"\xC3\x84", "\xFF"})},
        {"a bad byte beyond one buffer full is a broken character", "\xC3\x84\n" + filler + "\xFF\n",
         around({"\x8E"}, {"?"})},
        {"a lead byte without its continuation",
         "\xC3\x84\n" + filler +
             "\xC3"
             "A\n",
         around({"\x8E"}, {"?A"})},
        {"byte-order mark declares UTF-8", "\xEF\xBB\xBF\xFF\n\xC3\x84\n", {"?", "\x8E"}},
    };
    for (const Case& c : cases) {
        PUT("chars.dat", c.bytes);
        EXPECT_TRUE(READ_ALL("chars.dat").LINES == c.lines) << c.what;
    }
}

TEST_F(DataFile, ACharacterCutByTheBufferEndStillDecidesUtf8) {
    // From the first letter on, one buffer full is judged; the second letter
    // stands inside it, across its end, or beyond it.
    for (int shift = -1; shift <= 1; shift++) {
        std::string bytes = "\xC3\x84\n" + std::string(static_cast<std::size_t>(3 + shift), 'x') + "\n";
        std::vector<TEXT> lines = {"\x8E", TEXT(static_cast<std::size_t>(3 + shift), 'x')};
        while (bytes.size() < static_cast<std::size_t>(DATA_BUFFER_SIZE - 1 + shift)) {
            bytes += "1 2\n";
            lines.push_back("1 2");
        }
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(DATA_BUFFER_SIZE - 1 + shift));
        bytes += "\xC3\x84\n";
        lines.push_back("\x8E");
        PUT("cut.dat", bytes);
        EXPECT_TRUE(READ_ALL("cut.dat").LINES == lines) << shift;
    }
}

TEST_F(DataFile, OpeningAndTheFirstLineReadNoMoreThanOneBuffer) {
    // A huge sparse file: what lies behind the first lines is never read
    // before the caller asks for it.
    PUT("sparse.dat", "X1 X2\n1 2 \xC3\x84\n");
    // truncate stretches the file to 1 << 34 bytes. The added part reads as zeros, so scanning all
    // of it would be noticed.
    ASSERT_EQ(truncate(AT("sparse.dat").c_str(), 1LL << 34), 0);
    DATA_FILE file;
    bool ok;
    DATA_OPEN(file, "sparse.dat", ok);
    ASSERT_TRUE(ok);
    // The file offset shows how much has been read: at most one buffer after opening, and two
    // after the first two lines.
    EXPECT_LE(lseek(file.FD, 0, SEEK_CUR), DATA_BUFFER_SIZE);
    TEXT line;
    DATA_READ_LINE(file, line, ok);
    EXPECT_EQ(line, "X1 X2");
    DATA_READ_LINE(file, line, ok);
    EXPECT_EQ(line, "1 2 \x8E");
    EXPECT_LE(lseek(file.FD, 0, SEEK_CUR), 2 * DATA_BUFFER_SIZE);
    DATA_CLOSE(file);
}

TEST_F(DataFile, CountsCharactersNotBytesOfALongUtf8Line) {
    std::string bytes;
    // 300 Ä are 600 bytes. The kept text is 255 converted letters, and the length counts 300
    // characters, not bytes.
    for (int i = 0; i < 300; i++) bytes += "Ä";
    PUT("wide.dat", bytes + "\nz\n");
    READ_RESULT result = READ_ALL("wide.dat");
    ASSERT_EQ(result.LINES.size(), 2u);
    EXPECT_EQ(result.LINES[0], TEXT(255, '\x8E'));
    EXPECT_EQ(result.LENGTHS[0], 300);
    EXPECT_EQ(result.LINES[1], "z");
}

TEST_F(DataFile, MixedLinesAcrossTheBufferBoundaryReadAlike) {
    // Lines of plain characters with letters of two bytes between them, in
    // lengths that put every kind of byte on the boundary of the buffer once.
    std::string bytes;
    std::vector<TEXT> lines;
    // Line n has n % 37 characters, every fifth of them an Ä of two bytes, with LF and CR LF ends
    // in turn, until three buffers are filled.
    for (int n = 0; bytes.size() < 3 * DATA_BUFFER_SIZE; n++) {
        std::string utf8;
        TEXT cp437;
        for (int k = 0; k < n % 37; k++) {
            utf8 += k % 5 == 4 ? "Ä" : "7";
            cp437 += k % 5 == 4 ? '\x8E' : '7';
        }
        bytes += utf8 + (n % 2 ? "\r\n" : "\n");
        lines.push_back(cp437);
    }
    std::string mixed;  // 200 plain characters and 100 letters: 255 kept, 300 counted
    for (int k = 0; k < 200; k++) mixed += 'x';
    for (int k = 0; k < 100; k++) mixed += "Ä";
    bytes += mixed + "\r\nend";
    lines.push_back(TEXT(200, 'x') + TEXT(55, '\x8E'));
    lines.push_back("end");
    PUT("mixed.dat", bytes);
    READ_RESULT result = READ_ALL("mixed.dat");
    EXPECT_EQ(result.LINES, lines);
    ASSERT_EQ(result.LENGTHS.size(), lines.size());
    EXPECT_EQ(result.LENGTHS[lines.size() - 2], 300);
    // Every line but the last two is shorter than the cap, so its length equals its kept size.
    for (std::size_t i = 0; i + 2 < lines.size(); i++)
        EXPECT_EQ(result.LENGTHS[i], static_cast<long long>(lines[i].size())) << "line " << i + 1;
}

TEST_F(DataFile, AnEnormousLineKeepsMemoryBounded) {
    // A line of 5 MiB characters is read, then "1 2", then the end of the file.
    const long long size = 5 * 1024 * 1024;
    PUT("huge.dat", std::string(static_cast<std::size_t>(size), 'x') + "\n1 2\n");
    DATA_FILE file;
    bool ok;
    DATA_OPEN(file, "huge.dat", ok);
    ASSERT_TRUE(ok);
    TEXT line;
    DATA_READ_LINE(file, line, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(file.LINE_LENGTH, size);
    EXPECT_EQ(line.size(), 255u);
    // A capacity below 4096 shows that the skipped characters were dropped, not stored and then
    // cut.
    EXPECT_LT(line.capacity(), 4096u) << "the line must not hold what is skipped";
    DATA_READ_LINE(file, line, ok);
    EXPECT_EQ(line, "1 2");
    EXPECT_TRUE(DATA_EOF(file));
    DATA_CLOSE(file);
}

TEST_F(DataFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    MKDIR("folder");
    ASSERT_EQ(mkfifo(AT("pipe").c_str(), 0644), 0);
    // A directory, a FIFO, a missing file, a host path under c:\dev, another drive and device
    // names are each refused, with DATA_EOF true. The FIFO has no writer, so an open that waited
    // for one would hang the test.
    for (const TEXT& name : {TEXT("folder"), TEXT("pipe"), TEXT("missing.dat"), TEXT("c:\\dev\\zero"),
                             TEXT("d:\\x.dat"), TEXT("aux"), TEXT("lpt1"), TEXT("COM1:")}) {
        DATA_FILE file;
        bool ok = true;
        DATA_OPEN(file, name, ok);
        EXPECT_FALSE(ok) << name;
        EXPECT_TRUE(DATA_EOF(file)) << name;
        DATA_CLOSE(file);
    }
}

TEST_F(DataFile, ReadsAReadOnlyFile) {
    PUT("ro.dat", "1 2\n");
    ASSERT_EQ(chmod(AT("ro.dat").c_str(), 0444), 0);
    // The upper-case name still finds the lower-case file, and the read-only file opens for
    // reading.
    EXPECT_EQ(READ_ALL("RO.DAT").LINES, std::vector<TEXT>{"1 2"});
}

TEST_F(DataFile, RefusesAnUnreadableFile) {
    // Permission bits do not stop root from reading, so the refusal cannot be tested as root.
    if (geteuid() == 0) GTEST_SKIP() << "permission bits do not stop root from reading";
    PUT("secret.dat", "1 2\n");
    ASSERT_EQ(chmod(AT("secret.dat").c_str(), 0), 0);
    DATA_FILE file;
    bool ok;
    DATA_OPEN(file, "secret.dat", ok);
    EXPECT_FALSE(ok);
}

// NUL and con, in any case, open and are at the end at once.
TEST_F(DataFile, NulAndConReadAsEmptyFiles) {
    for (const char* name : {"NUL", "nul", "con"}) {
        DATA_FILE file;
        bool ok;
        DATA_OPEN(file, name, ok);
        EXPECT_TRUE(ok) << name;
        EXPECT_TRUE(DATA_EOF(file)) << name;
        DATA_CLOSE(file);
    }
}

TEST_F(DataFile, FileProbesSayWhatCanBeOpenedForReading) {
    PUT("DATA.DAT", "12345");
    PUT("empty.dat", "");
    PUT("con.dat", "123");
    MKDIR("folder");
    ASSERT_EQ(mkfifo(AT("pipe").c_str(), 0644), 0);
    struct Case {
        TEXT name;
        bool exists;
        long size;
    } cases[] = {
        {"data.dat", true, 5},
        {DOS + "\\DATA.DAT", true, 5},
        {"empty.dat", true, 0},
        {"missing.dat", false, -1},
        {"folder", false, -1},
        {"pipe", false, -1},
        {"NUL", true, 0},
        {"con.dat", true, 3},
        {DOS + "\\nul.txt", false, -1},
        {"c:\\dev\\null", false, -1},
        {"con", true, 0},
        {"aux", false, -1},
        {"PRN", false, -1},
        {"d:\\data.dat", false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FILE_EXISTS(c.name), c.exists) << c.name;
        EXPECT_EQ(FILE_SIZE(c.name), c.size) << c.name;
    }
}

TEST_F(DataFile, WhatIsThereIsToldFromWhatIsNot) {
    PUT("data.dat", "1");
    MKDIR("folder");
    ASSERT_EQ(mkfifo(AT("pipe").c_str(), 0644), 0);
    ASSERT_EQ(symlink("loop", AT("loop").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", AT("dangling").c_str()), 0);
    struct Case {
        TEXT name;
        bool exists, hostDevice;
    } cases[] = {
        {"data.dat", true, false},     {"DATA.DAT", true, false},      {"folder", true, false},
        {"pipe", true, false},         {"loop", true, false},          {"dangling", false, false},
        {"missing.dat", false, false}, {"data.dat\\x", false, false},  {"c:\\dev\\null", true, true},
        {"nul", false, false},         {"d:\\data.dat", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DOS_ENTRY_EXISTS(c.name), c.exists) << c.name;
        EXPECT_EQ(DOS_IS_HOST_DEVICE(c.name), c.hostDevice) << c.name;
    }
}
