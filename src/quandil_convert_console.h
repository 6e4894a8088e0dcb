// Where the converter's messages go, and whose console it runs in.
#pragma once

#include <cstdint>
#include <string>

// A failure message (ANSI code page) as the error stream wants it.
std::string MessageForStream(const std::string& AnsiMessage);

// Writes Line and a line end to stderr, readable on a console as well as redirected.
void WriteErrorLine(const std::string& Line);

// How many processes share this process's console: 1 when the console was made
// for it alone (Explorer started it), 0 when it has none.
std::uint32_t ConsoleProcessCount();
