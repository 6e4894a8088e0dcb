// A POSIX terminal or log reads UTF-8; the messages are in the Windows code page.
#include <cstdio>

#include "convert/console.h"

std::string Utf8FromAnsi(const std::string& Ansi) {
    std::string Out;
    for (unsigned char C : Ansi) {
        if (C < 0x80) {
            Out += static_cast<char>(C);
        } else {
            Out += static_cast<char>(0xC0 | (C >> 6));
            Out += static_cast<char>(0x80 | (C & 0x3F));
        }
    }
    return Out;
}

void WriteErrorLine(const std::string& Line) { std::fprintf(stderr, "%s\n", Line.c_str()); }

// Nothing closes a terminal behind a finished program.
void ShowSummaryIfConsoleCloses(int, const std::string&) {}
