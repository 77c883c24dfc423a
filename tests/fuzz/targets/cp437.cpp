// Code page 437 and UTF-8 against a reference decoder: every sequence is
// decoded as the definition of UTF-8 says; a code page 437 text shown in
// UTF-8 is valid UTF-8 and comes back as it was (its control characters as
// "?": they show as glyphs that are not read back); a valid UTF-8 text becomes
// the code page 437 form of each of its characters, or "?".
#include "platform/cp437.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);

    // Decoding at every position.
    bool valid = true;
    TEXT expected;
    for (std::size_t i = 0; i < size; i++) {
        std::uint32_t reference;
        int referenceLength = REFERENCE_UTF8(data + i, size - i, reference);
        unsigned codepoint = 0;
        std::size_t length = 0;
        bool ok = DECODE_UTF8(bytes, i, codepoint, length);
        FUZZ_CHECK(ok == (referenceLength > 0), "at %zu", i);
        if (ok)
            FUZZ_CHECK(codepoint == reference && length == static_cast<std::size_t>(referenceLength),
                       "at %zu", i);
    }
    for (std::size_t i = 0; i < size;) {
        std::uint32_t cp;
        int length = REFERENCE_UTF8(data + i, size - i, cp);
        if (length == 0) {
            valid = false;
            break;
        }
        unsigned char ch;
        expected += UNICODE_TO_CP437(cp, ch) ? static_cast<char>(ch) : '?';
        if (cp < 128) FUZZ_CHECK(UNICODE_TO_CP437(cp, ch) && ch == cp);
        i += static_cast<std::size_t>(length);
    }
    if (valid) {
        FUZZ_CHECK(CP437_OF_UTF8(bytes, false) == expected);
        FUZZ_CHECK(CP437_OF_UTF8(bytes, true) == expected);
    }

    // The bytes as a code page 437 text, shown and read back.
    std::string shown = UTF8_FROM_CP437(bytes);
    for (std::size_t i = 0; i < shown.size();) {
        std::uint32_t cp;
        int length =
            REFERENCE_UTF8(reinterpret_cast<const unsigned char*>(shown.data()) + i, shown.size() - i, cp);
        FUZZ_CHECK(length > 0, "shown text is not UTF-8 at %zu", i);
        i += static_cast<std::size_t>(length);
    }
    TEXT back = CP437_OF_UTF8(shown, false);
    FUZZ_CHECK(back.size() == bytes.size());
    for (std::size_t i = 0; i < size; i++) {
        unsigned char ch = data[i];
        // Character 0 shows as a blank; the other control characters show as
        // their glyphs, which are not read as control characters again.
        bool control = ch < 32 || ch == 127;
        FUZZ_CHECK(static_cast<unsigned char>(back[i]) == (ch == 0   ? ' '
                                                           : control ? '?'
                                                                     : ch),
                   "character %u", ch);
        unsigned char round = 0;
        FUZZ_CHECK(UNICODE_TO_CP437(CP437_TO_UNICODE(ch), round) == !control || ch == 0, "character %u", ch);
        if (!control) FUZZ_CHECK(round == ch, "character %u", ch);
    }
    return 0;
}
