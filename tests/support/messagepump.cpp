/*
 * Turns the application's message loop by hand, until it is empty or for a given time.
 */
#include "support/messagepump.h"

#include "winlayer/application.h"

void PumpMessages() {
    while (Application->ProcessMessage()) {
    }
}

void PumpFor(DWORD Ms) {
    DWORD End = GetTickCount() + Ms;
    do {
        PumpMessages();
        Sleep(10);
    } while (static_cast<LONG>(End - GetTickCount()) > 0);
    PumpMessages();
}
