#include "winlayer/disabledwindows.h"

namespace {

BOOL CALLBACK CollectUsable(HWND Window, LPARAM Windows) {
    if (IsWindowVisible(Window) && IsWindowEnabled(Window))
        reinterpret_cast<std::vector<HWND>*>(Windows)->push_back(Window);
    return TRUE;
}

}  // namespace

TDisabledWindows::TDisabledWindows() : FActive(GetActiveWindow()) {
    EnumThreadWindows(GetCurrentThreadId(), CollectUsable, reinterpret_cast<LPARAM>(&FDisabled));
    for (HWND Window : FDisabled) EnableWindow(Window, FALSE);
}

TDisabledWindows::~TDisabledWindows() {
    for (HWND Window : FDisabled)
        if (IsWindow(Window)) EnableWindow(Window, TRUE);
    if (FActive && IsWindow(FActive)) SetActiveWindow(FActive);
}
