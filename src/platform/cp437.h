// Code page 437, the program's one character set, and its translation to and
// from UTF-8 at the edges (terminal, data files, source literals).
#pragma once

#include <string>

#include "platform/types.h"

// Unicode code point shown for a code page 437 character (0 shows as blank,
// 1..31 and 127 as their display glyphs).
unsigned CP437_TO_UNICODE(unsigned char ch);

// The code page 437 character of a Unicode code point; false when there is none.
// Code points below 128 map to themselves.
bool UNICODE_TO_CP437(unsigned codepoint, unsigned char& ch);

// Appends the UTF-8 form of a code point.
void APPEND_UTF8(std::string& out, unsigned codepoint);

// A whole text shown in UTF-8 (control characters 1..31 as glyphs).
std::string UTF8_FROM_CP437(const TEXT& text);

// Decodes one UTF-8 sequence at text[pos]; its length goes to length.
// false for an invalid or incomplete sequence.
bool DECODE_UTF8(const std::string& text, std::size_t pos, unsigned& codepoint, std::size_t& length);

// A UTF-8 text in code page 437: characters without a code page 437 form
// become "?"; bytes that are not UTF-8 are kept as they are, or become "?".
TEXT CP437_OF_UTF8(const std::string& utf8, bool keepInvalidBytes);

// A UTF-8 text (for example a source literal such as "R²") in code page 437;
// characters without a code page 437 form become "?".
TEXT CP437(const std::string& utf8);

// A text written to a report file or the printer, in UTF-8: every character
// as the terminal shows it, except the layout characters tab, line feed,
// form feed and carriage return, which keep their one byte.
std::string UTF8_FOR_FILE(const TEXT& text);

// The same for one character: its one to three bytes, FILE_FORMS.OF[ch].
// Four bytes in all, so that a writer with room to spare may copy a whole
// form at once and advance by its length.
struct UTF8_FORM {
    char BYTES[3];
    unsigned char LENGTH;
};
static_assert(sizeof(UTF8_FORM) == 4);
struct UTF8_FORMS {
    UTF8_FORM OF[256];
};
extern const UTF8_FORMS FILE_FORMS;

// A character as a message shows it: itself, or CHR(n) for one that would not
// be seen or would move the cursor (nothing, bell, backspace, tab, line feed,
// carriage return, the blank of code 255).
TEXT VISIBLE_CHAR_TEXT(unsigned char ch);
