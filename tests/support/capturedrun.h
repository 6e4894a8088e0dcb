// A command line run with its output captured, as a script runs the converter,
// and never waited on longer than a limit.
#pragma once

#include <windows.h>

#include <string>

struct TCapturedRun {
    bool Ended = false;  // false: ended by force after the limit, said on stderr
    DWORD ExitCode = STILL_ACTIVE;
    std::string Output;  // stdout and stderr together, as bytes
};

// Runs CommandLine in Folder. On the limit, the process and every process it
// started are ended, so a hung child costs this limit and not the run's timeout.
TCapturedRun RunCaptured(const std::wstring& CommandLine, const std::wstring& Folder, DWORD LimitMs = 10000);
