// Kept running in the Wine prefix for a whole test run (tools/lib/winenv):
// while a process holds a window there, Wine's desktop process stays, instead
// of starting for each test process and lingering after it. Ends with the
// prefix's server. Says "ready" on its output once its window exists.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Never shown: it must not take the activation from the windows under test.
    if (!CreateWindowA("STATIC", "quandil test resident", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr))
        return 1;
    // The desktop process is up now; a process started before this would have
    // started it itself, handing it the test runner's output pipe to hold.
    DWORD Written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "ready\n", 6, &Written, nullptr);
    MSG Message;
    while (GetMessageA(&Message, nullptr, 0, 0) > 0) DispatchMessageA(&Message);
    return 0;
}
