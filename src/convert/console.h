// Where the converter's messages go, and whose console it runs in. Lines are
// UTF-8, names and messages alike.
#pragma once

#include <string>

// Writes Line and a line end to stderr: the real names on a console, the
// nearest ANSI form of them when redirected on Windows.
void WriteErrorLine(const std::string& Line);

// Shows the run's Summary in a box, captioned "quandil-convert", when the
// console closes with the program and ExitStatus says something went wrong.
void ShowSummaryIfConsoleCloses(int ExitStatus, const std::string& Summary);
