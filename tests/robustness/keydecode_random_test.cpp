// The key decoder under random bytes arriving with random gaps: it never
// makes up keys, never keeps more than one sequence, and every key it
// delivers is a DOS key code.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/keydecode.h"

namespace {

// Bytes that make the decoder work hardest: sequence starts, parameters,
// UTF-8 leads and continuations, line ends, and any byte at all.
unsigned char RANDOM_BYTE(std::mt19937& rng) {
    static const unsigned char INTERESTING[] = {27,   '[',  'O',  ';', ':', '?', '<', '~',  'u',
                                                'c',  't',  '0',  '1', '2', '5', '9', 0xC3, 0xE2,
                                                0xF0, 0x80, 0xBF, 13,  10,  0,   127};
    if (rng() % 3 == 0) return static_cast<unsigned char>(rng() % 256);
    return INTERESTING[rng() % sizeof INTERESTING];
}

// Logical keys in a key list: an extended key (0, scan) is one key. Checks
// that every code is a byte and that no extended key lacks its scan code.
int COUNT_KEYS(const std::vector<int>& keys) {
    int count = 0;
    for (std::size_t i = 0; i < keys.size(); i++, count++) {
        EXPECT_GE(keys[i], 0);
        EXPECT_LE(keys[i], 255);
        if (keys[i] == 0) {
            EXPECT_LT(i + 1, keys.size()) << "an extended key without its scan code";
            i++;
        }
    }
    return count;
}

}  // namespace

TEST(KeyDecoderRandom, NeverMoreKeysThanBytesAndTimeOuts) {
    for (unsigned seed = 1; seed <= 300; seed++) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        KEY_DECODER dec;
        dec.TELETYPE = seed % 2 == 0;
        std::vector<int> keys;
        long now = 0;
        int bytes = 0, timeouts = 0;
        int length = static_cast<int>(rng() % 400);
        for (int i = 0; i < length; i++) {
            now += static_cast<long>(rng() % 4 == 0 ? rng() % 120 : rng() % 3);
            if (rng() % 5 == 0) {
                long wait = DECODE_WAIT_MS(dec, now);
                EXPECT_LE(wait, ESC_TIMEOUT_MS);
                DECODE_TIMEOUT(dec, now, keys);
                timeouts++;
            }
            DECODE_BYTE(dec, RANDOM_BYTE(rng), now, keys);
            bytes++;
            ASSERT_LE(dec.PENDING.size(), MAX_SEQUENCE);
        }
        DECODE_FINISH(dec, keys);
        EXPECT_TRUE(dec.PENDING.empty());
        EXPECT_LE(COUNT_KEYS(keys), bytes + timeouts + 1);
        int width = 0, height = 0;
        TERMINAL_CELL_SIZE(dec, 80, 25, width, height);
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
    }
}

TEST(KeyDecoderRandom, ALongSequenceIsOneKeyAndLeavesTheDecoderClean) {
    struct CASE {
        const char* NAME;
        std::string BYTES;
    };
    const CASE cases[] = {
        {"endless parameters", "\x1b[" + std::string(10000, '1') + "~"},
        {"endless separators", "\x1b[" + std::string(10000, ';') + "u"},
        {"endless intermediates", "\x1b[" + std::string(10000, ' ') + "A"},
        {"endless keypad digits", "\x1bO" + std::string(10000, '7') + "A"},
        {"huge size reply", "\x1b[6;99999999999999999999;99999999999999999999t"},
        {"huge kitty code", "\x1b[99999999999999;99999999u"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.NAME);
        KEY_DECODER dec;
        std::vector<int> keys;
        DECODE_BYTES(dec, c.BYTES, 0, keys);
        EXPECT_TRUE(dec.PENDING.empty());
        EXPECT_LE(COUNT_KEYS(keys), 1);
        keys.clear();
        DECODE_BYTES(dec, "a", 0, keys);
        EXPECT_EQ(keys, std::vector<int>{'a'});
        int width = 0, height = 0;
        TERMINAL_CELL_SIZE(dec, 80, 25, width, height);
        EXPECT_GT(width, 0);
        EXPECT_GT(height, 0);
    }
}
