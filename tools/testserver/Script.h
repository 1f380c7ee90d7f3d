#pragma once

#include <string>
#include <vector>

// One line of a server script (see README.md for the format).
struct Command {
    enum Kind { Accept, Frame, Raw, ZipBegin, ZipEnd, Flush, Expect, Wait, Close, Reset, Sleep, Print };

    Kind kind = Print;
    int line = 0;
    int id = 0;                    // Frame, Expect, Wait
    int seq = -1;                  // Frame, Expect: -1 = the next number of the counter / any
    int count = -1;                // Flush: bytes to write, -1 = all; Sleep: milliseconds
    int level = 6;                 // ZipEnd
    long long declaredLength = 0;  // ZipEnd: 0 = the real length
    bool corrupt = false;          // ZipEnd
    std::string bytes;             // Frame body, Raw bytes, Print text
};

// Parses a script; on failure returns false and sets error to "line N: ...".
bool parseScript(const std::string& text, std::vector<Command>& out, std::string& error);
