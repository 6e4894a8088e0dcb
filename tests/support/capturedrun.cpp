/*
 * Runs a command with its output and errors going into one pipe, and returns the text, whether it
 * ended in time and its exit code. The pipe is drained until it closes or the limit passes, and
 * the process then gets the time that is left. If the pipe or the process cannot be created, the
 * run comes back as it was initialised.
 */
#include "support/capturedrun.h"

#include <cstdio>

#include "texts/utf16.h"

namespace {

struct THandle {
    HANDLE H = nullptr;
    ~THandle() {
        if (H && H != INVALID_HANDLE_VALUE) CloseHandle(H);
    }
};

// Reads what is there without blocking: a child that hangs keeps the pipe
// open, and a blocking read would wait with it. False once every writer is gone.
bool ReadAvailable(HANDLE Pipe, std::string& Output) {
    DWORD Available = 0;
    if (!PeekNamedPipe(Pipe, nullptr, 0, nullptr, &Available, nullptr)) return false;
    // Asks for no more than the peek reported, so ReadFile has no reason to wait: 10000 bytes come
    // as 4096, 4096 and 1808.
    while (Available > 0) {
        char Buf[4096];
        DWORD Got = 0;
        if (!ReadFile(Pipe, Buf, Available < sizeof Buf ? Available : sizeof Buf, &Got, nullptr) || Got == 0) return false;
        Output.append(Buf, Got);
        Available -= Got;
    }
    return true;
}

}  // namespace

TCapturedRun RunCaptured(const std::wstring& CommandLine, const std::wstring& Folder, DWORD LimitMs) {
    TCapturedRun Run;
    SECURITY_ATTRIBUTES Inherit = {sizeof Inherit, nullptr, TRUE};
    THandle Read, Write, Job;
    if (!CreatePipe(&Read.H, &Write.H, &Inherit, 0)) return Run;
    // The child is to inherit the write end only.
    SetHandleInformation(Read.H, HANDLE_FLAG_INHERIT, 0);
    // The job holds the children the command starts, to end them with it.
    Job.H = CreateJobObjectW(nullptr, nullptr);
    STARTUPINFOW Startup = {};
    Startup.cb = sizeof Startup;
    Startup.dwFlags = STARTF_USESTDHANDLES;
    Startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    Startup.hStdOutput = Write.H;
    Startup.hStdError = Write.H;
    PROCESS_INFORMATION Child = {};
    // CreateProcessW may write into the command line, so it gets a copy.
    std::wstring Line = CommandLine;
    if (!CreateProcessW(nullptr, Line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, Folder.c_str(),
                        &Startup, &Child))
        return Run;
    THandle Process{Child.hProcess}, Thread{Child.hThread};
    // Done while the child is still suspended, so that it cannot start a process outside the job.
    if (Job.H) AssignProcessToJobObject(Job.H, Process.H);
    ResumeThread(Thread.H);
    // While this copy is open the pipe never reports its end. The null keeps the destructor from
    // closing it twice.
    CloseHandle(Write.H);
    Write.H = nullptr;

    const DWORD Start = GetTickCount();
    while (ReadAvailable(Read.H, Run.Output) && GetTickCount() - Start < LimitMs) Sleep(5);
    DWORD Left = LimitMs - (GetTickCount() - Start);
    // Left is unsigned and wraps when the limit is overrun: 1000 - 1005 reads as -5 once signed,
    // and counts as not ended.
    Run.Ended = static_cast<LONG>(Left) > 0 && WaitForSingleObject(Process.H, Left) == WAIT_OBJECT_0;
    if (Run.Ended) {
        GetExitCodeProcess(Process.H, &Run.ExitCode);
    } else {
        std::fprintf(stderr, "did not end within %lu ms, ended by force: %s\n", static_cast<unsigned long>(LimitMs),
                     Utf8FromUtf16(CommandLine).c_str());
        if (Job.H) TerminateJobObject(Job.H, 99);
        TerminateProcess(Process.H, 99);
    }
    return Run;
}
