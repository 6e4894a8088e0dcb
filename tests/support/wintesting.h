// Driving real windows from a test: modal boxes and dialogs seen through a
// CBT hook, the application's own loop pumped by hand, and the program run as
// a child process and watched from outside.
#pragma once

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

// What a test saw of a dialog or message box while it was up.
struct TSeenBox {
    HWND Handle = nullptr;
    std::string Caption;
    std::string Text;  // a message box's text
    HWND Owner = nullptr;
    RECT Rect = {};
    bool HasCancel = false;
    // A file dialog's name field and the folder it shows.
    bool IsFileDialog = false;
    std::string NameField;
    std::string Folder;
    std::vector<std::pair<HWND, bool>> Enabled;  // of the windows the test asked about
};

// Watches the thread for dialogs (class "#32770") coming up: a timer, which
// the dialogs' own loops dispatch, looks for new ones once they are visible and
// initialised. For each it records what it sees and runs Action, which must
// end the dialog by posting; a watchdog posts IDCANCEL and IDOK to any dialog
// still up after WatchdogMs. A popup menu that comes up (a text box's context
// menu) is closed and counted.
class TBoxWatcher {
public:
    using TAction = std::function<void(HWND Box, TSeenBox& Seen)>;
    explicit TBoxWatcher(TAction Action = PressOk, UINT WatchdogMs = 8000);
    ~TBoxWatcher();
    TBoxWatcher(const TBoxWatcher&) = delete;
    TBoxWatcher& operator=(const TBoxWatcher&) = delete;

    static void PressOk(HWND Box, TSeenBox&);
    static void PressCancel(HWND Box, TSeenBox&);
    // A file dialog gets Name typed into its name field and is confirmed;
    // any other box is confirmed with OK.
    static TAction TypeAndConfirm(const std::string& Name);

    // Windows whose enabled state is recorded while a box is up.
    std::vector<HWND> WatchEnabled;
    std::vector<TSeenBox> Seen;
    bool WatchdogFired = false;
    int MenusClosed = 0;

private:
    static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD);
    static void CALLBACK Watchdog(HWND, UINT, UINT_PTR, DWORD);
    void Record(HWND Box);

    TAction FAction;
    UINT_PTR FPollTimer;
    UINT_PTR FTimer;
    std::set<HWND> FKnown;
};

std::string WindowText(HWND Window);
std::string ClassNameOf(HWND Window);
// A child's rectangle in its parent's client coordinates.
RECT ClientRectOf(HWND Control);
// Runs the application's loop until no message waits.
void PumpMessages();
// Pumps for a while, for work that arrives late (posted messages of other windows).
void PumpFor(DWORD Ms);
// The path of a file beside the running test executable.
std::string BesideTestExe(const std::string& Name);

// The program started as a child process; ended by force if still running.
// How long a test waits for a child process: generous, since a loaded machine
// can hold up a Wine process start for seconds; only a fault uses it all.
constexpr DWORD ChildWaitMs = 30000;

class TChildProcess {
public:
    // ShowCommand < 0: no STARTF_USESHOWWINDOW. Mode goes to QUANDIL_SHELLAPP_MODE.
    TChildProcess(const std::string& Exe, const std::string& Arguments = "", int ShowCommand = -1,
                  const std::string& Mode = "");
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    bool Started() const { return FInfo.hProcess != nullptr; }
    DWORD Id() const { return FInfo.dwProcessId; }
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
    PROCESS_INFORMATION FInfo = {};
};
