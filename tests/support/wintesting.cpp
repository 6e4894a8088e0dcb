/*
 * Answers dialogs that open while a test is inside a modal call, and holds helpers for pumping
 * messages, reading windows and running a child process. The watcher lives on two thread timers,
 * whose callbacks are run by whatever message loop is turning, a modal one included. Poll finds
 * dialogs and hands them to Record, which notes their state and runs the test's action; Watchdog
 * closes what is still open after its limit. The callbacks reach the watcher through
 * ActiveWatcher.
 */
#include "wintesting.h"

#include <cstdio>

#include <algorithm>

#include <commdlg.h>

#include "application.h"

namespace {

// Timer callbacks carry no pointer of the caller's, so the watcher is kept here. There is room for
// one at a time; null means none.
TBoxWatcher* ActiveWatcher = nullptr;

// The name field of the Explorer-style file dialog (cmb13).
const int FileNameField = 0x47C;

BOOL CALLBACK CloseDialogs(HWND Window, LPARAM) {
    if (ClassNameOf(Window) == "#32770" && IsWindowVisible(Window)) {
        // Both commands are posted, since a box may lack one of the two buttons.
        PostMessageA(Window, WM_COMMAND, IDCANCEL, 0);
        PostMessageA(Window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

}  // namespace

std::string WindowText(HWND Window) {
    char Text[4096] = {};
    GetWindowTextA(Window, Text, sizeof Text);
    return Text;
}

std::string ClassNameOf(HWND Window) {
    char Name[256] = {};
    GetClassNameA(Window, Name, sizeof Name);
    return Name;
}

TBoxWatcher::TBoxWatcher(TAction Action, UINT WatchdogMs) : FAction(std::move(Action)) {
    // Set before the timers start, as their callbacks look here for the watcher.
    ActiveWatcher = this;
    // Without a window SetTimer ignores the id passed in and returns a new one, which KillTimer
    // needs later.
    FPollTimer = SetTimer(nullptr, 0, 30, Poll);
    FTimer = SetTimer(nullptr, 0, WatchdogMs, Watchdog);
}

TBoxWatcher::~TBoxWatcher() {
    KillTimer(nullptr, FTimer);
    KillTimer(nullptr, FPollTimer);
    ActiveWatcher = nullptr;
}

// Posted, not sent: the box gets the command after Record has finished with it.
void TBoxWatcher::PressOk(HWND Box, TSeenBox&) { PostMessageA(Box, WM_COMMAND, IDOK, 0); }
void TBoxWatcher::PressCancel(HWND Box, TSeenBox&) { PostMessageA(Box, WM_COMMAND, IDCANCEL, 0); }

TBoxWatcher::TAction TBoxWatcher::TypeAndConfirm(const std::string& Name) {
    // Name is captured by copy, because the action runs long after this call has returned. A box
    // without the name field is just confirmed.
    return [Name](HWND Box, TSeenBox& Seen) {
        if (Seen.IsFileDialog) SetDlgItemTextA(Box, FileNameField, Name.c_str());
        PostMessageA(Box, WM_COMMAND, IDOK, 0);
    };
}

void TBoxWatcher::Record(HWND Box) {
    // Poll meets the same open box every 30 ms; the set of known handles lets it be recorded and
    // answered once.
    if (!FKnown.insert(Box).second) return;
    TSeenBox Seen;
    Seen.Handle = Box;
    Seen.Caption = WindowText(Box);
    if (HWND Text = GetDlgItem(Box, 0xFFFF)) Seen.Text = WindowText(Text);
    Seen.Owner = GetWindow(Box, GW_OWNER);
    GetWindowRect(Box, &Seen.Rect);
    Seen.HasCancel = GetDlgItem(Box, IDCANCEL) != nullptr;
    // Having the name field is what marks a box as a file dialog, and only such a box is asked for
    // its folder.
    if (HWND Name = GetDlgItem(Box, FileNameField)) {
        Seen.IsFileDialog = true;
        Seen.NameField = WindowText(Name);
        char Folder[MAX_PATH] = {};
        SendMessageA(Box, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(Folder));
        Seen.Folder = Folder;
    }
    // Taken while the box is up, so a test can check which windows it has disabled.
    for (HWND Window : WatchEnabled) Seen.Enabled.emplace_back(Window, IsWindowEnabled(Window) != FALSE);
    // The action runs before the record is stored, so what it changes in Seen is kept. In the next
    // line "this->" is needed because the local Seen hides the member.
    FAction(Box, Seen);
    this->Seen.push_back(Seen);
}

namespace {

// Enumeration callbacks are named functions: a lambda has the wrong calling
// convention for them on 32-bit Windows.
BOOL CALLBACK CollectDialog(HWND Window, LPARAM Found) {
    // A disabled dialog is passed over, as one is while its own modal box is open; it is picked up
    // once it is enabled again.
    if (ClassNameOf(Window) == "#32770" && IsWindowVisible(Window) && IsWindowEnabled(Window))
        reinterpret_cast<std::vector<HWND>*>(Found)->push_back(Window);
    return TRUE;
}

struct TProcessWindows {
    DWORD Id;
    std::vector<HWND> Found;
};

BOOL CALLBACK CollectProcessWindow(HWND Window, LPARAM Data) {
    auto* Search = reinterpret_cast<TProcessWindows*>(Data);
    DWORD Owner = 0;
    GetWindowThreadProcessId(Window, &Owner);
    if (Owner == Search->Id) Search->Found.push_back(Window);
    return TRUE;
}

}  // namespace

void CALLBACK TBoxWatcher::Poll(HWND, UINT, UINT_PTR, DWORD) {
    // The dialogs are gathered first and answered after the enumeration, so no action runs in the
    // middle of it.
    std::vector<HWND> Dialogs;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&Dialogs));
    // "#32768" is the system's window class for menus. An open menu runs a loop of its own that
    // would hold the test up, so it is counted and ended.
    HWND Menu = FindWindowA("#32768", nullptr);
    if (Menu && IsWindowVisible(Menu) && ActiveWatcher) {
        ++ActiveWatcher->MenusClosed;
        EndMenu();
    }
    for (HWND Dialog : Dialogs)
        if (ActiveWatcher) ActiveWatcher->Record(Dialog);
}

// The timer repeats until the watcher goes, so a dialog opened after the first round is closed in
// a later one.
void CALLBACK TBoxWatcher::Watchdog(HWND, UINT, UINT_PTR, DWORD) {
    if (ActiveWatcher) ActiveWatcher->WatchdogFired = true;
    EnumThreadWindows(GetCurrentThreadId(), CloseDialogs, 0);
}

void PumpMessages() {
    while (Application->ProcessMessage()) {
    }
}

void PumpFor(DWORD Ms) {
    // Comparing the signed difference keeps the limit right when the tick count wraps to 0 in
    // between.
    DWORD End = GetTickCount() + Ms;
    do {
        PumpMessages();
        Sleep(10);
    } while (static_cast<LONG>(End - GetTickCount()) > 0);
    // Takes the messages that arrived during the last sleep.
    PumpMessages();
}

std::string BesideTestExe(const std::string& Name) {
    char Path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, Path, MAX_PATH);
    std::string Folder = Path;
    // Keeps the backslash: from "C:\t\a.exe", rfind gives 4 and the first 5 characters are
    // "C:\t\". Without a backslash, npos + 1 is 0 and Name stands alone.
    return Folder.substr(0, Folder.rfind('\\') + 1) + Name;
}

TChildProcess::TChildProcess(const std::string& Exe, const std::string& Arguments, int ShowCommand,
                             const std::string& Mode) {
    STARTUPINFOA Startup = {};
    Startup.cb = sizeof Startup;
    if (ShowCommand >= 0) {
        Startup.dwFlags = STARTF_USESHOWWINDOW;
        Startup.wShowWindow = static_cast<WORD>(ShowCommand);
    }
    std::string CommandLine = "\"" + Exe + "\"" + (Arguments.empty() ? "" : " " + Arguments);
    // The child copies this environment when it is created, so the variable is set just for that
    // call and removed below, whether the start worked or not.
    SetEnvironmentVariableA("QUANDIL_SHELLAPP_MODE", Mode.empty() ? nullptr : Mode.c_str());
    if (!CreateProcessA(Exe.c_str(), CommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &Startup,
                        &FInfo))
        FInfo = {};
    SetEnvironmentVariableA("QUANDIL_SHELLAPP_MODE", nullptr);
    // Lets the child finish its start and wait for input, for at most 10 s, before the test looks
    // for its windows.
    if (FInfo.hProcess) WaitForInputIdle(FInfo.hProcess, 10000);
}

TChildProcess::~TChildProcess() {
    if (!FInfo.hProcess) return;
    if (WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(FInfo.hProcess, 99);
        // The end is waited for, since TerminateProcess only begins it.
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
    DWORD End = GetTickCount() + Ms;
    do {
        HWND Window = FindWindowOf(ClassName);
        if (Window && (!MustBeVisible || IsWindowVisible(Window))) return Window;
        Sleep(20);
    } while (static_cast<LONG>(End - GetTickCount()) > 0);
    // Say what there was instead, so a rare failure can be told apart from a slow start.
    std::fprintf(stderr, "no%s %s window; the child is %s and has:\n", MustBeVisible ? " visible" : "",
                 ClassName.c_str(), WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT ? "running" : "gone");
    for (HWND Window : TopLevelWindows())
        std::fprintf(stderr, "  %s%s\n", ClassNameOf(Window).c_str(), IsWindowVisible(Window) ? " (visible)" : "");
    return nullptr;
}

DWORD TChildProcess::WaitForExit(DWORD Ms) {
    // Stays STILL_ACTIVE when the child was not started or does not end in time.
    DWORD Code = STILL_ACTIVE;
    if (FInfo.hProcess && WaitForSingleObject(FInfo.hProcess, Ms) == WAIT_OBJECT_0)
        GetExitCodeProcess(FInfo.hProcess, &Code);
    return Code;
}

HWND TChildProcess::FocusWindow(DWORD Ms) const {
    DWORD End = GetTickCount() + Ms;
    do {
        GUITHREADINFO Info = {};
        Info.cbSize = sizeof Info;
        // The focus belongs to a thread, so another process's is read through its thread id;
        // hwndFocus is null until the child has taken it.
        if (GetGUIThreadInfo(FInfo.dwThreadId, &Info) && Info.hwndFocus) return Info.hwndFocus;
        Sleep(20);
    } while (static_cast<LONG>(End - GetTickCount()) > 0);
    return nullptr;
}

RECT ClientRectOf(HWND Control) {
    RECT Rect;
    GetWindowRect(Control, &Rect);
    // The rectangle is mapped as its two corner points, from screen to parent: a left edge at 110
    // with the parent's client area starting at 104 becomes 6.
    MapWindowPoints(nullptr, GetParent(Control), reinterpret_cast<POINT*>(&Rect), 2);
    return Rect;
}
