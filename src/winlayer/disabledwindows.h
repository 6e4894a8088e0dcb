// For the life of a modal box or dialog: the program's usable top-level windows
// are disabled, and afterwards exactly those are enabled again and the window
// that was active before is active again.
#pragma once

#include <windows.h>

#include <vector>

class TDisabledWindows {
public:
    TDisabledWindows();
    ~TDisabledWindows();
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

private:
    HWND FActive;
    std::vector<HWND> FDisabled;
};
