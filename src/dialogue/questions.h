// The one-line questions: yes/no with a default, and an integer within
// bounds. Every question takes "?" for help, Enter for its default and
// Ctrl-C for the abort confirmation, after which it is asked again.
#pragma once

#include "dialogue/help.h"
#include "platform/types.h"

// Suffix of a yes/no question for its default character: " (n,Y)? ",
// " (N,y)? ", or " (n,y)? " when the default is neither Y nor N.
TEXT YN_SUFFIX(char defaultChar);

// Asks until Y, N or "?". On "?" helpAsked is true and answer is unchanged.
void ASK_YN(const TEXT& question, char defaultChar, bool& answer, bool& helpAsked);
// Asks until Y or N; "?" shows the generic help line and asks again.
void ASK_YN_SIMPLE(const TEXT& question, char defaultChar, bool& answer);
// Asks question + "? " until an integer within lower..upper or "?". Enter
// takes defaultText; the answer typed becomes LAST_ANSWER.
void ASK_INTEGER(const TEXT& question, int lower, int upper, const TEXT& defaultText, int& value,
                 bool& helpAsked);

// The usual loop around ASK_YN: the flag's value is the default, "?" shows
// the help text and asks again; the answer goes back into the flag.
void ASK_YN_WITH_HELP(const TEXT& question, bool& flag, HELP_TEXT help);
// The same loop with a fixed default character.
void ASK_YN_DEFAULT_WITH_HELP(const TEXT& question, char defaultChar, bool& answer, HELP_TEXT help);
// The same loop around ASK_INTEGER.
void ASK_INTEGER_WITH_HELP(const TEXT& question, int lower, int upper, const TEXT& defaultText, int& value,
                           HELP_TEXT help);

// Reads an integer as typed: leading blanks, an optional sign, decimal digits
// or "$" and hexadecimal digits. ok false when a character does not fit; its
// position (from 1) is errorPos. Far beyond 16 bits the value stays at a
// ceiling, so an overflow still reads as too big.
void PARSE_INTEGER(const TEXT& text, long& value, int& errorPos, bool& ok);
