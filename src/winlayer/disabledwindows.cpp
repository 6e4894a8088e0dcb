#include "winlayer/disabledwindows.h"

namespace {

thread_local TDisabledWindows* Current = nullptr;

BOOL CALLBACK CollectUsable(HWND Window, LPARAM Windows) {
    if (IsWindowVisible(Window) && IsWindowEnabled(Window))
        reinterpret_cast<std::vector<HWND>*>(Windows)->push_back(Window);
    return TRUE;
}

bool BeginsToHide(const CWPSTRUCT& Message) {
    return Message.message == WM_WINDOWPOSCHANGING && IsWindowVisible(Message.hwnd) &&
           (reinterpret_cast<const WINDOWPOS*>(Message.lParam)->flags & SWP_HIDEWINDOW) != 0;
}

}  // namespace

TDisabledWindows::TDisabledWindows(HWND Owner) : FOwner(Owner), FActive(GetActiveWindow()), FOuter(Current) {
    EnumThreadWindows(GetCurrentThreadId(), CollectUsable, reinterpret_cast<LPARAM>(&FDisabled));
    for (HWND Window : FDisabled) EnableWindow(Window, FALSE);
    Current = this;
    FHook = SetWindowsHookExA(WH_CALLWNDPROC, BeforeMessage, nullptr, GetCurrentThreadId());
}

TDisabledWindows::~TDisabledWindows() {
    if (FHook) UnhookWindowsHookEx(FHook);
    Current = FOuter;
    EnableAgain();
    if (FActive && IsWindow(FActive)) SetActiveWindow(FActive);
}

void TDisabledWindows::EnableAgain() {
    for (HWND Window : FDisabled)
        if (IsWindow(Window)) EnableWindow(Window, TRUE);
    FDisabled.clear();
}

// As the box or dialog goes, Windows hands the activation on, but only to a
// window that is enabled by then: enabled after it had gone, ours would leave
// another program's window in front. So they are enabled as it begins to hide.
LRESULT CALLBACK TDisabledWindows::BeforeMessage(int Code, WPARAM WParam, LPARAM LParam) {
    const auto& Message = *reinterpret_cast<const CWPSTRUCT*>(LParam);
    if (Code == HC_ACTION && Current && Current->FOwner && GetWindow(Message.hwnd, GW_OWNER) == Current->FOwner &&
        BeginsToHide(Message))
        Current->EnableAgain();
    return CallNextHookEx(nullptr, Code, WParam, LParam);
}
