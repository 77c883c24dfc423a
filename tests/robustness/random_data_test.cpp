// Whole analyses of random and damaged data files: valid files with bytes
// flipped, lines duplicated or cut, huge numbers, missing values everywhere,
// constant and collinear columns, too many rows or columns, odd line ends,
// NUL bytes and invalid UTF-8. Each is read and analysed through to a
// regression with residuals and a character diagram; the report never shows
// "nan" or "inf" and keeps within its layout width.
#include <random>
#include <string>
#include <vector>

#include "robustness/hostile_run.h"

namespace {

std::string NUMBER(std::mt19937& rng, int kind) {
    switch (kind) {
        case 0:
            return std::to_string(static_cast<int>(rng() % 2000) - 1000) + "." + std::to_string(rng() % 100);
        case 1: {  // 30 to 40 digits
            std::string digits(30 + rng() % 11, '9');
            for (char& d : digits) d = static_cast<char>('1' + rng() % 9);
            return (rng() % 2 ? "-" : "") + digits;
        }
        case 2:
            return std::string(rng() % 2 ? "1" : "-1") + std::string(90 + rng() % 20, '0');
        case 3:
            return rng() % 2 ? "99999999999999999999.5" : "-0.00000000000000000000000000001";
        case 4:
            return "0.000000000000000000000000000000000001";
        default:
            return "#";
    }
}

// A data file with names V1..Vcols in its first line, and one flavour of trouble.
std::string GENERATED_FILE(std::mt19937& rng, int cols, int rows) {
    int flavour = static_cast<int>(rng() % 6);
    std::string text;
    for (int c = 1; c <= cols; c++) text += "V" + std::to_string(c) + (c < cols ? " " : "\r\n");
    for (int r = 1; r <= rows; r++) {
        std::string first;
        for (int c = 1; c <= cols; c++) {
            std::string value;
            switch (flavour) {
                case 0:
                    value = NUMBER(rng, 0);
                    break;  // plain
                case 1:
                    value = NUMBER(rng, static_cast<int>(rng() % 6));
                    break;  // any size
                case 2:
                    value = c == 2 ? "7" : NUMBER(rng, 0);
                    break;  // a constant column
                case 3:
                    value = c == 3 ? first : NUMBER(rng, 0);
                    break;  // collinear columns
                case 4:
                    value = rng() % 2 ? "#" : NUMBER(rng, 0);
                    break;  // holes everywhere
                default:
                    value = NUMBER(rng, rng() % 3 ? 0 : 1 + static_cast<int>(rng() % 3));
                    break;
            }
            if (c == 2) first = value;
            // A row longer than a line goes on after a continuation mark.
            std::size_t line_start = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
            if (text.size() - line_start + value.size() > 118) text += "&\r\n";
            text += value + (c < cols ? " " : "\r\n");
        }
    }
    return text;
}

std::vector<std::string> LINES_OF(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size() - 1;
        lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    return lines;
}

// A few random damages to a file.
std::string DAMAGED(std::mt19937& rng, std::string text) {
    int damages = static_cast<int>(rng() % 4);
    for (int d = 0; d < damages && !text.empty(); d++) {
        std::size_t at = rng() % text.size();
        std::vector<std::string> lines = LINES_OF(text);
        std::size_t line = rng() % lines.size();
        switch (rng() % 8) {
            case 0:
                text[at] = static_cast<char>(rng() % 256);
                break;
            case 1:
                text[at] = '\0';
                break;
            case 2:
                text.insert(at, "\xC3\x28\xFF\xE2\x82");
                break;
            case 3:
                text[at] = rng() % 2 ? '\r' : '\n';
                break;
            case 4:
                text.insert(at, " # # ");
                break;
            case 5:  // a line twice
                lines.insert(lines.begin() + static_cast<long>(line), lines[line]);
                text.clear();
                for (const std::string& l : lines) text += l;
                break;
            case 6:  // a line cut short
                lines[line] = lines[line].substr(0, rng() % (lines[line].size() + 1));
                text.clear();
                for (const std::string& l : lines) text += l;
                break;
            default:
                text.resize(at);
                break;  // the end cut off
        }
    }
    return text;
}

// The answers of a full analysis: the report to out.txt, observations and
// correlations printed, V1 on V2 (or on the first two variables of the
// examples), residuals, a normal and a residual character diagram.
std::vector<std::string> FULL_ANALYSIS(const std::string& dep, const std::string& expl) {
    return {"",  "data.dat", "",   "",  "out.txt", "",  "",  "y",  "y", dep, expl,  "y",
            "y", "n",        expl, dep, "y",       "y", "y", expl, "n", "n", "END", "n"};
}

}  // namespace

TEST_F(HostileRun, RandomAndDamagedDataFilesAreAnalysedSafely) {
    struct SIZE {
        int COLS, ROWS;
    };
    const SIZE sizes[] = {{2, 5}, {3, 12}, {4, 30}, {25, 40}, {26, 6}, {3, 401}, {2, 3}};
    int regressions = 0;
    for (unsigned seed = 1; seed <= 120; seed++) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RESET_RUN();
        std::remove((FOLDER.PATH + "/out.txt").c_str());
        std::mt19937 rng(seed);
        std::string data, dep = "V1", expl = "V2";
        if (seed % 4 == 0) {
            data = READ_FILE(FOLDER.PATH + (seed % 8 == 0 ? "/sample.dat" : "/rainfall.dat"));
            dep = seed % 8 == 0 ? "Y" : "YIELD";
            expl = seed % 8 == 0 ? "X1 X2" : "RAIN TEMP";
        } else {
            const SIZE& size = sizes[seed % std::size(sizes)];
            data = GENERATED_FILE(rng, size.COLS, size.ROWS);
        }
        if (seed % 3 != 1) data = DAMAGED(rng, data);
        FOLDER.WRITE("data.dat", data);
        std::vector<std::string> answers = FULL_ANALYSIS(dep, expl);
        auto next = std::make_shared<std::size_t>(0);
        int code = RUN_WITH("data file, seed " + std::to_string(seed), [answers, next](std::string& batch) {
            if (*next >= answers.size()) return false;
            batch = answers[(*next)++] + "\r";
            return true;
        });
        EXPECT_EQ(code, 0);
        CHECK_SCREEN_NUMBERS();
        if (SHOWN_ROW_STARTING("PRINT THE RESIDUALS")) regressions++;
        CHECK_REPORT(READ_FILE(FOLDER.PATH + "/out.txt"));
    }
    // Most files, damaged or not, still come to a regression.
    EXPECT_GE(regressions, 30);
    std::printf("runs with a regression: %d\n", regressions);
}

TEST_F(HostileRun, ExtremeDataFilesEndInOrder) {
    std::string manyRows = "A B\r\n";
    for (int i = 0; i < 20000; i++)
        manyRows += std::to_string(i % 97) + " " + std::to_string(i % 13) + "\r\n";
    struct CASE {
        const char* NAME;
        std::string DATA;
    };
    const CASE cases[] = {
        {"empty", ""},
        {"names only", "V1 V2\r\n"},
        {"a megabyte on one line", std::string(1 << 20, '7')},
        {"a megabyte of missing values", "V1 V2\r\n" + std::string(1 << 20, '#')},
        {"a megabyte of continuation marks", "V1 V2\r\n" + std::string(1 << 20, '&')},
        {"line ends only", std::string(100000, '\r') + std::string(100000, '\n')},
        {"NUL bytes only", std::string(5000, '\0')},
        {"Ctrl-Z in the middle",
         "V1 V2\r\n1 2\r\n\x1a"
         "3 4\r\n5 6\r\n7 8\r\n"},
        {"far more rows than room", manyRows},
        {"invalid UTF-8 names", "\xC3\x28 \xFF\xFE\r\n1 2\r\n2 3\r\n3 5\r\n4 4\r\n"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.NAME);
        RESET_RUN();
        std::remove((FOLDER.PATH + "/out.txt").c_str());
        FOLDER.WRITE("data.dat", c.DATA);
        std::vector<std::string> answers = FULL_ANALYSIS("V1", "V2");
        auto next = std::make_shared<std::size_t>(0);
        int code = RUN_WITH(c.NAME, [answers, next](std::string& batch) {
            if (*next >= answers.size()) return false;
            batch = answers[(*next)++] + "\r";
            return true;
        });
        EXPECT_EQ(code, 0);
        CHECK_SCREEN_NUMBERS();
        CHECK_REPORT(READ_FILE(FOLDER.PATH + "/out.txt"));
    }
}
