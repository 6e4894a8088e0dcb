// What the converter leaves behind when Explorer started it: its console
// closes with it, so a failure or a start without FILE is shown in a box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct TFailedFile {
    std::string File;
    std::string Message;  // German, UTF-8 like File, with its "(code N)"
};

// Whether to show the summary box: only in a console of its own with a window
// that shows (a program started with CREATE_NO_WINDOW has its own console but
// no window, and nobody would see the box it waits on), and only when
// something went wrong (a double-click without FILE is a usage error).
bool ShowsSummary(std::uint32_t ConsoleProcesses, bool ConsoleShown, int ExitStatus);

// How many were converted and, for each failure, name and message; a long
// list is cut so that the box stays on the screen.
std::string SummaryText(std::size_t Converted, const std::vector<TFailedFile>& Failures);

// The same for a table's call: the table written (empty when none) and how
// many spectra it holds, then each file left out with its message.
std::string TableSummaryText(const std::string& Table, std::size_t Spectra, const std::vector<TFailedFile>& Failures);
