// The zlib streams of pictures read back by zlib itself: every input comes
// back byte for byte, and runs cost a few bytes whatever their length.
#include "platform/deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace {

// INFLATED makes the buffer one byte larger than expected and fills it with '?', so output that
// runs one byte long shows as a size mismatch. Output longer still makes uncompress fail. length
// comes back as the real output size, and the result is true only on Z_OK.
bool INFLATED(const std::string& packed, std::size_t size, std::string& data) {
    data.assign(size + 1, '?');  // room for one byte too many, so that it shows
    uLongf length = data.size();
    int rc = uncompress(reinterpret_cast<Bytef*>(data.data()), &length,
                        reinterpret_cast<const Bytef*>(packed.data()), packed.size());
    data.resize(length);
    return rc == Z_OK;
}

// RGB_RUNS writes each pixel as three bytes, high byte first. For example {{2, 0x123456}} gives 12
// 34 56 12 34 56.
std::string RGB_RUNS(const std::vector<std::pair<int, unsigned>>& runs) {
    std::string rgb;
    for (auto [count, colour] : runs)
        for (int i = 0; i < count; i++)
            for (int shift : {16, 8, 0}) rgb += static_cast<char>((colour >> shift) & 0xFFu);
    return rgb;
}

}  // namespace

TEST(Deflate, EveryInputComesBackThroughZlib) {
    std::mt19937 random(7);
    std::string noise;
    // The fixed seed makes the noise the same on every run, so a failure can be repeated.
    for (int i = 0; i < 5000; i++) noise += static_cast<char>(random() & 0xFFu);
    struct {
        const char* WHAT;
        std::string DATA;
        int UNIT;
    } cases[] = {
        {"nothing", "", 1},
        {"one byte", "A", 1},
        {"two equal bytes: too short for a copy", "AA", 1},
        {"three equal bytes", "AAA", 1},
        {"a run of the longest copy exactly", std::string(259, '\0'), 1},
        {"a run one past the longest copy", std::string(260, '\0'), 1},
        {"a run of a whole 1920-pixel row", std::string(1920 * 3, '\0'), 3},
        {"bytes of every value (nine-bit codes)",
         [] {
             std::string all;
             for (int c = 0; c < 256; c++) all += static_cast<char>(c);
             return all;
         }(),
         1},
        {"pixels of alternating colours", RGB_RUNS({{5, 0xFF0000}, {1, 0x00FF00}, {300, 0x5555FF}, {2, 0}}),
         3},
        {"pixels whose bytes differ, repeated", RGB_RUNS({{1000, 0x123456}}), 3},
        {"noise: no copies at all", noise, 3},
        {"a unit beyond the codes without extra bits falls back to one", std::string(100, 'x'), 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.WHAT);
        std::string packed, back;
        // UNIT is 1 for plain bytes and 3 for the pixel data. The last case passes 9.
        ZLIB_OF_RUNS(c.DATA, c.UNIT, packed);
        ASSERT_TRUE(INFLATED(packed, c.DATA.size(), back));
        EXPECT_EQ(back, c.DATA);
    }
}

TEST(Deflate, APictureOnBlackShrinksToAFewBytesARow) {
    // 1000 rows of 1920 pixels, black with one white dot in each row.
    std::string rgb;
    // Row y has y % 1900 black pixels, then one white pixel, then the rest black, always 1920
    // pixels. For example, y = 0 starts with the white pixel followed by 1919 black ones.
    for (int y = 0; y < 1000; y++) rgb += RGB_RUNS({{y % 1900, 0}, {1, 0xFFFFFF}, {1919 - y % 1900, 0}});
    std::string packed, back;
    ZLIB_OF_RUNS(rgb, 3, packed);
    // The picture is 1000 × 5760 = 5,760,000 bytes, so the limit is 57,600 bytes, about 57 bytes a
    // row.
    EXPECT_LT(packed.size(), rgb.size() / 100) << "a row takes some tens of bytes, not 5760";
    ASSERT_TRUE(INFLATED(packed, rgb.size(), back));
    EXPECT_EQ(back, rgb);
}

TEST(Deflate, AppendsToWhatIsThere) {
    std::string out = "head", back;
    ZLIB_OF_RUNS("picture", 1, out);
    ASSERT_EQ(out.rfind("head", 0), 0u);
    // substr(4) drops "head". The zlib stream follows it directly.
    ASSERT_TRUE(INFLATED(out.substr(4), 7, back));
    EXPECT_EQ(back, "picture");
}
