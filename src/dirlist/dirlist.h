// The directory listing offered when a data file is not found: masks are
// asked and the matching entries listed on the screen, five to a line, with
// their flags, the counts and the free space, until the user answers 0.
#pragma once

#include "platform/dospath.h"
#include "platform/types.h"

constexpr int DIRECTORY_PAGE = 80;  // entries between two pauses

// The dialogue; returns when the user answers 0.
void DIRECTORY_LISTING();

// Asks for a mask; remembered is the recall text and receives every answer
// other than "" and "0". mask is the answer without characters of codes 0
// to 32 and with a-z in capitals.
void ASK_DIRECTORY_MASK(TEXT& remembered, TEXT& mask);

// The directory (full path ending in "\") and the file pattern ("*.*" when
// none) of a mask. Both are empty when the mask has no full path, with the
// reason in problem.
void SPLIT_MASK(const TEXT& mask, TEXT& directory, TEXT& pattern);
void SPLIT_MASK(const TEXT& mask, TEXT& directory, TEXT& pattern, PATH_PROBLEM& problem);

// The line that names the volume label of a drive with the legend of the
// flags; a drive without a label that can be read gets the legend too.
void SHOW_VOLUME_LABEL(char drive);

// Lists the entries of directory that match pattern, pausing after every
// page entries, and the summary line.
void LIST_DIRECTORY(const TEXT& directory, const TEXT& pattern, int page);
