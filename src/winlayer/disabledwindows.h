// For the life of a modal box or dialog owned by Owner: the program's usable
// top-level windows are disabled, and exactly those are enabled again as it
// goes; afterwards the window that was active before is active again.
#pragma once

#include <windows.h>

#include <vector>

class TDisabledWindows {
public:
    explicit TDisabledWindows(HWND Owner);
    ~TDisabledWindows();
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
    static LRESULT CALLBACK BeforeMessage(int Code, WPARAM WParam, LPARAM LParam);
    void EnableAgain();

    HWND FOwner;
    HWND FActive;
    std::vector<HWND> FDisabled;
    HHOOK FHook;
    TDisabledWindows* FOuter;
};
