// The terminal front end on a real pseudo-terminal.
#include <gtest/gtest.h>

#include <cstdlib>

#include "dialogue/editor.h"
#include "platform/console.h"
#include "platform/frontend.h"
#include "platform/halt.h"
#include "platform/process.h"
#include "platform/terminal_render.h"
#include "platform/text.h"
#include "support/vt_screen.h"
#include "terminal_child.h"

namespace {

// The child's tiny program: a prompt, then every key is reported and shown
// as its number until Enter; 's' asks for sixel, 'A' crashes.
void ECHO_KEYS() {
    ADD_END_HANDLER([] { REPORT("END;"); });
    // The text window, rows 4 to 24, matching the scroll region "\x1b[4;24r" that a later test
    // looks for.
    WINDOW(1, 4, 80, 24);  // the program's text window
    CON_WRITE("KEYS: ");
    for (;;) {
        int key = READ_KEY();
        REPORT(std::to_string(key) + ",");
        if (key == 13) break;
        // Asks about pictures only when 's' arrives, after any replies to the start queries have
        // been typed.
        if (key == 's') REPORT(TERMINAL_HAS_SIXEL() ? "SIXEL;" : "NOSIXEL;");
        // Raises SIGABRT for the crash test.
        if (key == 'A') std::abort();
        // Two beeps are written before the next render; the bell test expects exactly one bell
        // byte for them.
        if (key == 'b') CON_WRITE("\a\a");  // two beeps before one render
        // Each key is shown as its number followed by a blank, so x shows as "120 ".
        CON_WRITE(INT_TEXT(key) + " ");
    }
    CON_WRITELN();
    // Written after the end of the program. The first test finds this line after the alternate
    // screen was left.
    CON_WRITELN(" DATE: TODAY   ELAPSED: 00:00:01.00");
    PROGRAM_END(0);
}

// Compares the four flag words and every control character. Line speeds are not compared.
bool SAME_MODE(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::equal(std::begin(a.c_cc), std::end(a.c_cc), std::begin(b.c_cc));
}

// The default 25 x 80 is exactly the size the program needs, so no enlarge request appears.
void START_ECHO(CHILD& child, int rows = 25, int cols = 80) { START_CHILD(child, ECHO_KEYS, rows, cols); }

// Reads the settings through the terminal side the parent kept open, since the child's copies are
// gone. If the cursor was never hidden, rfind gives npos, find from npos gives npos, and the
// cursor check fails.
void EXPECT_TERMINAL_RESTORED(const CHILD& child) {
    termios after{};
    tcgetattr(child.SLAVE, &after);
    EXPECT_TRUE(SAME_MODE(child.FIRST_MODE, after)) << "terminal settings restored";
    std::size_t leave = child.OUTPUT.rfind("\x1b[?1049l");
    EXPECT_NE(leave, std::string::npos) << "alternate screen left";
    EXPECT_GT(leave, child.OUTPUT.rfind("\x1b[?1049h"));
    EXPECT_NE(child.OUTPUT.find("\x1b[?25h", child.OUTPUT.rfind("\x1b[?25l")), std::string::npos)
        << "cursor shown";
}

TEST(TerminalPty, RawKeysArriveDecodedAndTheTerminalIsRestoredAtTheEnd) {
    CHILD child;
    START_ECHO(child);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: "));
    termios raw{};
    tcgetattr(child.SLAVE, &raw);
    // Raw mode: no echo, no line editing, and no signal characters, so Ctrl-C reaches the program
    // as key 3 instead of SIGINT.
    EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON | ISIG));
    // With no CR-to-NL mapping, Enter arrives as 13, and no flow control means Ctrl-S and Ctrl-Q
    // would come through as keys.
    EXPECT_FALSE(raw.c_iflag & (IXON | ICRNL));
    std::size_t typed_at = child.OUTPUT.size();
    // Ctrl-C, x, Up, Home in its ESC O form, Delete, a two-byte UTF-8 character and DEL. These
    // decode to 3, 120, 0 72, 0 71, 0 83, 132 and 8: extended keys as 0 plus a scan code, and the
    // two UTF-8 bytes as one key.
    TYPE(child, "\x03x\x1b[A\x1bOH\x1b[3~\xC3\xA4\x7f");
    // Waiting for the 8 makes the lone Esc a read of its own, so only the Esc time-out can turn it
    // into 27.
    ASSERT_TRUE(WAIT_REPORT(child, "8,"));
    TYPE(child, "\x1b");  // a lone Esc comes after its time-out
    ASSERT_TRUE(WAIT_REPORT(child, "27,"));
    TYPE(child, "\r");
    ASSERT_TRUE(WAIT_EXIT(child));
    EXPECT_EQ(child.REPORTED, "3,120,0,72,0,71,0,83,132,8,27,13,END;");
    ASSERT_TRUE(WIFEXITED(child.STATUS));
    EXPECT_EQ(WEXITSTATUS(child.STATUS), 0);
    std::string shown = child.OUTPUT.substr(typed_at);
    EXPECT_EQ(shown.find('x'), std::string::npos) << "no echo";
    EXPECT_EQ(shown.find("^C"), std::string::npos) << "no echo";
    EXPECT_NE(shown.find("120"), std::string::npos) << "the keys shown as numbers";
    EXPECT_TERMINAL_RESTORED(child);
    // The closing line stays on the normal screen.
    std::string after_leave = child.OUTPUT.substr(child.OUTPUT.rfind("\x1b[?1049l"));
    EXPECT_NE(after_leave.find(" DATE: TODAY   ELAPSED: 00:00:01.00\r\n"), std::string::npos)
        << ::testing::PrintToString(after_leave);
}

TEST(TerminalPty, EndSignalsWhileWaitingForAKeyRestoreAndDieByTheSignal) {
    // Every ending signal, the real-time ones included, must run the end handlers, leave the
    // terminal as it was found, and still end the process by that same signal.
    for (int sig : {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                    SIGIO, SIGPWR, SIGRTMIN, SIGRTMAX}) {
        CHILD child;
        START_ECHO(child);
        ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: ")) << sig;
        kill(child.PID, sig);
        ASSERT_TRUE(WAIT_EXIT(child)) << sig;
        ASSERT_TRUE(WIFSIGNALED(child.STATUS)) << sig;
        EXPECT_EQ(WTERMSIG(child.STATUS), sig);
        // Exactly END;: the signal arrived with no key read, and nothing else was reported.
        EXPECT_EQ(child.REPORTED, "END;") << "end handlers ran first, signal " << sig;
        EXPECT_TERMINAL_RESTORED(child);
    }
}

TEST(TerminalPty, CrashRestoresTheTerminalAndDiesByTheSameSignal) {
    CHILD child;
    START_ECHO(child);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: "));
    TYPE(child, "A");
    ASSERT_TRUE(WAIT_EXIT(child));
    ASSERT_TRUE(WIFSIGNALED(child.STATUS));
    EXPECT_EQ(WTERMSIG(child.STATUS), SIGABRT);
    EXPECT_TERMINAL_RESTORED(child);
}

TEST(TerminalPty, CrashSignalsFromOutsideRestoreTheTerminalAndDieByTheSignal) {
    // These signals come from kill rather than from a real fault, but the child must still put the
    // terminal back and re-raise the same signal.
    for (int sig : {SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGSEGV}) {
        CHILD child;
        START_ECHO(child);
        ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: ")) << sig;
        kill(child.PID, sig);
        ASSERT_TRUE(WAIT_EXIT(child)) << sig;
        ASSERT_TRUE(WIFSIGNALED(child.STATUS)) << sig;
        EXPECT_EQ(WTERMSIG(child.STATUS), sig);
        EXPECT_TERMINAL_RESTORED(child);
    }
}

// Pictures need a pixel protocol, either sixel in the device attributes or a graphics reply of OK,
// and cells of a usable size. The 1 x 2 pixel case falls back to characters even though sixel is
// announced. An unbelievable text-area size is ignored rather than trusted.
TEST(TerminalPty, PicturesInPixelsWhenTheRepliesToTheStartQueriesAllowThem) {
    struct {
        const char* WHAT;
        const char* REPLIES;
        const char* WANT;
    } cases[] = {
        {"sixel announced", "\x1b[6;13;6t\x1b[4;325;480t\x1b[?62;4;22c", "115,SIXEL;13,END;"},
        {"kitty graphics", "\x1b[6;13;6t\x1b_Gi=31;OK\x1b\\\x1b[?62;22c", "115,SIXEL;13,END;"},
        {"kitty refuses", "\x1b[6;13;6t\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;22c", "115,NOSIXEL;13,END;"},
        {"cells of 1 x 2 pixels: characters", "\x1b[6;2;1t\x1b[?62;4;22c", "115,NOSIXEL;13,END;"},
        {"the geometry of the graphics area", "\x1b[?2;0;800;500S\x1b[?62;4c", "115,SIXEL;13,END;"},
        {"a huge size is not believed", "\x1b[4;100000;100000t\x1b[?62;4c", "115,SIXEL;13,END;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        CHILD child;
        START_ECHO(child);
        // Checks the order of the start queries: cell size, then text area, then graphics
        // geometry, with the device-attributes query after them. The replies are typed only once
        // both groups are seen.
        ASSERT_TRUE(WAIT_OUTPUT(child, "\x1b[16t\x1b[14t\x1b[?2;1;0S")) << "sizes asked first";
        ASSERT_TRUE(WAIT_OUTPUT(child, "\x1b[c")) << "the device attributes last";
        TYPE(child, c.REPLIES);
        TYPE(child, "s\r");
        ASSERT_TRUE(WAIT_EXIT(child));
        // Each expected report begins with 115, the 's', so none of the reply bytes was taken as a
        // key.
        EXPECT_EQ(child.REPORTED, c.WANT) << "the replies are no keys";
    }
}

TEST(TerminalPty, TheWindowPixelsTheKernelKnowsAtStartCount) {
    struct {
        const char* WHAT;
        int XPIXEL, YPIXEL;
        const char* WANT;
    } cases[] = {
        {"cells of 10 x 20", 804, 504, "115,SIXEL;13,END;"},
        {"cells of 1 x 2: characters, whatever a guess would allow", 80, 50, "115,NOSIXEL;13,END;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        CHILD child;
        START_CHILD(child, ECHO_KEYS, 25, 80, "xterm", c.XPIXEL, c.YPIXEL);
        ASSERT_TRUE(WAIT_OUTPUT(child, "\x1b[c"));
        // Only the device attributes are answered, so the kernel's window pixels alone decide the
        // cell size.
        TYPE(child, "\x1b[?62;4c");
        TYPE(child, "s\r");
        ASSERT_TRUE(WAIT_EXIT(child));
        EXPECT_EQ(child.REPORTED, c.WANT);
    }
}

// No reply is ever typed. The answer must still come within 2 s, so the wait for replies has its
// own short bound.
TEST(TerminalPty, NoReplyMeansNoSixelAfterAShortWait) {
    CHILD child;
    START_ECHO(child);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: "));
    auto start = std::chrono::steady_clock::now();
    TYPE(child, "s");
    ASSERT_TRUE(WAIT_REPORT(child, "NOSIXEL;"));
    EXPECT_LT(ELAPSED_MS(start), 2000);
    TYPE(child, "\r");
    ASSERT_TRUE(WAIT_EXIT(child));
}

// Counts non-overlapping occurrences from position from onward.
std::size_t COUNT(const std::string& text, const std::string& what, std::size_t from = 0) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what, from); at != std::string::npos;
         at = text.find(what, at + what.size()))
        count++;
    return count;
}

TEST(TerminalPty, SmallTerminalRefusesKeysWithTheBellThenDrawsTheScreenWhenEnlarged) {
    CHILD child;
    START_ECHO(child, 20, 60);
    // 20 x 60 is below 80 x 25, so the request takes the screen's place and the program waits
    // behind it.
    ASSERT_TRUE(WAIT_OUTPUT(child, "PLEASE ENLARGE THE TERMINAL TO 80 x 25 (Ctrl-C, TAB: END)"));
    std::size_t request_at = child.OUTPUT.size();
    // A character, Enter, an arrow, a lone Esc, a TAB without Ctrl-C: each refused.
    for (const char* key : {"a", "\r", "\x1b[A", "\x1b", "\t"}) {
        std::size_t typed_at = child.OUTPUT.size();
        TYPE(child, key);
        ASSERT_TRUE(WAIT_OUTPUT(child, "\a", typed_at)) << ::testing::PrintToString(std::string(key));
        // A short extra read, so a second bell for the same key would be caught and counted.
        PUMP(child, 30);
        EXPECT_EQ(COUNT(child.OUTPUT, "\a", typed_at), 1U) << ::testing::PrintToString(std::string(key));
    }
    // Every bell in the output comes after the request appeared, so the request itself rings none.
    EXPECT_EQ(COUNT(child.OUTPUT, "\a", 0), COUNT(child.OUTPUT, "\a", request_at)) << "bells only for keys";
    PUMP(child, 100);
    EXPECT_EQ(child.REPORTED, "") << "no key reached the program";
    EXPECT_EQ(child.OUTPUT.find("KEYS: "), std::string::npos) << "nothing drawn behind the request";
    RESIZE(child, 25, 80);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: "));
    TYPE(child, "b");
    ASSERT_TRUE(WAIT_REPORT(child, "98,"));
    TYPE(child, "\r");
    ASSERT_TRUE(WAIT_EXIT(child));
    // The keys refused while the terminal was small were dropped, not queued; only b and Enter
    // reached the program.
    EXPECT_EQ(child.REPORTED, "98,13,END;") << "the refused keys stay refused";
    EXPECT_TERMINAL_RESTORED(child);
}

TEST(TerminalPty, BeepsRingOneBellBeforeTheCellsOfTheNextRender) {
    CHILD child;
    START_ECHO(child);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: "));
    ASSERT_TRUE(WAIT_OUTPUT(child, "\x1b[?25h", child.OUTPUT.find("KEYS: "))) << "the first screen, whole";
    EXPECT_EQ(child.OUTPUT.find('\a'), std::string::npos);
    std::size_t typed_at = child.OUTPUT.size();
    TYPE(child, "b");
    ASSERT_TRUE(WAIT_OUTPUT(child, "98", typed_at));
    std::string answer = child.OUTPUT.substr(typed_at);
    EXPECT_EQ(answer.find('\a'), 0u) << ::testing::PrintToString(answer);
    EXPECT_EQ(answer.rfind('\a'), 0u) << "one bell for both beeps";
    TYPE(child, "\r");
    ASSERT_TRUE(WAIT_EXIT(child));
}

// The model as the child has it, sent whole: "M", then character, text and
// background colour of every cell, then the cursor's row and column.
void REPORT_MODEL() {
    // Three bytes per cell, each value cut to a char, then two bytes for the cursor. The length is
    // therefore fixed and matches MODEL_DUMP_SIZE.
    std::string dump = "M";
    for (int r = 1; r <= SCREEN_ROWS; r++)
        for (int c = 1; c <= SCREEN_COLS; c++) {
            const SCREEN_CELL& cell = SCREEN.CELLS[r][c];
            dump += {static_cast<char>(cell.CH), static_cast<char>(cell.FG), static_cast<char>(cell.BG)};
        }
    dump += {static_cast<char>(SCREEN.ROW), static_cast<char>(SCREEN.COL)};
    REPORT(dump);
}

constexpr std::size_t MODEL_DUMP_SIZE = 1 + SCREEN_ROWS * SCREEN_COLS * 3 + 2;

bool WAIT_MODEL(CHILD& child, int index, SCREEN_MODEL& model) {
    // Every dump has the same length, so the dump with this index starts at index times the size.
    std::size_t at = static_cast<std::size_t>(index) * MODEL_DUMP_SIZE;
    // The first M only shows that dumping has begun; the loop below waits until the whole dump has
    // arrived.
    if (!WAIT_REPORT(child, "M")) return false;
    auto start = std::chrono::steady_clock::now();
    while (child.REPORTED.size() < at + MODEL_DUMP_SIZE) {
        if (ELAPSED_MS(start) > CHILD_WAIT_MS) return false;
        PUMP(child, 20);
    }
    // The +1 skips the dump's leading M.
    const char* dump = child.REPORTED.data() + at + 1;
    for (int r = 1; r <= SCREEN_ROWS; r++)
        for (int c = 1; c <= SCREEN_COLS; c++, dump += 3)
            model.CELLS[r][c] =
                SCREEN_CELL{static_cast<unsigned char>(dump[0]), static_cast<unsigned char>(dump[1]),
                            static_cast<unsigned char>(dump[2])};
    // After the cell loop, the pointer sits on the two cursor bytes.
    model.ROW = dump[0];
    model.COL = dump[1];
    return true;
}

// Feeds what the child showed to the emulator until it shows model.
bool WAIT_SCREEN(CHILD& child, VT_SCREEN& vt, std::size_t& fed, const SCREEN_MODEL& model) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        // Only output not yet fed goes to the emulator, and fed moves to the end, so no byte is
        // fed twice while the loop waits for the screen to match.
        VT_FEED(vt, child.OUTPUT.substr(fed));
        fed = child.OUTPUT.size();
        if (VT_DIFFERENCES(vt, model).empty()) return true;
        if (ELAPSED_MS(start) > CHILD_WAIT_MS) return false;
        PUMP(child, 20);
    }
}

// The program's frame, then lines of many lengths and colours (blinking,
// on blue, box characters) written into the text window, a step per key:
// the window scrolls by 1, 2, 5, 20, 21 and 30 rows.
void SCROLL_STEPS() {
    TEXT_COLOR(14);
    CON_WRITE("KIRVANEL: multiple regression, Ver 1.9");
    // A one-row window on row 25, cleared with background 2, holds the status line. The text
    // window on rows 4 to 24 then takes everything else.
    WINDOW(1, 25, 80, 25);
    TEXT_COLOR(0);
    TEXT_BACKGROUND(2);
    CLR_SCR();
    CON_WRITE(" ? help");
    WINDOW(1, 4, 80, 24);
    int line = 0;
    // Eight batches, one per step of the test. The first 25 lines overfill the 21-row window, and
    // each later batch scrolls it by its own count.
    for (int lines : {25, 1, 2, 5, 20, 21, 30, 3}) {
        for (int i = 0; i < lines; i++, line++) {
            // Colour 0 to 15 by line, plus 128, the blink bit, on every seventh line; every fifth
            // line is on background 1.
            TEXT_COLOR(line % 16 + (line % 7 == 0 ? 128 : 0));
            TEXT_BACKGROUND(line % 5 == 0 ? 1 : 0);
            TEXT text(static_cast<std::size_t>(line * 37 % 81), static_cast<char>('A' + line % 26));
            if (line % 3 == 0) text += "\xCD\xBC";  // box characters
            CON_WRITELN(text);
        }
        TEXT_COLOR(14);
        TEXT_BACKGROUND(0);
        CON_WRITE("NEXT? ");
        // Rendered before the model is dumped, so the dump describes what the terminal was sent.
        // READ_KEY then holds the child until the test types k.
        RENDER_SCREEN();
        REPORT_MODEL();
        READ_KEY();
    }
    PROGRAM_END(0);
}

TEST(TerminalPty, SmallTerminalEndsOnlyOnCtrlCThenTab) {
    struct {
        const char* WHAT;
        std::string KEYS;
        bool ENDS;
    } cases[] = {
        {"Ctrl-C, TAB", "\x03\t", true},
        {"Ctrl-C twice, TAB", "\x03\x03\t", true},
        {"a flood, then Ctrl-C, TAB", std::string(20000, 'z') + "\x03\t", true},
        {"Ctrl-C, a key, TAB", "\x03x\t", false},
        {"TAB, Ctrl-C", "\t\x03", false},
        {"Ctrl-C, an arrow, TAB", "\x03\x1b[B\t", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        CHILD child;
        START_ECHO(child, 20, 70);
        ASSERT_TRUE(WAIT_OUTPUT(child, ENLARGE_REQUEST));
        // Reading between 512-byte chunks keeps the child's bells from filling the pseudo-terminal
        // while the parent is still writing.
        for (std::size_t at = 0; at < c.KEYS.size(); at += 512) {  // as fast as the terminal takes them
            TYPE(child, c.KEYS.substr(at, 512));
            PUMP(child, 1);
        }
        if (c.ENDS) {
            ASSERT_TRUE(WAIT_EXIT(child));
            ASSERT_TRUE(WIFEXITED(child.STATUS));
            EXPECT_EQ(WEXITSTATUS(child.STATUS), 0);
            // A normal exit with status 0 and only END;: no key, not even the flood, reached the
            // program first.
            EXPECT_EQ(child.REPORTED, "END;") << "ended in order, no key acted on before";
            EXPECT_TERMINAL_RESTORED(child);
        } else {
            PUMP(child, 300);
            EXPECT_FALSE(waitpid(child.PID, &child.STATUS, WNOHANG) == child.PID) << "the program goes on";
            EXPECT_EQ(child.REPORTED, "");
            // After a broken attempt, Ctrl-C then TAB must still end the program.
            TYPE(child, "\x03\t");  // still the way out
            ASSERT_TRUE(WAIT_EXIT(child));
            EXPECT_EQ(child.REPORTED, "END;");
        }
        if (c.KEYS.size() > 1000) {
            // 20000 refused keys must ring fewer than 2000 bells, which only holds if the bell is
            // rung once per read rather than once per key.
            EXPECT_LT(COUNT(child.OUTPUT, "\a"), c.KEYS.size() / 10) << "a bell per read, not per key";
        }
    }
}

TEST(TerminalPty, ShrinkingHoldsTheKeysAndEnlargingRedrawsWhereTheProgramWas) {
    CHILD child;
    START_ECHO(child);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: "));
    TYPE(child, "x");
    ASSERT_TRUE(WAIT_REPORT(child, "120,"));
    ASSERT_TRUE(WAIT_OUTPUT(child, "120"));
    // One row short is enough to raise the request. The y and Enter typed behind it are refused,
    // and enlarging again redraws "KEYS: 120 " as it was.
    RESIZE(child, 24, 80);
    ASSERT_TRUE(WAIT_OUTPUT(child, ENLARGE_REQUEST));
    std::size_t request_at = child.OUTPUT.find(ENLARGE_REQUEST);
    TYPE(child, "y\r");
    ASSERT_TRUE(WAIT_OUTPUT(child, "\a", request_at));
    RESIZE(child, 25, 80);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: 120 ", request_at)) << "the screen drawn again as it was";
    TYPE(child, "z\r");
    ASSERT_TRUE(WAIT_EXIT(child));
    EXPECT_EQ(child.REPORTED, "120,122,13,END;");
}

// The child's second program: lines edited until an empty one, each answer
// reported in brackets; Ctrl-C asks for the abort confirmation.
void EDIT_LINES() {
    ADD_END_HANDLER([] { REPORT("END;"); });
    WINDOW(1, 4, 80, 24);
    for (;;) {
        TEXT answer;
        bool abort = false;
        // The PgUp case answers "c:\data", so the second argument is what PgUp recalls.
        EDREADLN("NAME? ", "c:\\data", 79, answer, abort);
        if (abort) {
            REPORT("ABORT;");
            // When TAB confirms, the program ends inside this call: the confirmation test sees
            // END; with no ON;.
            CONFIRM_ABORT(abort);
            REPORT("ON;");
            continue;
        }
        REPORT("[" + answer + "]");
        if (answer.empty()) break;
    }
    PROGRAM_END(0);
}

TEST(TerminalPty, AfterScrollsTheEmulatedTerminalShowsTheModel) {
    CHILD child;
    START_CHILD(child, SCROLL_STEPS);
    VT_SCREEN vt;
    VT_RESET(vt);
    std::size_t fed = 0;
    for (int step = 0; step < 8; step++) {
        SCOPED_TRACE(step);
        SCREEN_MODEL model;
        ASSERT_TRUE(WAIT_MODEL(child, step, model));
        ASSERT_TRUE(WAIT_SCREEN(child, vt, fed, model)) << VT_DIFFERENCES(vt, model);
        // gtest builds the message only when the check fails, so UNKNOWN[0] is read only when the
        // list is not empty.
        EXPECT_TRUE(vt.UNKNOWN.empty()) << vt.UNKNOWN[0];
        TYPE(child, "k");
    }
    ASSERT_TRUE(WAIT_EXIT(child));
    int scrolls = 0;
    // Counts each time the scroll region of rows 4 to 24 was set.
    for (std::size_t at = 0; (at = child.OUTPUT.find("\x1b[4;24r", at)) != std::string::npos; at++) scrolls++;
    // At least five of the eight steps scrolled through that region rather than redrawing the
    // rows.
    EXPECT_GE(scrolls, 5) << "the terminal's region scrolled";
    EXPECT_TERMINAL_RESTORED(child);
}

// Lines shown, then lines written that no render showed, then long work
// until an end signal.
void LINES_THEN_UNSEEN_WORK() {
    WINDOW(1, 4, 80, 24);
    CON_WRITELN("FIRST LINE SEEN");
    CON_WRITELN("LAST LINE SEEN");
    CON_WRITE("KEY? ");
    READ_KEY();
    CON_WRITELN();
    CON_WRITELN("NEVER SHOWN");
    REPORT("WORKING;");
    for (;;) {
        // The busy loop acts on a pending end signal here, after the unrendered lines were
        // written.
        ACT_ON_PENDING_END();
        usleep(1000);
    }
}

TEST(TerminalPty, AnEndSignalLeavesInTheShellTheLinesLastSeen) {
    CHILD child;
    START_CHILD(child, LINES_THEN_UNSEEN_WORK);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEY? "));
    TYPE(child, "k");
    ASSERT_TRUE(WAIT_REPORT(child, "WORKING;"));
    kill(child.PID, SIGTERM);
    ASSERT_TRUE(WAIT_EXIT(child));
    ASSERT_TRUE(WIFSIGNALED(child.STATUS));
    std::size_t leave = child.OUTPUT.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos);
    // The 8 bytes of the leave sequence are skipped. Only the rows last rendered reach the shell,
    // with the blank after "KEY?" dropped. The unrendered "NEVER SHOWN" does not.
    EXPECT_EQ(child.OUTPUT.substr(leave + 8), "FIRST LINE SEEN\r\nLAST LINE SEEN\r\nKEY?\r\n");
}

TEST(TerminalPty, TheEditorGetsEscAsEscAndPgUpAsRecallFromARealTerminal) {
    struct {
        const char* WHAT;
        std::string BYTES;
        const char* WANT;
    } cases[] = {
        {"Esc and a in one read",
         "xyz\x1b"
         "a\r",
         "[a]"},
        {"Esc Esc and a",
         "xyz\x1b\x1b"
         "ab\r",
         "[ab]"},
        {"Esc and a capital O", "xyz\x1bOK\r", "[OK]"},
        {"PgUp recalls", "zz\x1b[5~\r", "[c:\\data]"},
        {"PgUp recalls, typing appends", "\x1b[5~\\x.dat\r", "[c:\\data\\x.dat]"},
        {"PgDn does nothing", "q\x1b[6~\r", "[q]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        CHILD child;
        START_CHILD(child, EDIT_LINES);
        ASSERT_TRUE(WAIT_OUTPUT(child, "NAME? "));
        TYPE(child, c.BYTES);
        // Waits for the first answer; the Enter that follows gives the empty answer that ends the
        // loop.
        ASSERT_TRUE(WAIT_REPORT(child, "]"));
        TYPE(child, "\r");
        ASSERT_TRUE(WAIT_EXIT(child));
        EXPECT_EQ(child.REPORTED, std::string(c.WANT) + "[]END;");
    }
}

void EXPECT_RAW(const CHILD& child) {
    termios raw{};
    tcgetattr(child.SLAVE, &raw);
    // ICANON clear again after a stop is the sign that the child took the terminal back.
    EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON | ISIG)) << "raw mode again";
}

// Stops the child as a job-control shell would and checks that it gave the
// terminal back; continues it after the terminal took the size rows x cols.
void STOP_AND_CONTINUE(CHILD& child, int rows = 25, int cols = 80) {
    // SIGTSTP may be caught, but the child must restore the settings, leave the alternate screen
    // and show the cursor before it actually stops.
    kill(child.PID, SIGTSTP);
    ASSERT_TRUE(WAIT_STOPPED(child));
    termios stopped{};
    tcgetattr(child.SLAVE, &stopped);
    EXPECT_TRUE(SAME_MODE(child.FIRST_MODE, stopped)) << "the terminal's own settings while stopped";
    std::size_t leave = child.OUTPUT.rfind("\x1b[?1049l");
    ASSERT_NE(leave, std::string::npos) << "alternate screen left";
    EXPECT_GT(leave, child.OUTPUT.rfind("\x1b[?1049h"));
    EXPECT_NE(child.OUTPUT.find("\x1b[?25h", child.OUTPUT.rfind("\x1b[?25l")), std::string::npos)
        << "cursor shown";
    RESIZE(child, rows, cols);
    std::size_t stop_at = child.OUTPUT.size();
    PUMP(child, 100);
    // The resize sends SIGWINCH, yet a stopped child may draw nothing.
    EXPECT_EQ(child.OUTPUT.size(), stop_at) << "nothing drawn while stopped";
    kill(child.PID, SIGCONT);
    ASSERT_TRUE(WAIT_OUTPUT(child, "\x1b[?1049h", stop_at)) << "alternate screen again";
}

TEST(TerminalPty, StopAndContinueGiveTheTerminalBackAndRedrawTheAnswerBeingTyped) {
    CHILD child;
    START_CHILD(child, EDIT_LINES);
    ASSERT_TRUE(WAIT_OUTPUT(child, "NAME? "));
    std::size_t typed_at = child.OUTPUT.size();
    TYPE(child, "abc");
    ASSERT_TRUE(WAIT_OUTPUT(child, "c", typed_at));
    PUMP(child, 50);
    STOP_AND_CONTINUE(child);
    std::size_t back_at = child.OUTPUT.rfind("\x1b[?1049h");
    // The half-typed answer survives the stop and is redrawn with its prompt, and typing continues
    // from where it left off.
    ASSERT_TRUE(WAIT_OUTPUT(child, "NAME? abc", back_at)) << "drawn afresh";
    EXPECT_RAW(child);
    TYPE(child, "d\r");
    ASSERT_TRUE(WAIT_REPORT(child, "[abcd]")) << "the answer went on unchanged";
    TYPE(child, "\r");
    ASSERT_TRUE(WAIT_EXIT(child));
    EXPECT_EQ(child.REPORTED, "[abcd][]END;");
    EXPECT_TERMINAL_RESTORED(child);
}

TEST(TerminalPty, AResizeWhileStoppedIsPickedUpOnContinuing) {
    CHILD child;
    START_ECHO(child);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: "));
    STOP_AND_CONTINUE(child, 20, 70);
    std::size_t back_at = child.OUTPUT.rfind("\x1b[?1049h");
    // The 20 x 70 size set while stopped is noticed on continuing, without any further SIGWINCH.
    ASSERT_TRUE(WAIT_OUTPUT(child, ENLARGE_REQUEST, back_at)) << "too small now";
    EXPECT_RAW(child);
    TYPE(child, "a");
    ASSERT_TRUE(WAIT_OUTPUT(child, "\a", back_at));
    RESIZE(child, 25, 80);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: ", back_at));
    TYPE(child, "b\r");
    ASSERT_TRUE(WAIT_EXIT(child));
    EXPECT_EQ(child.REPORTED, "98,13,END;");
    EXPECT_TERMINAL_RESTORED(child);
}

TEST(TerminalPty, StopAndContinueDuringTheAbortConfirmationThenTabEnds) {
    CHILD child;
    START_CHILD(child, EDIT_LINES);
    ASSERT_TRUE(WAIT_OUTPUT(child, "NAME? "));
    TYPE(child, "\x03");
    ASSERT_TRUE(WAIT_OUTPUT(child, "confirm"));  // words apart: the blanks between them are not sent
    STOP_AND_CONTINUE(child);
    std::size_t back_at = child.OUTPUT.rfind("\x1b[?1049h");
    ASSERT_TRUE(WAIT_OUTPUT(child, "Press TAB to confirm", back_at)) << "the question drawn again";
    TYPE(child, "\t");
    ASSERT_TRUE(WAIT_EXIT(child));
    ASSERT_TRUE(WIFEXITED(child.STATUS));
    EXPECT_EQ(WEXITSTATUS(child.STATUS), 0);
    // ABORT; but no ON;: TAB during the redrawn confirmation ended the program through its end
    // handlers.
    EXPECT_EQ(child.REPORTED, "ABORT;END;");
    EXPECT_TERMINAL_RESTORED(child);
}

TEST(TerminalPty, AContinueWithoutAStopRedrawsAndKeepsRawMode) {
    CHILD child;
    START_ECHO(child);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: "));
    std::size_t before = child.OUTPUT.size();
    // SIGCONT without a stop must redraw the screen and keep raw mode, not hand the terminal back.
    kill(child.PID, SIGCONT);
    ASSERT_TRUE(WAIT_OUTPUT(child, "KEYS: ", before)) << "drawn afresh";
    EXPECT_RAW(child);
    TYPE(child, "\r");
    ASSERT_TRUE(WAIT_EXIT(child));
    EXPECT_EQ(child.REPORTED, "13,END;");
    EXPECT_TERMINAL_RESTORED(child);
}

TEST(TerminalPty, ATerminalThatCannotDrawGetsTheTeletypeFrontEnd) {
    // An unknown, empty or unset TERM gets the teletype front end as well: no escape bytes, keys
    // shown as numbers, settings restored.
    for (const char* term : {"dumb", "unknown", "", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(term ? term : "TERM unset");
        CHILD child;
        START_CHILD(child, ECHO_KEYS, 25, 80, term);
        TYPE(child, "ab\r");
        ASSERT_TRUE(WAIT_EXIT(child));
        EXPECT_EQ(child.REPORTED, "97,98,13,END;");
        EXPECT_EQ(child.OUTPUT.find('\x1b'), std::string::npos) << ::testing::PrintToString(child.OUTPUT);
        EXPECT_NE(child.OUTPUT.find("KEYS: 97 98"), std::string::npos)
            << ::testing::PrintToString(child.OUTPUT);
        termios after{};
        tcgetattr(child.SLAVE, &after);
        EXPECT_TRUE(SAME_MODE(child.FIRST_MODE, after)) << "terminal settings restored";
    }
}

TEST(TerminalPty, StopAndContinueOnALineTerminalGiveTheSettingsBackAndTakeThemAgain) {
    CHILD child;
    START_CHILD(child, ECHO_KEYS, 25, 80, "dumb");
    TYPE(child, "a");
    ASSERT_TRUE(WAIT_REPORT(child, "97,"));
    kill(child.PID, SIGTSTP);
    ASSERT_TRUE(WAIT_STOPPED(child));
    termios stopped{};
    tcgetattr(child.SLAVE, &stopped);
    EXPECT_TRUE(SAME_MODE(child.FIRST_MODE, stopped)) << "the terminal's own settings while stopped";
    kill(child.PID, SIGCONT);
    auto continued = std::chrono::steady_clock::now();
    // Polls until line editing is switched off again; a failing tcgetattr ends the loop as well.
    for (termios now{}; tcgetattr(child.SLAVE, &now) == 0 && (now.c_lflag & ICANON);) {
        ASSERT_LT(ELAPSED_MS(continued), CHILD_WAIT_MS) << "raw mode again";
        PUMP(child, 10);
    }
    TYPE(child, "b\r");
    ASSERT_TRUE(WAIT_EXIT(child));
    EXPECT_EQ(child.REPORTED, "97,98,13,END;");
    // Even stopping and continuing writes no escape codes on a line terminal.
    EXPECT_EQ(child.OUTPUT.find('\x1b'), std::string::npos) << "no escape code on a line terminal";
    termios after{};
    tcgetattr(child.SLAVE, &after);
    EXPECT_TRUE(SAME_MODE(child.FIRST_MODE, after)) << "terminal settings restored";
}

}  // namespace
