// A program made for the import check's test, never run. Linked without the C
// runtime, it imports GetTickCount (on the XP list) and, as its build asks,
// one thing that Windows XP SP3 lacks.
#include <windows.h>

extern "C" {
__declspec(dllimport) ULONGLONG WINAPI GetTickCount64();
// Its import library names it by ordinal alone (byordinal.def).
__declspec(dllimport) void WINAPI InitCommonControls();

DWORD ImportFixtureEntry() {
    DWORD Count = GetTickCount();
#if defined(QUANDIL_IMPORTS_TICKCOUNT64)
    Count += static_cast<DWORD>(GetTickCount64());
#elif defined(QUANDIL_IMPORTS_BY_ORDINAL)
    InitCommonControls();
#endif
    return Count;
}
}
