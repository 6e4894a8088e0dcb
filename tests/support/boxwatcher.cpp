/*
 * Deals with modal dialogs while the test itself is held inside the call that opened them. Poll
 * collects the visible dialogs and hands them to Record, which notes their state and runs the
 * action; the hook adds the enabled states when a recorded box hides, and the watchdog ends what
 * is left. These callbacks get no object pointer and reach the watcher through ActiveWatcher.
 */
#include "support/boxwatcher.h"

#include <commdlg.h>

#include "support/windowfacts.h"
#include "texts/utf16.h"

namespace {

// Holds the watcher constructed last, and the end of any watcher clears it, so two must not
// overlap.
TBoxWatcher* ActiveWatcher = nullptr;

// The name field of the Explorer-style file dialog (cmb13).
const int FileNameField = 0x47C;

// Enumeration callbacks are named functions: a lambda has the wrong calling
// convention for them on 32-bit Windows.
BOOL CALLBACK CloseDialogs(HWND Window, LPARAM) {
    if (ClassNameOf(Window) == "#32770" && IsWindowVisible(Window)) {
        PostMessageA(Window, WM_COMMAND, IDCANCEL, 0);
        PostMessageA(Window, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

// A dialog that has a modal box of its own open is normally disabled, and so is left out until
// that box has gone.
BOOL CALLBACK CollectDialog(HWND Window, LPARAM Found) {
    if (ClassNameOf(Window) == "#32770" && IsWindowVisible(Window) && IsWindowEnabled(Window))
        reinterpret_cast<std::vector<HWND>*>(Found)->push_back(Window);
    return TRUE;
}

}  // namespace

// With no window, SetTimer chooses the id itself, so the returned ids must be kept for KillTimer.
TBoxWatcher::TBoxWatcher(TAction Action, UINT WatchdogMs) : FAction(std::move(Action)) {
    ActiveWatcher = this;
    FPollTimer = SetTimer(nullptr, 0, 30, Poll);
    FTimer = SetTimer(nullptr, 0, WatchdogMs, Watchdog);
    FHook = SetWindowsHookExA(WH_CALLWNDPROC, SentMessage, nullptr, GetCurrentThreadId());
}

// A timer message already in the queue can still be dispatched after KillTimer, which is why the
// callbacks test ActiveWatcher for null.
TBoxWatcher::~TBoxWatcher() {
    UnhookWindowsHookEx(FHook);
    KillTimer(nullptr, FTimer);
    KillTimer(nullptr, FPollTimer);
    ActiveWatcher = nullptr;
}

void TBoxWatcher::PressOk(HWND Box, TSeenBox&) { PostMessageA(Box, WM_COMMAND, IDOK, 0); }
void TBoxWatcher::PressCancel(HWND Box, TSeenBox&) { PostMessageA(Box, WM_COMMAND, IDCANCEL, 0); }

// Name is captured by value, because the action runs long after this call has returned.
TBoxWatcher::TAction TBoxWatcher::TypeAndConfirm(const std::string& Name) {
    return [Name](HWND Box, TSeenBox& Seen) {
        if (Seen.IsFileDialog) SetDlgItemTextW(Box, FileNameField, Utf16FromUtf8(Name).c_str());
        PostMessageA(Box, WM_COMMAND, IDOK, 0);
    };
}

std::vector<std::pair<HWND, bool>> TBoxWatcher::EnabledNow() const {
    std::vector<std::pair<HWND, bool>> States;
    for (HWND Window : WatchEnabled) States.emplace_back(Window, IsWindowEnabled(Window) != FALSE);
    return States;
}

void TBoxWatcher::Record(HWND Box) {
    // Poll meets the same box every 30 ms; only the first insert succeeds, so the action runs once
    // for a handle.
    if (!FKnown.insert(Box).second) return;
    TSeenBox Seen;
    Seen.Handle = Box;
    Seen.Caption = WindowText(Box);
    if (HWND Text = GetDlgItem(Box, 0xFFFF)) Seen.Text = WindowText(Text);
    Seen.Owner = GetWindow(Box, GW_OWNER);
    GetWindowRect(Box, &Seen.Rect);
    Seen.HasCancel = GetDlgItem(Box, IDCANCEL) != nullptr;
    if (HWND Name = GetDlgItem(Box, FileNameField)) {
        Seen.IsFileDialog = true;
        Seen.NameField = WindowText(Name);
        // The dialog is the wide one: an ANSI request would get UTF-16 back.
        wchar_t Folder[MAX_PATH] = {};
        SendMessageW(Box, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(Folder));
        Seen.Folder = Utf8FromUtf16(Folder);
    }
    Seen.Enabled = EnabledNow();
    // The record joins the list only after the action. A box that closed inside the action would
    // hide before the hook could find it there, so actions post their command.
    FAction(Box, Seen);
    this->Seen.push_back(Seen);
}

void CALLBACK TBoxWatcher::Poll(HWND, UINT, UINT_PTR, DWORD) {
    std::vector<HWND> Dialogs;
    EnumThreadWindows(GetCurrentThreadId(), CollectDialog, reinterpret_cast<LPARAM>(&Dialogs));
    HWND Menu = FindWindowA("#32768", nullptr);
    if (Menu && IsWindowVisible(Menu) && ActiveWatcher) {
        ++ActiveWatcher->MenusClosed;
        EndMenu();
    }
    // Recorded after the enumeration is over, since an action may change the thread's windows.
    for (HWND Dialog : Dialogs)
        if (ActiveWatcher) ActiveWatcher->Record(Dialog);
}

LRESULT CALLBACK TBoxWatcher::SentMessage(int Code, WPARAM WParam, LPARAM LParam) {
    const auto& Message = *reinterpret_cast<const CWPSTRUCT*>(LParam);
    if (Code == HC_ACTION && ActiveWatcher && Message.message == WM_WINDOWPOSCHANGED &&
        (reinterpret_cast<const WINDOWPOS*>(Message.lParam)->flags & SWP_HIDEWINDOW) != 0) {
        // Only the first hide that yields states is kept; a later one leaves them alone.
        for (TSeenBox& Box : ActiveWatcher->Seen)
            if (Box.Handle == Message.hwnd && Box.EnabledAsItHid.empty())
                Box.EnabledAsItHid = ActiveWatcher->EnabledNow();
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
}

// The flag says that the time ran out, whether or not a dialog was up. The timer repeats until the
// destructor kills it.
void CALLBACK TBoxWatcher::Watchdog(HWND, UINT, UINT_PTR, DWORD) {
    if (ActiveWatcher) ActiveWatcher->WatchdogFired = true;
    EnumThreadWindows(GetCurrentThreadId(), CloseDialogs, 0);
}
