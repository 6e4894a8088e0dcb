// A POSIX terminal or log reads UTF-8, as the lines are.
#include <cstdio>

#include "convert/console.h"

void WriteErrorLine(const std::string& Line) { std::fprintf(stderr, "%s\n", Line.c_str()); }

// Nothing closes a terminal behind a finished program.
void ShowSummaryIfConsoleCloses(int, const std::string&) {}
