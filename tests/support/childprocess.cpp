/*
 * Starts a program, looks at it from outside through its process and thread ids, and ends it when
 * the object goes. The constructor fills FInfo, which the other methods work from; a failed start
 * leaves it zeroed, so a null process handle means there is no child. Windows are found by listing
 * the top-level ones and comparing their owning process. The waits for a window or the focus poll
 * every 20 ms, and a wait that runs out says on stderr what the child still has.
 */
#include "support/childprocess.h"

#include <cstdio>

#include "support/windowfacts.h"
#include "texts/utf16.h"

namespace {

struct TProcessWindows {
    DWORD Id;
    std::vector<HWND> Found;
};

// A named function: a lambda has the wrong calling convention for it on 32-bit Windows.
BOOL CALLBACK CollectProcessWindow(HWND Window, LPARAM Data) {
    // EnumWindows hands its LPARAM through unchanged, so it carries the address of the caller's
    // search record.
    auto* Search = reinterpret_cast<TProcessWindows*>(Data);
    DWORD Owner = 0;
    GetWindowThreadProcessId(Window, &Owner);
    if (Owner == Search->Id) Search->Found.push_back(Window);
    return TRUE;
}

}  // namespace

TChildProcess::TChildProcess(const std::string& Exe, const std::string& Arguments, int ShowCommand,
                             const std::string& Mode, TStart Start)
    : FExe(Exe) {
    STARTUPINFOW Startup = {};
    Startup.cb = sizeof Startup;
    if (ShowCommand >= 0) {
        Startup.dwFlags = STARTF_USESHOWWINDOW;
        Startup.wShowWindow = static_cast<WORD>(ShowCommand);
    }
    // The quotes keep a path with spaces together as the child's first argument.
    std::string CommandLine = "\"" + Exe + "\"" + (Arguments.empty() ? "" : " " + Arguments);
    // The child gets a copy of this process's environment at creation, so the variable must be set
    // before the call and is removed after it, or the next child would inherit it. An empty Mode
    // removes it beforehand too.
    SetEnvironmentVariableA("QUANDIL_SHELLAPP_MODE", Mode.empty() ? nullptr : Mode.c_str());
    DWORD Flags = Start == TStart::Suspended ? CREATE_SUSPENDED : 0;
    // CreateProcessW may write into the command line, so it gets a buffer of its own that can be
    // changed.
    std::wstring WideLine = Utf16FromUtf8(CommandLine);
    if (!CreateProcessW(Utf16FromUtf8(Exe).c_str(), WideLine.data(), nullptr, nullptr, FALSE, Flags, nullptr, nullptr,
                        &Startup, &FInfo))
        FInfo = {};
    SetEnvironmentVariableA("QUANDIL_SHELLAPP_MODE", nullptr);
    // A suspended child cannot become idle, so waiting here would use up the whole 10 s; Resume
    // does this wait instead.
    if (FInfo.hProcess && Start == TStart::Running) WaitForInputIdle(FInfo.hProcess, 10000);
}

void TChildProcess::Resume() {
    if (!FInfo.hThread) return;
    ResumeThread(FInfo.hThread);
    WaitForInputIdle(FInfo.hProcess, 10000);
}

TChildProcess::~TChildProcess() {
    if (!FInfo.hProcess) return;
    // A limit of 0 asks for the state without waiting.
    if (WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(FInfo.hProcess, 99);
        // TerminateProcess returns before the process is gone, so its end is waited for as well.
        WaitForSingleObject(FInfo.hProcess, 10000);
    }
    CloseHandle(FInfo.hThread);
    CloseHandle(FInfo.hProcess);
}

std::vector<HWND> TChildProcess::TopLevelWindows() const {
    TProcessWindows Search = {FInfo.dwProcessId, {}};
    EnumWindows(CollectProcessWindow, reinterpret_cast<LPARAM>(&Search));
    return Search.Found;
}

HWND TChildProcess::FindWindowOf(const std::string& ClassName) const {
    for (HWND Window : TopLevelWindows())
        if (ClassNameOf(Window) == ClassName) return Window;
    return nullptr;
}

HWND TChildProcess::WaitForWindow(const std::string& ClassName, DWORD Ms, bool MustBeVisible) const {
    // The difference below is taken as signed, so the tick count may wrap: from 4294967290 with Ms
    // 20, End is 14, and at 4294967295 there are still 15 ms left. The window is looked for once
    // even when Ms is 0.
    DWORD End = GetTickCount() + Ms;
    do {
        HWND Window = FindWindowOf(ClassName);
        if (Window && (!MustBeVisible || IsWindowVisible(Window))) return Window;
        Sleep(20);
    } while (static_cast<LONG>(End - GetTickCount()) > 0);
    // Say what there was instead, so a rare failure can be told apart from a slow start.
    std::fprintf(stderr, "%s: no%s %s window within %lu ms\n", FExe.c_str(), MustBeVisible ? " visible" : "",
                 ClassName.c_str(), Ms);
    SayWhatIsLeft();
    return nullptr;
}

// A child that was not started gives STILL_ACTIVE at once, without waiting out Ms.
DWORD TChildProcess::WaitForExit(DWORD Ms) {
    DWORD Code = STILL_ACTIVE;
    if (FInfo.hProcess && WaitForSingleObject(FInfo.hProcess, Ms) == WAIT_OBJECT_0) {
        GetExitCodeProcess(FInfo.hProcess, &Code);
        return Code;
    }
    std::fprintf(stderr, "%s: did not end within %lu ms\n", FExe.c_str(), Ms);
    SayWhatIsLeft();
    return Code;
}

void TChildProcess::SayWhatIsLeft() const {
    bool Running = FInfo.hProcess && WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT;
    std::fprintf(stderr, "  the child is %s and has:\n", Running ? "running" : "gone");
    for (HWND Window : TopLevelWindows())
        std::fprintf(stderr, "  %s%s\n", ClassNameOf(Window).c_str(), IsWindowVisible(Window) ? " (visible)" : "");
}

HWND TChildProcess::FocusWindow(DWORD Ms) const {
    DWORD End = GetTickCount() + Ms;
    do {
        GUITHREADINFO Info = {};
        Info.cbSize = sizeof Info;
        // Asks about the child's first thread, so a focus held by another of its threads is not
        // found.
        if (GetGUIThreadInfo(FInfo.dwThreadId, &Info) && Info.hwndFocus) return Info.hwndFocus;
        Sleep(20);
    } while (static_cast<LONG>(End - GetTickCount()) > 0);
    std::fprintf(stderr, "%s: no window with the focus within %lu ms\n", FExe.c_str(), Ms);
    SayWhatIsLeft();
    return nullptr;
}
