/*
 * Translates between code page 437 and Unicode. GLYPH_OF maps each of the 256 characters to one
 * code point through ASCII and two tables, and the reverse direction searches ASCII and the upper
 * half only. Screen text goes out through UTF8_FROM_CP437, and file text through FILE_FORMS, a
 * table of ready UTF-8 forms built at compile time in which four layout characters keep their own
 * byte. Incoming UTF-8 is decoded strictly, and anything that cannot be mapped becomes "?" or
 * keeps its raw byte.
 */
#include "platform/cp437.h"

namespace {

// The index is the character 0..31, and each entry is the code point shown for it on screen.
constexpr unsigned short LOW_GLYPHS[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                           0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                           0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                           0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Entry i is the code point of character 128 + i. UNICODE_TO_CP437 searches this table backwards
// from code point to character, so the first equal entry wins.
constexpr unsigned short HIGH_HALF[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

constexpr unsigned GLYPH_OF(unsigned char ch) {
    if (ch < 32) return LOW_GLYPHS[ch];
    // 127 is handled separately because the ASCII pass-through below would otherwise return it
    // unchanged.
    if (ch == 127) return 0x2302;
    if (ch < 128) return ch;
    return HIGH_HALF[ch - 128];
}

constexpr bool IS_LAYOUT_CHAR(unsigned char ch) {
    return ch == '\t' || ch == '\n' || ch == '\f' || ch == '\r';
}

constexpr UTF8_FORM FILE_FORM_OF(unsigned char ch) {
    // Tab, line feed, form feed and carriage return bypass the glyph mapping; otherwise a line
    // feed in a file would become its display glyph and the file would lose its lines.
    unsigned cp = IS_LAYOUT_CHAR(ch) ? ch : GLYPH_OF(ch);
    UTF8_FORM form{};
    // Every value that ASCII and the two tables give is below 0x10000, so three bytes are enough.
    // For example, 0xE9 gives C3 A9 and 0x2500 gives E2 94 80.
    if (cp < 0x80) {
        form.LENGTH = 1;
        form.BYTES[0] = static_cast<char>(cp);
    } else if (cp < 0x800) {
        form.LENGTH = 2;
        form.BYTES[0] = static_cast<char>(0xC0 | (cp >> 6));
        form.BYTES[1] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        form.LENGTH = 3;
        form.BYTES[0] = static_cast<char>(0xE0 | (cp >> 12));
        form.BYTES[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        form.BYTES[2] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return form;
}

constexpr UTF8_FORMS FILE_FORM_TABLE() {
    UTF8_FORMS table{};
    // The counter is unsigned rather than unsigned char, because an unsigned char would wrap from
    // 255 to 0 and never reach 256.
    for (unsigned ch = 0; ch < 256; ch++) table.OF[ch] = FILE_FORM_OF(static_cast<unsigned char>(ch));
    return table;
}

}  // namespace

// Fixed when the program is built: a report of ten thousand figures is
// encoded by table look-up, with no work at start-up.
constinit const UTF8_FORMS FILE_FORMS = FILE_FORM_TABLE();

unsigned CP437_TO_UNICODE(unsigned char ch) { return GLYPH_OF(ch); }

bool UNICODE_TO_CP437(unsigned codepoint, unsigned char& ch) {
    if (codepoint < 128) {
        ch = static_cast<unsigned char>(codepoint);
        return true;
    }
    // A code point is found only if it is below 128 or appears in HIGH_HALF; the glyphs of 1..31
    // and of 127 are never looked up.
    for (int i = 0; i < 128; i++) {
        if (HIGH_HALF[i] == codepoint) {
            ch = static_cast<unsigned char>(128 + i);
            return true;
        }
    }
    return false;
}

void APPEND_UTF8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // This branch covers code points from 0x10000 up; for example, 0x1F600 gives F0 9F 98 80.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string UTF8_FROM_CP437(const TEXT& text) {
    std::string out;
    out.reserve(text.size());
    // Runs of printable ASCII, the same in both, go over whole: a teletype
    // writes every screen line through here.
    const std::size_t n = text.size();
    for (std::size_t at = 0; at < n;) {
        std::size_t run = at;
        while (run < n && static_cast<unsigned char>(text[run]) - 32u < 95u) run++;
        out.append(text, at, run - at);
        if (run == n) break;
        APPEND_UTF8(out, CP437_TO_UNICODE(static_cast<unsigned char>(text[run])));
        at = run + 1;
    }
    return out;
}

// Requires pos < text.size(). A lead byte of C0, C1 or F5..FF, a bad continuation byte, a cut-off
// sequence or an excluded value gives false and leaves codepoint and length unchanged.
bool DECODE_UTF8(const std::string& text, std::size_t pos, unsigned& codepoint, std::size_t& length) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    unsigned cp;
    std::size_t n;
    if (lead < 0x80) {
        codepoint = lead;
        length = 1;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        cp = lead & 0x1F;
        n = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        cp = lead & 0x0F;
        n = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        cp = lead & 0x07;
        n = 4;
    } else {
        return false;
    }
    // This is checked before any continuation byte is read, so a sequence cut off at the end of
    // the text is rejected rather than read past the end.
    if (pos + n > text.size()) return false;
    for (std::size_t i = 1; i < n; i++) {
        unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    codepoint = cp;
    length = n;
    return true;
}

TEXT CP437_OF_UTF8(const std::string& utf8, bool keepInvalidBytes) {
    TEXT out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        unsigned cp;
        std::size_t n;
        unsigned char ch;
        if (!DECODE_UTF8(utf8, pos, cp, n)) {
            // An undecodable byte advances the position by one only, so decoding resumes at the
            // next byte; for C3 41, the C3 is kept or replaced and the 41 still gives A.
            out += keepInvalidBytes ? utf8[pos] : '?';
            pos++;
            continue;
        }
        out += UNICODE_TO_CP437(cp, ch) ? static_cast<char>(ch) : '?';
        pos += n;
    }
    return out;
}

TEXT CP437(const std::string& utf8) { return CP437_OF_UTF8(utf8, true); }

std::string UTF8_FOR_FILE(const TEXT& text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char ch : text) {
        const UTF8_FORM& form = FILE_FORMS.OF[ch];
        out.append(form.BYTES, form.LENGTH);
    }
    return out;
}

TEXT VISIBLE_CHAR_TEXT(unsigned char ch) {
    // For example, tab gives CHR(9), and a space gives itself.
    if (ch == 0 || ch == 7 || ch == 8 || ch == 9 || ch == 10 || ch == 13 || ch == 255)
        return "CHR(" + std::to_string(ch) + ")";
    return TEXT(1, static_cast<char>(ch));
}
