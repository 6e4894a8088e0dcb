// Where the converter's messages go, and whose console it runs in.
#pragma once

#include <string>

// A failure message (ANSI code page) as the error stream wants it.
std::string MessageForStream(const std::string& AnsiMessage);

// Writes Line and a line end to stderr, readable on a console as well as redirected.
void WriteErrorLine(const std::string& Line);

// Shows the run's Summary in a box, captioned "quandil-convert", when the
// console closes with the program and ExitStatus says something went wrong.
void ShowSummaryIfConsoleCloses(int ExitStatus, const std::string& Summary);
