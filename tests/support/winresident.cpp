// Kept running in the Wine prefix for a whole test run (tools/lib/winenv):
// while a process holds a window there, Wine's desktop process stays, instead
// of starting for each test process and lingering after it. Ends with the
// prefix's server.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    // Never shown: it must not take the activation from the windows under test.
    if (!CreateWindowA("STATIC", "quandil test resident", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr))
        return 1;
    MSG Message;
    while (GetMessageA(&Message, nullptr, 0, 0) > 0) DispatchMessageA(&Message);
    return 0;
}
