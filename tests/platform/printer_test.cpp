/*
 * Checks the printer device layer by writing shell scripts named lpstat and lp into a bin
 * directory that becomes the whole PATH. The fixture saves PATH and the readiness time limit in
 * SetUp and puts both back in TearDown, so each test sees only the scripts it writes. Readiness
 * comes from lpstat's default-destination line and its exit status. A report opened on a printer
 * name is held until close and only then piped to lp. When lp fails, the report is kept in a named
 * file under the DOS root.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>

#include "platform/dosfile.h"
#include "platform/doswrite.h"
#include "support/dos_fixture.h"

// Stand-in spooler commands in a directory that is the whole PATH.
class Printer : public DosTree {
protected:
    // The caller's PATH. It becomes an empty string when PATH was unset, so TearDown then sets
    // PATH to empty rather than unsetting it.
    std::string SAVED_PATH;
    // Captured when the fixture is constructed, before SetUp lowers the limit to 200 ms.
    int SAVED_TIMEOUT = PRINTER_TEST_TIMEOUT_MS;

    void SetUp() override {
        DosTree::SetUp();
        // A silent stand-in spooler need not hold the suite for long.
        PRINTER_TEST_TIMEOUT_MS = 200;
        // getenv returns null when PATH is unset, hence the fallback.
        const char* path = getenv("PATH");
        SAVED_PATH = path ? path : "";
        MKDIR("bin");
        // Replacing PATH instead of prepending to it means a deleted script, as in the "no lpstat"
        // case, cannot be found anywhere else on the machine.
        setenv("PATH", AT("bin").c_str(), 1);
    }

    void TearDown() override {
        // Put back in the reverse order of SetUp, with the base fixture torn down last.
        setenv("PATH", SAVED_PATH.c_str(), 1);
        PRINTER_TEST_TIMEOUT_MS = SAVED_TIMEOUT;
        DosTree::TearDown();
    }

    // Writes the body under a shebang line and makes it executable. ASSERT_EQ in a void helper
    // only returns from the helper, so a failed chmod is reported but the test goes on.
    void COMMAND(const std::string& name, const std::string& body) {
        PUT("bin/" + name, "#!/bin/sh\n" + body + "\n");
        ASSERT_EQ(chmod(AT("bin/" + name).c_str(), 0755), 0);
    }
};

// Only a zero exit together with a non-empty name after the colon counts as ready. The last case
// prints only when LC_ALL is C, so it passes only if lpstat is run with that locale.
TEST_F(Printer, ReadyOnlyWhenTheSpoolerNamesADefaultDestination) {
    struct Case {
        const char* what;
        std::string lpstat;  // empty: no lpstat at all
        bool ready;
    } cases[] = {
        {"default destination", "echo 'system default destination: office'", true},
        {"no default", "echo 'no system default destination'", false},
        {"empty name", "echo 'system default destination: '", false},
        {"spooler error", "echo 'system default destination: office'; exit 1", false},
        {"no lpstat", "", false},
        {"messages in English", "[ \"$LC_ALL\" = C ] && echo 'system default destination: x'", true},
    };
    for (const Case& c : cases) {
        // Cleared before every case so a script left by the previous case cannot answer for the
        // "no lpstat" case. unlink failing on a missing file is harmless.
        unlink(AT("bin/lpstat").c_str());
        if (!c.lpstat.empty()) COMMAND("lpstat", c.lpstat);
        EXPECT_EQ(PRINTER_READY_TEST("LPT1"), c.ready) << c.what;
    }
}

// The backgrounded sleep inherits lpstat's output and keeps it open for 30 s. The probe therefore
// has to give up by its own time limit rather than wait for the end of the output.
TEST_F(Printer, TheTestNeverHangsOnASilentSpooler) {
    COMMAND("lpstat", "/bin/sleep 30 & /bin/sleep 30; echo 'system default destination: late'");
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(PRINTER_READY_TEST("prn"));
    // 200 ms from SetUp plus 2000 ms of slack for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(PRINTER_TEST_TIMEOUT_MS + 2000));
}

TEST_F(Printer, OnlyPrinterNamesAreTested) {
    COMMAND("lpstat", "echo 'system default destination: office'");
    // Names are accepted in any letter case, but only PRN and LPT1 to LPT4. A colon, an extension,
    // a directory or LPT5 makes a name an ordinary one.
    for (const char* name : {"PRN", "lpt1", "LPT4"}) EXPECT_TRUE(PRINTER_READY_TEST(name)) << name;
    for (const char* name : {"nul", "con", "aux", "lpt5", "report.txt", "LPT4:", "prn.txt", "c:\\x\\prn"})
        EXPECT_FALSE(PRINTER_READY_TEST(name)) << name;
}

TEST_F(Printer, TheReportGoesToTheSpoolerWhenTheChannelCloses) {
    // The script copies its whole input into "printed" and answers like a spooler that accepted
    // the job.
    COMMAND("lp", "/bin/cat > '" + AT("printed") + "'; echo request id is office-1");
    REPORT_FILE report;
    bool ok;
    REPORT_OPEN(report, "LPT1", ok);
    ASSERT_TRUE(ok);
    TEXT expected, printed;
    // 500 numbered lines, roughly 8000 bytes, each starting with a form feed.
    for (int i = 0; i < 500; i++) {
        expected +=
            "\x0C"
            "KIRVANEL \xFD " +
            std::to_string(i) + "\r\n";
        // Differs from the written text only in that each \xFD becomes the two bytes \xC2\xB2.
        // Form feeds and CR LF reach lp unchanged.
        printed +=
            "\x0C"
            "KIRVANEL \xC2\xB2 " +
            std::to_string(i) + "\r\n";
    }
    REPORT_WRITE(report, expected);
    EXPECT_TRUE(REPORT_STATUS_OK(report));
    EXPECT_FALSE(EXISTS("printed")) << "nothing is printed before the close";
    REPORT_CLOSE(report, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GET("printed"), printed);
    EXPECT_FALSE(report.SPOOL_REFUSED);
}

TEST_F(Printer, CloseFailsWhenTheSpoolerFails) {
    struct Case {
        const char* what;
        std::string lp;  // empty: no lp at all
    } cases[] = {
        {"lp refuses", "/bin/cat > /dev/null; echo 'lp: no destination' >&2; exit 1"},
        {"no lp", ""},
        {"lp killed", "kill -9 $$"},
    };
    for (const Case& c : cases) {
        unlink(AT("bin/lp").c_str());
        if (!c.lp.empty()) COMMAND("lp", c.lp);
        REPORT_FILE report;
        bool ok;
        // Opening succeeds even when there is no lp at all, since the spooler is only run at
        // close.
        REPORT_OPEN(report, "prn", ok);
        ASSERT_TRUE(ok) << c.what;
        REPORT_WRITE(report, "page \xFD\r\n");
        REPORT_CLOSE(report, ok);
        EXPECT_FALSE(ok) << c.what;
        // Nothing is lost: the report stays in a file of its own, named.
        EXPECT_TRUE(report.SPOOL_REFUSED) << c.what;
        // rfind with position 0 is a starts-with test on the kept file's DOS name.
        ASSERT_EQ(report.KEPT_NAME.rfind(DOS + "\\kirvanel-print-", 0), 0u) << report.KEPT_NAME;
        // Turns the DOS name into a host path by replacing the DOS prefix and its backslash with
        // HOST and a slash. This works because the kept file sits directly under the root.
        std::string kept = HOST + "/" + report.KEPT_NAME.substr(DOS.size() + 1);
        // The kept file holds the converted bytes, the same as lp would have received.
        EXPECT_EQ(GET(kept.substr(HOST.size() + 1)), "page \xC2\xB2\r\n") << c.what;
        // Removed so that each case's file is the only one present in the tree.
        unlink(kept.c_str());
    }
}
