// A program run as a child process and watched from outside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/tempfolder.h"

// How long a test waits for a child's window or its end, after the start
// itself (up to 10 s more for the child to come up): seconds, so a fault that
// keeps a child running costs a test that much and not the run's timeout.
constexpr DWORD ChildWaitMs = 10000;

// The program started as a child process; ended by force if still running.
class TChildProcess {
public:
    // Suspended: its first thread waits for Resume, so a test can hook it first.
    enum class TStart { Running, Suspended };
    // Exe and Arguments in UTF-8 (Utf8Path for a path). ShowCommand < 0: no
    // STARTF_USESHOWWINDOW. Mode goes to QUANDIL_SHELLAPP_MODE.
    TChildProcess(const std::string& Exe, const std::string& Arguments = "", int ShowCommand = -1,
                  const std::string& Mode = "", TStart Start = TStart::Running);
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    bool Started() const { return FInfo.hProcess != nullptr; }
    DWORD Id() const { return FInfo.dwProcessId; }
    DWORD ThreadId() const { return FInfo.dwThreadId; }
    void Resume();
    // The process's top-level window of that class, waiting up to Ms for it.
    HWND WaitForWindow(const std::string& ClassName, DWORD Ms = ChildWaitMs, bool MustBeVisible = false) const;
    HWND FindWindowOf(const std::string& ClassName) const;
    std::vector<HWND> TopLevelWindows() const;
    // The exit code, or STILL_ACTIVE when it did not end within Ms.
    DWORD WaitForExit(DWORD Ms = ChildWaitMs);
    // The window holding the keyboard focus in the process's window thread,
    // waited for up to Ms: activation may still be under way.
    HWND FocusWindow(DWORD Ms = ChildWaitMs) const;

private:
    void SayWhatIsLeft() const;

    std::string FExe;
    PROCESS_INFORMATION FInfo = {};
};
