// Modal boxes and dialogs of this thread, seen and ended from a test.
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
    // The same, as the box hid on its way out: Windows hands the activation on
    // then, and only to an enabled window.
    std::vector<std::pair<HWND, bool>> EnabledAsItHid;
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
    // A file dialog gets Name (UTF-8) typed into its name field and is confirmed;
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
    static LRESULT CALLBACK SentMessage(int Code, WPARAM WParam, LPARAM LParam);
    void Record(HWND Box);
    std::vector<std::pair<HWND, bool>> EnabledNow() const;

    TAction FAction;
    UINT_PTR FPollTimer;
    UINT_PTR FTimer;
    HHOOK FHook;
    std::set<HWND> FKnown;
};
