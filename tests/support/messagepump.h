// The application's own loop, turned by hand from a test.
#pragma once

#include <windows.h>

// Runs the application's loop until no message waits.
void PumpMessages();
// Pumps for a while, for work that arrives late (posted messages of other windows).
void PumpFor(DWORD Ms);
