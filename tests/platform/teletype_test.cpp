// The teletype front end, with pipes as standard input and output.
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/halt.h"
#include "terminal_child.h"

namespace {

// The child's tiny program: three questions whose typed characters are
// shown after the prompt, each preceded by a keyboard flush and followed by
// a beep; the end of the input writes a closing line.
void ASK_THREE() {
    // The tests look for END; to prove that end handlers ran, even when the child dies by SIGTERM.
    ADD_END_HANDLER([] { REPORT("END;"); });
    // Runs when standard input reaches its end. The transcripts show its lines taking the place of
    // BYE and of any later prompts.
    SET_END_OF_INPUT_HANDLER([] {
        CON_WRITELN();
        CON_WRITELN(" DATE: TODAY");
    });
    for (int question = 1; question <= 3; question++) {
        FLUSH_KEYBOARD();
        CON_WRITE("NAME? ");
        REPORT("ASK;");
        // CR, LF and CR LF each end an answer as a single 13: in the first transcript, "abc\r\nde"
        // gives two answers, not an empty one in between.
        for (int key = READ_KEY(); key != 13; key = READ_KEY()) {
            REPORT(std::to_string(key) + ",");
            if (key == 0)
                REPORT(std::to_string(READ_KEY()) + ",");  // an extended key's scan code
            else if (key >= 32)
                CON_WRITE(TEXT(1, static_cast<char>(key)));
        }
        CON_WRITELN();
        // None of the transcripts contains a bell byte, so on pipes the beep leaves no trace in
        // the output.
        CON_WRITE("\a");
    }
    CON_WRITE("BYE");  // no line end: written at the end all the same
    PROGRAM_END(0);
}

struct TRANSCRIPT_CASE {
    const char* WHAT;
    std::string INPUT;
    std::string OUTPUT;
};

// Lets gtest name a failing case by its description instead of dumping its bytes.
void PrintTo(const TRANSCRIPT_CASE& c, std::ostream* os) { *os << c.WHAT; }

class TeletypeTranscript : public ::testing::TestWithParam<TRANSCRIPT_CASE> {};

TEST_P(TeletypeTranscript, EachAnsweredQuestionIsItsPromptAndTheAnswer) {
    const TRANSCRIPT_CASE& c = GetParam();
    CHILD child;
    START_CHILD(child, ASK_THREE, 0);
    ASSERT_GT(child.PID, 0);
    TYPE(child, c.INPUT);
    // Closing the write end gives the child its end of input. Setting the field to -1 stops the
    // CHILD destructor from closing the descriptor a second time.
    close(child.TO_CHILD);
    child.TO_CHILD = -1;
    ASSERT_TRUE(WAIT_EXIT(child));
    ASSERT_TRUE(WIFEXITED(child.STATUS));
    EXPECT_EQ(WEXITSTATUS(child.STATUS), 0);
    EXPECT_EQ(child.OUTPUT, c.OUTPUT);
    EXPECT_NE(child.REPORTED.find("END;"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Pipes, TeletypeTranscript,
    ::testing::Values(TRANSCRIPT_CASE{"LF, CR LF and CR line ends, UTF-8 answer", "abc\r\nde\n\xC3\xA4\r",
                                      "NAME? abc\nNAME? de\nNAME? \xC3\xA4\nBYE\n"},
                      TRANSCRIPT_CASE{"empty answers", "\n\r\n\n", "NAME?\nNAME?\nNAME?\nBYE\n"},
                      TRANSCRIPT_CASE{"input ends inside an answer", "x\nab",
                                      "NAME? x\nNAME? ab\n DATE: TODAY\n"},
                      TRANSCRIPT_CASE{"no input at all", "", "NAME?\n DATE: TODAY\n"},
                      TRANSCRIPT_CASE{"escape sequences and a lone Esc at the end", "\x1b[Aq\n\x1b",
                                      "NAME? q\nNAME?\n DATE: TODAY\n"}),
    [](const ::testing::TestParamInfo<TRANSCRIPT_CASE>& param) {
        // Index-based names, because gtest test names cannot hold the spaces and commas in WHAT.
        return "Case" + std::to_string(param.index);
    });

TEST(Teletype, KeysDecodeLikeTheTerminalsAndFlushKeepsScriptedAnswers) {
    CHILD child;
    START_CHILD(child, ASK_THREE, 0);
    // Up gives 0 then 72, x gives 120, DEL gives 8, Ctrl-C gives 3, and CR LF gives one Enter. The
    // b and c typed ahead survive the flushes before the second and third questions.
    TYPE(child, "\x1b[Ax\x7f\x03\r\nb\nc\n");
    close(child.TO_CHILD);
    child.TO_CHILD = -1;
    ASSERT_TRUE(WAIT_EXIT(child));
    EXPECT_EQ(child.REPORTED, "ASK;0,72,120,8,3,ASK;98,ASK;99,END;");
}

TEST(Teletype, SigtermWhileWaitingEndsInOrderAndWritesThePartialRow) {
    CHILD child;
    START_CHILD(child, ASK_THREE, 0);
    TYPE(child, "first\nsec");  // the input stays open
    // Waiting until "sec" is reported makes the SIGTERM arrive while the child is blocked inside
    // READ_KEY.
    ASSERT_TRUE(WAIT_REPORT(child, "ASK;102,105,114,115,116,ASK;115,101,99,"));
    kill(child.PID, SIGTERM);
    ASSERT_TRUE(WAIT_EXIT(child));
    ASSERT_TRUE(WIFSIGNALED(child.STATUS));
    EXPECT_EQ(WTERMSIG(child.STATUS), SIGTERM);
    EXPECT_NE(child.REPORTED.find("END;"), std::string::npos) << "end handlers ran first";
    // The unfinished "sec" row is written with a line end. There is no end-of-input line, because
    // input never ended.
    EXPECT_EQ(child.OUTPUT, "NAME? first\nNAME? sec\n");
}

}  // namespace
